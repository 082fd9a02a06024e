#pragma once

// Laid-out texts kept across frames: an entry holds its key (text and layout parameters), a mesh
// of its quads in layout space, its bounds and the pen position of every code unit. Get returns
// the first entry with the same key or builds a new one; an entry neither found nor drawn for more
// than 5 frames is deleted by the purge the player loop runs each frame. A font that rebuilds its
// texture clears the cache. Entries are valid until the next purge, clear or character request.
// Main thread.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class Font;
class Mesh;
class VertexChannelBindings;

// The parameters of one layout; the text is the caller's and is copied by the cache.
struct TextLayoutKey
{
    const uint16_t* text = nullptr;
    int length = 0;
    Font* font = nullptr; // null: the built-in default font
    int anchor = 0;       // 0-8 upper/middle/lower x left/centre/right; 9 matches any on lookup;
                          // any other value acts as 0
    int alignment = 0;    // 0 left, 1 centre, 2 right, 3 the anchor's column
    float wrapWidth = 0.0f;
    float tabSize = 4.0f;
    float lineSpacing = 1.0f;
    bool richText = false;
    bool pixelCorrect = false;
    ColorRGBA32 color{255, 255, 255, 255};
    int fontSize = 0;
    int fontStyle = 0;
};

class CachedTextLayout
{
  public:
    // The entry's font, or the default font when it is gone.
    Font* GetFont() const;
    // Where the text's origin goes inside the rectangle by the anchor.
    Vector2f GetTextOffset(const Rectf& rect) const;
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    int GetCursorIndex(const Rectf& rect, const Vector2f& point) const;
    // Copies the mesh into the device's dynamic buffer and draws it with the caller's pass; stamps
    // the entry either way.
    void Render(const VertexChannelBindings& channels);

    const Rectf& GetBounds() const { return m_Bounds; }
    Mesh* GetMesh() const { return m_Mesh; }
    const dynamic_array<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    int GetLastUsedFrame() const { return m_LastUsed; }
    int GetAnchor() const { return m_Anchor; }
    int GetAlignment() const { return m_Alignment; }
    int GetFontSize() const { return m_FontSize; }
    int GetFontStyle() const { return m_FontStyle; }
    const dynamic_array<uint16_t>& GetText() const { return m_Text; }

    ~CachedTextLayout();

  private:
    friend class TextLayoutCache;
    CachedTextLayout() = default;
    bool Matches(const TextLayoutKey& key, int fontID, int alignment) const;
    void Build();

    float m_WrapWidth = 0;
    int m_Anchor = 0;
    int m_Alignment = 0;
    float m_LineSpacing = 1;
    float m_TabSize = 4;
    bool m_RichText = false;
    int32_t m_FontID = 0;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    ColorRGBA32 m_Color;
    bool m_PixelCorrect = false;
    dynamic_array<uint16_t> m_Text{MemoryLabel::Font};
    Rectf m_Bounds;
    Mesh* m_Mesh = nullptr;
    dynamic_array<Vector2f> m_CursorPositions{MemoryLabel::Font};
    int m_LastUsed = 0;
};

class TextLayoutCache
{
  public:
    // Never null; the entry belongs to the cache. A found entry is stamped with the frame; a new one
    // is not, so unless it is drawn (or found again) the next purge deletes it.
    static CachedTextLayout* Get(const TextLayoutKey& key);
    // Deletes entries unused for more than the given number of frames.
    static void Purge(int idleFrames = 5);
    static void Clear();
    static int GetCount();
    static CachedTextLayout* GetEntry(int index);
    // Layouts built since the process started (entries Get did not find), for measuring reuse.
    static uint64_t GetBuildCount();
    // A count that moves whenever a size measured before may no longer hold: the cache cleared
    // (a font rebuilt its texture), a font loaded, changed or destroyed, or a caller's own inputs
    // (a GUI style's measured fields). Callers keeping measures of their own compare it; the
    // managed GUI reads it in place, so its address stays put for the process.
    static void InvalidateMeasures();
    static const uint32_t* GetMeasureEpochAddress();
};

// The player loop's stage.
void PurgeTextLayoutCache();
