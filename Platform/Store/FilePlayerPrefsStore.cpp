/*
 * Keeps typed preferences in a map and saves them as one binary file that ends in a checksum.
 * Construction loads the file, and one that cannot be read or decoded is moved aside. Keys pass
 * through PlayerPrefs::RewriteKey before they reach the map, so lookups and changes must both go
 * that way. Changes stay in memory and mark the store dirty until Sync writes a temporary file and
 * renames it over the old one. A running count of the encoded size lets Set refuse a value that
 * would make the file too large to load again.
 */
#include "Platform/Store/FilePlayerPrefsStore.h"

#include "Runtime/Services/PlayerPrefs.h"

#include "Runtime/Core/Log/LogAssert.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <zlib.h>

namespace
{
constexpr uint8_t kMagic[4] = {'V', 'P', 'R', 'F'};
constexpr uint32_t kVersion = 1;
// Magic, version and entry count, four bytes each. The trailer is the CRC-32 of everything before
// it.
constexpr size_t kHeaderSize = 12;
constexpr size_t kTrailerSize = 4;
// Far above what a game keeps in its preferences; a larger file is not read.
constexpr size_t kMaxPreferencesFileSize = 16u << 20;
// Kept copies of unreadable files: "<path>.corrupt", then "<path>.corrupt.2" and so on.
constexpr int kMaxKeptPreferencesCopies = 100;

// These numbers are written into the file, so changing one would make existing files decode
// wrongly.
enum ValueKind : uint8_t
{
    kKindInt = 0,
    kKindFloat = 1,
    kKindString = 2,
};

// Lowest byte first whatever the host's byte order: 0x01020304 is written as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length goes first, so the text may contain NUL bytes. 32 bits are enough because Set holds
// the whole file to 16 MiB.
void PutBytes(std::vector<uint8_t>& out, const std::string& s)
{
    PutU32(out, static_cast<uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// Must agree with what Encode writes: a kind byte, the key's length and bytes, then four bytes
// that are either the number itself or the length of a text that follows. An int under "level"
// takes 1 + 4 + 5 + 4 = 14 bytes, and "Ada" under "name" takes 1 + 4 + 4 + 4 + 3 = 16.
size_t EncodedEntrySize(const std::string& key, const FilePlayerPrefsStore::Value& value)
{
    const std::string* text = std::get_if<std::string>(&value);
    return 1 + 4 + key.size() + 4 + (text ? text->size() : 0);
}

uint32_t Checksum(const uint8_t* data, size_t size)
{
    return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

// Reads little-endian fields, refusing to run past the end.
class Reader
{
  public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    bool U32(uint32_t& v)
    {
        // m_Pos never passes m_Size, so the subtraction cannot wrap, whereas adding to the
        // position could overflow.
        if (m_Size - m_Pos < 4)
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(m_Data[m_Pos + i]) << (8 * i);
        m_Pos += 4;
        return true;
    }
    bool U8(uint8_t& v)
    {
        if (m_Size - m_Pos < 1)
            return false;
        v = m_Data[m_Pos++];
        return true;
    }
    bool Bytes(std::string& s)
    {
        uint32_t length;
        // The length comes from the file and is checked against the bytes left before anything is
        // copied, so a damaged length such as 0xFFFFFFFF fails here instead of asking for 4 GiB.
        if (!U32(length) || m_Size - m_Pos < length)
            return false;
        s.assign(reinterpret_cast<const char*>(m_Data + m_Pos), length);
        m_Pos += length;
        return true;
    }
    bool AtEnd() const { return m_Pos == m_Size; }

  private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
};

// Read this before any further system call, as that may change errno.
std::string ErrnoText()
{
    return std::strerror(errno);
}

// One write may take fewer bytes than asked: if 4096 of 10000 are taken, the loop goes on with the
// other 5904. A call interrupted by a signal is repeated. On failure errno still belongs to the
// write, for the caller to report.
bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Only a regular file of bounded size is read: opened without blocking, so a FIFO or a device
// in its place is refused instead of read forever.
bool ReadPreferencesFile(const std::string& path, std::vector<uint8_t>& out, bool& missing,
                         std::string& error)
{
    missing = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        // Only ENOENT counts as missing, which Load accepts silently. Other failures, such as a
        // denied permission, are treated as an unreadable file.
        missing = errno == ENOENT;
        error = ErrnoText();
        return false;
    }
    struct stat info;
    // Asks the open descriptor rather than the path, so the file examined is the one that is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    out.clear();
    uint8_t buffer[16384];
    for (;;)
    {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            error = ErrnoText();
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        // Counted while reading, since the file may grow after it was opened. Exactly 16777216
        // bytes are still accepted.
        if (out.size() + static_cast<size_t>(got) > kMaxPreferencesFileSize)
        {
            error = "larger than " + std::to_string(kMaxPreferencesFileSize) + " bytes";
            ::close(fd);
            return false;
        }
        out.insert(out.end(), buffer, buffer + got);
    }
    ::close(fd);
    return true;
}

// Moves the file aside under the first free kept name; an earlier kept copy is never replaced.
bool KeepPreferencesFileAside(const std::string& path, std::string& kept)
{
    for (int n = 1; n <= kMaxKeptPreferencesCopies; ++n)
    {
        // The first copy of "a.prefs" is "a.prefs.corrupt" and the second "a.prefs.corrupt.2".
        kept = path + ".corrupt" + (n == 1 ? std::string() : "." + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EINVAL || errno == ENOSYS)
        {
            // A file system without the no-replace rename: a link fails the same way on a taken name.
            if (::link(path.c_str(), kept.c_str()) == 0)
                return ::unlink(path.c_str()) == 0;
        }
        // errno comes from the rename or, where that was unsupported, from the link. A taken name
        // leads to the next number; any other error ends the search.
        if (errno != EEXIST)
            return false;
    }
    // With all the names taken the file stays where it is, and Load then blocks saving.
    return false;
}

bool SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
} // namespace

FilePlayerPrefsStore::FilePlayerPrefsStore(std::string path) : m_Path(std::move(path))
{
    Load();
    // Counted once in full from what Load left in the map; Set and DeleteKey then adjust it by
    // single entries.
    m_EncodedSize = EncodedSize(m_Values);
}

size_t FilePlayerPrefsStore::MaxFileSize()
{
    return kMaxPreferencesFileSize;
}

// An empty store takes 12 + 4 = 16 bytes; adding an int under "level" makes it 30.
size_t FilePlayerPrefsStore::EncodedSize(const Values& values)
{
    size_t size = kHeaderSize + kTrailerSize;
    for (const auto& [key, value] : values)
        size += EncodedEntrySize(key, value);
    return size;
}

std::string FilePlayerPrefsStore::DefaultPath(const std::string& libraryFolder,
                                              const std::string& bundleIdentifier)
{
    std::string name = bundleIdentifier;
    // Works byte by byte, so "com.my game/1" becomes "com.my_game_1". Replacing '/' keeps the name
    // inside the Preferences folder.
    for (char& c : name)
    {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '.' || c == '-' || c == '_';
        if (!safe)
            c = '_';
    }
    // An empty name would leave just ".prefs", and a leading dot makes a hidden file: "" gives
    // "player.prefs" and ".demo" gives "player.demo.prefs".
    if (name.empty() || name.front() == '.')
        name.insert(0, "player");
    return libraryFolder + "/Preferences/" + name + ".prefs";
}

// The kind must match exactly: a value stored as a float is not converted and counts as not found.
// When this returns false, out is left alone. The string and float getters follow the same rule.
bool FilePlayerPrefsStore::TryGetInt(const std::string& key, int& out)
{
    auto found = m_Values.find(PlayerPrefs::RewriteKey(key));
    if (found == m_Values.end() || !std::holds_alternative<int32_t>(found->second))
        return false;
    out = std::get<int32_t>(found->second);
    return true;
}

bool FilePlayerPrefsStore::TryGetString(const std::string& key, std::string& out)
{
    auto found = m_Values.find(PlayerPrefs::RewriteKey(key));
    if (found == m_Values.end() || !std::holds_alternative<std::string>(found->second))
        return false;
    out = std::get<std::string>(found->second);
    return true;
}

bool FilePlayerPrefsStore::TryGetFloat(const std::string& key, float& out)
{
    auto found = m_Values.find(PlayerPrefs::RewriteKey(key));
    if (found == m_Values.end() || !std::holds_alternative<float>(found->second))
        return false;
    out = std::get<float>(found->second);
    return true;
}

bool FilePlayerPrefsStore::SetInt(const std::string& key, int value)
{
    return Set(PlayerPrefs::RewriteKey(key), static_cast<int32_t>(value));
}

bool FilePlayerPrefsStore::SetString(const std::string& key, const std::string& value)
{
    return Set(PlayerPrefs::RewriteKey(key), value);
}

bool FilePlayerPrefsStore::SetFloat(const std::string& key, float value)
{
    return Set(PlayerPrefs::RewriteKey(key), value);
}

// Expects a key that is already rewritten. A refused value leaves the old one in place and the
// store no dirtier than before.
bool FilePlayerPrefsStore::Set(const std::string& key, Value value)
{
    const auto found = m_Values.find(key);
    const size_t replaced = found == m_Values.end() ? 0 : EncodedEntrySize(key, found->second);
    // The new entry is compared with the limit on its own first, so that subtracting it from the
    // limit below cannot wrap. The replaced entry is part of m_EncodedSize, so taking it off
    // cannot wrap either. Changing "Ada" to "Grace" under one key swaps 16 bytes for 18, and the
    // total grows by 2.
    const size_t added = EncodedEntrySize(key, value);
    // Refused here rather than at the save, which would write a file the next start refuses.
    if (added > kMaxPreferencesFileSize || m_EncodedSize - replaced > kMaxPreferencesFileSize - added)
    {
        ErrorString("Preference '" + key + "' was not set: the preferences file '" + m_Path +
                    "' would take " + std::to_string(m_EncodedSize - replaced + added) +
                    " bytes, more than the " + std::to_string(kMaxPreferencesFileSize) + " it may hold");
        return false;
    }
    m_EncodedSize = m_EncodedSize - replaced + added;
    if (found == m_Values.end())
        m_Values.emplace(key, std::move(value));
    else
        found->second = std::move(value);
    m_Dirty = true;
    return true;
}

bool FilePlayerPrefsStore::HasKey(const std::string& key) const
{
    return m_Values.count(PlayerPrefs::RewriteKey(key)) != 0;
}

void FilePlayerPrefsStore::DeleteKey(const std::string& key)
{
    const auto found = m_Values.find(PlayerPrefs::RewriteKey(key));
    if (found == m_Values.end())
        return;
    // The size is taken off before the erase, which invalidates the iterator. Deleting an absent
    // key returned earlier, without causing a save.
    m_EncodedSize -= EncodedEntrySize(found->first, found->second);
    m_Values.erase(found);
    m_Dirty = true;
}

void FilePlayerPrefsStore::DeleteAll()
{
    // Clearing an already empty store leaves it clean, so the next Sync has nothing to write.
    if (!m_Values.empty())
        m_Dirty = true;
    m_Values.clear();
    m_EncodedSize = EncodedSize(m_Values);
}

// Writes the header, the entries in map order and the checksum. Decode reads the same layout, so
// the two must change together, along with EncodedEntrySize and the version.
std::vector<uint8_t> FilePlayerPrefsStore::Encode(const Values& values)
{
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutU32(out, kVersion);
    PutU32(out, static_cast<uint32_t>(values.size()));
    for (const auto& [key, value] : values)
    {
        if (const int32_t* i = std::get_if<int32_t>(&value))
        {
            out.push_back(kKindInt);
            PutBytes(out, key);
            PutU32(out, static_cast<uint32_t>(*i));
        }
        else if (const float* f = std::get_if<float>(&value))
        {
            out.push_back(kKindFloat);
            PutBytes(out, key);
            uint32_t bits;
            // Copies the float's bits, so the value returns exactly, without rounding through
            // text: 1.0f is 0x3F800000, written as 00 00 80 3F.
            std::memcpy(&bits, f, sizeof(bits));
            PutU32(out, bits);
        }
        else
        {
            out.push_back(kKindString);
            PutBytes(out, key);
            PutBytes(out, std::get<std::string>(value));
        }
    }
    // The checksum is computed before its own four bytes are appended, so it covers the magic, the
    // version and all the entries.
    PutU32(out, Checksum(out.data(), out.size()));
    return out;
}

// Checks the size and magic, then the checksum, then the version, and only then the entries. On
// failure out may hold the entries read so far, which the caller must discard.
bool FilePlayerPrefsStore::Decode(const std::vector<uint8_t>& bytes, Values& out, std::string& error)
{
    out.clear();
    // At least 16 bytes are required, which is why the reads of the checksum, version and count
    // further down need no test of their own.
    if (bytes.size() < kHeaderSize + kTrailerSize || std::memcmp(bytes.data(), kMagic, 4) != 0)
    {
        error = "not a preferences file";
        return false;
    }
    const size_t bodySize = bytes.size() - kTrailerSize;
    uint32_t storedChecksum;
    Reader trailer(bytes.data() + bodySize, kTrailerSize);
    trailer.U32(storedChecksum);
    if (storedChecksum != Checksum(bytes.data(), bodySize))
    {
        error = "checksum mismatch";
        return false;
    }
    // Starts after the magic and ends before the checksum, so an entry whose length is too large
    // cannot take in the trailer.
    Reader reader(bytes.data() + 4, bodySize - 4);
    uint32_t version, count;
    reader.U32(version);
    reader.U32(count);
    if (version != kVersion)
    {
        error = "unknown version " + std::to_string(version);
        return false;
    }
    // The count is not used to reserve memory; one that is too large simply ends in a truncated
    // entry.
    for (uint32_t i = 0; i < count; ++i)
    {
        uint8_t kind;
        std::string key;
        if (!reader.U8(kind) || !reader.Bytes(key))
        {
            error = "truncated entry";
            return false;
        }
        Value value;
        if (kind == kKindInt || kind == kKindFloat)
        {
            uint32_t bits;
            if (!reader.U32(bits))
            {
                error = "truncated entry";
                return false;
            }
            if (kind == kKindInt)
                value = static_cast<int32_t>(bits);
            else
            {
                float f;
                std::memcpy(&f, &bits, sizeof(f));
                value = f;
            }
        }
        else if (kind == kKindString)
        {
            std::string text;
            if (!reader.Bytes(text))
            {
                error = "truncated entry";
                return false;
            }
            value = std::move(text);
        }
        else
        {
            error = "unknown value kind " + std::to_string(kind);
            return false;
        }
        // emplace does not replace an existing key, so a repeated one is reported instead of one
        // of the two values being dropped silently.
        if (!out.emplace(std::move(key), std::move(value)).second)
        {
            error = "duplicate key";
            return false;
        }
    }
    // Leftover bytes mean that the count was smaller than the entries present.
    if (!reader.AtEnd())
    {
        error = "data after the last entry";
        return false;
    }
    return true;
}

void FilePlayerPrefsStore::Load()
{
    std::vector<uint8_t> bytes;
    bool missing = false;
    std::string error;
    std::string problem;
    if (!ReadPreferencesFile(m_Path, bytes, missing, error))
    {
        // No file is the normal first start: the store is empty and nothing is logged.
        if (missing)
            return;
        problem = "could not be read (" + error + ")";
    }
    else if (Decode(bytes, m_Values, error))
        return;
    else
        problem = "is corrupt (" + error + ")";
    // Decode may have stored some entries before it failed; a partly loaded set is not kept.
    m_Values.clear();
    // Kept aside so that the next write does not destroy what may still be recovered; where it
    // cannot be moved, it is not written over either.
    std::string aside;
    const bool kept = KeepPreferencesFileAside(m_Path, aside);
    // While this is set, Sync returns false for unsaved changes and leaves the disk alone.
    m_KeepExistingFile = !kept;
    ErrorString("Preferences file '" + m_Path + "' " + problem + "; starting with empty preferences" +
                (kept ? ", the file is kept as '" + aside + "'"
                      : std::string(", the file is left as it is and preferences are not saved")));
}

void FilePlayerPrefsStore::ReportSaveFailure(const std::string& message)
{
    // Once until a save succeeds again: a read-only home would otherwise log at every save.
    if (m_SaveFailureReported)
        return;
    m_SaveFailureReported = true;
    ErrorString(message);
}

bool FilePlayerPrefsStore::Sync()
{
    // Nothing has changed since the last load or save, so neither a folder nor a file is created.
    if (!m_Dirty)
        return true;
    // Not reported here, because Load has already logged that preferences are not saved.
    if (m_KeepExistingFile)
        return false;
    const std::filesystem::path target(m_Path);
    // A bare name such as "game.prefs" has no parent path, so the current folder is the one
    // created and synced.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        ReportSaveFailure("Preferences could not be saved: cannot create '" + folder + "' (" + ec.message() +
                          ")");
        return false;
    }

