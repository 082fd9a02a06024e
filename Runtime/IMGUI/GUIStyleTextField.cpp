// Text fields through a style: string index to pixel point and back through the text layout cache,
// and the field drawn with its selection highlight or composition underline and its cursor.
#include "Runtime/GUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/IMGUI/GUIResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/Internal/GUIMath.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace
{
// The composition underline: at least one pixel thick, a thirtieth of the line, near the bottom.
constexpr float kUnderlineThickness = 0.03f;
constexpr float kUnderlineBaseline = 0.95f;

// Rects that don't overlap give a zero size, not a negative one: for x spans 0 to 10 and 20 to 25,
// x0 is 20 and x1 is 10, so the width is clamped from -10 to 0.
Rectf IntersectRects(const Rectf& a, const Rectf& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rectf(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Draws the white texture stretched over the rect and tinted with the colour. If the blend
// material or the texture is missing, the highlight is skipped and the caller goes on to draw its
// text.
void FillRect(const Rectf& rect, const ColorRGBAf& color)
{
    Material* material = GetGUIBlendMaterial();
    Texture2D* white = GetWhiteTexture();
    if (material == nullptr || white == nullptr)
        return;
    DrawGUITexture(rect, white, ColorRGBA32(color), material);
}

// Sets the clip texture for highlights: the visible rect, or with text clipping the content rect
// (moved by the offsets) within it; returns the content rect to draw in.
Rectf BeginHighlightClip(const GUIState& state, const GUIStyle& style, const Rectf& contentRect)
{
    const Rectf& visible = state.GetClipStack().GetVisibleRect();
    if (style.m_TextClipping == 0)
    {
        SetGUIClipTextureRect(visible);
        return contentRect;
    }
    // The intersection is taken first and then moved, so the clip area follows the text by the
    // same offsets that GetCursorPixelPosition adds. The caller uses the returned rect for the
    // left and right edges of lines that are filled from side to side.
    Rectf clipped = IntersectRects(contentRect, visible);
    clipped.x += style.m_ContentOffset.x + style.m_ClipOffset.x;
    clipped.y += style.m_ContentOffset.y + style.m_ClipOffset.y;
    SetGUIClipTextureRect(clipped);
    return clipped;
}

// Without text clipping BeginHighlightClip has already set the visible rect, so there is nothing
// to put back.
void EndHighlightClip(const GUIState& state, const GUIStyle& style)
{
    if (style.m_TextClipping != 0)
        SetGUIClipTextureRect(state.GetClipStack().GetVisibleRect());
}

// A fixed size of 0 means that the rect's own size counts. Floor of the value plus 0.5 rounds
// halves upwards on both sides of zero: 10.5 becomes 11 and -2.5 becomes -2.
Rectf PixelRect(const GUIStyle& style, const Rectf& rect)
{
    const float width = style.m_FixedWidth != 0.0f ? style.m_FixedWidth : rect.width;
    const float height = style.m_FixedHeight != 0.0f ? style.m_FixedHeight : rect.height;
    return Rectf(std::floor(rect.x + 0.5f), std::floor(rect.y + 0.5f), std::floor(width + 0.5f),
                 std::floor(height + 0.5f));
}
} // namespace

// The layout is looked up with the whole rect but asked for positions in the rect without padding.
// The result includes both offsets; the drawing code below takes the clip offset off again.
// Without a layout the answer is (0, 0), with no offsets added.
Vector2f GUIStyle::GetCursorPixelPosition(const GUIState& state, const Rectf& rect,
                                          const GUIContentRecord& content, int index) const
{
    const CachedTextLayout* layout = GetGenerator(state, rect, content);
    if (layout == nullptr)
        return Vector2f(0.0f, 0.0f);
    const Vector2f position = layout->GetCursorPosition(m_Padding.Remove(rect), index);
    return Vector2f(position.x + m_ContentOffset.x + m_ClipOffset.x,
                    position.y + m_ContentOffset.y + m_ClipOffset.y);
}

// The inverse of GetCursorPixelPosition: it takes off the same two offsets before it asks the
// layout, so a change to the offsets in one method must be made in the other too. Without a layout
// the index is 0.
int GUIStyle::GetCursorStringIndex(const GUIState& state, const Rectf& rect, const GUIContentRecord& content,
                                   const Vector2f& point) const
{
    const CachedTextLayout* layout = GetGenerator(state, rect, content);
    if (layout == nullptr)
        return 0;
    const Vector2f local(point.x - m_ContentOffset.x - m_ClipOffset.x,
                         point.y - m_ContentOffset.y - m_ClipOffset.y);
    return layout->GetCursorIndex(m_Padding.Remove(rect), local);
}

// Paints from back to front: background, then highlight or cursor, then the text over them.
// Without keyboard focus, or with the GUI disabled, the highlight part is skipped. The indices
// first and last may come in either order; the code sorts them wherever it needs a start and an
// end.
void GUIStyle::DrawWithTextSelection(GUIState& state, const Rectf& rect, const GUIContentRecord& content,
                                     bool isHover, bool isActive, bool on, bool hasKeyboardFocus,
                                     bool drawSelectionAsComposition, int first, int last,
                                     const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const
{
    const Rectf drawn = PixelRect(*this, rect);
    const GUIStyleState& styleState = GetStyleState(state, isHover, isActive, on, hasKeyboardFocus);
    DrawBackground(state, drawn, styleState);
    if (hasKeyboardFocus && state.enabled)
    {
        const float lineHeight = GetLineHeight();
        const Rectf contentRect = BeginHighlightClip(state, *this, m_Padding.Remove(drawn));
        const float contentRight = contentRect.x + contentRect.width;
        auto position = [&](int index)
        {
            Vector2f p = GetCursorPixelPosition(state, drawn, content, index);
            return Vector2f(p.x - m_ClipOffset.x, p.y - m_ClipOffset.y);
        };
        if (drawSelectionAsComposition)
        {
            const ColorRGBAf underline =
                MultiplyGUIColors(MultiplyGUIColors(styleState.textColor, state.color), state.contentColor);
            // With a line height of 20 the pad is max(1, 0.6) = 1 and the offset is 19 - 1 = 18,
            // so the underline fills the pixel row from 18 to 19 below the top of the line.
            const float pad = std::max(1.0f, kUnderlineThickness * lineHeight);
            const float offset = kUnderlineBaseline * lineHeight - pad;
            Vector2f p1 = position(std::min(first, last));
            const Vector2f p2 = position(std::max(first, last));
            float x = p1.x;
            // Each pass underlines one full line to the right edge and steps down by a whole
            // number of pixels. From y 0 to y 30 with a line height of 15, the passes draw at 0
            // and 15, and the fill after the loop ends the line at 30. The 0.01 keeps a small
            // float difference from adding a pass.
            while (p1.y < p2.y - 0.01f)
            {
                FillRect(Rectf(x, p1.y + offset, contentRight - x + 1.0f, pad), underline);
                p1.y += std::ceil(lineHeight);
                x = contentRect.x;
            }
            FillRect(Rectf(x, p1.y + offset, p2.x - x + 1.0f, pad), underline);
            // Collapsing the range makes the next test choose the cursor, drawn at last, instead
            // of a selection fill.
            first = last;
        }
        if (first == last)
        {
            Vector2f p = position(first);
            // The right edge lies outside the field, so a cursor there would not be seen. In a
            // field from 10 to 110, a cursor at 110 after the last character moves to 109.
            if (first == content.text.GetLength() && p.x >= drawn.x + drawn.width)
                p.x -= 1.0f;
            FillRect(Rectf(p.x, p.y, 1.0f, lineHeight), MultiplyGUIColors(cursorColor, state.color));
        }
        else
        {
            const ColorRGBAf color = MultiplyGUIColors(selectionColor, state.color);
            const Vector2f p1 = position(std::min(first, last));
            const Vector2f p2 = position(std::max(first, last));
            if (p1.y == p2.y)
                FillRect(Rectf(p1.x, p1.y, p2.x - p1.x + 1.0f, lineHeight), color);
            else
            {
                // A selection over several lines takes three fills: the first line from its start
                // to the right edge, a block for the lines between, and the last line up to its
                // end. With a line height of 15 and starts at y 0 and 45, the block begins at 15
                // and is 30 high; for neighbouring lines its height is 0.
                FillRect(Rectf(p1.x, p1.y, contentRight - p1.x, lineHeight), color);
                FillRect(Rectf(contentRect.x, p1.y + lineHeight, contentRect.width, p2.y - p1.y - lineHeight),
                         color);
                // A selection that ends at the very start of a line has nothing to show there; the
                // extra pixel of width would otherwise leave a thin strip.
                if (p2.x != contentRect.x)
                    FillRect(Rectf(contentRect.x, p2.y, p2.x - contentRect.x + 1.0f, lineHeight), color);
            }
        }
        EndHighlightClip(state, *this);
    }
    DrawContent(state, drawn, content, styleState);
}

// Draws the cursor alone, over whatever is already there. It doesn't test the keyboard focus and
// uses the rect as given, without the rounding and fixed size of PixelRect.
void GUIStyle::DrawCursor(GUIState& state, const Rectf& rect, const GUIContentRecord& content, int index,
                          const ColorRGBAf& cursorColor) const
{
    if (!state.enabled)
        return;
    Vector2f p = GetCursorPixelPosition(state, rect, content, index);
    p.x -= m_ClipOffset.x;
    p.y -= m_ClipOffset.y;
    FillRect(Rectf(p.x, p.y, 1.0f, GetLineHeight()), MultiplyGUIColors(cursorColor, state.color));
}
