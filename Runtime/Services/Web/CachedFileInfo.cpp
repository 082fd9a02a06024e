#include "Runtime/Services/Web/CachedFileInfo.h"

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/PlatformFile.h"
#include "Runtime/Services/Web/CRC32.h"
#include "Runtime/Services/Web/DownloadCachePaths.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Info files are small; a larger one is not an info file.
constexpr off_t kCachedFileInfoMaxBytes = 1 << 20;

// A whole decimal line, in range.
bool ParseCachedInfoNumber(const std::string& text, int64_t minimum, int64_t maximum, int64_t& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

bool ParseCachedInfoTime(const std::string& text, int32_t& value)
{
    int64_t parsed = 0;
    if (!ParseCachedInfoNumber(text, INT32_MIN, INT32_MAX, parsed))
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

// The entry file's lines after its checks: a negative first line and at least three lines.
bool ReadCachedEntryLines(const std::string& folder, std::vector<std::string>& lines)
{
    if (!ReadDownloadCacheLines(JoinPaths(folder, "__info"), lines) || lines.size() < 3)
        return false;
    int64_t marker = 0;
    return ParseCachedInfoNumber(lines[0], INT32_MIN, -1, marker);
}
} // namespace

bool WriteCacheInfoFile(const std::string& path, const std::string& text)
{
    PlatformFile file;
    if (!file.Open(path, kFileOpenWrite, kFileOpenSilent | kFileOpenRetry))
        return false;
    const bool written = file.Write(text.data(), text.size());
    return file.Close() && written;
}

bool ReadDownloadCacheLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kCachedFileInfoMaxBytes)
    {
        close(descriptor);
        return false;
    }
    std::string text(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t got = read(descriptor, &text[done], text.size() - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    close(descriptor);
    text.resize(done);
    size_t start = 0;
    while (start < text.size())
    {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        if (stop > start)
            lines.emplace_back(text, start, stop - start);
        start = stop + 1;
    }
    return true;
}

size_t WriteCachedFileInfo(const std::string& folder, const std::vector<std::string>& names, int64_t now)
{
    char head[64];
    snprintf(head, sizeof(head), "%i\n%i\n%i\n", -1, static_cast<int>(now), static_cast<int>(names.size()));
    std::string text = head;
    for (const std::string& name : names)
    {
        if (name.find_first_of("\r\n") != std::string::npos)
            return 0;
        text += name;
        text += '\n';
    }
    return WriteCacheInfoFile(JoinPaths(folder, "__info"), text) ? text.size() : 0;
}

bool ReadCachedFileInfo(const std::string& folder, int32_t& lastUse)
{
    std::vector<std::string> lines;
    int32_t time = 0;
    if (!ReadCachedEntryLines(folder, lines) || !ParseCachedInfoTime(lines[1], time))
        return false;
    lastUse = time;
    return true;
}

bool ReadCachedFileNames(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    std::vector<std::string> lines;
    int64_t count = 0;
    if (!ReadCachedEntryLines(folder, lines) || !ParseCachedInfoNumber(lines[2], 0, INT32_MAX, count) ||
        lines.size() - 3 != static_cast<uint64_t>(count))
        return false;
    names.assign(lines.begin() + 3, lines.end());
    return true;
}

size_t WriteCachedPayloadChecks(const std::string& folder, const std::vector<CachedPayloadCheck>& checks)
{
    std::string text;
    for (const CachedPayloadCheck& check : checks)
    {
        if (check.name.find_first_of("\r\n") != std::string::npos)
            return 0;
        char line[32];
        snprintf(line, sizeof(line), "%u %08x ", check.size, check.crc);
        text += line;
        text += check.name;
        text += '\n';
    }
    return WriteCacheInfoFile(JoinPaths(folder, "__check"), text) ? text.size() : 0;
}

std::string CheckCachedPayloads(const std::string& folder, const std::vector<std::string>& names)
{
    std::vector<std::string> lines;
    if (!ReadDownloadCacheLines(JoinPaths(folder, "__check"), lines))
        return "its check file '__check' is missing";
    std::map<std::string, std::pair<uint32_t, uint32_t>> checks;
    for (const std::string& line : lines)
    {
        unsigned size = 0, crc = 0;
        int consumed = 0;
        if (sscanf(line.c_str(), "%u %8x%n", &size, &crc, &consumed) != 2 || consumed <= 0 ||
            static_cast<size_t>(consumed) >= line.size() || line[static_cast<size_t>(consumed)] != ' ')
            return "its check file '__check' is malformed";
        checks[line.substr(static_cast<size_t>(consumed) + 1)] = {size, crc};
    }
    std::vector<uint8_t> block(1 << 16);
    for (const std::string& name : names)
    {
        const auto check = checks.find(name);
        if (check == checks.end())
            return "'" + name + "' has no check";
        const std::string path = JoinPaths(folder, GetCachedPayloadFileName(name));
        const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat info;
        if (descriptor < 0 || fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))
        {
            if (descriptor >= 0)
                close(descriptor);
            return "'" + name + "' is missing or not a regular file";
        }
        if (static_cast<uint64_t>(info.st_size) != check->second.first)
        {
            close(descriptor);
            return "'" + name + "' holds " + std::to_string(info.st_size) + " bytes where " +
                   std::to_string(check->second.first) + " were written";
        }
        uint32_t crc = CRC32Begin();
        ssize_t got = 0;
        while ((got = read(descriptor, block.data(), block.size())) > 0 || (got < 0 && errno == EINTR))
            if (got > 0)
                crc = CRC32Update(crc, block.data(), static_cast<size_t>(got));
        close(descriptor);
        if (got < 0)
            return "'" + name + "' could not be read";
        if (CRC32End(crc) != check->second.second)
            return "'" + name + "' does not hold the bytes that were written (its CRC-32 differs)";
    }
    return std::string();
}

std::string FormatDownloadCacheInfo(int32_t expiration, int32_t oldestTime)
{
    char text[96];
    snprintf(text, sizeof(text), "%llu\n%d\n%llu\n",
             static_cast<unsigned long long>(static_cast<uint32_t>(expiration)), 1,
             static_cast<unsigned long long>(static_cast<uint32_t>(oldestTime)));
    return text;
}

bool ReadDownloadCacheInfo(const std::string& folder, int32_t& expiration, int32_t& oldestTime)
{
    std::vector<std::string> lines;
    if (!ReadDownloadCacheLines(JoinPaths(folder, "__info"), lines))
        return false;
    int64_t value = 0;
    if (lines.size() >= 1 && ParseCachedInfoNumber(lines[0], 0, INT32_MAX, value))
        expiration = static_cast<int32_t>(value);
    if (lines.size() >= 3 && ParseCachedInfoNumber(lines[2], 0, INT32_MAX, value))
        oldestTime = static_cast<int32_t>(value);
    int64_t version = 0;
    return lines.size() >= 3 && ParseCachedInfoNumber(lines[1], 1, INT32_MAX, version);
}
