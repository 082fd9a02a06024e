/*
 * Lays out a text in one pass over its code units, writing a slot of four vertices for each unit,
 * visible or not, so that slot, cursor position and code unit share one index. Prepare must come
 * first: it reads the rich text tags, requests the glyphs and sizes the arrays. Run then moves a
 * pen along, with a step each for glyphs, spaces, tabs and line breaks, applying format changes as
 * it meets them. Lines are placed as if left-aligned and of base height, then shifted once their
 * width and tallest character are known. Layout y grows downwards.
 */
#include "Runtime/Text/TextLayoutGenerator.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/RichText.h"

#include <algorithm>
#include <cmath>

// Sections: set-up; format changes and images; the steps; moving and aligning; bounds.

namespace
{
// Rounds to the nearest size and clamps before the cast, which would be undefined for a value
// outside int. The negated comparison also catches NaN. Scale 1.5 with size 13 gives 19.5 and so
// 20, where the candidate below gives 19.
int TextLayoutBaseSize(float scale, int size)
{
    const double scaled = std::floor((double)scale * size + 0.5);
    if (!(scaled > -(double)kRichTextMaxValue))
        return -kRichTextMaxValue;
    return scaled < kRichTextMaxValue ? (int)scaled : kRichTextMaxValue;
}

// A size tag's candidate for the smallest size: scaled again and truncated.
int TextLayoutSizeCandidate(float scale, int size)
{
    const double scaled = (double)scale * size;
    if (!(scaled > -(double)kRichTextMaxValue))
        return -kRichTextMaxValue;
    return scaled < kRichTextMaxValue ? (int)scaled : kRichTextMaxValue;
}

TextFormat TextLayoutFirstFormat(const TextLayoutSettings& settings)
{
    TextFormat format;
    format.style = settings.fontStyle;
    format.color = settings.color;
    // Size 0 means the font's own size.
    const int size = settings.fontSize != 0 ? settings.fontSize : settings.font->GetFontSize();
    format.size = TextLayoutBaseSize(settings.scale, size);
    return format;
}
} // namespace

// ---- set-up ------------------------------------------------------------------------------------

TextLayoutGenerator::TextLayoutGenerator(const TextLayoutSettings& settings, dynamic_array<UIVertex>& output)
    : m_Settings(settings), m_Output(output), m_Formats(TextLayoutFirstFormat(settings))
{
    // Kept apart because tags change the top format, while kerning and sizeless tags go on
    // referring to the starting size.
    m_BaseSize = m_Formats.Top().size;
}

float TextLayoutGenerator::Snap(float value) const
{
    return m_Settings.pixelCorrect ? std::floor(value + 0.5f) : value;
}

bool TextLayoutGenerator::Prepare()
{
    Font& font = *m_Settings.font;
    if (m_Settings.richText)
        ParseRichText(m_Settings.text, m_Settings.length, m_Settings.scale, m_Changes);
    // The smallest size in the text sets the base line height. Lines with larger characters are
    // pushed down by the difference later, so the base must not exceed any line's own height.
    int smallest = m_BaseSize;
    for (TextFormatChange& change : m_Changes)
    {
        if (change.flags & kFormatSize)
        {
            const int candidate =
                change.size != 0 ? TextLayoutSizeCandidate(m_Settings.scale, change.size) : m_BaseSize;
            smallest = std::min(smallest, candidate);
        }
        if (change.flags & (kFormatMaterial | kFormatImage))
        {
            // The corrected number is stored in the change itself, because the format stack later
            // hands it on as an index into the index lists.
            if (change.material >= kTextMaxMaterials || change.material < 0)
            {
                ReportLogMessage(
                    FormatString("Only %d materials are allowed per TextMesh.", kTextMaxMaterials), 0, "", 0,
                    kLogModeWarning);
                change.material = 0;
            }
            m_MaterialCount = std::max(m_MaterialCount, change.material + 1);
        }
    }
    // Requested in one go, for the sizes and styles of the tags too, before Run reads any glyph
    // rectangle.
    font.RequestCharacters(m_Settings.text, m_Settings.length, m_BaseSize, m_Settings.fontStyle,
                           m_Changes.data(), (int)m_Changes.size());
    m_BaseLineHeight = Snap(font.GetLineSpacing(smallest) * m_Settings.lineSpacing);
    m_FormatLineHeight = FormatLineHeight();
    m_LineHeight = m_BaseLineHeight;
    m_Limit = m_Settings.length;
    // Quads are addressed by 16-bit indices, four vertices a character plus four for the closing
    // slot. 16382 characters need 65532 vertices and pass; 16383 would need 65536 and the limit
    // applies.
    if ((long long)m_Settings.length * 4 + 4 >= 65536)
        m_Limit = kTextMaxCharacters;
    // The extra position belongs to the line break that Run adds after the text; it is also where
    // the cursor stands at the end.
    const size_t positions = (size_t)m_Limit + 1;
    m_CursorPositions.resize(positions);
    m_Advances.resize(positions, 0.0f);
    m_CharacterLineHeights.resize(positions, m_BaseLineHeight);
    m_Output.resize(positions * 4);
    m_NextSlot = 0;
    // Tells whether the height has room for even one line of base height.
    return m_Settings.extents.y >= m_BaseLineHeight;
}

