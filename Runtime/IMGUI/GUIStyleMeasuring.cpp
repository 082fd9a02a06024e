// Measuring content in a style, and the one place where the immediate-mode GUI asks the text
// layout cache for a content's text. The colour is part of the cache key, so measuring always
// uses the normal state's colour (and white for the min and max widths): measuring an unchanged
// style again finds the same entries.
#include "Runtime/IMGUI/GUIStyle.h"

#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/Internal/GUIMath.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Textures/Texture.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kGUITabSize = 16.0f;
constexpr float kWordWrapMinWidth = 32.0f;

// The style's alignment is a text anchor; values outside 0 to 8 act as upper left.
int AnchorOf(int alignment)
{
    return alignment >= 0 && alignment <= 8 ? alignment : 0;
}

// Each caller picks the wrap width, colour and font overrides; the rest is fixed here, so layouts
// for measuring and for drawing cannot differ in tab size or line spacing.
TextLayoutKey GUITextKey(const UTF16String& text, Font* font, int alignment, float wrapWidth, bool richText,
                         ColorRGBA32 color, int fontSize, int fontStyle)
{
    TextLayoutKey key;
    key.text = text.GetText();
    key.length = text.GetLength();
    key.font = font;
    key.anchor = AnchorOf(alignment);
    key.alignment = 3; // the anchor's column
    key.wrapWidth = wrapWidth;
    key.tabSize = kGUITabSize;
    key.lineSpacing = 1.0f;
    key.richText = richText;
    key.pixelCorrect = true;
    key.color = color;
    key.fontSize = fontSize;
    key.fontStyle = fontStyle;
    return key;
}
} // namespace

CachedTextLayout* GUIStyle::GetTextGenerator(const Rectf& contentRect, const GUIContentRecord& content,
                                             Font* font, ColorRGBA32 color) const
{
    // Stays 0 without word wrap, which asks for lines that are not wrapped.
    float wrapWidth = 0.0f;
    if (m_WordWrap)
    {
        // Reached only with word wrap. DrawContent and CalcSize test for image-only themselves
        // before they ask for a layout.
        if (m_ImagePosition == kImageOnly)
            return nullptr;
        wrapWidth = contentRect.width;
        // Only an image to the left takes width from the lines; with the image above, the text
        // wraps at the full content width.
        const Texture* image = m_ImagePosition == kImageLeft ? content.GetImage() : nullptr;
        if (image != nullptr)
        {
            const float iw = (float)image->GetDataWidth(), ih = (float)image->GetDataHeight();
            // The text's width is not known yet, so the image is fitted to the whole content rect.
            // An 80 by 80 image in 200 by 40 has scales 2.5 and 0.5; it counts as 40 wide and the
            // text wraps at 160. The size test avoids a division by zero.
            const float s =
                iw > 0.0f && ih > 0.0f
                    ? std::clamp(std::min(contentRect.width / iw, contentRect.height / ih), 0.0f, 1.0f)
                    : 0.0f;
            wrapWidth -= std::floor(iw * s + 0.5f);
        }
    }
    return TextLayoutCache::Get(
        GUITextKey(content.text, font, m_Alignment, wrapWidth, m_RichText, color, m_FontSize, m_FontStyle));
}

CachedTextLayout* GUIStyle::GetGenerator(const GUIState& state, const Rectf& rect,
                                         const GUIContentRecord& content) const
{
    // The same tints and halved alpha as DrawContent uses for the normal state. If the two drift
    // apart, measuring and drawing the same text stop sharing a colour in the cache key.
    ColorRGBAf color =
        MultiplyGUIColors(MultiplyGUIColors(m_Normal.textColor, state.color), state.contentColor);
    if (!state.enabled)
        color.a *= 0.5f;
    return GetGeneratorForContent(rect, content, ColorRGBA32(color));
}

CachedTextLayout* GUIStyle::GetGeneratorForContent(const Rectf& rect, const GUIContentRecord& content,
                                                   ColorRGBA32 color) const
{
    return GetTextGenerator(m_Padding.Remove(rect), content, GetCurrentFont(), color);
}

