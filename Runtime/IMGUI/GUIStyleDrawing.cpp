// Drawing a control with a style: the state to draw, its nine-sliced background, and the content
// (image and text) laid out inside the padding, clipped to the content rect when the style asks.
// Everything lands in the coordinates of the top clip record, masked by the clip texture.
#include "Runtime/IMGUI/GUIStyle.h"

#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/GUI/DrawGUITexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/IMGUI/GUIResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/Internal/GUIMath.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Textures/Texture.h"

#include <algorithm>
#include <cmath>

// Sections: colours; Draw and its flags; the state; background and content; text; layout.

namespace
{
// The alpha is halved after the caller has multiplied in its tints, so a disabled control with a
// tinted alpha of 0.8 is drawn at 0.4.
ColorRGBA32 GUIColor(ColorRGBAf color, const GUIState& state)
{
    if (!state.enabled)
        color.a *= 0.5f;
    return ColorRGBA32(color);
}

// Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2, where std::round would
// give -3. Moving a control by whole pixels therefore never changes how its edges round.
float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

bool HasBackground(const GUIStyleState& state)
{
    return state.background.Dereference() != nullptr;
}

Rectf Intersect(const Rectf& a, const Rectf& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not overlap give a width or height of exactly 0 instead of a negative one;
    // DrawContent compares with 0 to find that nothing is visible.
    return Rectf(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}
} // namespace

// ---- Draw and its flags ------------------------------------------------------------------------

void GUIStyle::Draw(GUIState& state, const Rectf& rect, const GUIContentRecord& content, bool isHover,
                    bool isActive, bool on, bool hasKeyboardFocus) const
{
    const float width = m_FixedWidth != 0.0f ? m_FixedWidth : rect.width;
    const float height = m_FixedHeight != 0.0f ? m_FixedHeight : rect.height;
    // The edges are rounded, not the size, so two controls that share an edge still meet without a
    // gap. An x of 10.4 with a width of 20.3 spans 10 to 31 and is drawn 21 wide.
    const float x0 = RoundHalfUp(rect.x), y0 = RoundHalfUp(rect.y);
    const float x1 = RoundHalfUp(rect.x + width), y1 = RoundHalfUp(rect.y + height);
    const Rectf drawn(x0, y0, x1 - x0, y1 - y0);
    // Only vertical culling: the clip texture masks left and right.
    const Rectf& visible = state.GetClipStack().GetVisibleRect();
    if (y1 < visible.y || y0 > visible.y + visible.height)
        return;
    // Clearing the hover flag also suppresses the active look, because GetStyleState takes the
    // active state only together with hover.
    isHover = isHover && GetGUIPersistentState().hoverAllowed;
    const GUIStyleState& styleState = GetStyleState(state, isHover, isActive, on, hasKeyboardFocus);
    DrawBackground(state, drawn, styleState);
    DrawContent(state, drawn, content, styleState);
}

void GUIStyle::DrawForControl(GUIState& state, const Rectf& rect, const GUIContentRecord& content,
                              int controlID, bool on) const
{
    const InputEvent& event = state.GetCurrentEvent();
    const int hot = GetGUIPersistentState().hotControl;
    const bool inside = GUIRectContains(rect, event.mousePosition);
    const bool inClip = state.GetClipStack().IsMouseInClip();
    bool isHover = false;
    if (inside && inClip)
    {
        // Set for a mouse inside the control even while another control is hot; only the hover
        // look depends on which control is hot.
        state.mouseUsed = true;
        isHover = hot == controlID || hot == 0;
    }
    // The clip test is left out here, but it still decides the picture: GetStyleState wants hover
    // as well as active, and hover was set only inside the clip.
    const bool isActive = hot == controlID && state.enabled && inside;
    const bool hasKeyboardFocus =
        state.keyboardControl == controlID && state.enabled && state.showKeyboardControl;
    // Draw may return early for a control scrolled out of view. The tooltips are handled after it
    // and do not depend on whether anything was drawn.
    Draw(state, rect, content, isHover, isActive, on, hasKeyboardFocus);
    if (!content.tooltip.IsEmpty())
    {
        // The hot control keeps its tooltip while the mouse is dragged outside its rect or the
        // clip.
        if ((inside && inClip) || isActive || hot == controlID)
            state.SetMouseTooltip(content.tooltip);
        if (hasKeyboardFocus)
            state.SetKeyTooltip(content.tooltip);
    }
}

// ---- the state ---------------------------------------------------------------------------------

const GUIStyleState& GUIStyle::GetStyleState(const GUIState& state, bool isHover, bool isActive, bool on,
                                             bool hasKeyboardFocus) const
{
    // The last state accepted wins, so the order of the tests below is the priority: active over
    // focused over hover. A state without a background leaves the earlier choice in place.
    const GUIStyleState* candidate = nullptr;
    auto consider = [&candidate](const GUIStyleState& option)
    {
        if (HasBackground(option))
        {
            candidate = &option;
            return true;
        }
        return false;
    };
    if (state.enabled)
    {
        if (isHover)
            consider(on ? m_OnHover : m_Hover);
        // A focused control whose focused state has no background borrows the hover state, even
        // when the mouse is elsewhere. With a focused background, this replaces a hover state
        // chosen just above.
        if (hasKeyboardFocus && !consider(on ? m_OnFocused : m_Focused))
            consider(on ? m_OnHover : m_Hover);
        if (isActive && isHover)
            consider(on ? m_OnActive : m_Active);
    }
    if (candidate != nullptr)
        return *candidate;
    if (on && HasBackground(m_OnNormal))
        return m_OnNormal;
    // Returned even without a background: DrawBackground then draws no texture, and the text still
    // takes its colour from here.
    return m_Normal;
}

// ---- background and content --------------------------------------------------------------------

void GUIStyle::DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& styleState) const
{
    // Done ahead of the early returns, so the clip is set to the visible rect whether or not a
    // background is drawn.
    SetGUIClipTextureRect(state.GetClipStack().GetVisibleRect());
    Texture2D* background = styleState.background.Dereference();
    if (background == nullptr)
        return;
    Material* material = GetGUIBlendMaterial();
    if (material == nullptr)
        return;
    const ColorRGBA32 color = GUIColor(MultiplyGUIColors(state.color, state.backgroundColor), state);
    // The overflow applies to the background alone; DrawContent starts from the rect without it.
    // The border widths mark the slices of the texture.
    DrawGUITexture(m_Overflow.Add(rect), background, Rectf(0.0f, 0.0f, 1.0f, 1.0f), m_Border.left,
                   m_Border.right, m_Border.top, m_Border.bottom, color, material);
}

