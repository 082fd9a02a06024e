#pragma once

// How an immediate-mode control looks: a background and text colour for each of eight states, the
// insets of its content, its alignment, clipping and offset, its font and size, and how it takes
// part in layout. The managed GUIStyle holds one record; skins and script fields serialize it.
// Drawing (GUIStyleDrawing.cpp) happens inside a repaint, in the coordinates of the top clip
// record; measuring (GUIStyleMeasuring.cpp) lays text out through the shared text layout cache.
// Main thread.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/IMGUI/GUIStyleState.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayoutCache.h"

#include <cstdint>
#include <string>

class CachedTextLayout;
class GUIState;
struct GUIContentRecord;

enum GUIImagePosition : int
{
    kImageLeft = 0,
    kImageAbove = 1,
    kImageOnly = 2,
    kTextOnly = 3,
};

// Where the content goes inside a content rect: rects left empty when not drawn.
struct GUIContentLayout
{
    Rectf imageRect;
    Rectf textRect;
    float blockWidth = 0.0f;
    float blockHeight = 0.0f;
};

class GUIStyle
{
  public:
    enum StateIndex : int
    {
        kNormal = 0,
        kHover,
        kActive,
        kFocused,
        kOnNormal,
        kOnHover,
        kOnActive,
        kOnFocused,
        kStateCount
    };
    enum OffsetIndex : int
    {
        kBorder = 0,
        kMargin,
        kPadding,
        kOverflow,
        kOffsetCount
    };

    // States by index (0 normal ... 7 on focused), offsets by index (0 border, 1 margin, 2 padding,
    // 3 overflow); null outside the range. They point into the record and live as long as it.
    GUIStyleState* GetStyleStatePtr(int index);
    RectOffset* GetRectOffsetPtr(int index);
    // False (and nothing changed) outside the range.
    bool AssignRectOffset(int index, const RectOffset& offset);

    // The style's font while it resolves, else the default GUI font, else the built-in font.
    Font* GetCurrentFont() const;
    // The default GUI font: the given one, or for null the built-in "Arial.ttf" (none when it is
    // missing). Graphics start-up and scripts set it; until then styles fall back to the built-in
    // font.
    static void SetDefaultFont(Font* font);
    static Font* GetDefaultFont();
    // The current font's line spacing at the style's font size; 0 without a font.
    float GetLineHeight() const;

    // The horizontal (0, 0.5, 1) and vertical factor of the alignment; one outside 0 to 8 acts
    // as 0 (upper left).
    static float GetHorizontalFactor(int alignment);
    static float GetVerticalFactor(int alignment);

