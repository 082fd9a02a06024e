// The sheet painter's parts on their own: sheet text and its refusals, shapes and glyphs, packing
// with extruded borders, and the collection text's definitions by the run-time builder's recipe.
#include "Tools/SpriteTool/Sheet/CollectionText.h"
#include "Tools/SpriteTool/Sheet/NameFile.h"
#include "Tools/SpriteTool/Sheet/ShapePainter.h"
#include "Tools/SpriteTool/Sheet/SheetPacker.h"
#include "Tools/SpriteTool/Sheet/SheetText.h"
#include "tests/Support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// An absolute path that SheetWith writes into the sheets it builds, so the glyph and text tests
// pass only where this font is installed. Shapes that give their own "font" do not use it.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Splices two raw JSON arrays into an otherwise complete sheet, with no escaping or checking, so a
// case can pass broken values straight through to the reader. The spellings "pathID": 20 and
// "sprites" matter beyond the JSON: the sheet-level refusals below find and replace exactly that
// text.
std::string SheetWith(const std::string& sprites, const std::string& clips = "[]")
{
    return std::string(R"({"collection": "C", "file": "C.assets",
        "shader": {"name": "Toolkit2D/Sprite", "pathID": 20}, "font": ")") +
           kFont + R"(", "sprites": )" + sprites + R"(, "clips": )" + clips + "}";
}

// Reads a one-sprite sheet through the real reader, so defaults such as the anchor and font are
// filled in as they would be for a file. EXPECT does not stop the test, hence the guard: a refused
// sheet gives a default sprite instead of indexing an empty vector.
SheetSprite OneSprite(const std::string& sprite)
{
    SheetModel sheet;
    std::string error;
    EXPECT_TRUE(ReadSheetText(SheetWith("[" + sprite + "]"), sheet, error)) << error;
    return sheet.sprites.empty() ? SheetSprite() : sheet.sprites[0];
}

// Runs one sprite's text through both reading and painting. A failure at either stage is recorded
// but does not stop the caller, which then goes on to check whatever the image holds.
SheetImage Painted(const std::string& sprite)
{
    SheetImage image;
    std::string error;
    EXPECT_TRUE(PaintSprite(OneSprite(sprite), image, error)) << error;
    return image;
}
} // namespace

