#include "Runtime/Mono/ScriptingStrings.h"

#include <bit>
#include <cstring>
#include <mono/metadata/appdomain.h>

namespace
{
// Strings of at most this many code units, all ASCII, are copied without the runtime.
constexpr int kShortStringLimit = 256;

// Writes the low byte of each unit to out; true when every unit is below 128. Four units at a
// time as one 64-bit word on little-endian machines: the word is ASCII when no bit outside each
// unit's low seven is set, and two shifts pack its four low bytes together.
bool NarrowAscii(const mono_unichar2* units, size_t length, char* out)
{
    uint64_t seen = 0;
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little)
    {
        for (; i + 4 <= length; i += 4)
        {
            uint64_t word;
            memcpy(&word, units + i, sizeof(word));
            seen |= word;
            word = (word | (word >> 8)) & 0x0000FFFF0000FFFFull;
            const uint32_t bytes = (uint32_t)(word | (word >> 16));
            memcpy(out + i, &bytes, sizeof(bytes));
        }
    }
    for (; i < length; ++i)
    {
        seen |= units[i];
        out[i] = (char)units[i];
    }
    return (seen & 0xFF80FF80FF80FF80ull) == 0;
}

ScriptingStringPtr EmptyString()
{
    return mono_string_empty(mono_domain_get());
}

void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80)
    {
        out += static_cast<char>(cp);
    }
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Used only when the runtime refuses a string (unpaired surrogates), so the rest survives.
std::string Utf16ToUtf8Replacing(const mono_unichar2* units, int length)
{
    std::string out;
    out.reserve(static_cast<size_t>(length) * 3);
    for (int i = 0; i < length; ++i)
    {
        uint32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000)
        {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        }
        else if (unit >= 0xD800 && unit < 0xE000)
        {
            AppendUtf8(out, 0xFFFD);
        }
        else
        {
            AppendUtf8(out, unit);
        }
    }
    return out;
}
} // namespace

ScriptingStringPtr NewScriptingStringUtf8(const char* text)
{
    if (text == nullptr)
        return EmptyString();
    ScriptingStringPtr string = mono_string_new_wrapper(text);
    return string != nullptr ? string : EmptyString();
}

ScriptingStringPtr NewScriptingStringWithLength(const char* text, size_t byteCount)
{
    if (text == nullptr || byteCount == 0 || byteCount > 0x7FFFFFFF)
        return EmptyString();
    ScriptingStringPtr string =
        mono_string_new_len(mono_domain_get(), text, static_cast<unsigned>(byteCount));
    return string != nullptr ? string : EmptyString();
}

ScriptingStringPtr NewScriptingStringUtf16(const uint16_t* text)
{
    if (text == nullptr)
        return EmptyString();
    int32_t length = 0;
    while (text[length] != 0)
        ++length;
    ScriptingStringPtr string = mono_string_new_utf16(mono_domain_get(), text, length);
    return string != nullptr ? string : EmptyString();
}

ScriptingStringPtr CreateScriptingString(const char* text)
{
    return NewScriptingStringUtf8(text);
}

ScriptingStringPtr CreateScriptingStringFromStdString(std::string_view text)
{
    // The engine's strings are C strings to the runtime: the text ends at its first zero byte.
    return NewScriptingStringWithLength(text.data(), strnlen(text.data(), text.size()));
}

std::string ConvertScriptingStringToUtf8(ScriptingStringPtr string)
{
    if (string == nullptr)
        return std::string();
    const int length = mono_string_length(string);
    const mono_unichar2* units = mono_string_chars(string);
    if (length <= kShortStringLimit)
    {
        char buffer[kShortStringLimit];
        if (NarrowAscii(units, static_cast<size_t>(length), buffer))
            return std::string(buffer, static_cast<size_t>(length));
    }
    // The runtime's conversion ends at a zero unit and refuses unpaired surrogates.
    for (int i = 0; i < length; ++i)
    {
        if (units[i] == 0)
            return Utf16ToUtf8Replacing(units, length);
    }
    char* converted = mono_string_to_utf8(string);
    if (converted == nullptr)
        return Utf16ToUtf8Replacing(units, length);
    std::string result(converted);
    mono_free(converted);
    return result;
}

std::string ScriptingStringToUtf8(ScriptingStringPtr string)
{
    return ConvertScriptingStringToUtf8(string);
}

std::string ScriptingStringArgumentToString(ScriptingStringPtr string)
{
    return ConvertScriptingStringToUtf8(string);
}

int GetScriptingStringLength(ScriptingStringPtr string)
{
    return string != nullptr ? mono_string_length(string) : 0;
}