// Call it between Prepare, which sets the character limit the storage is sized by, and Run. The
// memory stays the caller's and must last as long as the indices are read.
void TextLayoutGenerator::LendIndexStorage(uint16_t* storage, size_t capacity)
{
    m_Indices[0].assign_external(storage, storage + capacity);
    m_Indices[0].clear();
}

bool TextLayoutGenerator::Run()
{
    // Six indices a character in list 0, unless the caller lent storage for them.
    m_Indices[0].reserve((size_t)m_Limit * 6);
    const int changeCount = (int)m_Changes.size();
    // Runs one past the text, where a line break is supplied, so the last line is aligned and
    // counted by the same code as the others.
    for (int p = 0; p <= m_Limit; ++p)
    {
        if (m_FormatIndex < changeCount && m_Changes[m_FormatIndex].start <= p)
            ApplyFormatChanges(p);
        else
            m_CharacterLineHeights[p] = m_FormatLineHeight;
        m_CursorPositions[p] = Vector2f(m_CursorX, m_CursorY);
        const uint16_t c = p == m_Limit ? (uint16_t)'\n' : m_Settings.text[p];
        if (c == '\t')
            TabStep(p);
        else if (c == ' ')
            SpaceStep(p);
        else if (c == '\n')
        {
            // False means no further line fits. After the supplied final break that is no loss,
            // since the whole text is placed; earlier, text is left over and the run fails.
            if (!LineBreak(p))
                return p == m_Limit;
        }
        else if (!GlyphStep(p, c))
            return false;
    }
    return true;
}

// ---- format changes and images -----------------------------------------------------------------

void TextLayoutGenerator::WriteEmptySlot(int slot)
{
    // Four equal corners and no indices: the slot draws nothing but keeps vertex numbers at four
    // times the position.
    const Vector3f corner(m_CursorX, m_CursorY, 0.0f);
    for (int k = 0; k < 4; ++k)
    {
        UIVertex& vertex = m_Output[(size_t)slot * 4 + k];
        vertex.position = corner;
        vertex.color = m_Formats.Top().color;
        vertex.uv = Vector2f(0.0f, 0.0f);
    }
    m_NextSlot = std::max(m_NextSlot, slot + 1);
}

void TextLayoutGenerator::AddQuadIndicesGrowing(int slot, int material)
{
    // Two triangles sharing the diagonal from corner 0 to corner 2. Slot 2 has base 8 and gives 9,
    // 10, 8 and 10, 11, 8.
    const uint16_t base = (uint16_t)(slot * 4);
    for (uint16_t index :
         {(uint16_t)(base + 1), (uint16_t)(base + 2), base, (uint16_t)(base + 2), (uint16_t)(base + 3), base})
        m_Indices[material].push_back(index);
}

