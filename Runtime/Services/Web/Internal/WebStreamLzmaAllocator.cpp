#include "Runtime/Services/Web/Internal/WebStreamLzmaAllocator.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace
{
struct WebStreamKeptDictionary
{
    Mutex mutex;
    void* buffer = nullptr;
    bool inUse = false;
};

WebStreamKeptDictionary& GetWebStreamKeptDictionary()
{
    static WebStreamKeptDictionary s_WebStreamKeptDictionary;
    return s_WebStreamKeptDictionary;
}
} // namespace

void* WebStreamLzmaAlloc(size_t count, size_t size)
{
    if (size != 0 && count > static_cast<size_t>(-1) / size)
        return nullptr;
    const size_t bytes = count * size;
    if (bytes == kWebStreamKeptDictionarySize)
    {
        WebStreamKeptDictionary& kept = GetWebStreamKeptDictionary();
        Mutex::AutoLock lock(kept.mutex);
        if (!kept.inUse)
        {
            if (kept.buffer == nullptr)
                kept.buffer = AllocateWithLabel(bytes, 16, MemoryLabel::File, kAllocateOptionMayFail);
            if (kept.buffer != nullptr)
            {
                kept.inUse = true;
                return kept.buffer;
            }
        }
    }
    return AllocateWithLabel(bytes == 0 ? 1 : bytes, 16, MemoryLabel::File, kAllocateOptionMayFail);
}

void WebStreamLzmaFree(void* pointer)
{
    if (pointer == nullptr)
        return;
    WebStreamKeptDictionary& kept = GetWebStreamKeptDictionary();
    {
        Mutex::AutoLock lock(kept.mutex);
        if (pointer == kept.buffer)
        {
            kept.inUse = false;
            return;
        }
    }
    FreeWithLabel(pointer, MemoryLabel::File);
}

void ReleaseWebStreamLzmaBuffer()
{
    WebStreamKeptDictionary& kept = GetWebStreamKeptDictionary();
    Mutex::AutoLock lock(kept.mutex);
    if (kept.buffer != nullptr && !kept.inUse)
    {
        FreeWithLabel(kept.buffer, MemoryLabel::File);
        kept.buffer = nullptr;
    }
}

bool HasKeptWebStreamLzmaBuffer()
{
    WebStreamKeptDictionary& kept = GetWebStreamKeptDictionary();
    Mutex::AutoLock lock(kept.mutex);
    return kept.buffer != nullptr;
}

bool IsKeptWebStreamLzmaBufferInUse()
{
    WebStreamKeptDictionary& kept = GetWebStreamKeptDictionary();
    Mutex::AutoLock lock(kept.mutex);
    return kept.inUse;
}
