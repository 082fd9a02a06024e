#pragma once

// The results of a script's text generator: the vertices, character positions and lines of the
// last layout, placed in the caller's rectangle by an anchor and a pivot with y up. The wrap
// mode may search for a font size at which the text fits (dynamic fonts only). Main thread.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Text/TextVertex.h"

#include <string>

class Font;

enum TextWrapMode : int
{
    kTextWrapWrap = 0,
    kTextWrapOverflow = 1,
    kTextWrapShrink = 2,
    kTextWrapGrow = 3,
    kTextWrapBestFit = 4,
};

struct TextGenerationParameters
{
    Font* font = nullptr;
    ColorRGBA32 color{255, 255, 255, 255};
    int fontSize = 0;
    int fontStyle = 0;
    bool richText = false;
    int wrapMode = kTextWrapWrap;
    int anchor = 0;
    Vector2f extents{0.0f, 0.0f};
    Vector2f pivot{0.0f, 0.0f};
};

// Where the rectangle's anchor point lands relative to the pivot.
Vector3f ComputeAnchorOffset(const Vector2f& extents, float slack, int anchor, const Vector2f& pivot,
                             bool pixelCorrect);

class TextGeneratorOutput
{
  public:
    // Sizes tried by a search stay within this (the glyphs cannot be drawn larger).
    static constexpr int kMaxFittedSize = 1024;

    void Populate(const std::string& text, const TextGenerationParameters& parameters);

    bool IsValid() const { return m_Valid; }
    const dynamic_array<UIVertex>& GetVertices() const { return m_Vertices; }
    int GetVertexCount() const { return m_Valid ? m_VertexCount : 0; }
    const dynamic_array<UICharInfo>& GetCharacters() const { return m_Characters; }
    int GetCharacterCount() const { return m_Valid ? (int)m_Characters.size() : 0; }
    const dynamic_array<UILineInfo>& GetLines() const { return m_Lines; }
    int GetLineCount() const { return m_Valid ? (int)m_Lines.size() : 0; }
    const Vector2f& GetExtents() const { return m_Extents; }
    // The font size of the layout the last populate finished with, and how many it made.
    int GetFinalFontSize() const { return m_FinalFontSize; }
    int GetLayoutPassCount() const { return m_LayoutPasses; }

  private:
    dynamic_array<UIVertex> m_Vertices{MemoryLabel::Font};
    dynamic_array<UICharInfo> m_Characters{MemoryLabel::Font};
    dynamic_array<UILineInfo> m_Lines{MemoryLabel::Font};
    bool m_Valid = false;
    Vector2f m_Extents{0.0f, 0.0f};
    int m_VertexCount = 0;
    int m_FinalFontSize = 0;
    int m_LayoutPasses = 0;
};
