/*
 * Manages UTF-16 text that is either an owned allocation or a borrowed pointer. Text, length and
 * ownership flag change together, since Clear frees by the flag alone. Assign overwrites the
 * members without freeing, so its callers start from an empty string or call Clear first.
 */
#include "Runtime/IMGUI/UTF16String.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/UTF8.h"

#include <cstring>

namespace
{
constexpr int kUTF16StringAlignment = 16;

uint16_t* AllocateUnits(int count)
{
    return static_cast<uint16_t*>(
        AllocateWithLabel((size_t)count * sizeof(uint16_t), kUTF16StringAlignment, MemoryLabel::UTF16String));
}
} // namespace

UTF16String::UTF16String(const char* utf8)
{
    const int bytes = utf8 != nullptr ? (int)std::strlen(utf8) : 0;
    if (bytes == 0)
        return;
    // UTF-8 never takes fewer bytes than the UTF-16 units it becomes.
    uint16_t* units = AllocateUnits(bytes);
    // The buffer may stay larger than the text: a two-byte "é" becomes one unit, so length is 1 in
    // a buffer for 2.
    int length = 0;
    if (!ConvertUTF8ToUTF16(utf8, bytes, units, &length) || length == 0)
    {
        // Freed by hand because m_Owns is not set yet and the destructor would skip it.
        FreeWithLabel(units, MemoryLabel::UTF16String);
        return;
    }
    m_Text = units;
    m_Length = length;
    m_Owns = true;
}

UTF16String::UTF16String(const uint16_t* units, int length)
{
    Assign(units, length);
}

UTF16String::UTF16String(const UTF16String& other)
{
    Assign(other.m_Text, other.m_Length);
}

UTF16String::~UTF16String()
{
    Clear();
}

void UTF16String::Assign(const uint16_t* units, int length)
{
    if (units == nullptr || length <= 0)
        return;
    m_Text = AllocateUnits(length);
    std::memcpy(m_Text, units, (size_t)length * sizeof(uint16_t));
    m_Length = length;
    m_Owns = true;
}

void UTF16String::CopyFrom(const UTF16String& other)
{
    if (this == &other)
    {
        // A borrowed text becomes an own copy; an own one stays as it is.
        if (!m_Owns && m_Length > 0)
        {
            // Self-copy cannot go through Clear, which would drop the pointer before the units are
            // copied. Nothing is freed here as the storage belongs to someone else.
            const uint16_t* borrowed = m_Text;
            const int length = m_Length;
            m_Text = nullptr;
            m_Length = 0;
            Assign(borrowed, length);
        }
        return;
    }
    Clear();
    Assign(other.m_Text, other.m_Length);
}

void UTF16String::Borrow(const uint16_t* units, int length)
{
    Clear();
    if (units == nullptr || length <= 0)
        return;
    m_Text = const_cast<uint16_t*>(units);
    m_Length = length;
}

void UTF16String::Clear()
{
    if (m_Owns)
        FreeWithLabel(m_Text, MemoryLabel::UTF16String);
    m_Text = nullptr;
    m_Length = 0;
    m_Owns = false;
}

bool UTF16String::Equals(const UTF16String& other) const
{
    // Comparing lengths first keeps memcmp inside both buffers, and two empty strings match
    // without passing it null pointers.
    return m_Length == other.m_Length &&
           (m_Length == 0 || std::memcmp(m_Text, other.m_Text, (size_t)m_Length * sizeof(uint16_t)) == 0);
}
