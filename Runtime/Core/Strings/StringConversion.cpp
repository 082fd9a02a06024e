/*
 * Converts between text and integers, floats or raw bytes, and joins strings. The functions are
 * independent of each other and hold no state. The number parsers stop at the first character they
 * can't use and report no error.
 */
#include "Runtime/Core/Strings/StringConversion.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string IntToString(int value)
{
    char buffer[255];
    std::snprintf(buffer, sizeof(buffer), "%i", value);
    return buffer;
}

int StringToInt(const char* text)
{
    // strtol behaves like atol but stays defined when the value does not fit; such a value is
    // held at the nearest end of the int range rather than wrapped.
    if (text == nullptr)
        return 0;
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// The text must not be null. The value is built as a double and narrowed once at the end. "-1.25x"
// gives 1 + 0.2 + 0.05, negated to -1.25, with a read length of 5. Leading spaces are not skipped,
// so " 1" gives 0 with a read length of 0.
float StringToFloat(const char* text, int* readLength)
{
    const char* cursor = text;
    double sign = 1.0;
    if (*cursor == '+' || *cursor == '-')
    {
        if (*cursor == '-')
            sign = -1.0;
        ++cursor;
    }
    double value = 0.0;
    while (*cursor >= '0' && *cursor <= '9')
        value = value * 10.0 + (*cursor++ - '0');
    if (*cursor == '.')
    {
        ++cursor;
        double weight = 0.1;
        while (*cursor >= '0' && *cursor <= '9')
        {
            value += (*cursor++ - '0') * weight;
            weight *= 0.1;
        }
    }
    // The count includes a sign or point even when no digit came with it.
    if (readLength != nullptr)
        *readLength = int(cursor - text);
    return float(sign * value);
}

std::string ConcatCStrings(const char* a, const char* b)
{
    const size_t lengthA = std::strlen(a);
    const size_t lengthB = std::strlen(b);
    std::string result;
    // Reserving the joined length first keeps the two appends from reallocating.
    result.reserve(lengthA + lengthB);
    result.append(a, lengthA);
    result.append(b, lengthB);
    return result;
}

std::string AppendCString(const std::string& text, const char* tail)
{
    std::string result;
    result.reserve(text.size() + std::strlen(tail));
    result += text;
    result += tail;
    return result;
}

std::string BytesToHexString(const void* bytes, size_t count)
{
    static const char kDigits[] = "0123456789abcdef";
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    std::string result(count * 2, '\0');
    for (size_t i = 0; i < count; ++i)
    {
        result[2 * i] = kDigits[data[i] >> 4];
        result[2 * i + 1] = kDigits[data[i] & 0xF];
    }
    return result;
}

namespace
{
// Returns -1 for anything else, capitals and the terminating zero included.
int LowerHexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

bool HexStringToBytes(const char* text, size_t count, void* out)
{
    unsigned char* data = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < count; ++i)
    {
        // The high digit is checked before the low one is read, so a text that ends early stops
        // the loop at its terminator instead of being read past it.
        const int high = LowerHexDigitValue(text[2 * i]);
        if (high < 0)
            return false;
        const int low = LowerHexDigitValue(text[2 * i + 1]);
        if (low < 0)
            return false;
        data[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}
