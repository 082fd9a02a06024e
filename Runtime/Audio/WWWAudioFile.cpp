/*
 * Lets the audio kit read a download in progress as if it were a file. Open turns the name back
 * into the download pointer, estimates the full size and makes a record that Read and Seek then
 * receive as userData and Close frees. Each look at the partial data happens under the download's
 * lock, held for the length of one scope.
 */
#include "Runtime/Audio/WWWAudioFile.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Services/Web/WWW.h"

#include <cstring>
#include <new>

namespace
{
// One open file's state. The download is only pointed to, so it must outlive the record; position
// is the offset of the next read.
struct WWWAudioFileRecord
{
    WWW* download;
    uint32_t position;
    uint32_t expectedSize;
};

// Holds the download's bytes still while a callback looks at them.
class PartialDataLock
{
  public:
    explicit PartialDataLock(WWW& download) : m_Download(download) { m_Download.LockPartialData(); }
    ~PartialDataLock() { m_Download.UnlockPartialData(); }
    PartialDataLock(const PartialDataLock&) = delete;
    PartialDataLock& operator=(const PartialDataLock&) = delete;

  private:
    WWW& m_Download;
};
} // namespace

void SetWWWAudioFileCallbacks(AudioKit::CreateSoundExInfo& info)
{
    info.fileOpen = &WWWAudioFileOpen;
    info.fileClose = &WWWAudioFileClose;
    info.fileRead = &WWWAudioFileRead;
    info.fileSeek = &WWWAudioFileSeek;
}

AudioKit::Result WWWAudioFileOpen(const char* name, uint32_t* fileSize, void** handle, void** userData)
{
    WWW* download = reinterpret_cast<WWW*>(const_cast<char*>(name));
    if (download == nullptr)
        return AudioKit::kErrInvalidParam;
    uint32_t expected = 0;
    {
        PartialDataLock lock(*download);
        const size_t downloaded = download->GetPartialSize();
        if (downloaded == 0)
            return AudioKit::kErrNotReady;
        // The whole file's size as far as the progress tells; a download that reports no
        // progress yet is taken at what has arrived.
        const float progress = download->GetProgress();
        // Bytes so far divided by the fraction done: 1000 bytes at a progress of 0.25 give 4000. A
        // progress above 1 would give less than has arrived, so the result is raised to the
        // downloaded count.
        double size =
            progress > 0.0f ? static_cast<double>(downloaded) / progress : static_cast<double>(downloaded);
        if (size < static_cast<double>(downloaded))
            size = static_cast<double>(downloaded);
        // Clamped first, because converting a double beyond the range of uint32_t is undefined.
        expected = size >= static_cast<double>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(size);
    }
    void* memory = AllocateWithLabel(sizeof(WWWAudioFileRecord), alignof(WWWAudioFileRecord),
                                     MemoryLabel::AudioKitStream, kAllocateOptionMayFail);
    if (memory == nullptr)
        return AudioKit::kErrMemory;
    WWWAudioFileRecord* record = new (memory) WWWAudioFileRecord{download, 0, expected};
    *fileSize = expected;
    *handle = download;
    *userData = record;
    return AudioKit::kOK;
}

// Frees the record alone and leaves the download as it is. The record's members are plain values,
// so no destructor has to run.
AudioKit::Result WWWAudioFileClose(void*, void* userData)
{
    if (userData != nullptr)
        FreeWithLabel(userData, MemoryLabel::AudioKitStream);
    return AudioKit::kOK;
}

AudioKit::Result WWWAudioFileRead(void*, void* buffer, uint32_t size, uint32_t* bytesRead, void* userData)
{
    WWWAudioFileRecord* record = static_cast<WWWAudioFileRecord*>(userData);
    *bytesRead = 0;
    if (record == nullptr || record->download == nullptr)
        return AudioKit::kErrInvalidParam;
    PartialDataLock lock(*record->download);
    const size_t available = record->download->GetPartialSize();
    // Without this check the unsigned subtraction below would wrap to a huge count.
    if (available < record->position)
        return AudioKit::kErrNotReady;
    const size_t left = available - record->position;
    // With 1000 bytes present, position 900 and a size of 400, 100 bytes are copied, the position
    // becomes 1000 and the result is kErrFileEOF, even if the download is still going on.
    const uint32_t count = left < size ? static_cast<uint32_t>(left) : size;
    if (count != 0)
        std::memcpy(buffer, record->download->GetPartialData() + record->position, count);
    record->position += count;
    *bytesRead = count;
    return count < size ? AudioKit::kErrFileEOF : AudioKit::kOK;
}

AudioKit::Result WWWAudioFileSeek(void*, uint32_t position, void* userData)
{
    WWWAudioFileRecord* record = static_cast<WWWAudioFileRecord*>(userData);
    if (record == nullptr || record->download == nullptr)
        return AudioKit::kErrInvalidParam;
    PartialDataLock lock(*record->download);
    // Seeking exactly to the end of the arrived bytes is accepted; a refused seek leaves the
    // position unchanged.
    if (position > record->download->GetPartialSize() || position > record->expectedSize)
        return AudioKit::kErrFileCouldNotSeek;
    record->position = position;
    return AudioKit::kOK;
}
