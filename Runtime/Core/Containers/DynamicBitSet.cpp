/*
 * Allocates, clears and fills the word array behind the inline bit accessors; contents never
 * survive a resize.
 */
#include "Runtime/Core/Containers/DynamicBitSet.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstring>

DynamicBitSet::~DynamicBitSet()
{
    FreeWithLabel(m_Words, MemoryLabel::NewDelete);
}

void DynamicBitSet::Resize(uint32_t bitCount)
{
    FreeWithLabel(m_Words, MemoryLabel::NewDelete);
    m_Words = nullptr;
    m_BitCount = bitCount;
    // Widened to 64 bits so that adding 31 cannot wrap; 33 bits give 64 / 32 = 2 words.
    m_WordCount = (uint32_t)(((uint64_t)bitCount + 31) / 32);
    if (m_WordCount == 0)
        return;
    m_Words = static_cast<uint32_t*>(AllocateWithLabel((size_t)m_WordCount * 4, 16, MemoryLabel::NewDelete));
    std::memset(m_Words, 0, (size_t)m_WordCount * 4);
}

void DynamicBitSet::ResizeWithValue(uint32_t bitCount, bool value)
{
    Resize(bitCount);
    // Also sets the unused bits past bitCount in the last word.
    if (value && m_Words)
        std::memset(m_Words, 0xFF, (size_t)m_WordCount * 4);
}