void GUIStyle::DrawContent(GUIState& state, const Rectf& rect, const GUIContentRecord& content,
                           const GUIStyleState& styleState) const
{
    const Rectf contentRect = m_Padding.Remove(rect);
    // This colour goes into the layout's key and its vertices, so a change of tint asks the cache
    // for a different layout.
    const ColorRGBA32 textColor = GUIColor(
        MultiplyGUIColors(MultiplyGUIColors(styleState.textColor, state.color), state.contentColor), state);
    // The text is laid out before the image is placed, because CalcContentLayout gives the image
    // only the room that the text leaves.
    CachedTextLayout* layout = nullptr;
    float textWidth = 0.0f, textHeight = 0.0f;
    if (m_ImagePosition != kImageOnly && !content.text.IsEmpty())
        if ((layout = GetGeneratorForContent(contentRect, content, textColor)) != nullptr)
        {
            textWidth = layout->GetBounds().width;
            textHeight = layout->GetBounds().height;
        }
    Texture* image = m_ImagePosition != kTextOnly ? content.GetImage() : nullptr;
    const float imageWidth = image != nullptr ? (float)image->GetDataWidth() : 0.0f;
    const float imageHeight = image != nullptr ? (float)image->GetDataHeight() : 0.0f;
    const GUIContentLayout placed =
        CalcContentLayout(contentRect, imageWidth, imageHeight, textWidth, textHeight, m_ImagePosition,
                          m_Alignment, m_ContentOffset);

    // Clipping to the content rect happens only if the style asks for it and the block is too big.
    // In a content rect of 100 by 30, a block of 80 by 20 keeps the visible rect, while one of 120
    // by 20 is clipped.
    const Rectf& visible = state.GetClipStack().GetVisibleRect();
    bool clipped = false;
    if (m_TextClipping == 0 ||
        (placed.blockWidth <= contentRect.width && placed.blockHeight <= contentRect.height))
        SetGUIClipTextureRect(visible);
    else
    {
        // The clip window moves by both offsets, while the content itself was placed with the
        // content offset only.
        const Rectf moved(contentRect.x + m_ContentOffset.x + m_ClipOffset.x,
                          contentRect.y + m_ContentOffset.y + m_ClipOffset.y, contentRect.width,
                          contentRect.height);
        const Rectf clip = Intersect(moved, visible);
        // Nothing would show. The clip has not been narrowed yet, so there is nothing to restore
        // before returning.
        if (clip.width == 0.0f || clip.height == 0.0f)
            return;
        SetGUIClipTextureRect(clip);
        clipped = true;
    }
    // A width of 0 marks a part that CalcContentLayout did not place.
    if (placed.textRect.width != 0.0f && layout != nullptr)
        DrawText(placed.textRect, *layout);
    if (placed.imageRect.width != 0.0f)
        if (Material* material = GetGUIBlendMaterial())
            DrawGUITexture(placed.imageRect, image, Rectf(0.0f, 0.0f, 1.0f, 1.0f), 0, 0, 0, 0,
                           GUIColor(MultiplyGUIColors(state.color, state.contentColor), state), material);
    // The narrowed clip would otherwise stay in force and cut whatever is drawn next with the same
    // clip texture.
    if (clipped)
        SetGUIClipTextureRect(visible);
}

