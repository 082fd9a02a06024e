#include "Runtime/Services/Web/Internal/DiskCacheWriter.h"

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/Web/CRC32.h"
#include "Runtime/Services/Web/CachedFileInfo.h"
#include "Runtime/Services/Web/CachingManager.h"
#include "Runtime/Services/Web/DownloadCache.h"
#include "Runtime/Services/Web/DownloadCachePaths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace
{
constexpr const char* kDiskCacheWriteError = "Couldn't write to cache file!";

// The URL as it may be printed: no user information, no query, no fragment.
std::string DiskCachePrintableURL(const std::string& url)
{
    std::string text = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = text.find("://");
    if (scheme != std::string::npos)
    {
        const size_t hostStart = scheme + 3;
        const size_t hostEnd = text.find('/', hostStart);
        const size_t at = text.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
        if (at != std::string::npos && at >= hostStart)
            text.erase(hostStart, at + 1 - hostStart);
    }
    return text;
}
bool WriteDiskCacheBytes(int file, uint32_t offset, const uint8_t* bytes, uint32_t count)
{
    while (count > 0)
    {
        const ssize_t written = pwrite(file, bytes, count, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        offset += static_cast<uint32_t>(written);
        count -= static_cast<uint32_t>(written);
    }
    return true;
}
} // namespace

DiskCacheWriter::DiskCacheWriter(const std::string& url, int cacheVersion)
    : m_URL(url), m_CacheVersion(cacheVersion)
{
    m_TempFolder = GetCachingManager().NewTempFolder();
    const std::string lockPath = JoinPaths(m_TempFolder, "__lock");
    if (!m_TempFolder.empty())
        m_LockFile = open(lockPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_LockFile < 0 || flock(m_LockFile, LOCK_EX | LOCK_NB) != 0)
        ReportLogMessage("Failed to open file at path: " + lockPath, 0, __FILE__, __LINE__, kLogModeError);
}

DiskCacheWriter::~DiskCacheWriter()
{
    CloseFiles();
    if (!m_TempFolder.empty() && DirectoryExists(m_TempFolder))
        DeletePathRecursive(m_TempFolder);
}

bool DiskCacheWriter::CloseDataFile()
{
    if (m_DataFile < 0)
        return true;
    const bool closed = close(m_DataFile) == 0;
    m_DataFile = -1;
    return closed;
}

void DiskCacheWriter::CloseFiles()
{
    CloseDataFile();
    if (m_LockFile >= 0)
    {
        close(m_LockFile);
        m_LockFile = -1;
    }
}

std::string DiskCacheWriter::CheckRoom(uint32_t total) const
{
    DownloadCache* cache = GetCachingManager().GetCurrentCache();
    if (cache == nullptr)
        return "Not enough space in cache to write file.";
    if (cache->GetMaximumBytes() - cache->GetBytesUsed() < static_cast<int64_t>(total) &&
        !cache->FreeSpace(total))
        return "Not enough space in cache to write file.";
    return std::string();
}

std::string DiskCacheWriter::CheckNames(const std::vector<FileEntry>& directory)
{
    std::set<std::string> seen;
    for (const FileEntry& entry : directory)
        if (entry.name.empty() || entry.name.find_first_of("\r\n") != std::string::npos ||
            !seen.insert(entry.name).second)
            return kDiskCacheWriteError;
    return std::string();
}

std::string DiskCacheWriter::WritePiece(const std::vector<FileEntry>& directory, const uint8_t* bytes,
                                        uint32_t length, uint32_t processed)
{
    if (m_TempFolder.empty())
        return kDiskCacheWriteError;
    const uint64_t pieceEnd = uint64_t(processed) + length;
    // The files of the piece are written in payload order, whatever order the directory lists
    // them in: files do not overlap, so the one file open is always complete before the next one
    // starts, and one open file at a time is enough.
    std::vector<const FileEntry*> files;
    for (const FileEntry& entry : directory)
        if (entry.end > processed && entry.start <= pieceEnd && entry.end > entry.start)
            files.push_back(&entry);
    std::sort(files.begin(), files.end(),
              [](const FileEntry* a, const FileEntry* b) { return a->start < b->start; });
    for (const FileEntry* entry : files)
    {
        if (entry->name != m_CurrentFileName)
        {
            // A file is opened where it starts, after the one before it was closed.
            if (!m_CurrentFileName.empty() || entry->start < processed)
                return kDiskCacheWriteError;
            const std::string path = JoinPaths(m_TempFolder, GetCachedPayloadFileName(entry->name));
            m_DataFile = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (m_DataFile < 0)
                return kDiskCacheWriteError;
            m_CurrentFileName = entry->name;
            m_CurrentCRC = CRC32Begin();
        }
        const uint32_t fileOffset = processed > entry->start ? processed - entry->start : 0;
        const uint32_t pieceOffset = entry->start > processed ? entry->start - processed : 0;
        const uint32_t fileSize = entry->end - entry->start;
        uint32_t count = length - pieceOffset;
        if (uint64_t(fileOffset) + count > fileSize)
            count = fileSize - fileOffset;
        if (!WriteDiskCacheBytes(m_DataFile, fileOffset, bytes + pieceOffset, count))
            return kDiskCacheWriteError;
        m_BytesWritten += count;
        m_CurrentCRC = CRC32Update(m_CurrentCRC, bytes + pieceOffset, count);
        if (fileOffset + count == fileSize)
        {
            if (!CloseDataFile())
                return kDiskCacheWriteError;
            m_Written[m_CurrentFileName] = {fileSize, CRC32End(m_CurrentCRC)};
            m_CurrentFileName.clear();
        }
    }
    return std::string();
}

std::string DiskCacheWriter::MoveIntoCache(const std::vector<FileEntry>& directory)
{
    CachingManager& manager = GetCachingManager();
    DownloadCache* cache = manager.GetCurrentCache();
    if (cache == nullptr || m_TempFolder.empty())
        return "Couldn't write cache header file.";
    cache->GetFolderPath(std::string(), true);

    // Empty files are never opened while the payload passes; they are made here.
    std::vector<std::string> names;
    std::vector<CachedPayloadCheck> checks;
    names.reserve(directory.size());
    for (const FileEntry& entry : directory)
    {
        names.push_back(entry.name);
        const auto written = m_Written.find(entry.name);
        if (entry.end != entry.start && written == m_Written.end())
            return kDiskCacheWriteError;
        checks.push_back({entry.name, entry.end - entry.start,
                          written != m_Written.end() ? written->second.second : CRC32End(CRC32Begin())});
        const std::string path = JoinPaths(m_TempFolder, GetCachedPayloadFileName(entry.name));
        if (entry.end == entry.start && !FileExists(path))
        {
            const int empty = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (empty < 0 || close(empty) != 0)
                return kDiskCacheWriteError;
        }
    }
    const size_t infoBytes = WriteCachedFileInfo(m_TempFolder, names, GetDownloadCacheTime());
    if (infoBytes == 0)
        return "Couldn't write cache header file.";
    m_BytesWritten += static_cast<uint32_t>(infoBytes);
    const size_t checkBytes = WriteCachedPayloadChecks(m_TempFolder, checks);
    if (checkBytes == 0 && !checks.empty())
        return "Couldn't write cache header file.";
    m_BytesWritten += static_cast<uint32_t>(checkBytes);

    const std::string destination = cache->GetFolderPath(GetCachedFileName(m_URL, m_CacheVersion), false);
    if (destination.empty())
        return "Couldn't move cache data into place.";
    if (DirectoryExists(destination) && !DeletePathRecursive(destination))
        return "Couldn't remove existing cached file.";
    // The folder moves with its lock still held, so no clean-up can take it half-way.
    if (!RenamePath(m_TempFolder, destination))
        return "Couldn't move cache data into place.";
    m_TempFolder.clear();
    m_Moved = true;
    unlink(JoinPaths(destination, "__lock").c_str());
    CloseFiles();
    for (const std::string& name : names)
        ExcludeFromBackup(JoinPaths(destination, GetCachedPayloadFileName(name)));
    PrintConsole("%s cached to %s\n", DiskCachePrintableURL(m_URL).c_str(), destination.c_str());
    cache->AddCachedFile(destination, m_BytesWritten);
    return std::string();
}
