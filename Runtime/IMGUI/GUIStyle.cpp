/*
 * Answers lookups on a style: states and offsets by index, the font through a chain of fallbacks,
 * and alignment factors from a grid of three by three. The default font is kept for the whole
 * process as an instance ID and looked up again at each use, so an ID that no longer resolves
 * leads on to the built-in font. Replacing an offset or the default font also invalidates the
 * cached text measures, which may depend on the old value.
 */
#include "Runtime/IMGUI/GUIStyle.h"

#include "Runtime/IMGUI/GUIResources.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextServices.h"

namespace
{
int32_t s_DefaultFont = 0;

int ValidAlignment(int alignment)
{
    return alignment >= 0 && alignment <= 8 ? alignment : 0;
}
} // namespace

GUIStyleState* GUIStyle::GetStyleStatePtr(int index)
{
    GUIStyleState* states[kStateCount] = {&m_Normal,   &m_Hover,   &m_Active,   &m_Focused,
                                          &m_OnNormal, &m_OnHover, &m_OnActive, &m_OnFocused};
    return index >= 0 && index < kStateCount ? states[index] : nullptr;
}

RectOffset* GUIStyle::GetRectOffsetPtr(int index)
{
    RectOffset* offsets[kOffsetCount] = {&m_Border, &m_Margin, &m_Padding, &m_Overflow};
    return index >= 0 && index < kOffsetCount ? offsets[index] : nullptr;
}

bool GUIStyle::AssignRectOffset(int index, const RectOffset& offset)
{
    RectOffset* target = GetRectOffsetPtr(index);
    if (target == nullptr)
        return false;
    *target = offset;
    TextLayoutCache::InvalidateMeasures();
    return true;
}

Font* GUIStyle::GetCurrentFont() const
{
    if (Font* own = m_Font.Dereference())
        return own;
    if (Font* fallback = GetDefaultFont())
        return fallback;
    return GetBuiltinFont();
}

void GUIStyle::SetDefaultFont(Font* font)
{
    if (font == nullptr)
        font = GetBuiltinDefaultFont();
    s_DefaultFont = font != nullptr ? font->GetInstanceID() : 0;
    TextLayoutCache::InvalidateMeasures();
}

Font* GUIStyle::GetDefaultFont()
{
    return s_DefaultFont != 0 ? PPtr<Font>(s_DefaultFont).Dereference() : nullptr;
}

float GUIStyle::GetLineHeight() const
{
    const Font* font = GetCurrentFont();
    return font != nullptr ? font->GetLineSpacing(m_FontSize) : 0.0f;
}

float GUIStyle::GetHorizontalFactor(int alignment)
{
    // Alignments run row by row, three to a row: 5 gives column 5 % 3 = 2, a factor of 1, and
    // GetVerticalFactor gives row 5 / 3 = 1, a factor of 0.5.
    return (float)(ValidAlignment(alignment) % 3) * 0.5f;
}

float GUIStyle::GetVerticalFactor(int alignment)
{
    return (float)(ValidAlignment(alignment) / 3) * 0.5f;
}