TEST(SpriteSheetText, RefusesWhatCannotBeDrawnNamingIt)
{
    struct Case
    {
        const char* sprites;
        const char* clips;
        const char* reason;
    };
    // Each row spoils one thing in a small sheet, and the reason is the part of the message that
    // must appear. A size of 0.5 is below 1 and gets the range message, while 4.5 is in range and
    // is refused for not being whole. The glyph box 900000 high is within the coordinate limit of
    // 1000000, yet is still refused over its pixel size. The clip with one frame allows "loopFrom"
    // only 0, hence the odd-looking "0 to 0".
    const Case cases[] = {
        {R"([{"name": "A", "size": [0, 4]}])", "[]", "sprite \"A\" must be 1 to 4096 pixels a side"},
        {R"([{"name": "A", "size": [4, 4]}, {"name": "A", "size": [4, 4]}])", "[]",
         "two sprites are named \"A\""},
        {R"([{"name": "A", "size": [4, 4], "shapes": [{"shape": "blob"}]}])", "[]", "no shape \"blob\""},
        {R"([{"name": "A", "size": [4, 4], "shapes": [{"shape": "rect", "rect": [0, 0, 2, 2], "fill": [300, 0, 0]}]}])",
         "[]", "channel outside 0-255"},
        {R"([{"name": "A", "size": [4, 4], "shapes": [{"shape": "polygon", "points": [[0, 0], [1, 1]]}]}])",
         "[]", "at least 3 \"points\""},
        {R"([{"name": "A", "size": [4, 4], "shapes": [{"shape": "text", "rect": [0, 0, 4, 4]}]}])", "[]",
         "needs a \"text\""},
        {R"([{"name": "A", "size": [4, 4], "anchor": "Somewhere"}])", "[]", "no anchor \"Somewhere\""},
        {R"([{"name": "A", "size": [4, 4]}])", R"([{"name": "Spin", "frames": ["B"]}])",
         "\"B\", which is no sprite"},
        {R"([{"name": "A", "size": [4, 4]}])", R"([{"name": "Spin", "frames": ["A"], "mode": "Bounce"}])",
         "no play mode \"Bounce\""},
        // Every size is checked before it becomes a whole number of pixels.
        {R"([{"name": "A", "size": [2147483647, 2147483647]}])", "[]",
         "sprite \"A\" must be 1 to 4096 pixels a side"},
        {R"([{"name": "A", "size": [1e300, 4]}])", "[]", "sprite \"A\" must be 1 to 4096 pixels a side"},
        {R"([{"name": "A", "size": [-4, 4]}])", "[]", "sprite \"A\" must be 1 to 4096 pixels a side"},
        {R"([{"name": "A", "size": [0.5, 4]}])", "[]", "sprite \"A\" must be 1 to 4096 pixels a side"},
        {R"([{"name": "A", "size": [4.5, 4]}])", "[]",
         "sprite \"A\" \"size\" must be a whole number of 1 to 4096"},
        {R"([{"name": "A", "size": ["4", 4]}])", "[]", "sprite \"A\" must be 1 to 4096 pixels a side"},
        {R"([{"name": "A", "size": [4, 4], "shapes": [{"shape": "rect", "rect": [0, 0, 1e30, 2]}]}])", "[]",
         "must be finite and between -1000000 and 1000000"},
        {R"([{"name": "A", "size": [4, 4], "shapes": [{"shape": "glyph", "rect": [0, 0, 4, 4], "char": "I",
           "size": 3e9}]}])",
         "[]", "\"size\" must be a whole number of 1 to 4096"},
        {R"([{"name": "A", "size": [4, 4], "shapes": [{"shape": "glyph", "rect": [0, 0, 4, 900000], "char": "I"}]}])",
         "[]", "needs a pixel \"size\" of 1 to 4096"},
        {R"([{"name": "A", "size": [4, 4]}])", R"([{"name": "Spin", "frames": ["A"], "loopFrom": 3e9}])",
         "clip \"Spin\" \"loopFrom\" must be a whole number of 0 to 0"},
    };
    for (const Case& c : cases)
    {
        SheetModel sheet;
        std::string error;
        EXPECT_FALSE(ReadSheetText(SheetWith(c.sprites, c.clips), sheet, error)) << c.reason;
        // Looks for the reason anywhere in the message, so the reader may put more context around
        // it without breaking the row.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    SheetModel sheet;
    std::string error;
    // Text that is not JSON at all must come back as an ordinary refusal with a message; an
    // exception escaping the reader would fail the test.
    EXPECT_FALSE(ReadSheetText("{not json", sheet, error));
    EXPECT_FALSE(error.empty());

    // The sheet's own whole numbers.
    const std::string sprite = R"([{"name": "A", "size": [4, 4]}])";
    struct SheetCase
    {
        const char* from;
        const char* to;
        const char* reason;
    };
    // Rows for the shader change the pathID that SheetWith writes. "padding" and "maxSize" are
    // absent there, so those rows put the new key in front of "sprites". 4294967296 is 2 to the
    // power 32, whose low 32 bits are all zero, so it must be judged before any narrowing to 32
    // bits.
    const SheetCase sheetCases[] = {
        {R"("pathID": 20)", R"("pathID": 4294967296)",
         "the shader's pathID must be a whole number of 1 to 2147483647"},
        {R"("pathID": 20)", R"("pathID": -1)", "the shader's pathID must be a whole number"},
        {R"("sprites")", R"("padding": 1e12, "sprites")",
         "the sheet \"padding\" must be a whole number of 2 to 64"},
        {R"("sprites")", R"("maxSize": 0, "sprites")",
         "the sheet \"maxSize\" must be a whole number of 1 to 8192"},
        {R"("sprites")", R"("maxSize": 1e10, "sprites")",
         "the sheet \"maxSize\" must be a whole number of 1 to 8192"},
    };
    for (const SheetCase& c : sheetCases)
    {
        std::string text = SheetWith(sprite);
        // Only the first match is replaced. The "from" text has to occur in the sheet: otherwise
        // find returns npos and replace throws std::out_of_range.
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        EXPECT_FALSE(ReadSheetText(text, sheet, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// With no anchor given the pivot is the centre rounded down: 31 / 2 = 15.5 becomes 15 and 17 / 2 =
// 8.5 becomes 8. Pivot y counts down from the top, so a lower anchor on a sprite 17 high gives 17.
// An explicit "pivot" is taken as written. Whole numbers this small are exact in a float, so
// EXPECT_EQ is enough.
TEST(SpriteSheetText, AnchorsPlaceThePivotInWholePixels)
{
    EXPECT_EQ(OneSprite(R"({"name": "A", "size": [31, 17]})").pivotX, 15.0f);
    EXPECT_EQ(OneSprite(R"({"name": "A", "size": [31, 17]})").pivotY, 8.0f);
    EXPECT_EQ(OneSprite(R"({"name": "A", "size": [31, 17], "anchor": "LowerLeft"})").pivotY, 17.0f);
    EXPECT_EQ(OneSprite(R"({"name": "A", "size": [31, 17], "anchor": "UpperRight"})").pivotX, 31.0f);
    EXPECT_EQ(OneSprite(R"({"name": "A", "size": [31, 17], "pivot": [3, 4]})").pivotY, 4.0f);
}

TEST(SpriteSheetPainting, ShapesCoverTheirInsideWithSoftEdges)
{
    const SheetImage circle = Painted(
        R"({"name": "A", "size": [20, 20], "shapes": [{"shape": "circle", "center": [10, 10], "radius": 6,
                    "fill": [255, 0, 0, 255]}]})");
    // Channels are indexed red, green, blue, alpha and run from 0 to 1, so a fill of 255 reads
    // back as 1.
    EXPECT_FLOAT_EQ(circle.At(10, 10)[3], 1.0f);
    EXPECT_FLOAT_EQ(circle.At(10, 10)[0], 1.0f);
    EXPECT_FLOAT_EQ(circle.At(1, 1)[3], 0.0f);
    // The edge at x = 16 falls through the middle of pixel 15 (centre 15.5 is 5.5 from the centre).
    EXPECT_GT(circle.At(15, 9)[3], 0.9f);
    // The centre of this pixel is (16.5, 10.5), about 6.52 from the circle's centre and so just
    // beyond the radius of 6; less than half of it may be covered.
    EXPECT_LT(circle.At(16, 10)[3], 0.5f);

    const SheetImage outlined =
        Painted(R"({"name": "A", "size": [20, 20], "shapes": [{"shape": "rect", "rect": [2, 2, 16, 16],
                    "fill": [0, 0, 255, 255], "outline": {"color": [255, 255, 255, 255], "width": 2}}]})");
    // The left edge is at x = 2 and the outline is 2 wide, so columns 2 and 3 are white, column 4
    // is the blue fill and column 1 stays transparent. An outline centred on the edge would
    // instead colour column 1 and leave column 3 blue.
    EXPECT_FLOAT_EQ(outlined.At(2, 10)[0], 1.0f) << "the outline lies inside the edge";
    EXPECT_FLOAT_EQ(outlined.At(3, 10)[0], 1.0f);
    EXPECT_FLOAT_EQ(outlined.At(4, 10)[0], 0.0f);
    EXPECT_FLOAT_EQ(outlined.At(4, 10)[2], 1.0f);
    EXPECT_FLOAT_EQ(outlined.At(1, 10)[3], 0.0f);

    const SheetImage gradient =
        Painted(R"({"name": "A", "size": [10, 10], "shapes": [{"shape": "rect", "rect": [0, 0, 10, 10],
                    "fill": {"from": [0, 0, 0, 255], "to": [255, 255, 255, 255], "direction": "horizontal"}}]})");
    // Sampled at pixel centres, ten columns give 0.05 in the first and 0.95 in the last, so
    // neither end reaches pure black or white.
    EXPECT_LT(gradient.At(0, 5)[0], 0.1f);
    EXPECT_GT(gradient.At(9, 5)[0], 0.9f);

    const SheetImage bar =
        Painted(R"({"name": "A", "size": [20, 4], "shapes": [{"shape": "bar", "rect": [0, 0, 20, 4],
                    "value": 0.5, "fill": [0, 255, 0, 255], "track": [255, 0, 0, 255]}]})");
    // A value of 0.5 fills 10 of the 20 columns: x = 5 shows the green fill and x = 15 the red
    // track.
    EXPECT_FLOAT_EQ(bar.At(5, 2)[1], 1.0f);
    EXPECT_FLOAT_EQ(bar.At(15, 2)[0], 1.0f);

    // The arrow points right along the middle row. The head narrows towards the tip at x = 20, so
    // at x = 15 the middle is covered while row 1 is already clear; at x = 2 only the shaft is
    // present, and row 0 lies above it.
    const SheetImage arrow = Painted(R"({"name": "A", "size": [20, 10], "shapes": [{"shape": "arrow",
                    "rect": [0, 0, 20, 10], "direction": "right", "fill": [255, 255, 255, 255]}]})");
    EXPECT_FLOAT_EQ(arrow.At(15, 5)[3], 1.0f) << "in the head";
    EXPECT_FLOAT_EQ(arrow.At(15, 1)[3], 0.0f) << "beside the head, towards the tip";
    EXPECT_FLOAT_EQ(arrow.At(2, 0)[3], 0.0f) << "beside the shaft";
    EXPECT_FLOAT_EQ(arrow.At(2, 5)[3], 1.0f) << "on the shaft";
}

