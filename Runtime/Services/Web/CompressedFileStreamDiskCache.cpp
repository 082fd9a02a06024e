/*
 * Feeds decoded output to a DiskCacheWriter. The first piece must hold the whole directory, which
 * is parsed and checked before the first WritePiece; later pieces go straight to the writer. The
 * files are moved into the cache only when the stream ends complete and without error.
 */
#include "Runtime/Services/Web/CompressedFileStreamDiskCache.h"

#include "Runtime/Services/Web/Internal/DiskCacheWriter.h"

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& url, int cacheVersion)
    : m_Writer(std::make_unique<DiskCacheWriter>(url, cacheVersion))
{
}

CompressedFileStreamDiskCache::~CompressedFileStreamDiskCache() = default;

const std::string& CompressedFileStreamDiskCache::GetTempFolder() const
{
    return m_Writer->GetTempFolder();
}

void CompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    // The null block table marks contents that are not in memory: ReadEntry returns false for such
    // an entry and VerifyCrc skips it.
    m_Directory.push_back(FileEntry{name, end, nullptr, start});
}

void CompressedFileStreamDiskCache::StoreDecompressed(uint32_t length)
{
    const uint32_t processed = GetProcessedSize();
    if (processed == 0)
    {
        std::string error = m_Writer->CheckRoom(GetTotalSize());
        if (!error.empty())
        {
            SetError(error);
            return;
        }
        if (!ParseDirectory(GetOutputBuffer(), length, true))
            return;
        error = DiskCacheWriter::CheckNames(m_Directory);
        if (!error.empty())
        {
            SetError(error);
            return;
        }
    }
    Mutex::AutoLock lock(m_DirectoryMutex);
    const std::string error = m_Writer->WritePiece(m_Directory, GetOutputBuffer(), length, processed);
    if (!error.empty())
        SetError(error);
}

void CompressedFileStreamDiskCache::EndOfStream()
{
    // A stopped stream has processed fewer bytes than its total and is not moved; IsMovedIntoCache
    // keeps a repeated call from moving the files again.
    if (!HasError() && GetProcessedSize() == GetTotalSize() && !m_Writer->IsMovedIntoCache())
    {
        Mutex::AutoLock lock(m_DirectoryMutex);
        const std::string error = m_Writer->MoveIntoCache(m_Directory);
        if (!error.empty())
            SetError(error);
    }
    CompressedFileStream::EndOfStream();
}
