/*
 * Lays out a string for a text box and stores vertices, characters and lines relative to the box's
 * pivot, with y pointing up. Populate runs TextLayoutGenerator once, or repeatedly when a fitting
 * mode searches for a font size, then moves the result by ComputeAnchorOffset. All passes are
 * given the same m_Vertices, so the generator kept must be the last one run. m_Valid is cleared
 * first and set last, so an early return leaves the output marked invalid.
 */
#include "Runtime/Text/TextGeneratorOutput.h"

#include "Runtime/Core/Strings/UTF8.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayoutGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The largest finite float, used as a box that no line reaches.
constexpr float kTextGeneratorUnlimited = 3.4028235e38f;

float TextGeneratorSnap(float value, bool pixelCorrect)
{
    return pixelCorrect ? std::floor(value + 0.5f) : value;
}
} // namespace

// The offset is in layout space, where y points down. With extents 100 x 40, slack 10, anchor 4
// and pivot (0.5, 0.5), x is 50 - 50 = 0 and y is 5 - 20 = -15; Populate negates y, so the text's
// top lands 15 above the pivot.
Vector3f ComputeAnchorOffset(const Vector2f& extents, float slack, int anchor, const Vector2f& pivot,
                             bool pixelCorrect)
{
    float x = 0.0f, y = 0.0f;
    if (anchor >= 0 && anchor <= 8)
    {
        // Anchors count row by row from the top left. A value outside 0 to 8 acts like 0.
        const int column = anchor % 3, row = anchor / 3;
        if (column == 1)
            x = TextGeneratorSnap(extents.x / 2.0f, pixelCorrect);
        else if (column == 2)
            x = TextGeneratorSnap(extents.x, pixelCorrect);
        if (row == 1)
            y = TextGeneratorSnap(slack / 2.0f, pixelCorrect);
        else if (row == 2)
            y = TextGeneratorSnap(slack, pixelCorrect);
    }
    x -= extents.x * pivot.x;
    y -= extents.y * (1.0f - pivot.y);
    return Vector3f(x, y, 0.0f);
}