void TextLayoutGenerator::ApplyFormatChanges(int& p)
{
    const int count = (int)m_Changes.size();
    // Adjacent tags are taken in one go: skipping one moves p to its end, where the next may
    // start.
    while (m_FormatIndex < count && m_Changes[m_FormatIndex].start <= p)
    {
        const TextFormatChange& change = m_Changes[m_FormatIndex];
        const int first = p;
        p += change.length;
        // The tag runs past the character limit. The pen stops at the closing slot and the
        // remaining changes are given up, since they lie further on still.
        if (p > m_Limit)
        {
            p = m_Limit;
            m_CharacterLineHeights[p] = m_LineHeight;
            m_FormatIndex = count;
            return;
        }
        for (int position = first; position < p; ++position)
        {
            WriteEmptySlot(position);
            m_CharacterLineHeights[position] = m_LineHeight;
            // The pen at the tag, so positions stay ordered for cursor searches.
            m_CursorPositions[position] = Vector2f(m_CursorX, m_CursorY);
            m_Advances[position] = 0.0f;
        }
        // Applied after the tag's own slots are written, so those still carry the format in force
        // before it.
        m_Formats.Apply(change);
        m_FormatLineHeight = FormatLineHeight();
        // An image has no character of its own and borrows the slot of its tag's last unit, which
        // is why the tag is skipped first.
        if ((change.flags & kFormatImage) && !(change.flags & kFormatClosing) && p > 0)
            DrawImage(p - 1, change);
        ++m_FormatIndex;
    }
    m_CharacterLineHeights[p] = m_FormatLineHeight;
}

float TextLayoutGenerator::FormatLineHeight() const
{
    return Snap(m_Settings.font->GetLineSpacing(m_Formats.Top().size) * m_Settings.lineSpacing);
}

void TextLayoutGenerator::DrawImage(int slot, const TextFormatChange& change)
{
    const Font& font = *m_Settings.font;
    const float ascent = font.GetAscent();
    const int size = m_Formats.Top().size;
    float imageHeight = ascent;
    // The ascent is scaled from the font's own size to the current one, and the width follows the
    // image's proportions. Ascent 20, font size 16 and format size 32 give a height of 40; a 64 by
    // 32 image is then 80 wide.
    if (font.GetFontSize() != 0)
        imageHeight = ascent * (float)(size != 0 ? size : font.GetFontSize()) / (float)font.GetFontSize();
    const float imageWidth =
        change.imageHeight != 0.0f ? imageHeight * change.imageWidth / change.imageHeight : 0.0f;
    const float cx = m_CursorX, cy = m_CursorY;
    const Vector3f corners[4] = {Vector3f(cx, cy + ascent - imageHeight, 0),
                                 Vector3f(cx + imageWidth, cy + ascent - imageHeight, 0),
                                 Vector3f(cx + imageWidth, cy + ascent, 0), Vector3f(cx, cy + ascent, 0)};
    const float x = change.imageX, y = change.imageY, w = change.imageWidth, h = change.imageHeight;
    // The upper corners take y + h because texture v runs upwards while layout y runs downwards.
    const Vector2f uvs[4] = {Vector2f(x, y + h), Vector2f(x + w, y + h), Vector2f(x + w, y), Vector2f(x, y)};
    for (int k = 0; k < 4; ++k)
    {
        UIVertex& vertex = m_Output[(size_t)slot * 4 + k];
        vertex.position = corners[k];
        vertex.uv = uvs[k];
        vertex.color = m_Formats.Top().color;
    }
    m_CursorX += Snap(imageWidth);
    m_LineWidth = m_CursorX;
    if (m_LineHeight < imageWidth)
        m_LineHeight = imageWidth;
    AddQuadIndices(slot, m_Formats.Top().material);
}

// ---- the steps ---------------------------------------------------------------------------------

