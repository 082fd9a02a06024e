/*
 * Gives decoders one way to read bytes from memory, from a region of a file or through user
 * callbacks. The memory source copies straight from its block, while the other two share a base
 * that keeps the position and bounds and leaves the fetching to them. Each factory either hands
 * over a complete source or releases what it had acquired before failing. A source must be
 * released through DestroyByteSource, whose virtual destructor call also frees an owned copy,
 * closes the file or runs the user's close callback.
 */
#include "Platform/AudioKit/Internal/KitByteSource.h"

#include "Platform/AudioKit/Internal/KitMemory.h"

#include <cstring>

namespace AudioKit
{
namespace
{
class MemoryKitByteSource final : public KitByteSource
{
  public:
    MemoryKitByteSource(const uint8_t* data, size_t size, bool owned, uint32_t memoryType)
        : m_Data(data), m_Size(size), m_Owned(owned), m_MemoryType(memoryType)
    {
    }
    ~MemoryKitByteSource() override
    {
        if (m_Owned)
            KitFree(const_cast<uint8_t*>(m_Data), m_MemoryType);
    }
    size_t Read(void* destination, size_t size) override
    {
        // The position never exceeds the size, so this subtraction cannot wrap. With 10 bytes
        // left, a request for 16 copies 10, and the next one returns 0.
        const size_t count = size < m_Size - m_Position ? size : m_Size - m_Position;
        if (count != 0)
            std::memcpy(destination, m_Data + m_Position, count);
        m_Position += count;
        return count;
    }
    bool Seek(uint64_t position) override
    {
        // Seeking exactly to the end is allowed; reads from there return 0.
        if (position > m_Size)
            return false;
        m_Position = static_cast<size_t>(position);
        return true;
    }
    uint64_t Tell() const override { return m_Position; }
    uint64_t Size() const override { return m_Size; }

  private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Owned;
    uint32_t m_MemoryType;
};

// A source of a known size read at its position: the region's bounds are kept here, the
// reading (and the seeking the bytes need) by the kind of source.
class BoundedKitByteSource : public KitByteSource
{
  public:
    explicit BoundedKitByteSource(uint64_t size) : m_Size(size) {}
    size_t Read(void* destination, size_t size) final
    {
        // Seek and Read both keep the position within the size, so this cannot wrap either.
        const uint64_t left = m_Size - m_Position;
        const size_t wanted = size < left ? size : static_cast<size_t>(left);
        if (wanted == 0)
            return 0;
        // Only the bytes really delivered move the position, so a short or failed read leaves it
        // matching the data handed out.
        const size_t count = ReadAt(m_Position, destination, wanted);
        m_Position += count;
        return count;
    }
    bool Seek(uint64_t position) final
    {
        // The bounds are tested first and the position is changed last, so a refused seek leaves
        // the source where it was.
        if (position > m_Size || !SeekTo(position))
            return false;
        m_Position = position;
        return true;
    }
    uint64_t Tell() const final { return m_Position; }
    uint64_t Size() const final { return m_Size; }

  protected:
    // At most wanted bytes from the position; fewer when no more can be had.
    virtual size_t ReadAt(uint64_t position, void* destination, size_t wanted) = 0;
    // A source that uses the position passed to ReadAt has nothing to do here.
    virtual bool SeekTo(uint64_t) { return true; }

  private:
    uint64_t m_Size;
    uint64_t m_Position = 0;
};

class FileKitByteSource final : public BoundedKitByteSource
{
  public:
    FileKitByteSource(std::FILE* file, uint64_t offset, uint64_t size)
        : BoundedKitByteSource(size), m_File(file), m_Offset(offset)
    {
    }
    ~FileKitByteSource() override { std::fclose(m_File); }

  private:
    size_t ReadAt(uint64_t position, void* destination, size_t wanted) override
    {
        // Every read seeks to its absolute place, which is why this class needs no SeekTo. A
        // region at offset 100 read at position 20 starts at file byte 120.
        if (fseeko(m_File, static_cast<off_t>(m_Offset + position), SEEK_SET) != 0)
            return 0;
        return std::fread(destination, 1, wanted, m_File);
    }

