/*
 * Holds one shared text behind a mutex; both accessors lock it, and the getter returns a copy made
 * while the lock is held.
 */
#include "Runtime/Core/Strings/SystemCopyBuffer.h"

#include "Runtime/Core/Threads/Mutex.h"

namespace
{
struct CopyBuffer
{
    Mutex mutex;
    std::string text;
};

CopyBuffer& TheCopyBuffer()
{
    // Constructed on first use, which C++ makes thread-safe.
    static CopyBuffer buffer;
    return buffer;
}
} // namespace

std::string GetSystemCopyBuffer()
{
    CopyBuffer& buffer = TheCopyBuffer();
    Mutex::AutoLock lock(buffer.mutex);
    return buffer.text;
}

void SetSystemCopyBuffer(const std::string& text)
{
    CopyBuffer& buffer = TheCopyBuffer();
    Mutex::AutoLock lock(buffer.mutex);
    buffer.text = text;
}
