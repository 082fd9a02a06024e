/*
 * Formats printf-style text through a fixed stack buffer into a std::string.
 */
#include "Runtime/Core/Strings/FormatString.h"

#include <cstdio>

namespace
{
constexpr int kFormatBufferSize = 10240;
}

std::string FormatStringV(const char* format, va_list args)
{
    char buffer[kFormatBufferSize];
    va_list copy;
    // vsnprintf uses up the list it reads, so the caller's args stay untouched.
    va_copy(copy, args);
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, copy);
    va_end(copy);
    if (length < 0)
        return std::string();
    // length is the untruncated size: 20000 yields 10239 characters, the last byte being the
    // terminator.
    return std::string(buffer, length < kFormatBufferSize ? size_t(length) : size_t(kFormatBufferSize - 1));
}

std::string FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatStringV(format, args);
    va_end(args);
    return result;
}