bool TextLayoutGenerator::GlyphStep(int p, uint16_t c)
{
    Font& font = *m_Settings.font;
    const TextFormat& format = m_Formats.Top();
    Rectf r, u;
    bool flipped = false;
    float a = 0.0f;
    // Shortcut for a font used at its own size and style: the glyph comes straight from its table.
    // Otherwise, or if it is not there, the general lookup fills the same values.
    if (const CharacterInfo* entry =
            font.IsOwnSizeAndStyle(format.size, format.style) ? font.FindOwnTableCharacter(c) : nullptr)
    {
        r = entry->vert;
        u = entry->uv;
        flipped = entry->flipped;
        a = font.GetKerning() * entry->width;
    }
    else
        font.GetCharacterLayoutInfo(c, format.size, format.style, r, u, flipped, a);
    if (m_Settings.pixelCorrect)
    {
        // Rounded before anything uses them, so the quads, the pen and the stored advance agree on
        // whole pixels.
        a = Snap(a);
        r = Rectf(Snap(r.x), Snap(r.y), Snap(r.width), Snap(r.height));
    }
    m_Advances[p] = a;
    if (!font.GetKerningValues().empty() && m_PreviousGlyph != -1)
    {
        auto pair = font.GetKerningValues().find(Font::KerningPair((uint16_t)m_PreviousGlyph, c));
        if (pair != font.GetKerningValues().end())
        {
            float k = pair->second;
            // Pair values are in units of the font's own size. A pair of -2 in a font of size 16
            // becomes -4 at base size 32.
            if (m_BaseSize != 0 && font.GetFontSize() != 0)
                k = k * (float)m_BaseSize / (float)font.GetFontSize();
            m_CursorX += Snap(k);
        }
    }
    const float cx = m_CursorX, cy = m_CursorY;
    const float left = cx + r.x, right = cx + r.x + r.width, top = cy - r.y, bottom = cy - (r.y + r.height);
    const Vector2f upperLeft(u.x, u.y + u.height), lowerRight(u.x + u.width, u.y);
    // Written field by field: arrays of corners cost a copy a glyph.
    UIVertex* quad = &m_Output[(size_t)p * 4];
    quad[0].position = Vector3f(left, top, 0.0f);
    // For a flipped glyph the texture coordinates of corners 0 and 2 change places while 1 and 3
    // stay, which mirrors the image across the diagonal.
    quad[0].uv = flipped ? lowerRight : upperLeft;
    quad[1].position = Vector3f(right, top, 0.0f);
    quad[1].uv = Vector2f(u.x + u.width, u.y + u.height);
    quad[2].position = Vector3f(right, bottom, 0.0f);
    quad[2].uv = flipped ? upperLeft : lowerRight;
    quad[3].position = Vector3f(left, bottom, 0.0f);
    quad[3].uv = Vector2f(u.x, u.y);
    for (int k = 0; k < 4; ++k)
        quad[k].color = format.color;
    m_NextSlot = std::max(m_NextSlot, p + 1);
    AddQuadIndices(p, format.material);
    if (m_CharacterLineHeights[p] > m_LineHeight)
        m_LineHeight = m_CharacterLineHeights[p];

    const float wrapWidth = m_Settings.extents.x;
    // The glyph's quad is already written at the end of the old line, so a wrap has to carry it
    // along with the rest of its word. With width 50 and advances of 10, "aaa bbb" wraps at the
    // second b: the pen is at 50, the word began at 40, and both b's move left by 40 and down a
    // line.
    if (wrapWidth > 0.0f && m_CursorX + a > wrapWidth)
    {
        // The line has no space or tab to break at, so it breaks in front of this glyph, which
        // becomes the start of the next line's word.
        if (m_BreakPosition == m_LineStart)
        {
            m_BreakPosition = p;
            m_WordWidth = 0;
            m_WidthBeforeBreak = m_WordStartX = m_CursorX;
        }
        const float tallest = LargestCharacterLineHeight(m_LineStart, m_BreakPosition - 1);
        if (m_FirstLine && font.IsDynamic())
        {
            float offset = 0.0f;
            // The first line moves down by how far its ascent exceeds the font's own. Ascent 12,
            // font size 16 and a line of size 32 give 12 * (32 / 16 - 1) = 12. The offset is
            // remembered because height checks and bounds subtract it.
            if (font.GetFontSize() != 0)
                offset = Snap(font.GetAscent() *
                              (font.GetSizeForLineSpacing(tallest) / (float)font.GetFontSize() - 1.0f));
            m_FirstLineOffset = offset;
            MovePositions(m_LineStart, p, 0.0f, offset);
            m_CursorY += offset;
            m_FirstLine = false;
        }
        else if (tallest > m_BaseLineHeight)
        {
            // The pen went down by only the base height for this line, so the excess of its
            // tallest character is added now, to the carried word as well.
            MovePositions(m_LineStart, p, 0.0f, tallest - m_BaseLineHeight);
            m_CursorY += tallest - m_BaseLineHeight;
        }
        m_LineHeight = LargestCharacterLineHeight(m_BreakPosition, p);
        FinishLine(m_LineStart, m_LineHeight);
        // Aligns only what stays on the old line, by its width before the break's spaces. The
        // carried word is aligned when its own line ends.
        AlignPositions(m_LineStart, m_BreakPosition - 1, m_WidthBeforeBreak);
        m_TextWidth = std::max(m_TextWidth, m_WordStartX);
        m_CursorY += m_LineHeight;
        if (m_CursorY + m_LineHeight - m_FirstLineOffset > m_Settings.extents.y)
        {
            // No room for another line: the word meant for it is left out of the used slots.
            m_NextSlot = m_BreakPosition;
            return false;
        }
        MovePositions(m_BreakPosition, p, -m_WordStartX, m_LineHeight);
        m_CursorX -= m_WordStartX;
        m_LineWidth = m_WordWidth;
        m_LineStart = m_BreakPosition;
        m_WordStartX = 0;
        m_PendingSpace = 0;
    }
    m_WordWidth += a;
    m_CursorX += a;
    // Spaces count towards the line width only once a glyph follows them, so trailing spaces do
    // not shift centred or right-aligned lines.
    m_LineWidth += a + m_PendingSpace;
    m_PendingSpace = 0;
    m_PreviousGlyph = c;
    return true;
}

