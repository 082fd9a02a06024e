#include "Runtime/Services/Web/UncompressedFileStreamDiskCache.h"

#include "Runtime/Services/Web/Internal/DiskCacheWriter.h"

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(uint32_t totalSize, const std::string& url,
                                                                 int cacheVersion)
    : UncompressedFileStream(totalSize), m_Writer(std::make_unique<DiskCacheWriter>(url, cacheVersion))
{
}

UncompressedFileStreamDiskCache::~UncompressedFileStreamDiskCache() = default;

const std::string& UncompressedFileStreamDiskCache::GetTempFolder() const
{
    return m_Writer->GetTempFolder();
}

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    m_Directory.push_back(FileEntry{name, end, nullptr, start});
}

void UncompressedFileStreamDiskCache::ProcessData(const uint8_t* bytes, uint32_t length)
{
    if (GetProcessedSize() > m_TotalSize || HasError())
        return;
    if (!m_DirectoryRead)
    {
        if (!ParseDirectory(bytes, length, true))
            return;
        std::string error = m_Writer->CheckRoom(m_TotalSize);
        if (error.empty())
            error = DiskCacheWriter::CheckNames(m_Directory);
        if (!error.empty())
        {
            SetError(error);
            return;
        }
        m_DirectoryRead = true;
    }
    Mutex::AutoLock lock(m_DirectoryMutex);
    while (length > 0)
    {
        const uint32_t piece = length < kFileStreamOutputBufferSize ? length : kFileStreamOutputBufferSize;
        const std::string error = m_Writer->WritePiece(m_Directory, bytes, piece, GetProcessedSize());
        if (!error.empty())
        {
            SetError(error);
            return;
        }
        AddProcessed(piece);
        bytes += piece;
        length -= piece;
    }
}

void UncompressedFileStreamDiskCache::EndOfStream()
{
    if (HasError() || GetProcessedSize() != m_TotalSize || m_Writer->IsMovedIntoCache())
        return;
    Mutex::AutoLock lock(m_DirectoryMutex);
    const std::string error = m_Writer->MoveIntoCache(m_Directory);
    if (!error.empty())
        SetError(error);
}
