/*
 * Lays out short texts and compares the resulting vertices, indices, line starts, pens and bounds
 * with numbers worked out from the test font. Most tests go through LayoutRun, which fills the
 * settings, then calls Prepare and Run in its constructor; the rest drive a generator directly
 * when they need a height limit, pixel snapping or a scale. A text position is also a slot number:
 * slot p owns vertices 4p to 4p + 3, whether or not triangles use them. A TextTestScope opens each
 * test because it installs the device and owns the fonts, so it has to outlive the generators.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Text/TextLayoutGenerator.h"
#include "tests/Text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One layout of a text with a static font whose every glyph advances 10 and lines are 10 high.
struct LayoutRun
{
    // The height of 1e30 means that no line is refused for want of room, so only the wrap width
    // breaks lines here. A wrap of 0 leaves lines unbroken.
    LayoutRun(Font& font, const std::string& text, int alignment = 0, float wrap = 0.0f, bool rich = false,
              int tabSize = 4)
        : units(text.begin(), text.end()), output(MemoryLabel::TempAlloc)
    {
        TextLayoutSettings settings;
        settings.text = units.data();
        settings.length = (int)units.size();
        settings.font = &font;
        settings.extents = Vector2f(wrap, 1e30f);
        settings.richText = rich;
        settings.alignment = alignment;
        settings.tabSize = tabSize;
        generator = std::make_unique<TextLayoutGenerator>(settings, output);
        generator->Prepare();
        finished = generator->Run();
    }
    std::vector<int> LineStarts() const
    {
        std::vector<int> starts;
        for (const TextLineRecord& line : generator->GetLines())
            starts.push_back(line.start);
        return starts;
    }
    // Four vertices belong to one slot, so an index divided by 4 names its slot: index 11 is in
    // slot 2. The lists of all materials are searched because markup can move a glyph out of
    // material 0.
    bool SlotHasIndices(int slot) const
    {
        for (int m = 0; m < generator->GetMaterialCount(); ++m)
            for (uint16_t index : generator->GetIndices(m))
                if (index / 4 == slot)
                    return true;
        return false;
    }
    // The position is not range-checked, so it must be one the layout has reached. Y grows
    // downwards: a pen on the second line of a 10-high font is at 10.
    float CursorX(int position) const { return generator->GetCursorPositions()[position].x; }
    float CursorY(int position) const { return generator->GetCursorPositions()[position].y; }

    // Declaration order matters. The settings point into units and the generator is given output,
    // so both are built before the generator and destroyed after it.
    std::vector<uint16_t> units;
    dynamic_array<UIVertex> output;
    std::unique_ptr<TextLayoutGenerator> generator;
    bool finished = false;
};
} // namespace

TEST(TextLayoutGenerator, SlotsLinesAndIndices)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    {
        SCOPED_TRACE("an empty text");
        LayoutRun run(font, "");
        EXPECT_TRUE(run.finished);
        // The position after the last character has a slot as well, so n characters make 4 * (n +
        // 1) vertices, and 4 for none.
        EXPECT_EQ(run.generator->GetVertexCount(), 4);
        EXPECT_TRUE(run.generator->GetIndices(0).empty());
        EXPECT_EQ(run.LineStarts(), std::vector<int>({0}));
    }
    {
        SCOPED_TRACE("two lines");
        LayoutRun run(font, "a\nb");
        // Three characters and the end slot give 4 * 4 = 16 vertices. The newline keeps its slot
        // but draws nothing, which leaves two glyphs of 6 indices each.
        EXPECT_EQ(run.generator->GetVertexCount(), 16);
        EXPECT_EQ(run.generator->GetIndices(0).size(), 12u);
        EXPECT_TRUE(run.SlotHasIndices(0));
        EXPECT_FALSE(run.SlotHasIndices(1));
        EXPECT_TRUE(run.SlotHasIndices(2));
        EXPECT_EQ(run.LineStarts(), std::vector<int>({0, 2}));
        EXPECT_FLOAT_EQ(run.CursorY(2), 10.0f);
        // Triangles (4k+1, 4k+2, 4k), (4k+2, 4k+3, 4k).
        const std::vector<uint16_t> first(run.generator->GetIndices(0).begin(),
                                          run.generator->GetIndices(0).begin() + 6);
        EXPECT_EQ(first, std::vector<uint16_t>({1, 2, 0, 2, 3, 0}));
    }
    {
        SCOPED_TRACE("a glyph quad and its texture corners");
        LayoutRun run(font, "A");
        const UIVertex* v = run.output.data();
        EXPECT_FLOAT_EQ(v[0].position.x, 0.0f);
        EXPECT_FLOAT_EQ(v[0].position.y, 0.0f);
        // Corner 2 is diagonally opposite corner 0. The font's rectangle has a height of -10, and
        // subtracting it from the pen's y puts this corner at +10.
        EXPECT_FLOAT_EQ(v[2].position.x, 8.0f);
        EXPECT_FLOAT_EQ(v[2].position.y, 10.0f);
        // 'A' is 65, so its cell is column 1, row 4: u = 1/16 and t = 4/8. The cell is 1/8 high;
        // corner 0 takes its far edge, 0.625, and corner 3 its near edge, 0.5.
        const float u = (float)('A' % 16) / 16.0f, t = (float)('A' / 16) / 8.0f;
        EXPECT_FLOAT_EQ(v[0].uv.x, u);
        EXPECT_FLOAT_EQ(v[0].uv.y, t + 1.0f / 8.0f);
        EXPECT_FLOAT_EQ(v[3].uv.y, t);
    }
    {
        SCOPED_TRACE("a text past the vertex limit is cut");
        // Uncut, this text would need 80004 vertices, more than a 16-bit index can address. The
        // limit counts characters, and the end slot comes on top of it.
        LayoutRun run(font, std::string(20000, 'x'));
        EXPECT_EQ(run.generator->GetCharacterLimit(), kTextMaxCharacters);
        EXPECT_EQ(run.generator->GetVertexCount(), 4 * (kTextMaxCharacters + 1));
    }
}

TEST(TextLayoutGenerator, AlignmentWrappingAndTabs)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    struct Row
    {
        const char* name;
        const char* text;
        int alignment;
        float wrap;
        std::vector<int> lineStarts;
        int position;
        float cursorX, cursorY;
        Rectf bounds;
    };
    // Alignment moves the line's start by none, half or all of its width: "ab" is 20 wide and
    // starts at 0, -10 or -20. With a wrap of 50, "aaa bbb" breaks after the space. The
    // right-aligned first line then starts at -30, from the 30 before the space, while the bounds
    // keep the full 40. With tabSize 4 the stops are multiples of 4, and a pen already on a stop
    // moves to the next one.
    const Row rows[] = {
        {"left", "ab", 0, 0, {0}, 1, 10, 0, Rectf(0, 0, 20, 10)},
        {"centre", "ab", 1, 0, {0}, 1, 0, 0, Rectf(-10, 0, 20, 10)},
        {"right", "ab", 2, 0, {0}, 0, -20, 0, Rectf(-20, 0, 20, 10)},
        {"wraps before the word that overflows", "aaa bbb", 0, 50, {0, 4}, 4, 0, 10, Rectf(0, 0, 40, 20)},
        {"the first line aligns with the width before the space",
         "aaa bbb",
         2,
         50,
         {0, 4},
         0,
         -30,
         0,
         Rectf(-40, 0, 40, 20)},
        {"a long word breaks at the overflowing character",
         "abcdefg",
         0,
         35,
         {0, 3, 6},
         3,
         0,
         10,
         Rectf(0, 0, 30, 30)},
        {"a tab from 10 goes to 12", "a\tb", 0, 0, {0}, 2, 12, 0, Rectf(0, 0, 22, 10)},
        {"a tab from 12 goes to 16", "a\t\tb", 0, 0, {0}, 3, 16, 0, Rectf(0, 0, 26, 10)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LayoutRun run(font, row.text, row.alignment, row.wrap);
        EXPECT_TRUE(run.finished);
        // Line starts are text positions, not counts of glyphs, so the space or tab before a word
        // is included in them.
        EXPECT_EQ(run.LineStarts(), row.lineStarts);
        EXPECT_FLOAT_EQ(run.CursorX(row.position), row.cursorX);
        EXPECT_FLOAT_EQ(run.CursorY(row.position), row.cursorY);
        const Rectf bounds = run.generator->GetBounds();
        EXPECT_FLOAT_EQ(bounds.x, row.bounds.x);
        EXPECT_FLOAT_EQ(bounds.width, row.bounds.width);
        EXPECT_FLOAT_EQ(bounds.height, row.bounds.height);
    }
}

TEST(TextLayoutGenerator, KerningOnAndOff)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    {
        LayoutRun run(font, "AV");
        EXPECT_FLOAT_EQ(run.CursorX(1), 10.0f);
    }
    // The entry goes into the font's own table, so it affects only the runs below. The pair is
    // ordered, which is why "VA" further down still advances by the full 10.
    font.GetKerningValuesForWriting()[Font::KerningPair('A', 'V')] = -2.0f;
    {
        LayoutRun run(font, "AV");
        // The pen moves by the pair before the glyph; the recorded position is before it.
        EXPECT_FLOAT_EQ(run.output[4].position.x, 8.0f);
        // Position 2 is the end of the text: 10 for 'A', less 2 for the pair, plus 10 for 'V'.
        EXPECT_FLOAT_EQ(run.CursorX(2), 18.0f);
    }
    {
        // Markup between the two keeps the pair.
        LayoutRun run(font, "A<b></b>V", 0, 0, true);
        // 'A' is slot 0 and the tags take slots 1 to 7, so 'V' is slot 8. Its quad starts at 10 -
        // 2 = 8, as it does without tags.
        EXPECT_FLOAT_EQ(run.output[8 * 4].position.x, 8.0f);
    }
    {
        LayoutRun run(font, "VA");
        EXPECT_FLOAT_EQ(run.output[4].position.x, 10.0f);
    }
}

TEST(TextLayoutGenerator, MarkupSlotsAndMaterials)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    {
        SCOPED_TRACE("rich text on");
        LayoutRun run(font, "<b>x</b>", 0, 0, true);
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ(run.SlotHasIndices(slot), slot == 3) << slot;
        // Markup positions keep the pen at the tag, so positions stay ordered.
        EXPECT_FLOAT_EQ(run.CursorX(4), 10.0f);
        EXPECT_FLOAT_EQ(run.CursorX(7), 10.0f);
        // Tags take up slots but no width, so only the 10 of 'x' counts.
        EXPECT_FLOAT_EQ(run.generator->GetBounds().width, 10.0f);
    }
    {
        SCOPED_TRACE("rich text off");
        LayoutRun run(font, "<b>x</b>", 0, 0, false);
        // With rich text off, all eight characters are glyphs: 8 * 6 = 48 indices.
        EXPECT_EQ(run.generator->GetIndices(0).size(), 48u);
    }
    {
        SCOPED_TRACE("broken markup is text");
        LayoutRun run(font, "<b>x", 0, 0, true);
        // Without a closing tag the opening one is drawn too, so four characters give 4 * 6 = 24.
        EXPECT_EQ(run.generator->GetIndices(0).size(), 24u);
    }
    {
        SCOPED_TRACE("material 3");
        LayoutRun run(font, "<material=3>x</material>", 0, 0, true);
        // The count is the highest material used plus one, so materials 0 to 2 exist here although
        // 'x' is in the list of material 3.
        EXPECT_EQ(run.generator->GetMaterialCount(), 4);
        EXPECT_EQ(run.generator->GetIndices(3).size(), 6u);
    }
    {
        SCOPED_TRACE("material 8");
        LogCapture log;
        // Materials run from 0 to 7. A tag asking for 8 is still removed from the text, but its
        // glyph falls back to material 0.
        LayoutRun run(font, "<material=8>x</material>", 0, 0, true);
        EXPECT_TRUE(log.Contains("Only 8 materials are allowed per TextMesh."));
        EXPECT_EQ(run.generator->GetIndices(0).size(), 6u);
    }
    {
        SCOPED_TRACE("an unclosed material 8 is text and logs nothing");
        LogCapture log;
        LayoutRun run(font, "<material=8>", 0, 0, true);
        EXPECT_TRUE(log.Entries().empty());
    }
    {
        SCOPED_TRACE("a size tag's share of the base line height is scaled again and truncated");
        font.SetFontSize(10);
        const std::string text = "<size=10>x</size>";
        const std::vector<uint16_t> units(text.begin(), text.end());
        TextLayoutSettings settings;
        settings.text = units.data();
        settings.length = (int)units.size();
        settings.font = &font;
        settings.extents = Vector2f(0.0f, 1e30f);
        settings.richText = true;
        settings.fontSize = 20;
        settings.scale = 0.5f;
        dynamic_array<UIVertex> output(MemoryLabel::TempAlloc);
        // Run is not needed here: Prepare alone settles the base size, the format changes and the
        // line height. The base size is 20 * 0.5 = 10.
        TextLayoutGenerator generator(settings, output);
        generator.Prepare();
        EXPECT_EQ(generator.GetBaseSize(), 10);
        // The tag reads as size 5; 5 x 0.5 truncates to 2, so lines are 2 high at the least.
        EXPECT_EQ(generator.GetFormatChanges()[0].size, 5);
        EXPECT_FLOAT_EQ(generator.GetLineHeight(), 2.0f);
        // The next block lays out with the same font, so this block's size must not stay on it.
        font.SetFontSize(0);
    }
    {
        SCOPED_TRACE("colour");
        LayoutRun run(font, "<color=red>x</color>y", 0, 0, true);
        // "<color=red>" is 11 characters long, so 'x' is slot 11. The closing tag fills slots 12
        // to 19, and 'y' in slot 20 is back to white.
        EXPECT_EQ(run.output[11 * 4].color, ColorRGBA32(255, 0, 0, 255));
        EXPECT_EQ(run.output[20 * 4].color, ColorRGBA32(255, 255, 255, 255));
    }
}

TEST(TextLayoutGenerator, DynamicFontLayoutWithRealGlyphs)
{
    TextTestScope scope;
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 16);
    LayoutRun plain(font, "Hello world");
    EXPECT_TRUE(plain.finished);
    // The test never asks the font for glyphs itself, so finding 'w' shows that the layout did.
    // The zeros stand for the font's own size and plain style.
    EXPECT_TRUE(font.HasCharacterInTexture('w', 0, 0));
    const float width = plain.generator->GetBounds().width;
    // The advances come from a real font file, so the width is held to a range instead of an exact
    // number.
    EXPECT_GT(width, 60.0f);
    EXPECT_LT(width, 110.0f);
    // A bigger size in the markup asks the font for that size too.
    LayoutRun sized(font, "a<size=32>b</size>", 0, 0, true);
    EXPECT_TRUE(font.HasCharacterInTexture('b', 32, 0));
    // 'a' is position 0 and the tag fills 1 to 9, which puts 'b' at 10. Its advance at size 32
    // must exceed the one at the font's own 16.
    EXPECT_GT(sized.generator->GetAdvances()[10], font.GetCharacterWidth('b', 0, 0));
}

// Every glyph's quad is its font entry placed at its pen, whichever way the entry is found: the
// font's own size (none given, or given by markup), an override size, and a turned cell.
TEST(TextLayoutGenerator, GlyphQuadsAreTheFontsEntriesAtThePen)
{
    TextTestScope scope;
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 24);
    const struct
    {
        const char* name;
        std::string text;
        int size; // of the glyphs after the markup
    } rows[] = {
        {"the font's own size", "a_b", 0},
        {"the own size by markup", "<size=24>a_b</size>", 24},
        {"an override size", "<size=30>a_b</size>", 30},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        LayoutRun run(font, row.text, 0, 0, true);
        ASSERT_TRUE(run.finished);
        // Slots of markup are skipped below, so this count proves that the three glyphs were
        // really compared and the loop did not pass over everything.
        int checked = 0;
        for (int p = 0; p < (int)run.units.size(); ++p)
        {
            const uint16_t c = run.units[(size_t)p];
            if (!run.SlotHasIndices(p))
                continue;
            Rectf r, u;
            bool flipped = false;
            font.GetCharacterRenderInfo(c, row.size, 0, r, u, flipped);
            // The underscore is the turned cell among these glyphs; 'a' and 'b' are stored
            // upright.
            EXPECT_EQ(flipped, c == '_');
            EXPECT_FLOAT_EQ(run.generator->GetAdvances()[p], font.GetCharacterWidth(c, row.size, 0));
            const float x = run.CursorX(p), y = run.CursorY(p);
            // The font's rectangle is measured upwards and the pen's y downwards, hence the
            // subtraction.
            const Vector3f corners[4] = {{x + r.x, y - r.y, 0},
                                         {x + r.x + r.width, y - r.y, 0},
                                         {x + r.x + r.width, y - (r.y + r.height), 0},
                                         {x + r.x, y - (r.y + r.height), 0}};
            Vector2f uvs[4] = {
                {u.x, u.y + u.height}, {u.x + u.width, u.y + u.height}, {u.x + u.width, u.y}, {u.x, u.y}};
            // For a turned cell, corners 0 and 2 trade texture coordinates while 1 and 3 keep
            // theirs.
            if (flipped)
                std::swap(uvs[0], uvs[2]);
            for (int k = 0; k < 4; ++k)
            {
                const UIVertex& vertex = run.output[(size_t)p * 4 + k];
                // The comparison is exact, so the corners above must group their sums as the
                // generator does; y - r.y - r.height could differ in the last bit.
                EXPECT_EQ(vertex.position.x, corners[k].x) << (char)c << k;
                EXPECT_EQ(vertex.position.y, corners[k].y) << (char)c << k;
                EXPECT_EQ(vertex.uv.x, uvs[k].x) << (char)c << k;
                EXPECT_EQ(vertex.uv.y, uvs[k].y) << (char)c << k;
            }
            ++checked;
        }
        EXPECT_EQ(checked, 3);
    }
}

// A static font has no override sizes: markup asking for one is reported and the glyphs keep the
// font's own entries.
TEST(TextLayoutGenerator, StaticFontSizeMarkupKeepsTheTable)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    // The capture has to exist before the run, because the message is logged during layout.
    LogCapture log;
    LayoutRun run(font, "<size=20>AB</size>", 0, 0, true);
    EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts."));
    const int first = (int)std::string("<size=20>").size();
    EXPECT_FLOAT_EQ(run.generator->GetAdvances()[first], 10.0f);
    // The quad keeps the table's width of 8 and is not scaled up to the requested 20.
    EXPECT_FLOAT_EQ(run.output[(size_t)first * 4 + 2].position.x - run.CursorX(first), 8.0f);
    EXPECT_FLOAT_EQ(run.output[(size_t)first * 4].uv.x, (float)('A' % 16) / 16.0f);
}

namespace
{
// The settings hold pointers to the font and into units, not copies. Both must outlive any
// generator made from them, so don't pass a temporary vector.
TextLayoutSettings LayoutSettings(Font& font, const std::vector<uint16_t>& units, float wrap, float height)
{
    TextLayoutSettings settings;
    settings.text = units.data();
    settings.length = (int)units.size();
    settings.font = &font;
    settings.extents = Vector2f(wrap, height);
    return settings;
}
} // namespace

// Lines are 10 high; each row runs a text against a wrap width and an available height.
TEST(TextLayoutGenerator, HeightLimitsAndOverwideCharacters)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    struct Row
    {
        const char* name;
        const char* text;
        float wrap, height;
        bool prepared, finished;
        int vertexCount;
        std::vector<int> lineStarts;
    };
    // Two lines need a height of 20, so 15 holds one. In "aa bb" the second 'b' would reach 50 and
    // the first already reaches 40, past the wrap of 35; the word needs a second line, finds no
    // room, and its slots are dropped, leaving 12 vertices. A lone 'a' wider than the wrap of 5
    // still moves down a line, so both lines start at 0.
    const Row rows[] = {
        {"no line fits", "a", 0, 9, false, true, 8, {0}},
        {"the last line just fits", "a", 0, 10, true, true, 8, {0}},
        {"a newline without room for its line", "a\nb", 0, 15, true, false, 8, {0}},
        {"the word that does not fit is taken back", "aa bb", 35, 15, true, false, 12, {0}},
        {"a character wider than the wrap leaves an empty line", "a", 5, 1e30f, true, true, 8, {0, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::vector<uint16_t> units(row.text, row.text + std::char_traits<char>::length(row.text));
        dynamic_array<UIVertex> output(MemoryLabel::TempAlloc);
        TextLayoutGenerator generator(LayoutSettings(font, units, row.wrap, row.height), output);
        EXPECT_EQ(generator.Prepare(), row.prepared);
        // Run follows even when Prepare returns false: the row where no line fits still expects it
        // to finish with both slots filled.
        EXPECT_EQ(generator.Run(), row.finished);
        EXPECT_EQ(generator.GetVertexCount(), row.vertexCount);
        std::vector<int> starts;
        for (const TextLineRecord& line : generator.GetLines())
            starts.push_back(line.start);
        EXPECT_EQ(starts, row.lineStarts);
    }
}

// Pixel-correct layouts snap what comes from the font and the alignment, not the spaces.
TEST(TextLayoutGenerator, PixelCorrectSnapsAllButSpaces)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font, 10.4f);
    // The table is copied, edited and set again as a whole. It starts at character 32, so a
    // character's entry is at its code less 32.
    dynamic_array<CharacterInfo> rects = font.GetCharacterRects();
    rects[0].width = 3.3f; // the space
    // Each field is rounded by itself, to 0, 0, 8 and -10. Rounding the edges instead would take
    // 0.3 - 9.7 = -9.4 to -9 and make the quad 9 high, not the 10 expected below.
    rects['V' - 32].vert = Rectf(0.4f, 0.3f, 7.6f, -9.7f);
    font.SetCharacterRects(rects);
    font.SetLineSpacingField(10.4f);
    // Snaps to -2, so 'V' starts at 10 - 2 = 8 from the line's start.
    font.GetKerningValuesForWriting()[Font::KerningPair('A', 'V')] = -1.6f;
    const std::string text = "AV b\nc";
    const std::vector<uint16_t> units(text.begin(), text.end());
    dynamic_array<UIVertex> output(MemoryLabel::TempAlloc);
    TextLayoutSettings settings = LayoutSettings(font, units, 0, 1e30f);
    settings.pixelCorrect = true;
    settings.alignment = 1;
    TextLayoutGenerator generator(settings, output);
    ASSERT_TRUE(generator.Prepare());
    ASSERT_TRUE(generator.Run());
    const dynamic_array<float>& advances = generator.GetAdvances();
    // The 10.4 of a glyph is snapped to 10, while the space keeps its 3.3.
    EXPECT_FLOAT_EQ(advances[0], 10.0f);
    EXPECT_FLOAT_EQ(advances[2], 3.3f);
    // 'V': the pen after 'A' less the snapped pair; the quad's corners from the snapped rectangle.
    EXPECT_FLOAT_EQ(output[4].position.x - generator.GetCursorPositions()[0].x, 8.0f);
    EXPECT_FLOAT_EQ(output[6].position.x - output[4].position.x, 8.0f);
    EXPECT_FLOAT_EQ(output[6].position.y - output[4].position.y, 10.0f);
    // Line one measures advances (not the pair), 10 + 10 + 3.3 + 10: centred by the snapped half.
    EXPECT_FLOAT_EQ(generator.GetCursorPositions()[0].x, -17.0f);
    // Position 5 is 'c', the first character of line two; the line spacing of 10.4 has been
    // snapped to 10.
    EXPECT_FLOAT_EQ(generator.GetCursorPositions()[5].y, 10.0f);
    const Rectf bounds = generator.GetBounds();
    EXPECT_FLOAT_EQ(bounds.x, -17.0f);
    // The widest line measures 33.3, and the bounds report it snapped.
    EXPECT_FLOAT_EQ(bounds.width, 33.0f);
    EXPECT_FLOAT_EQ(bounds.height, 20.0f);
}