// ---- text --------------------------------------------------------------------------------------

void GUIStyle::DrawText(const Rectf& textRect, CachedTextLayout& layout) const
{
    Material* material = GetGUIClipTextMaterial();
    GfxDevice* device = GetGfxDevicePtr();
    if (material == nullptr || device == nullptr)
        return;
    static const int s_Color = FastPropertyName::GetID("_Color");
    static const int s_MainTex = FastPropertyName::GetID("_MainTex");
    // The text's colour is in its vertices.
    material->SetColor(s_Color, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    // The glyph texture comes from the font itself, or else from the main texture of its default
    // material. If neither resolves, null is set on the shared text material, which replaces the
    // texture of an earlier font.
    const Font* font = GetCurrentFont();
    Object* texture = font != nullptr ? font->GetTexture().Dereference() : nullptr;
    if (texture == nullptr && font != nullptr)
        if (Material* fontMaterial = PPtr<Material>(font->GetDefaultMaterialID()).Dereference())
            texture = fontMaterial->GetTexture(s_MainTex);
    material->SetTexture(s_MainTex, texture);

    // Constructed before the view matrix is replaced, so that it sees the caller's matrices and
    // not this text's translation.
    GfxMatrixStateSaver saved(*device);
    // The position goes into the view matrix because the layout is cached by text and settings,
    // without a position; the same layout can be drawn in several places.
    const Vector2f offset = layout.GetTextOffset(textRect);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
    device->SetViewMatrix(view);
    const int passes = material->GetPassCount();
    // A pass that yields no channel bindings is skipped, and the remaining passes still run.
    for (int pass = 0; pass < passes; ++pass)
        if (const VertexChannelBindings* channels = material->SetPass(pass, 0))
            layout.Render(*channels);
}

// ---- layout ------------------------------------------------------------------------------------

GUIContentLayout GUIStyle::CalcContentLayout(const Rectf& c, float imageWidth, float imageHeight,
                                             float textWidth, float textHeight, int imagePosition,
                                             int alignment, const Vector2f& offset)
{
    GUIContentLayout out;
    float iw = 0.0f, ih = 0.0f;
    // Capping the scale at 1 is what keeps images from growing. Width and height share one scale
    // and are then rounded separately to whole pixels.
    auto scaleImage = [&](float s)
    {
        s = std::min(s, 1.0f);
        iw = RoundHalfUp(imageWidth * s);
        ih = RoundHalfUp(imageHeight * s);
    };
    switch (imagePosition)
    {
    // The image gets the width left beside the text. In a content rect of 100 by 40, with text 68
    // wide and a 64 by 64 image, the scales are 32 / 64 = 0.5 and 40 / 64 = 0.625, so the image is
    // drawn 32 by 32. Text wider than the rect makes the first scale negative; it is raised to 0
    // and the image disappears.
    case kImageLeft:
        if (imageWidth > 0.0f)
            scaleImage(std::max(0.0f, std::min((c.width - textWidth) / imageWidth, c.height / imageHeight)));
        out.blockWidth = textWidth + iw;
        out.blockHeight = std::max(ih, textHeight);
        break;
    // Here the text takes from the height instead, and the image may use the full width.
    case kImageAbove:
        if (imageWidth > 0.0f)
            scaleImage(std::max(0.0f, std::min(c.width / imageWidth, (c.height - textHeight) / imageHeight)));
        out.blockWidth = std::max(iw, textWidth);
        out.blockHeight = textHeight + ih;
        break;
    case kImageOnly:
        if (imageWidth > 0.0f)
            scaleImage(std::min(c.width / imageWidth, c.height / imageHeight));
        out.blockWidth = iw;
        out.blockHeight = ih;
        break;
    case kTextOnly:
        out.blockWidth = textWidth;
        out.blockHeight = textHeight;
        break;
    default:
        // An unknown position leaves both rects empty and the block at 0 by 0, so DrawContent
        // draws neither image nor text.
        return out;
    }
    // The factor shares out the free space: a block 60 wide in a rect of 100 starts 20 in when
    // centred and 40 in when right aligned. A block of 120 leaves -20, so when centred it starts
    // 10 before the rect and hangs over both sides. The offset is added before rounding, which
    // keeps the block on whole pixels.
    const float bx =
        RoundHalfUp(c.x + GetHorizontalFactor(alignment) * (c.width - out.blockWidth) + offset.x);
    const float by =
        RoundHalfUp(c.y + GetVerticalFactor(alignment) * (c.height - out.blockHeight) + offset.y);
    switch (imagePosition)
    {
    case kImageLeft:
        if (iw > 0.0f)
            out.imageRect = Rectf(bx, by + (out.blockHeight - ih) / 2.0f, iw, ih);
        // Beside an image the text starts one pixel further on; that pixel is not counted in
        // blockWidth.
        if (textWidth > 0.0f)
            out.textRect = Rectf(iw > 0.0f ? bx + iw + 1.0f : bx, by + (out.blockHeight - textHeight) / 2.0f,
                                 textWidth, textHeight);
        break;
    // Each part is centred in the block and rounded again, since half of an odd difference is not
    // whole: with bx at 20, a block of 60 and an image of 33 give 33.5, which becomes 34.
    case kImageAbove:
        if (iw > 0.0f)
            out.imageRect = Rectf(RoundHalfUp(bx + (out.blockWidth - iw) / 2.0f), by, iw, ih);
        if (textWidth > 0.0f)
            out.textRect =
                Rectf(RoundHalfUp(bx + (out.blockWidth - textWidth) / 2.0f), by + ih, textWidth, textHeight);
        break;
    case kImageOnly:
        if (iw > 0.0f)
            out.imageRect = Rectf(RoundHalfUp(bx + (out.blockWidth - iw) / 2.0f), by, iw, ih);
        break;
    // Only text-only content arrives here, as the first switch has already returned for unknown
    // positions.
    default:
        if (textWidth > 0.0f)
            out.textRect = Rectf(bx, by, textWidth, textHeight);
        break;
    }
    return out;
}