void TextLayoutGenerator::SpaceStep(int p)
{
    WriteEmptySlot(p);
    const TextFormat& format = m_Formats.Top();
    const float w = m_Settings.font->GetCharacterWidth(' ', format.size, format.style);
    m_Advances[p] = w;
    // Only the first of several spaces records the width; the line's visible part ends there.
    if (m_PendingSpace == 0)
        m_WidthBeforeBreak = m_CursorX;
    m_PendingSpace += w;
    // A wrap breaks after the space, which stays at the end of the old line. A space itself never
    // causes a wrap.
    m_BreakPosition = p + 1;
    m_WordWidth = 0;
    m_CursorX += w;
    m_WordStartX = m_CursorX;
}

void TextLayoutGenerator::TabStep(int p)
{
    if (m_PendingSpace == 0)
        m_WidthBeforeBreak = m_CursorX;
    m_PendingSpace = 0;
    // A tab size below 1 (a fractional setting truncated to 0) steps by one pixel.
    const float tab = (float)std::max(1, m_Settings.tabSize);
    // The next stop strictly beyond the pen: with tabs of 40, a pen at 35 goes to 40 and one at 40
    // goes to 80.
    const float next = tab * (std::floor(m_CursorX / tab) + 1.0f);
    const float wrapWidth = m_Settings.extents.x;
    // The stop lies outside the wrap width, so the line ends before the tab and the next one
    // starts at its first stop.
    if (wrapWidth > 0.0f && next > wrapWidth)
    {
        WriteEmptySlot(p);
        m_Advances[p] = 0;
        AlignPositions(m_LineStart, p - 1, m_LineWidth);
        FinishLine(m_LineStart, m_LineHeight);
        m_LineHeight = m_BaseLineHeight;
        m_CursorY += m_BaseLineHeight;
        m_CursorX = m_LineWidth = tab;
        m_LineStart = m_BreakPosition = p + 1;
        m_TextWidth = std::max(m_TextWidth, tab);
        return;
    }
    m_Advances[p] = next - m_CursorX;
    m_CursorX = m_LineWidth = next;
    WriteEmptySlot(p);
    m_BreakPosition = p + 1;
    m_WordWidth = 0;
    m_WordStartX = m_CursorX;
}

