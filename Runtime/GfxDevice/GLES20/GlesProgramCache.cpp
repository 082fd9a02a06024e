/*
 * Saves linked programs as files made of a 4-byte format word and the driver's binary, and links
 * later programs from them. InitProgramCache has to succeed first: it looks up the two driver
 * functions, fills the one shared state and prunes the folder. The path from
 * GetProgramCacheFilePath then serves both LoadProgramFromCache and StoreProgramInCache. An empty
 * path or a closed cache makes both return at once, so callers need no test of their own.
 */
#include "Runtime/GfxDevice/GLES20/GlesProgramCache.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesDrawTracer.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// 64 MiB for the whole file, format word included. Store and load both keep to it, so no file is
// written that a load would refuse for its size.
constexpr long kMaxProgramCacheFileBytes = 64L << 20;

// InitProgramCache sets on last, when the other fields are filled; the path, load and store
// functions test it before they use them.
struct ProgramCacheState
{
    bool on = false;
    std::string folder;
    std::string driverStamp;
    PFNGLGETPROGRAMBINARYOESPROC getBinary = nullptr;
    PFNGLPROGRAMBINARYOESPROC programBinary = nullptr;
};
ProgramCacheState s_ProgramCache;

std::string Sha256Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    // Each byte gives two digits, high half first: 0xAF becomes af, so the 32 bytes of a SHA-256
    // make 64 characters.
    for (unsigned int i = 0; i < length; ++i)
    {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

// Removes files of other drivers and the oldest beyond the limit.
void PruneProgramCache()
{
    // Runs only when the cache opens, so files stored during a run can exceed the limit until the
    // next opening.
    DIR* directory = opendir(s_ProgramCache.folder.c_str());
    if (!directory)
        return;
    struct Entry
    {
        std::string path;
        long long modified;
    };
    std::vector<Entry> current;
    while (dirent* entry = readdir(directory))
    {
        const std::string name = entry->d_name;
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".bin") != 0)
            continue;
        const std::string path = s_ProgramCache.folder + name;
        // Any .bin file that starts differently is deleted, so the folder must not hold .bin files
        // of anything else.
        if (name.compare(0, s_ProgramCache.driverStamp.size(), s_ProgramCache.driverStamp) != 0)
        {
            unlink(path.c_str());
            continue;
        }
        struct stat info;
        if (stat(path.c_str(), &info) == 0)
            current.push_back(Entry{path, (long long)info.st_mtime});
    }
    closedir(directory);
    if ((int)current.size() <= kMaxProgramCacheFiles)
        return;
    // Newest first, so the entries from index 512 on are the oldest. Loading does not change the
    // modification time: age counts from when a file was written, not from its last use.
    std::sort(current.begin(), current.end(),
              [](const Entry& a, const Entry& b) { return a.modified > b.modified; });
    for (size_t i = kMaxProgramCacheFiles; i < current.size(); ++i)
        unlink(current[i].path.c_str());
}
} // namespace