    const std::vector<uint8_t> bytes = Encode(m_Values);
    if (bytes.size() > kMaxPreferencesFileSize)
    {
        // The setters keep below the bound; never write what a load would refuse.
        ReportSaveFailure("Preferences could not be saved: '" + m_Path + "' would take " +
                          std::to_string(bytes.size()) + " bytes, more than the " +
                          std::to_string(kMaxPreferencesFileSize) + " a load reads");
        return false;
    }
    // Placed beside the target so that the rename stays within one folder and replaces the file in
    // one step: a reader finds the old content or the new, never a mixture. O_TRUNC clears what an
    // interrupted save may have left, and mode 0600 lets only the owner read the file.
    const std::string temp = m_Path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        ReportSaveFailure("Preferences could not be saved: cannot create '" + temp + "' (" + ErrnoText() +
                          ")");
        return false;
    }
    // The data is synced before the rename; otherwise a power loss could leave the final name on
    // incomplete content.
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // The error text is taken now because the close below may change errno. The close runs even
    // after a failed write, so the descriptor is not leaked.
    const std::string writeError = written ? std::string() : ErrnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
    {
        ::unlink(temp.c_str());
        ReportSaveFailure("Preferences could not be saved: writing '" + temp + "' failed (" +
                          (written ? ErrnoText() : writeError) + ")");
        return false;
    }
    if (::rename(temp.c_str(), m_Path.c_str()) != 0)
    {
        // Saved before the unlink, which may overwrite errno.
        const std::string renameError = ErrnoText();
        ::unlink(temp.c_str());
        ReportSaveFailure("Preferences could not be saved: replacing '" + m_Path + "' failed (" +
                          renameError + ")");
        return false;
    }
    // The rename itself is durable only once the folder is.
    if (!SyncFolder(folder))
    {
        // The new file is already in place here, but the store stays dirty, so the next Sync
        // writes it again.
        ReportSaveFailure("Preferences could not be saved: syncing '" + folder + "' failed (" + ErrnoText() +
                          ")");
        return false;
    }
    // Reached only when every step has succeeded; the earlier failures return with the store still
    // dirty, so a later Sync tries again. A new failure after this is logged once more.
    m_Dirty = false;
    m_SaveFailureReported = false;
    return true;
}