bool TextLayoutGenerator::LineBreak(int p)
{
    const Font& font = *m_Settings.font;
    WriteEmptySlot(p);
    m_Advances[p] = 0;
    // Includes the break's own slot, so the cursor at the end of the line moves with its text.
    AlignPositions(m_LineStart, p, m_LineWidth);
    float h;
    if (m_FirstLine && font.IsDynamic())
    {
        float offset = 0.0f;
        if (font.GetFontSize() != 0)
            offset = Snap(font.GetAscent() *
                          (font.GetSizeForLineSpacing(m_LineHeight) / (float)font.GetFontSize() - 1.0f));
        m_FirstLineOffset = offset;
        MovePositions(m_LineStart, p, 0.0f, offset);
        m_FirstLine = false;
        h = m_BaseLineHeight + offset;
    }
    else
    {
        if (m_LineHeight > m_BaseLineHeight)
            MovePositions(m_LineStart, p, 0.0f, m_LineHeight - m_BaseLineHeight);
        h = m_LineHeight;
        if (!m_FirstLine && h == m_BaseLineHeight)
        {
            // A line that raised no height takes that of the format at the break, so a blank line
            // inside a larger size tag is as tall as that size.
            h = m_CharacterLineHeights[p];
            m_LineHeight = h;
        }
    }
    m_CursorY += h;
    FinishLine(m_LineStart, h);
    m_LineHeight = m_BaseLineHeight;
    m_TextWidth = std::max(m_TextWidth, m_LineWidth);
    // Asks whether one more line of base height would fit, and is asked after the last line too;
    // Run sorts out that case.
    if (m_CursorY + m_BaseLineHeight - m_FirstLineOffset > m_Settings.extents.y)
        return false;
    m_CursorX = 0;
    m_LineWidth = 0;
    m_PendingSpace = 0;
    // The word's width and start need no reset: with the break at the line's start, a wrap sets
    // both itself, and a space or tab sets them anew.
    m_LineStart = m_BreakPosition = p + 1;
    return true;
}

// ---- moving and aligning -----------------------------------------------------------------------

void TextLayoutGenerator::MovePositions(int first, int last, float dx, float dy)
{
    // Quads and cursor positions move together, or the cursor would leave its glyph. An empty
    // range, with last before first, moves nothing.
    first = std::max(first, 0);
    last = std::min(last, m_Limit);
    for (int p = first; p <= last; ++p)
    {
        for (int k = 0; k < 4; ++k)
        {
            Vector3f& position = m_Output[(size_t)p * 4 + k].position;
            position.x += dx;
            position.y += dy;
        }
        m_CursorPositions[p].x += dx;
        m_CursorPositions[p].y += dy;
    }
}

void TextLayoutGenerator::AlignPositions(int first, int last, float width)
{
    // Puts the line's centre or right end at x = 0, which is what the anchor offset of a cached
    // layout relies on. Left and unknown alignments stay where they are.
    if (m_Settings.alignment == 1)
        MovePositions(first, last, Snap(-width / 2.0f), 0.0f);
    else if (m_Settings.alignment == 2)
        MovePositions(first, last, -width, 0.0f);
}

float TextLayoutGenerator::LargestCharacterLineHeight(int first, int last) const
{
    // An empty range occurs when the first glyph of a line is already too wide; the height at that
    // position then serves.
    if (last < first)
        return m_CharacterLineHeights[std::clamp(first, 0, m_Limit)];
    float tallest = m_CharacterLineHeights[std::clamp(first, 0, m_Limit)];
    for (int p = std::max(first, 0); p <= std::min(last, m_Limit); ++p)
        tallest = std::max(tallest, m_CharacterLineHeights[p]);
    return tallest;
}

void TextLayoutGenerator::FinishLine(int start, float height)
{
    m_Lines.push_back(TextLineRecord{start, height});
}

// ---- bounds ------------------------------------------------------------------------------------

Rectf TextLayoutGenerator::GetBounds() const
{
    // The first line's offset moved the pen down but is not part of the text's height.
    const float height = m_CursorY - m_FirstLineOffset;
    switch (m_Settings.alignment)
    {
    case 0:
        return Rectf(0.0f, 0.0f, Snap(m_TextWidth), height);
    case 1:
        // Position and width are rounded separately: a width of 25 gives x = -13 and width 25.
        if (m_Settings.pixelCorrect)
            return Rectf(-std::floor(m_TextWidth / 2.0f + 0.5f), 0.0f, std::floor(m_TextWidth + 0.5f),
                         height);
        return Rectf(-(m_TextWidth / 2.0f), 0.0f, m_TextWidth, height);
    case 2:
    {
        const float w = Snap(m_TextWidth);
        return Rectf(-w, 0.0f, std::fabs(w), height);
    }
    default:
        return Rectf(0.0f, 0.0f, 0.0f, height);
    }
}
