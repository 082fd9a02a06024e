#pragma once

// Shader keywords: names such as "SHADOWS_SCREEN" that select among the compiled variants of a
// program. Each name gets a small index once per process (the 19 built-in names first, at most
// 64 names); sets of keywords are 64-bit masks over the indices. Main thread only.

#include <cstdint>
#include <string>

// The answer for names beyond the 64th: it has no bit in any set.
constexpr int kMaxShaderKeywords = 64;

// The index of a name, registering it when new (64 when the registry is full).
int ShaderKeywordFromName(const std::string& name);
// Creates the registry with the built-in names (the first ShaderKeywordFromName does it too).
void InitializeBuiltinShaderKeywords();
// Destroys the registry; the next ShaderKeywordFromName creates it again.
void CleanupShaderKeywords();
// The registered name of an index, or null.
const char* GetShaderKeywordName(int index);
int GetShaderKeywordCount();

class ShaderKeywordSet
{
  public:
    ShaderKeywordSet() = default;
    explicit ShaderKeywordSet(uint64_t mask) : m_Mask(mask) {}

    // Index 64 (or anything outside 0..63) changes nothing.
    void Enable(int index)
    {
        if (index >= 0 && index < kMaxShaderKeywords)
            m_Mask |= uint64_t(1) << index;
    }
    void Disable(int index)
    {
        if (index >= 0 && index < kMaxShaderKeywords)
            m_Mask &= ~(uint64_t(1) << index);
    }
    bool IsEnabled(int index) const
    {
        return index >= 0 && index < kMaxShaderKeywords && (m_Mask & (uint64_t(1) << index)) != 0;
    }
    void Union(const ShaderKeywordSet& other) { m_Mask |= other.m_Mask; }
    void Reset() { m_Mask = 0; }
    uint64_t GetMask() const { return m_Mask; }
    uint32_t GetLow() const { return (uint32_t)m_Mask; }
    uint32_t GetHigh() const { return (uint32_t)(m_Mask >> 32); }

    bool operator==(const ShaderKeywordSet& other) const { return m_Mask == other.m_Mask; }
    bool operator!=(const ShaderKeywordSet& other) const { return m_Mask != other.m_Mask; }

  private:
    uint64_t m_Mask = 0;
};

// The keywords switched on for drawing; empty at start.
ShaderKeywordSet& GetActiveShaderKeywords();
