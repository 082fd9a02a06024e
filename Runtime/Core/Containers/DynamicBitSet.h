#pragma once

// A bit set of a size chosen at run time: bit i in word i / 32 at position i % 32. It owns its
// words (label NewDelete); resizing frees the ones it had.

#include <cstdint>

class DynamicBitSet
{
  public:
    DynamicBitSet() = default;
    explicit DynamicBitSet(uint32_t bitCount) { Resize(bitCount); }
    ~DynamicBitSet();
    DynamicBitSet(const DynamicBitSet&) = delete;
    DynamicBitSet& operator=(const DynamicBitSet&) = delete;

    // bitCount bits, all clear, in (bitCount + 31) / 32 words; no words (null) for 0 bits.
    void Resize(uint32_t bitCount);
    void ResizeWithValue(uint32_t bitCount, bool value);

    bool Test(uint32_t bit) const { return (m_Words[bit >> 5] >> (bit & 31)) & 1u; }
    void Set(uint32_t bit, bool value)
    {
        const uint32_t mask = 1u << (bit & 31);
        m_Words[bit >> 5] = value ? (m_Words[bit >> 5] | mask) : (m_Words[bit >> 5] & ~mask);
    }

    const uint32_t* GetWords() const { return m_Words; }
    uint32_t GetBitCount() const { return m_BitCount; }
    uint32_t GetWordCount() const { return m_WordCount; }

  private:
    uint32_t* m_Words = nullptr;
    uint32_t m_BitCount = 0;
    uint32_t m_WordCount = 0;
};