    std::FILE* m_File;
    uint64_t m_Offset;
};

class CallbackKitByteSource final : public BoundedKitByteSource
{
  public:
    CallbackKitByteSource(const CreateSoundExInfo& info, void* handle, void* userData, uint32_t size)
        : BoundedKitByteSource(size), m_Close(info.fileClose), m_Read(info.fileRead), m_Seek(info.fileSeek),
          m_Handle(handle), m_UserData(userData)
    {
    }
    ~CallbackKitByteSource() override { m_Close(m_Handle, m_UserData); }

  private:
    size_t ReadAt(uint64_t, void* destination, size_t wanted) override
    {
        // The size came in as 32 bits and bounds the request, so the narrowing loses nothing.
        const uint32_t asked = static_cast<uint32_t>(wanted);
        uint32_t got = 0;
        const Result result = m_Read(m_Handle, destination, asked, &got, m_UserData);
        // An end-of-file result may still come with bytes, so it counts as a normal short read;
        // other errors count as no data.
        if (result != kOK && result != kErrFileEOF)
            return 0;
        // A callback that reports more than was asked for must not push the position past the
        // size.
        return got < asked ? got : asked;
    }
    bool SeekTo(uint64_t position) override
    {
        // The user's handle keeps its own read position, so it has to be moved along with the
        // base's.
        return m_Seek(m_Handle, static_cast<uint32_t>(position), m_UserData) == kOK;
    }

    FileCloseCallback m_Close;
    FileReadCallback m_Read;
    FileSeekCallback m_Seek;
    void* m_Handle;
    void* m_UserData;
};
} // namespace

Result CreateCallbackByteSource(const char* name, const CreateSoundExInfo& info, KitByteSource** source)
{
    *source = nullptr;
    uint32_t size = 0;
    void* handle = nullptr;
    void* userData = nullptr;
    const Result opened = info.fileOpen(name, &size, &handle, &userData);
    if (opened != kOK)
        return opened;
    *source = KitNew<CallbackKitByteSource>(kMemoryNormal, info, handle, userData, size);
    if (*source == nullptr)
    {
        // No source exists to close the handle in its destructor, so it is closed here.
        info.fileClose(handle, userData);
        return kErrMemory;
    }
    return kOK;
}

KitByteSource* CreateMemoryByteSource(const void* data, size_t size, bool copy, uint32_t memoryType)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // An empty block is not copied and not owned. Without a copy the caller's data must outlive
    // the source.
    if (copy && size != 0)
    {
        uint8_t* owned = static_cast<uint8_t*>(KitAllocate(size, memoryType));
        if (owned == nullptr)
            return nullptr;
        std::memcpy(owned, data, size);
        bytes = owned;
    }
    KitByteSource* source =
        KitNew<MemoryKitByteSource>(kMemoryNormal, bytes, size, copy && size != 0, memoryType);
    // The copy has no owner yet when the object cannot be made.
    if (source == nullptr && copy && size != 0)
        KitFree(const_cast<uint8_t*>(bytes), memoryType);
    return source;
}

Result CreateFileByteSource(const char* path, uint64_t offset, uint64_t length, uint32_t memoryType,
                            KitByteSource** source)
{
    (void)memoryType;
    *source = nullptr;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return kErrFileNotFound;
    if (fseeko(file, 0, SEEK_END) != 0)
    {
        std::fclose(file);
        return kErrFileBad;
    }
    const off_t end = ftello(file);
    const uint64_t fileSize = end < 0 ? 0 : static_cast<uint64_t>(end);
    // The offset is tested first so that the subtraction cannot wrap. A length of 0 means the rest
    // of the file: offset 200 in a file of 1000 bytes gives a region of 800.
    if (offset > fileSize || (length != 0 && length > fileSize - offset))
    {
        std::fclose(file);
        return kErrFileBad;
    }
    const uint64_t size = length != 0 ? length : fileSize - offset;
    *source = KitNew<FileKitByteSource>(kMemoryNormal, file, offset, size);
    // Until the source exists the open file belongs to this function; afterwards the source's
    // destructor closes it.
    if (*source == nullptr)
    {
        std::fclose(file);
        return kErrMemory;
    }
    return kOK;
}

void DestroyByteSource(KitByteSource* source)
{
    if (source == nullptr)
        return;
    // The object itself is always a normal block; its data carries its own type.
    source->~KitByteSource();
    KitFree(source, kMemoryNormal);
}
} // namespace AudioKit