bool InitProgramCache(const std::string& folder, bool gles3)
{
    // Every refusal below then returns with the cache off and no pointers left from an earlier
    // opening.
    ShutdownProgramCache();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (folder.empty() || caps.rendererName.find("Immersion") != std::string::npos ||
        caps.rendererName.find("GC1000") != std::string::npos)
        return false;
    auto getBinary = reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(
        LookupGLEntryPoint(gles3 ? "glGetProgramBinary" : "glGetProgramBinaryOES"));
    auto programBinary = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(
        LookupGLEntryPoint(gles3 ? "glProgramBinary" : "glProgramBinaryOES"));
    if (!getBinary || !programBinary)
        return false;
    GLint formats = 0;
    GLES_CALL(glGetIntegerv)(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
    if (formats <= 0)
        return false;
    // File names are appended directly, so the folder must end in a slash. mkdir makes just the
    // last level and fails harmlessly when it exists; if the folder cannot be made, later opens
    // fail and programs are compiled.
    s_ProgramCache.folder = folder.back() == '/' ? folder : folder + "/";
    mkdir(s_ProgramCache.folder.c_str(), 0755);
    // Four hex digits can coincide for two drivers. That affects pruning alone, since the full
    // renderer and version strings are hashed again into each file name.
    s_ProgramCache.driverStamp = Sha256Hex(caps.rendererName + "\n" + caps.versionString).substr(0, 4) + "-";
    s_ProgramCache.getBinary = getBinary;
    s_ProgramCache.programBinary = programBinary;
    s_ProgramCache.on = true;
    PruneProgramCache();
    return true;
}

void ShutdownProgramCache()
{
    s_ProgramCache = ProgramCacheState();
}

bool IsProgramCacheOn()
{
    return s_ProgramCache.on;
}

std::string GetProgramCacheFilePath(const std::string& vertexText, const std::string& fragmentText,
                                    int variant)
{
    // A traced run compiles every program, so that the trace sees each one's sources.
    if (!s_ProgramCache.on || IsGlesDrawTraceActive())
        return std::string();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Lengths first, so no two different pairs of texts make the same hashed bytes.
    const std::string key = std::to_string(vertexText.size()) + ":" + vertexText +
                            std::to_string(fragmentText.size()) + ":" + fragmentText + "\nvariant " +
                            std::to_string(variant) + "\n" + caps.rendererName + "\n" + caps.versionString;
    // 4 + 1 + 23 + 4: names of at most 32 characters, 92 bits of the texts' hash.
    return s_ProgramCache.folder + s_ProgramCache.driverStamp + Sha256Hex(key).substr(0, 23) + ".bin";
}

bool LoadProgramFromCache(unsigned program, const std::string& path)
{
    if (!s_ProgramCache.on || path.empty())
        return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // Stays empty unless the size is accepted and the whole file is read, so one test after
    // closing covers every failure.
    std::vector<uint8_t> bytes;
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        const long size = std::ftell(file);
        // The format word and at least one byte of binary; nothing absurdly large.
        if (size > 4 && size <= kMaxProgramCacheFileBytes && std::fseek(file, 0, SEEK_SET) == 0)
        {
            bytes.resize((size_t)size);
            if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
                bytes.clear();
        }
    }
    std::fclose(file);
    // A truncated or oversized file falls back to compiling, as every cache failure does.
    if (bytes.empty())
        return false;
    GLenum format = 0;
    // The first 4 bytes are the format the driver reported when storing: a file of 1000 bytes
    // leaves 996 bytes of binary.
    std::memcpy(&format, bytes.data(), 4);
    s_ProgramCache.programBinary(program, format, bytes.data() + 4, (GLint)(bytes.size() - 4));
    // The driver may refuse a binary, for instance after an update, and the link status is what
    // tells.
    GLint linked = 0;
    GLES_CALL(glGetProgramiv)(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

void StoreProgramInCache(unsigned program, const std::string& path)
{
    if (!s_ProgramCache.on || path.empty())
        return;
    GLint length = 0;
    GLES_CALL(glGetProgramiv)(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    // A program without a retrievable binary reports 0 and is not saved. The 4 bytes subtracted
    // leave room for the format word.
    if (length <= 0 || length > kMaxProgramCacheFileBytes - 4)
        return;
    std::vector<uint8_t> bytes((size_t)length + 4);
    GLenum format = 0;
    GLsizei written = 0;
    s_ProgramCache.getBinary(program, length, &written, &format, bytes.data() + 4);
    if (written <= 0)
        return;
    std::memcpy(bytes.data(), &format, 4);
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return;
    // The driver may write less than length, so written sets the size of the file.
    const bool complete = std::fwrite(bytes.data(), 1, (size_t)written + 4, file) == (size_t)written + 4;
    // fclose comes first in the test so that the file is closed even after a short write; it also
    // flushes the last bytes and can fail itself. Only a complete file takes the final name.
    if (std::fclose(file) == 0 && complete)
        std::rename(temporary.c_str(), path.c_str());
    else
        unlink(temporary.c_str());
}
