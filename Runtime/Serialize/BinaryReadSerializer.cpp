/*
 * Holds the reader's non-template parts: references, raw byte blocks and arrays taken from a
 * resource image. A block's size is checked by ReadCount, an image array's by the image's range
 * lookup, before the destination is sized.
 */
#include "Runtime/Serialize/BinaryReadSerializer.h"

#include "Runtime/Serialize/InstanceIDConversion.h"

#include <cstring>

void BinaryReadSerializer::TransferInstanceID(int32_t& instanceID, const char*, const char*, uint32_t)
{
    int32_t fileID = 0;
    int32_t pathID = 0;
    ReadValue(fileID);
    ReadValue(pathID);
    // Both words are consumed either way, eight bytes in all. Without the conversion flag the
    // first word is the instance ID itself and the second is dropped.
    if ((m_Flags & kTransferConvertReferences) != 0)
        instanceID = GetInstanceIDConversion().FileAndPathIDToInstanceID(fileID, pathID);
    else
        instanceID = fileID;
}

int32_t BinaryReadSerializer::ReadTypelessDataSize()
{
    const int32_t size = ReadCount(1);
    return size < 0 ? 0 : size;
}

void BinaryReadSerializer::ReadTypelessDataBytes(void* destination, size_t size)
{
    if (size == 0)
        return;
    if (destination != nullptr)
        m_Stream.Read(destination, size);
    else
        m_Stream.Skip(size);
    Align();
}

void BinaryReadSerializer::ReadBasicArrayFromImage(void* (*resize)(void*, size_t), void* array,
                                                   size_t elementSize)
{
    // (count, offset) in the stream, the elements in the pending image.
    int32_t count = 0;
    int32_t offset = 0;
    ReadValue(count);
    ReadValue(offset);
    const uint8_t* source = nullptr;
    if (count >= 0 && offset >= 0)
        source = m_Stream.GetResourceImagePointer(static_cast<size_t>(offset),
                                                  static_cast<size_t>(count) * elementSize);
    else
        m_Stream.GetResourceImagePointer(SIZE_MAX, 0);
    // Cleared after the lookup, which needs it, and before either return, so the setting serves
    // one array and the next is read from the stream again.
    m_Stream.ClearPendingImage();
    if (source == nullptr)
    {
        resize(array, 0);
        return;
    }
    void* target = resize(array, static_cast<size_t>(count));
    if (count > 0)
        std::memcpy(target, source, static_cast<size_t>(count) * elementSize);
}