TEST(SpriteSheetPainting, GlyphsComeFromTheFontWithTheirOutline)
{
    const SheetImage glyph =
        Painted(std::string(R"({"name": "A", "size": [40, 40], "shapes": [{"shape": "glyph",
        "rect": [0, 0, 40, 40], "char": "I", "size": 32, "fill": [255, 255, 255, 255],
        "outline": {"color": [0, 0, 0, 255], "width": 2}}]})"));
    EXPECT_FLOAT_EQ(glyph.At(20, 20)[0], 1.0f) << "the stem of the I";
    EXPECT_FLOAT_EQ(glyph.At(20, 20)[3], 1.0f);
    EXPECT_FLOAT_EQ(glyph.At(1, 20)[3], 0.0f);
    int outlined = 0;
    // A pixel counts as outline when it is mostly opaque and its red is near 0. The white fill
    // fails on red, and the transparent background fails on alpha whatever its colour.
    for (int x = 0; x < 40; ++x)
        outlined += glyph.At(x, 20)[3] > 0.5f && glyph.At(x, 20)[0] < 0.1f ? 1 : 0;
    EXPECT_GE(outlined, 2) << "black on both sides of the stem";

    SheetImage image;
    std::string error;
    // The shape's own "font" takes the place of the sheet's. OneSprite expects the text to be
    // accepted, so a font that cannot be opened is reported by painting and not by reading.
    SheetSprite missing =
        OneSprite(R"({"name": "A", "size": [4, 4], "shapes": [{"shape": "glyph", "rect": [0, 0, 4, 4],
        "char": "A", "font": "/nonexistent.ttf"}]})");
    EXPECT_FALSE(PaintSprite(missing, image, error));
    EXPECT_NE(error.find("cannot open the font /nonexistent.ttf"), std::string::npos) << error;
}