Vector2f GUIStyle::CalcSize(const GUIState& state, const GUIContentRecord& content) const
{
    // With both sides fixed the content cannot matter, so no text is laid out.
    if (m_FixedWidth != 0.0f && m_FixedHeight != 0.0f)
        return Vector2f(m_FixedWidth, m_FixedHeight);
    Vector2f text(0.0f, 0.0f), image(0.0f, 0.0f);
    if (!content.text.IsEmpty() && m_ImagePosition != kImageOnly)
        if (const CachedTextLayout* layout = GetGenerator(state, Rectf(0.0f, 0.0f, 0.0f, 0.0f), content))
            text = Vector2f(layout->GetBounds().width, layout->GetBounds().height);
    // The image counts at its own pixel size, since there is no rect to scale it into as
    // CalcContentLayout does.
    const Texture* texture = m_ImagePosition != kTextOnly ? content.GetImage() : nullptr;
    if (texture != nullptr)
        image = Vector2f((float)texture->GetDataWidth(), (float)texture->GetDataHeight());
    Vector2f size(0.0f, 0.0f);
    switch (m_ImagePosition)
    {
    case kImageLeft:
        size = Vector2f(text.x + image.x, std::max(text.y, image.y));
        break;
    case kImageAbove:
        size = Vector2f(std::max(text.x, image.x), text.y + image.y);
        break;
    case kImageOnly:
        size = image;
        break;
    case kTextOnly:
        size = text;
        break;
    default:
        break;
    }
    // An empty label keeps one line of height.
    if (m_ImagePosition != kImageOnly && content.GetImage() == nullptr && content.text.IsEmpty())
    {
        // Only the height is filled in; the width stays 0 and ends up as the padding alone, unless
        // it is fixed.
        const Font* font = GetCurrentFont();
        size.y = font != nullptr ? font->GetLineSpacing(m_FontSize) : 0.0f;
    }
    // A fixed side already includes the padding. Text of 50 by 14 with a padding of 4 on each side
    // gives 58 by 22, but with a fixed height of 20 it gives 58 by 20.
    return Vector2f(
        m_FixedWidth != 0.0f ? m_FixedWidth : size.x + (float)m_Padding.left + (float)m_Padding.right,
        m_FixedHeight != 0.0f ? m_FixedHeight : size.y + (float)m_Padding.top + (float)m_Padding.bottom);
}

float GUIStyle::CalcHeight(const GUIState& state, const GUIContentRecord& content, float width) const
{
    if (m_FixedHeight != 0.0f)
        return m_FixedHeight;
    const Texture* texture = content.GetImage();
    const float image = texture != nullptr ? (float)texture->GetDataHeight() : 0.0f;
    // The rect's height matters only for scaling an image beside wrapped text. At 1000 less the
    // padding it does not shrink images up to that height, so the width alone decides their scale.
    const CachedTextLayout* layout = GetGenerator(state, Rectf(0.0f, 0.0f, width, 1000.0f), content);
    const float text = layout != nullptr ? layout->GetBounds().height : 0.0f;
    float height = 0.0f;
    switch (m_ImagePosition)
    {
    // The image's height is its unscaled one here, even where the wrap width was worked out from a
    // scaled image.
    case kImageLeft:
        height = std::max(text, image);
        break;
    case kImageAbove:
        height = text + image;
        break;
    case kImageOnly:
        height = image;
        break;
    case kTextOnly:
        height = text;
        break;
    default:
        break;
    }
    return height + (float)m_Padding.top + (float)m_Padding.bottom;
}

void GUIStyle::CalcMinMaxWidth(const GUIContentRecord& content, float& minWidth, float& maxWidth) const
{
    if (m_FixedWidth != 0.0f)
    {
        // Returned before the padding is added, as in CalcSize.
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    // The size and style overrides count only with a font of the style's own.
    const bool ownFont = m_Font.Dereference() != nullptr;
    const CachedTextLayout* layout = TextLayoutCache::Get(
        GUITextKey(content.text, GetCurrentFont(), m_Alignment, 0.0f, m_RichText,
                   ColorRGBA32(255, 255, 255, 255), ownFont ? m_FontSize : 0, ownFont ? m_FontStyle : 0));
    // Laid out with a wrap width of 0, this is the width of the text without wrapping.
    maxWidth = layout->GetBounds().width;
    // Word wrap lets the text shrink to 32 but never asks for more than it needs: a text 200 wide
    // gives 32 to 200, and one 20 wide gives 20 for both.
    minWidth = m_WordWrap ? std::min(maxWidth, kWordWrapMinWidth) : maxWidth;
    if (const Texture* texture = content.GetImage())
    {
        const float image = (float)texture->GetDataWidth();
        // An image beside the text widens both limits: 32 to 200 with an image of 16 becomes 48 to
        // 216. An image above only raises a limit that is smaller than itself, and an image alone
        // replaces the text's widths. Text-only styles fall to the default and ignore the image.
        switch (m_ImagePosition)
        {
        case kImageOnly:
            minWidth = maxWidth = image;
            break;
        case kImageAbove:
            minWidth = std::max(minWidth, image);
            maxWidth = std::max(maxWidth, image);
            break;
        case kImageLeft:
            minWidth += image;
            maxWidth += image;
            break;
        default:
            break;
        }
    }
    // Added last, so that it also surrounds the widths that came from an image.
    const float padding = (float)m_Padding.left + (float)m_Padding.right;
    minWidth += padding;
    maxWidth += padding;
}