    // ---- drawing (callers check that a repaint is being dispatched) ----
    void Draw(GUIState& state, const Rectf& rect, const GUIContentRecord& content, bool isHover,
              bool isActive, bool on, bool hasKeyboardFocus) const;
    // The flags from the GUI state: hover under the mouse (and no other control hot), active for
    // the hot control under the mouse, focus for the keyboard control. Sets the mouse-used flag
    // and the tooltips.
    void DrawForControl(GUIState& state, const Rectf& rect, const GUIContentRecord& content, int controlID,
                        bool on) const;
    // The state to draw: only states with a background take part, else (on-)normal.
    const GUIStyleState& GetStyleState(const GUIState& state, bool isHover, bool isActive, bool on,
                                       bool hasKeyboardFocus) const;
    void DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& styleState) const;
    void DrawContent(GUIState& state, const Rectf& rect, const GUIContentRecord& content,
                     const GUIStyleState& styleState) const;
    // Images never grow; sizes round with floor(v + 0.5).
    static GUIContentLayout CalcContentLayout(const Rectf& contentRect, float imageWidth, float imageHeight,
                                              float textWidth, float textHeight, int imagePosition,
                                              int alignment, const Vector2f& contentOffset);

    // ---- text fields (GUIStyleTextField.cpp) ----
    // Between a string index and a pixel point of the content laid out inside the padding, moved
    // by the content and clip offsets. Without text to lay out: (0, 0) and index 0.
    Vector2f GetCursorPixelPosition(const GUIState& state, const Rectf& rect, const GUIContentRecord& content,
                                    int index) const;
    int GetCursorStringIndex(const GUIState& state, const Rectf& rect, const GUIContentRecord& content,
                             const Vector2f& point) const;
    // The style with the selection from first to last highlighted (or underlined as a
    // composition) and the cursor, under the text.
    void DrawWithTextSelection(GUIState& state, const Rectf& rect, const GUIContentRecord& content,
                               bool isHover, bool isActive, bool on, bool hasKeyboardFocus,
                               bool drawSelectionAsComposition, int first, int last,
                               const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const;
    void DrawCursor(GUIState& state, const Rectf& rect, const GUIContentRecord& content, int index,
                    const ColorRGBAf& cursorColor) const;

    // ---- measuring ----
    // The text of the content laid out for measuring (the normal state's colour) or drawing (the
    // given colour) inside the rect less the padding; null without text to lay out.
    CachedTextLayout* GetGenerator(const GUIState& state, const Rectf& rect,
                                   const GUIContentRecord& content) const;
    CachedTextLayout* GetGeneratorForContent(const Rectf& rect, const GUIContentRecord& content,
                                             ColorRGBA32 color) const;
    Vector2f CalcSize(const GUIState& state, const GUIContentRecord& content) const;
    float CalcHeight(const GUIState& state, const GUIContentRecord& content, float width) const;
    void CalcMinMaxWidth(const GUIContentRecord& content, float& minWidth, float& maxWidth) const;

    static const char* GetTypeString() { return "GUIStyle"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    std::string m_Name;
    GUIStyleState m_Normal;
    GUIStyleState m_Hover;
    GUIStyleState m_Active;
    GUIStyleState m_Focused;
    GUIStyleState m_OnNormal;
    GUIStyleState m_OnHover;
    GUIStyleState m_OnActive;
    GUIStyleState m_OnFocused;
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    PPtr<Font> m_Font;
    int32_t m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int32_t m_TextClipping = 0; // 0 overflows the content rect, anything else clips to it
    int32_t m_ImagePosition = kImageLeft;
    Vector2f m_ContentOffset;
    Vector2f m_ClipOffset;      // set by the text fields; not serialized
    float m_FixedWidth = 0.0f;  // 0: not fixed
    float m_FixedHeight = 0.0f; // 0: not fixed
    int32_t m_FontSize = 0;     // 0: the font's own
    int32_t m_FontStyle = 0;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;

  private:
    void DrawText(const Rectf& textRect, CachedTextLayout& layout) const;
    CachedTextLayout* GetTextGenerator(const Rectf& contentRect, const GUIContentRecord& content, Font* font,
                                       ColorRGBA32 color) const;
};

// Serialized in an order of its own: the font's size and style come right after the font.
template <class TransferFunction> void GUIStyle::SerializeFields(TransferFunction& transfer)
{
    // A record read in changes what it measures.
    TextLayoutCache::InvalidateMeasures();
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_Normal, "m_Normal");
    transfer.Transfer(m_Hover, "m_Hover");
    transfer.Transfer(m_Active, "m_Active");
    transfer.Transfer(m_Focused, "m_Focused");
    transfer.Transfer(m_OnNormal, "m_OnNormal");
    transfer.Transfer(m_OnHover, "m_OnHover");
    transfer.Transfer(m_OnActive, "m_OnActive");
    transfer.Transfer(m_OnFocused, "m_OnFocused");
    transfer.Transfer(m_Border, "m_Border");
    transfer.Transfer(m_Margin, "m_Margin");
    transfer.Transfer(m_Padding, "m_Padding");
    transfer.Transfer(m_Overflow, "m_Overflow");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_WordWrap, "m_WordWrap");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
    transfer.Transfer(m_TextClipping, "m_TextClipping");
    transfer.Transfer(m_ImagePosition, "m_ImagePosition");
    transfer.Transfer(m_ContentOffset, "m_ContentOffset");
    transfer.Transfer(m_FixedWidth, "m_FixedWidth");
    transfer.Transfer(m_FixedHeight, "m_FixedHeight");
    transfer.Transfer(m_StretchWidth, "m_StretchWidth");
    transfer.Transfer(m_StretchHeight, "m_StretchHeight");
    transfer.Align();
}