// A line of text lies centred in its box; one too wide for it is shrunk until it fits.
TEST(SpriteSheetPainting, TextLinesAreCentredAndShrunkToTheirBox)
{
    // Finds the first and last columns holding a pixel more than half opaque. An image with no ink
    // leaves left at the width and right at -1, so left > right marks an empty result.
    auto inked = [](const SheetImage& image, int& left, int& right)
    {
        left = image.width;
        right = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.At(x, y)[3] > 0.5f)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
    };
    int left = 0, right = 0;
    const SheetImage word =
        Painted(std::string(R"({"name": "A", "size": [120, 40], "shapes": [{"shape": "text",
        "rect": [0, 0, 120, 40], "text": "II", "size": 30, "fill": [255, 255, 255, 255]}]})"));
    inked(word, left, right);
    ASSERT_LT(left, right);
    // Half of the 120-pixel box is 60. The margin of 3 leaves room for the uneven space a font
    // puts beside its letters and for whole-pixel placing.
    EXPECT_NEAR((left + right) / 2.0, 60.0, 3.0) << "centred";
    // Counts the inked columns of one row across the word's span. Letters drawn on top of each
    // other or run together would ink the whole span and make the two numbers equal.
    int columns = 0;
    for (int x = left; x <= right; ++x)
        columns += word.At(x, 20)[3] > 0.5f ? 1 : 0;
    EXPECT_LT(columns, right - left + 1) << "two stems with a gap between them";

    const SheetImage shrunk =
        Painted(std::string(R"({"name": "A", "size": [40, 40], "shapes": [{"shape": "text",
        "rect": [0, 0, 40, 40], "text": "WWWWWW", "size": 30, "fill": [255, 255, 255, 255]}]})"));
    inked(shrunk, left, right);
    EXPECT_GE(left, 0);
    EXPECT_LE(right, 39);
    // Also fails when nothing was painted, since right - left is then -1 - 40 = -41.
    EXPECT_GT(right - left, 20) << "shrunk to the box, not to nothing";

    SheetImage image;
    std::string error;
    EXPECT_FALSE(PaintSprite(OneSprite(R"({"name": "A", "size": [4, 4], "shapes": [{"shape": "text",
        "rect": [0, 0, 4, 4], "text": "A", "font": "/nonexistent.ttf"}]})"),
                             image, error));
    EXPECT_NE(error.find("cannot open the font /nonexistent.ttf"), std::string::npos) << error;
}

