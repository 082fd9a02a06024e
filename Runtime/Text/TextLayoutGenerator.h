#pragma once

// Lays one string set in one font out into quads: four vertices per code unit position (the last
// position is a virtual newline), triangle lists per material (at most 8), the pen position and
// advance of every position, the lines and the bounds. Wraps at a width, stops at a height,
// aligns lines, steps to tab stops, applies line spacing, kerning, pixel snapping
// (floor(v + 0.5)) and the rich-text markup. Layout space: x right, y down from the top of the
// first line. Texts are cut at 16382 code units so that vertex indices fit 16 bits.
//
// One generator serves one layout: construct, Prepare, Run, GetBounds, read, destroy. Prepare
// asks the font for its glyphs, which may rebuild a dynamic font's texture (and clear the layout
// cache). Main thread.

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Text/TextFormat.h"
#include "Runtime/Text/TextVertex.h"

#include <cstdint>

class Font;

constexpr int kTextMaxMaterials = 8;
constexpr int kTextMaxCharacters = 16382;

struct TextLayoutSettings
{
    const uint16_t* text = nullptr;
    int length = 0;
    Font* font = nullptr;
    ColorRGBA32 color{255, 255, 255, 255};
    int fontSize = 0;             // 0: the font's own
    Vector2f extents{0.0f, 0.0f}; // x: wrap width (wrapping when > 0); y: available height
    bool richText = false;
    int fontStyle = 0;
    float lineSpacing = 1.0f;
    int alignment = 0; // 0 left, 1 centre, 2 right
    int tabSize = 4;
    bool pixelCorrect = false;
    float scale = 1.0f;
};

struct TextLineRecord
{
    int start;
    float height;
};

class TextLayoutGenerator
{
  public:
    // The font must be set; the output is the caller's and receives 4 x (limit + 1) vertices.
    TextLayoutGenerator(const TextLayoutSettings& settings, dynamic_array<UIVertex>& output);

    // True when at least one line fits in the available height.
    bool Prepare();
    // Storage for list 0 (six indices a character) for the layout's duration, after Prepare; the
    // list grows out of it into its own block if images need more.
    void LendIndexStorage(uint16_t* storage, size_t capacity);
    // True when the whole text was laid out and fits.
    bool Run();
    Rectf GetBounds() const;

    int GetCharacterLimit() const { return m_Limit; }
    int GetBaseSize() const { return m_BaseSize; }
    // Vertices written: four per position laid out.
    int GetVertexCount() const { return 4 * m_NextSlot; }
    int GetMaterialCount() const { return m_MaterialCount; }
    const dynamic_array<uint16_t>& GetIndices(int material) const { return m_Indices[material]; }
    const dynamic_array<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    const dynamic_array<float>& GetAdvances() const { return m_Advances; }
    const dynamic_array<TextLineRecord>& GetLines() const { return m_Lines; }
    float GetLineHeight() const { return m_LineHeight; }
    float GetFirstLineOffset() const { return m_FirstLineOffset; }
    float GetTextWidth() const { return m_TextWidth; }
    const dynamic_array<TextFormatChange>& GetFormatChanges() const { return m_Changes; }

  private:
    float Snap(float value) const;
    void ApplyFormatChanges(int& position);
    // The line height of the format on top, kept in m_FormatLineHeight while it stays on top.
    float FormatLineHeight() const;
    void WriteEmptySlot(int slot);
    // Inline: every glyph adds a quad; list 0 is reserved for every character, so the growing
    // path is for images only.
    void AddQuadIndices(int slot, int material)
    {
        dynamic_array<uint16_t>& list = m_Indices[material];
        const size_t size = list.size();
        if (size + 6 > list.capacity())
        {
            AddQuadIndicesGrowing(slot, material);
            return;
        }
        const uint16_t base = (uint16_t)(slot * 4);
        list.resize_uninitialized(size + 6);
        uint16_t* out = list.data() + size;
        out[0] = (uint16_t)(base + 1);
        out[1] = (uint16_t)(base + 2);
        out[2] = base;
        out[3] = (uint16_t)(base + 2);
        out[4] = (uint16_t)(base + 3);
        out[5] = base;
    }
    void AddQuadIndicesGrowing(int slot, int material);
    void DrawImage(int slot, const TextFormatChange& change);
    bool GlyphStep(int position, uint16_t character);
    void SpaceStep(int position);
    void TabStep(int position);
    bool LineBreak(int position);
    void MovePositions(int first, int last, float dx, float dy);
    void AlignPositions(int first, int last, float width);
    float LargestCharacterLineHeight(int first, int last) const;
    void FinishLine(int start, float height);

    TextLayoutSettings m_Settings;
    dynamic_array<UIVertex>& m_Output;
    dynamic_array<TextFormatChange> m_Changes{MemoryLabel::TempAlloc};
    TextFormatStack m_Formats;
    dynamic_array<uint16_t> m_Indices[kTextMaxMaterials] = {
        dynamic_array<uint16_t>(MemoryLabel::TempAlloc), dynamic_array<uint16_t>(MemoryLabel::TempAlloc),
        dynamic_array<uint16_t>(MemoryLabel::TempAlloc), dynamic_array<uint16_t>(MemoryLabel::TempAlloc),
        dynamic_array<uint16_t>(MemoryLabel::TempAlloc), dynamic_array<uint16_t>(MemoryLabel::TempAlloc),
        dynamic_array<uint16_t>(MemoryLabel::TempAlloc), dynamic_array<uint16_t>(MemoryLabel::TempAlloc)};
    dynamic_array<Vector2f> m_CursorPositions{MemoryLabel::TempAlloc};
    dynamic_array<float> m_Advances{MemoryLabel::TempAlloc};
    dynamic_array<float> m_CharacterLineHeights{MemoryLabel::TempAlloc};
    dynamic_array<TextLineRecord> m_Lines{MemoryLabel::TempAlloc};

    int m_BaseSize = 0;
    int m_Limit = 0;
    int m_NextSlot = 0;
    int m_MaterialCount = 1;
    int m_FormatIndex = 0;
    float m_CursorX = 0, m_CursorY = 0;
    int m_LineStart = 0;
    int m_BreakPosition = 0;
    float m_WidthBeforeBreak = 0;
    float m_WordStartX = 0;
    float m_WordWidth = 0;
    float m_PendingSpace = 0;
    float m_LineWidth = 0;
    float m_LineHeight = 0;
    float m_BaseLineHeight = 0;
    float m_FormatLineHeight = 0;
    bool m_FirstLine = true;
    float m_FirstLineOffset = 0;
    float m_TextWidth = 0;
    int m_PreviousGlyph = -1;
};
