#pragma once
// What both disk-cache streams share: a fresh temporary folder of the download cache with its
// "__lock" held (an exclusive advisory lock, so that no clean-up in this or another process
// takes the folder while it is written), the payload files written one at a time as the payload
// passes (in payload order, whatever order the directory lists them in) with the size and CRC-32
// of each in the entry's "__check" file, and the move of the finished folder into the cache.
#include "Runtime/Services/Web/FileStream.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class DiskCacheWriter
{
  public:
    DiskCacheWriter(const std::string& url, int cacheVersion);
    // Deletes the temporary folder when the entry was not moved into place.
    ~DiskCacheWriter();
    DiskCacheWriter(const DiskCacheWriter&) = delete;
    DiskCacheWriter& operator=(const DiskCacheWriter&) = delete;

    // The room check of the first piece: error text, or empty when the cache can take total.
    std::string CheckRoom(uint32_t total) const;
    // Directory names the entry info file can list (not empty, no line break, no name twice);
    // error text or
    // empty.
    static std::string CheckNames(const std::vector<FileEntry>& directory);
    // Writes the payload bytes [processed, processed + length) into the files they belong to.
    // Error text, or empty.
    std::string WritePiece(const std::vector<FileEntry>& directory, const uint8_t* bytes, uint32_t length,
                           uint32_t processed);
    // Writes the entry info file and moves the folder into the cache. Error text, or empty.
    std::string MoveIntoCache(const std::vector<FileEntry>& directory);

    const std::string& GetTempFolder() const { return m_TempFolder; }
    bool IsMovedIntoCache() const { return m_Moved; }

  private:
    void CloseFiles();
    bool CloseDataFile();

    // Written with positioned writes straight to the file, so a failure (a full disk) shows at
    // once instead of in a buffer flushed later.
    int m_DataFile = -1;
    int m_LockFile = -1;
    std::string m_CurrentFileName;
    // The running CRC-32 of the open file, and each closed file's size and CRC-32 (its bytes
    // arrive in order).
    uint32_t m_CurrentCRC = 0;
    std::map<std::string, std::pair<uint32_t, uint32_t>> m_Written;
    std::string m_TempFolder;
    std::string m_URL;
    int m_CacheVersion;
    uint32_t m_BytesWritten = 0;
    bool m_Moved = false;
};
