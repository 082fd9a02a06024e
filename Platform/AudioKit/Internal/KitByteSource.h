#pragma once
// The bytes a decoder reads: a memory block (owned copy or borrowed) or a region of a file.

#include "Platform/AudioKit/AudioKit.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace AudioKit
{
class KitByteSource
{
  public:
    virtual ~KitByteSource() = default;
    // Bytes copied, fewer at the end.
    virtual size_t Read(void* destination, size_t size) = 0;
    // False (position unchanged) beyond the end.
    virtual bool Seek(uint64_t position) = 0;
    virtual uint64_t Tell() const = 0;
    virtual uint64_t Size() const = 0;
};

// Copy: the bytes are copied under the given memory type; else they must outlive the source.
// Null when memory ran out.
KitByteSource* CreateMemoryByteSource(const void* data, size_t size, bool copy, uint32_t memoryType);
// The region [offset, offset + length) of the file (length 0: to its end). kErrFileNotFound when the
// file does not open, kErrFileBad when the region lies outside it.
Result CreateFileByteSource(const char* path, uint64_t offset, uint64_t length, uint32_t memoryType,
                            KitByteSource** source);
// The bytes behind the file callbacks of info (all four set), opened with name; the open
// callback's error when it fails. A read the callbacks cannot serve yet ends the bytes there.
Result CreateCallbackByteSource(const char* name, const CreateSoundExInfo& info, KitByteSource** source);
// Deletes a source made by the functions above.
void DestroyByteSource(KitByteSource* source);
} // namespace AudioKit