void TextGeneratorOutput::Populate(const std::string& text, const TextGenerationParameters& parameters)
{
    m_Valid = false;
    m_LayoutPasses = 0;
    Font* font = parameters.font;
    if (font == nullptr)
        return;
    int mode = parameters.wrapMode;
    // A requested size of 0 means the font's own size.
    const int baseSize = parameters.fontSize != 0 ? parameters.fontSize : font->GetFontSize();
    // Fitting scales the base size; without a dynamic font or a size there is nothing to scale.
    if ((mode == kTextWrapShrink || mode == kTextWrapGrow || mode == kTextWrapBestFit) &&
        (!font->IsDynamic() || baseSize <= 0))
        mode = kTextWrapWrap;
    const int anchor = parameters.anchor;
    // The anchor's column becomes the line alignment: 0 left, 1 centre, 2 right.
    const int alignment = anchor == 1 || anchor == 4 || anchor == 7   ? 1
                          : anchor == 2 || anchor == 5 || anchor == 8 ? 2
                                                                      : 0;
    const Vector2f layoutExtents = mode == kTextWrapOverflow
                                       ? Vector2f(kTextGeneratorUnlimited, kTextGeneratorUnlimited)
                                       : parameters.extents;
    dynamic_array<uint16_t> units(MemoryLabel::TempAlloc);
    UTF8ToUTF16(text, units);

    TextLayoutSettings settings;
    // Points into units, which must stay unchanged and outlive every generator; it is declared
    // before finished for that reason.
    settings.text = units.data();
    settings.length = (int)units.size();
    settings.font = font;
    settings.color = parameters.color;
    settings.fontSize = baseSize;
    settings.extents = layoutExtents;
    settings.richText = parameters.richText;
    settings.fontStyle = parameters.fontStyle;
    settings.lineSpacing = 1.0f;
    settings.alignment = alignment;
    settings.tabSize = 4;
    settings.pixelCorrect = false;

    std::unique_ptr<TextLayoutGenerator> finished;
    int size = std::min(baseSize, kMaxFittedSize);
    bool settled = false, firstPass = true;
    // Wrap and overflow leave after one pass. Shrink steps down until the text fits. Grow steps up
    // until it does not, then goes back one size: if 10 to 12 fit and 13 does not, a start at 10
    // takes five passes, 12 being laid out twice.
    while (true)
    {
        // A base size of 0 would divide by zero, so the first pass uses scale 1 there.
        settings.scale = firstPass && size == 0 ? 1.0f : (float)size / (float)baseSize;
        auto generator = std::make_unique<TextLayoutGenerator>(settings, m_Vertices);
        ++m_LayoutPasses;
        const bool prepared = generator->Prepare();
        // Where a size search goes on, a text whose first line cannot fit is not laid out.
        const bool searching =
            mode == kTextWrapShrink || mode == kTextWrapBestFit || (mode == kTextWrapGrow && !firstPass);
        const bool fits = !prepared && searching ? false : generator->Run();
        if (mode == kTextWrapShrink)
        {
            if (fits)
            {
                finished = std::move(generator);
                break;
            }
            --size;
        }
        else if (mode == kTextWrapBestFit)
        {
            // The first pass only picks the direction; from here the search goes on as a plain
            // grow or shrink.
            mode = fits ? kTextWrapGrow : kTextWrapShrink;
            size += fits ? 1 : -1;
        }
        else if (mode == kTextWrapGrow)
        {
            if (settled)
            {
                finished = std::move(generator);
                break;
            }
            if (fits && size < kMaxFittedSize)
                ++size;
            else if (fits)
                settled = true; // the largest size tried fits: lay it out once more
            else if (firstPass)
            {
                // Growing never goes below the starting size, so text already too large for the
                // box is kept as it is.
                finished = std::move(generator);
                break;
            }
            else
            {
                // The size before this one did fit; it is laid out again because the failed pass
                // used the same vertices.
                --size;
                settled = true;
            }
        }
        else
        {
            finished = std::move(generator);
            break;
        }
        firstPass = false;
        // Reached only by the size searches: no positive size fits, and the output stays invalid.
        if (size <= 0)
            return;
    }

    m_FinalFontSize = finished->GetBaseSize();
    int finalAnchor = anchor;
    // When a single line is taller than the box, middle and bottom rows fall back to the top row
    // with the column kept: 7 becomes 1.
    if (finished->GetLineHeight() > layoutExtents.y && anchor >= 3 && anchor <= 8)
        finalAnchor = anchor % 3;
    m_Extents = parameters.extents;
    const Rectf bounds = finished->GetBounds();
    float slack;
    if (mode == kTextWrapOverflow)
    {
        // The box is the text itself, rounded to whole units. A height of 30.6 gives 31 and slack
        // 0.4; 30.4 gives 30 and a negative slack, which is raised to 0 below.
        m_Extents = Vector2f(std::floor(bounds.width + 0.5f), std::floor(bounds.height + 0.5f));
        slack = m_Extents.y - bounds.height;
    }
    else
        slack = m_Extents.y - bounds.height;
    slack = std::max(slack, 0.0f);
    const Vector3f o = ComputeAnchorOffset(m_Extents, slack, finalAnchor, parameters.pivot, false);
    m_VertexCount = finished->GetVertexCount();
    for (int i = 0; i < m_VertexCount; ++i)
    {
        Vector3f& p = m_Vertices[(size_t)i].position;
        p.x += o.x;
        // Flips from the layout's downward y to upward y after the offset is added; cursors get
        // the same treatment below.
        p.y = -(o.y + p.y);
        p.z += o.z;
    }
    const dynamic_array<Vector2f>& cursors = finished->GetCursorPositions();
    const dynamic_array<float>& advances = finished->GetAdvances();
    // One entry per cursor position; advances is read with the same index, so it must be at least
    // as long.
    m_Characters.resize(cursors.size());
    for (size_t i = 0; i < cursors.size(); ++i)
        m_Characters[i] = UICharInfo{Vector2f(cursors[i].x + o.x, -(o.y + cursors[i].y)), advances[i]};
    const dynamic_array<TextLineRecord>& lines = finished->GetLines();
    m_Lines.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        m_Lines[i] = UILineInfo{lines[i].start, (int32_t)lines[i].height};
    m_Valid = true;
}
