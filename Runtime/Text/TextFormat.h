#pragma once

// One parsed rich-text tag and the stack of formats the tags build while text is laid out or
// its glyphs are requested.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

// Style bits, shared by fonts, layout, markup and scripts.
enum FontStyleBits : int
{
    kFontStyleNormal = 0,
    kFontStyleBold = 1,
    kFontStyleItalic = 2,
};

// TextFormatChange flags.
enum TextFormatFlags : int
{
    kFormatBold = 1,
    kFormatItalic = 2,
    kFormatColor = 4,
    kFormatSize = 8,
    kFormatMaterial = 16,
    kFormatImage = 32,
    kFormatClosing = 0x8000,
};

struct TextFormatChange
{
    int start = 0;  // code unit of the tag's "<"
    int length = 0; // code units of the tag; 0 for an image's closing copy
    ColorRGBA32 color{255, 255, 255, 255};
    int size = 0;
    int material = 0;
    float imageX = 0.0f, imageY = 0.0f, imageWidth = 1.0f, imageHeight = 1.0f;
    int flags = 0;
};

struct TextFormat
{
    int style = 0;
    ColorRGBA32 color{255, 255, 255, 255};
    int size = 0; // pixels; 0 is the font's own size
    int material = 0;
};

// A stack that never runs empty: the first entry stays.
class TextFormatStack
{
  public:
    explicit TextFormatStack(const TextFormat& first) : m_Formats(MemoryLabel::TempAlloc)
    {
        m_Formats.push_back(first);
    }
    const TextFormat& Top() const { return m_Formats.back(); }
    // A closing change pops (never the first entry); any other pushes a copy of the top and
    // applies the change's values by its flags.
    void Apply(const TextFormatChange& change);

  private:
    dynamic_array<TextFormat> m_Formats;
};