TEST(SpriteSheetPacking, BordersRepeatTheEdgePixels)
{
    SheetImage a(3, 2), b(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            a.At(x, y) = SheetColor{x / 2.0f, y * 1.0f, 0.5f, 1.0f};
    b.At(0, 0) = b.At(1, 0) = b.At(0, 1) = b.At(1, 1) = SheetColor{0.0f, 0.0f, 1.0f, 1.0f};
    SheetImage atlas;
    std::vector<AtlasRegion> regions;
    // The arguments 64 and 2 are the largest atlas side and the border width. Both this and the
    // count below are ASSERTs because the loop indexes the regions.
    ASSERT_TRUE(PackSheetImages({a, b}, 64, 2, atlas, regions));
    ASSERT_EQ(regions.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        // Regions come back in the order the images went in, and describe the image without its
        // border.
        const AtlasRegion& r = regions[i];
        const SheetImage& source = i == 0 ? a : b;
        // The border lies outside the region, so a region nearer than 2 to the atlas edge would
        // have its border cut off, and the loop below would read at negative coordinates.
        EXPECT_GE(r.x, 2);
        EXPECT_GE(r.y, 2);
        EXPECT_EQ(r.width, source.width);
        // Every pixel within two of the region repeats the nearest image pixel.
        for (int y = -2; y < r.height + 2; ++y)
            for (int x = -2; x < r.width + 2; ++x)
                EXPECT_EQ(atlas.At(r.x + x, r.y + y),
                          source.At(std::clamp(x, 0, r.width - 1), std::clamp(y, 0, r.height - 1)))
                    << "image " << i << " at " << x << ", " << y;
    }
    // Regions with their borders never overlap.
    const AtlasRegion &p = regions[0], &q = regions[1];
    // Both borders count towards the gap. An image 3 wide at x = 2 ends with its border at 2 + 3 +
    // 2 = 7, so a neighbour to its right may start at 9 at the earliest. Being clear along one
    // axis is enough.
    const bool apart = p.x + p.width + 2 <= q.x - 2 || q.x + q.width + 2 <= p.x - 2 ||
                       p.y + p.height + 2 <= q.y - 2 || q.y + q.height + 2 <= p.y - 2;
    EXPECT_TRUE(apart);
    // 70 is wider than the limit of 64 even before borders. This call comes last because p and q
    // refer into the regions vector that it is handed again.
    EXPECT_FALSE(PackSheetImages({SheetImage(70, 4)}, 64, 2, atlas, regions)) << "never scaled down to fit";
}

// A 32 x 32 sprite anchored at its centre at 100 pixels a unit, from the top left of a 256 x 128
// atlas: the run-time builder's numbers.
TEST(SpriteSheetCollection, DefinitionsFollowTheRunTimeBuildersRecipe)
{
    SheetModel sheet;
    std::string error;
    ASSERT_TRUE(
        ReadSheetText(SheetWith(R"([{"name": "star", "size": [32, 32], "touchable": true}])",
                                R"([{"name": "Spin", "fps": 12, "mode": "PingPong", "frames": ["star"]}])"),
                      sheet, error))
        << error;
    // The atlas is left blank: the checks below depend on its 256 x 128 size, not on its pixels.
    SheetImage atlas(256, 128);
    const std::vector<AtlasRegion> regions = {{0, 0, 32, 32}};
    const nlohmann::json text = nlohmann::json::parse(MakeCollectionText(sheet, atlas, regions));
    const nlohmann::json& file = text["files"]["C.assets"];
    EXPECT_EQ(file["externals"][0], "Library/vorna default resources");
    const nlohmann::json* collection = nullptr;
    const nlohmann::json* library = nullptr;
    // Objects are picked by pathID or class, so their order in the file does not matter. A missing
    // collection or library leaves its pointer null, which the ASSERTs catch before it is
    // dereferenced.
    for (const nlohmann::json& object : file["objects"])
    {
        if (object["pathID"] == kCollectionTextCollectionPathID)
            collection = &object;
        if (object["pathID"] == kCollectionTextLibraryPathID)
            library = &object;
        if (object["class"] == "Material")
        {
            // The same pathID that SheetWith gives the shader.
            EXPECT_EQ(object["fields"]["m_Shader"]["m_PathID"], 20);
        }
    }
    ASSERT_NE(collection, nullptr);
    ASSERT_NE(library, nullptr);
    const nlohmann::json& fields = (*collection)["fields"];
    EXPECT_EQ(fields["version"], 3);
    EXPECT_EQ(fields["materials"].size(), 1u);
    const nlohmann::json& d = fields["definitions"][0];
    EXPECT_EQ(d["name"], "star");
    // 32 pixels at 100 a unit are 0.32 units, so a centred pivot puts the corners at -0.16 and
    // 0.16. Position 0 is the lower left and position 3 the upper right.
    EXPECT_FLOAT_EQ(d["positions"][0]["x"].get<float>(), -0.16f);
    EXPECT_FLOAT_EQ(d["positions"][0]["y"].get<float>(), -0.16f);
    EXPECT_FLOAT_EQ(d["positions"][3]["x"].get<float>(), 0.16f);
    EXPECT_FLOAT_EQ(d["positions"][3]["y"].get<float>(), 0.16f);
    // The uvs are nudged by a thousandth of a pixel, and v counts up from the bottom while the
    // atlas counts rows down from the top. The sprite's top row therefore lies at about 1 and its
    // bottom at 1 - 32.001 / 128, about 0.74999.
    EXPECT_FLOAT_EQ(d["uvs"][0]["x"].get<float>(), (float)(0.001 / 256));
    EXPECT_FLOAT_EQ(d["uvs"][3]["y"].get<float>(), (float)(1.0 + 0.001 / 128));
    EXPECT_FLOAT_EQ(d["uvs"][0]["y"].get<float>(), (float)(1.0 - 32.001 / 128));
    // Two triangles, 0-3-1 and 2-3-0, share the diagonal between corners 0 and 3. The order of the
    // corners sets the winding, so it is compared exactly.
    EXPECT_EQ(d["indices"], nlohmann::json::array({0, 3, 1, 2, 3, 0}));
    // Entry 1 holds the full size, 0.32, and entry 0 the centre, which is 0 because the pivot is
    // in the middle.
    EXPECT_FLOAT_EQ(d["fullBounds"][1]["x"].get<float>(), 0.32f);
    EXPECT_FLOAT_EQ(d["fullBounds"][0]["x"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(d["texelSize"]["x"].get<float>(), 0.01f);
    EXPECT_EQ(d["physicsKind"], 0);
    EXPECT_EQ(d["colliderShape"], 2);
    // The sprite is "touchable", so it carries collider points; this x is half the width of 0.32.
    EXPECT_FLOAT_EQ(d["colliderPoints"][1]["x"].get<float>(), 0.16f);
    EXPECT_FLOAT_EQ(d["colliderPoints"][1]["z"].get<float>(), 0.1f);
    const nlohmann::json& clip = (*library)["fields"]["clips"][0];
    EXPECT_EQ(clip["playMode"], 3);
    // Clip frames reach the sprites through the collection's pathID, so it must be the same one
    // the collection object was found by.
    EXPECT_EQ(clip["frames"][0]["collection"]["m_PathID"], kCollectionTextCollectionPathID);
}

TEST(SpriteSheetNames, AreTheStringConstantsOfTheCodesFile)
{
    TempFolder folder;
    const std::string path = folder.Join("Names.cs");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before it is read.
    std::ofstream(path) << "public static class Names\n{\n    public const string Button = \"Button\";\n"
                           "    public const string Shader=\"Toolkit2D/Sprite\";\n    const int Count = 3;\n"
                           "    public const string Quoted = \"a \\\"b\\\"\";\n}\n";
    std::set<std::string> names;
    std::string error;
    ASSERT_TRUE(ReadNameFile(path, names, error)) << error;
    // The values are collected, not the identifiers: Shader yields "Toolkit2D/Sprite". A missing
    // space around the equals sign makes no difference, the int constant is skipped, and escaped
    // quotes come back as plain ones.
    EXPECT_EQ(names, (std::set<std::string>{"Button", "Toolkit2D/Sprite", "a \"b\""}));
    EXPECT_FALSE(ReadNameFile(folder.Join("missing.cs"), names, error));
}
