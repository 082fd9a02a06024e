#include "Runtime/Core/Strings/SystemCopyBuffer.h"

#include "Runtime/Core/Threads/Mutex.h"

namespace
{
struct CopyBuffer
{
    Mutex mutex;
    std::string text;
};

CopyBuffer& GetCopyBuffer()
{
    static CopyBuffer buffer;
    return buffer;
}
} // namespace

std::string GetSystemCopyBuffer()
{
    CopyBuffer& buffer = GetCopyBuffer();
    Mutex::AutoLock lock(buffer.mutex);
    return buffer.text;
}

void SetSystemCopyBuffer(const std::string& text)
{
    CopyBuffer& buffer = GetCopyBuffer();
    Mutex::AutoLock lock(buffer.mutex);
    buffer.text = text;
}
