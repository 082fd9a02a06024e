// Collections built from their source records as a bundle text stores them: the record found by
// its script, upgraded from an old format version, each sprite cut from its texture's image text
// with its anchor, scale, collider paths and attach points, and the records the build refuses.
#include "Tools/SpriteTool/Sheet/CollectionSource.h"
#include "Tools/SpriteTool/Sheet/CollectionText.h"
#include "Tools/SpriteTool/Sheet/SheetPacker.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace
{
using Json = nlohmann::ordered_json;

// A bundle text of one source behaviour over two textures (a 4 x 2 solid and an 8 x 8 checker).
Json SourceBundle(const Json& fields)
{
    // The references each source behaviour needs: path ID 1 is the object whose name the upgrade
    // log shows, path ID 3 the script the record is found by.
    Json behaviour = {{"m_GameObject", {{"m_FileID", 0}, {"m_PathID", 1}}},
                      {"m_Script", {{"m_FileID", 0}, {"m_PathID", 3}}}};
    // Lays the test's fields over the two references; a key given in both would take the test's
    // value.
    behaviour.update(fields);
    // The fixed objects are parsed from text and the behaviour is added by a JSON patch, where
    // "/-" means the end of the list. patch() returns a changed copy, which is what the caller
    // gets.
    return Json::parse(R"({"files": {"Sources.assets": {"objects": [
        {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Icons"}},
        {"pathID": 3, "class": "MonoScript", "fields": {"m_ClassName": "plkSpriteCollectionSource"}},
        {"pathID": 10, "class": "Texture2D", "image": {"width": 4, "height": 2, "solid": [255, 0, 0, 255]}},
        {"pathID": 11, "class": "Texture2D", "image": {"width": 8, "height": 8,
            "checker": {"colors": [[0, 0, 255, 255], [255, 255, 255, 255]], "cell": 4}}}]}}})")
        .patch(
            Json::array({{{"op", "add"},
                          {"path", "/files/Sources.assets/objects/-"},
                          {"value", {{"pathID", 2}, {"class", "MonoBehaviour"}, {"fields", behaviour}}}}}));
}

// File ID 0 means the same file, so 10 is the solid texture and 11 the checker.
Json TextureRef(int pathID)
{
    return {{"m_FileID", 0}, {"m_PathID", pathID}};
}

Json SourcePoint(double x, double y)
{
    return {{"x", x}, {"y", y}};
}

// All that a build leaves behind, so that one helper serves both the tests that expect success and
// those that expect a refusal.
struct BuiltSource
{
    std::vector<std::string> log;
    SheetModel sheet;
    // In the order of the sheet's sprites: image 1 belongs to sprite 1.
    std::vector<SheetImage> images;
    std::string error;
    // Stays false when the bundle did not give exactly one source, as the build is then not tried.
    bool ok = false;
};

// Find, upgrade, make, in that order: the sheet is made from the record as the upgrade left it, so
// an old record gets its current form first.
BuiltSource BuildSource(const Json& bundle)
{
    BuiltSource built;
    std::vector<CollectionSource> sources;
    EXPECT_TRUE(FindCollectionSources(bundle, sources, built.error)) << built.error;
    EXPECT_EQ(sources.size(), 1u);
    // The count check above is not fatal, so this return is what keeps sources[0] from being read
    // in an empty list.
    if (sources.size() != 1)
        return built;
    UpgradeCollectionSource(sources[0], built.log);
    built.ok = MakeCollectionSheet(bundle, sources[0], built.sheet, built.images, built.error);
    return built;
}
} // namespace

TEST(CollectionSource, AnOldRecordIsUpgradedAndItsSpritesCut)
{
    // Version 2: the textures are still the record's own list, and the size is the old ortho
    // size over the target height (2 x 4 / 320 = 1/40 of a unit a pixel).
    const Json bundle = SourceBundle({
        {"version", 2},
        {"legacyTextures", {TextureRef(10), TextureRef(11)}},
        {"legacyOrthoSize", 4.0},
        {"legacyTargetHeight", 320},
        {"assetName", "IconSet"},
        {"padAmount", 2},
        {"spriteSources",
         {{{"name", "Bar"}, {"anchor", 0}},
          {{"name", "Tile"},
           {"hasRegion", 1},
           {"regionX", 4},
           {"regionY", 0},
           {"regionW", 4},
           {"regionH", 4},
           {"customAnchor", 1},
           {"anchorX", 1},
           {"anchorY", 3},
           {"scale", {{"x", 2}, {"y", 1}, {"z", 1}}},
           {"colliderPaths",
            {{{"points", {SourcePoint(0, 0), SourcePoint(4, 0), SourcePoint(4, 4)}}, {"closed", 1}},
             {{"points", {SourcePoint(0, 0), SourcePoint(0, 4)}}, {"closed", 0}},
             {{"points", {SourcePoint(0, 0), SourcePoint(1, 1)}}, {"closed", 1}}}},
           {"attachPoints",
            {{{"name", "Muzzle"}, {"position", {{"x", 3}, {"y", 1}, {"z", 0}}}, {"angle", 90}}}}}}},
    });
    const BuiltSource built = BuildSource(bundle);
    ASSERT_TRUE(built.ok) << built.error;
    // One line, naming the source by its game object, Icons, and not by its asset name, IconSet.
    EXPECT_EQ(built.log,
              std::vector<std::string>{"Upgrading the sprite collection source Icons from version 2"});
    EXPECT_EQ(built.sheet.collection, "IconSet");
    EXPECT_EQ(built.sheet.padding, 2);
    ASSERT_EQ(built.sheet.sprites.size(), 2u);
    const SheetSprite& bar = built.sheet.sprites[0];
    EXPECT_EQ(bar.width, 4);
    EXPECT_EQ(bar.height, 2);
    EXPECT_FLOAT_EQ(bar.pivotX, 0.0f) << "anchor 0 is the lower left";
    // Pivots count down from the top edge, so the lower left of a sprite 2 high is y = 2.
    EXPECT_FLOAT_EQ(bar.pivotY, 2.0f);
    EXPECT_FLOAT_EQ(bar.texelX, 1.0f / 40.0f);
    const SheetSprite& tile = built.sheet.sprites[1];
    EXPECT_EQ(tile.width, 4);
    // The x scale of 2 doubles the width of a pixel and leaves its height: 0.05 by 0.025 of a
    // unit.
    EXPECT_FLOAT_EQ(tile.texelX, 2.0f / 40.0f) << "the sprite's scale";
    EXPECT_FLOAT_EQ(tile.texelY, 1.0f / 40.0f);
    EXPECT_FLOAT_EQ(tile.pivotX, 1.0f);
    EXPECT_FLOAT_EQ(tile.pivotY, 1.0f) << "3 up from the bottom of 4";
    // Of the three paths, the closed one of three points becomes an outline and the open one of
    // two points an edge; the third is closed with two points and encloses nothing.
    ASSERT_EQ(tile.outlines.size(), 1u) << "a closed path of two points makes nothing";
    ASSERT_EQ(tile.edges.size(), 1u);
    EXPECT_FLOAT_EQ(tile.outlines[0][2].y, 0.0f) << "(4, 4) from the bottom is the top row";
    ASSERT_EQ(tile.attachPoints.size(), 1u);
    // The region is the checker's lower right cell, the colour of its upper left one.
    EXPECT_EQ(built.images[1].At(0, 0), (SheetColor{0, 0, 1, 1}));
    // The far corner of the 4 x 2 image, so the whole solid texture was taken when no region is
    // given.
    EXPECT_EQ(built.images[0].At(3, 1), (SheetColor{1, 0, 0, 1}));

    // The collection text carries them in the sprite's own units.
    SheetImage atlas;
    std::vector<AtlasRegion> regions;
    // Packing comes before the text, which needs the atlas and each sprite's place in it.
    ASSERT_TRUE(PackSheetImages(built.images, built.sheet.maxSize, built.sheet.padding, atlas, regions));
    const Json text = Json::parse(MakeCollectionText(built.sheet, atlas, regions));
    const Json& definitions = text["files"][built.sheet.file]["objects"][4]["fields"]["definitions"];
    ASSERT_EQ(definitions.size(), 2u);
    // Definitions keep the order of the sprites, so number 1 is Tile.
    const Json& definition = definitions[1];
    EXPECT_FLOAT_EQ(definition["texelSize"]["x"].get<float>(), 0.05f);
    EXPECT_EQ(definition["physicsKind"], 1);
    EXPECT_EQ(definition["colliderShape"], 3);
    // The source point (4, 0) lies 4 - 1 = 3 pixels right of the pivot, at 0.05 each 0.15 of a
    // unit.
    EXPECT_FLOAT_EQ(definition["outlines2D"][0]["points"][1]["x"].get<float>(), 3 * 0.05f);
    // The attach point's x of 3 is 2 pixels right of the anchor's 1.
    EXPECT_FLOAT_EQ(definition["attachPoints"][0]["position"]["x"].get<float>(), 2 * 0.05f);
    EXPECT_FLOAT_EQ(definition["attachPoints"][0]["position"]["y"].get<float>(), -2 * 0.025f)
        << "two pixels below the pivot";
    // The lower left corner is 1 pixel left of the pivot and 3 below it, which gives -0.05 and
    // -0.075.
    EXPECT_FLOAT_EQ(definition["positions"][0]["x"].get<float>(), -0.05f);
    EXPECT_FLOAT_EQ(definition["positions"][0]["y"].get<float>(), -3 * 0.025f);
}

// Each row starts from another version and must end at version 4 with the right pixel size.
TEST(CollectionSource, TheUpgradeStepsOfEachVersion)
{
    const struct
    {
        int version;
        bool onePixel;
        // -1 means that the row does not check the mode.
        int mode;
        // Units for one pixel. The record gives no ortho size or target height, so rows of old
        // versions show the 10 and 640 used in their absence: 20 / 640 = 0.03125. With one pixel
        // per unit it is 2 * 0.5 / 1 = 1.
        double texel;
        // One line for the whole upgrade, however many versions it crosses, and none for a record
        // already at 4.
        size_t logged;
    } rows[] = {
        {0, false, 1, 2.0 * 10 / 640, 1},
        {0, true, 1, 2.0 * 0.5 / 1.0, 1},
        {3, false, -1, 2.0 * 10 / 640, 1},
        {4, false, -1, 0.01, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.version);
        Json fields = {{"version", row.version},
                       {"legacyOnePixelPerUnit", row.onePixel ? 1 : 0},
                       {"spriteSources", {{{"name", "A"}, {"texture", TextureRef(10)}}}}};
        std::vector<CollectionSource> sources;
        std::string error;
        ASSERT_TRUE(FindCollectionSources(SourceBundle(fields), sources, error));
        std::vector<std::string> log;
        UpgradeCollectionSource(sources[0], log);
        EXPECT_EQ(log.size(), row.logged);
        EXPECT_EQ(sources[0].version, 4);
        if (row.mode >= 0)
        {
            EXPECT_EQ(sources[0].fields["mode"], row.mode);
        }
        SheetModel sheet;
        std::vector<SheetImage> images;
        // The bundle is built again from the upgraded fields, so the record and the text around it
        // agree.
        ASSERT_TRUE(MakeCollectionSheet(SourceBundle(sources[0].fields), sources[0], sheet, images, error))
            << error;
        // The sheet keeps pixels per unit, the inverse of what the row states.
        EXPECT_NEAR(1.0 / sheet.pixelsPerUnit, row.texel, 1e-9);
    }
}

// Each row has one flaw, and the message must name the sprite by index and name or give the cause.
TEST(CollectionSource, RefusesWhatItCannotBuildNamingTheSprite)
{
    const struct
    {
        // The region row starts at x = 2 and is 4 wide, so it ends at 6 in a texture 4 wide. The
        // two sprites named A are refused at the second, index 1, as the first had the name to
        // itself.
        Json sprites;
        const char* reason;
    } rows[] = {
        {Json::array(), "no sprite sources"},
        {{{{"name", "A"}}}, "sprite 0 (A): it names no Texture2D of the file"},
        {{{{"name", "A"}, {"texture", {{"m_FileID", 1}, {"m_PathID", 10}}}}}, "another file"},
        {{{{"name", "A"}, {"texture", TextureRef(10)}}, {{"name", "A"}, {"texture", TextureRef(10)}}},
         "sprite 1 (A): a sprite needs a name of its own"},
        {{{{"name", "A"},
           {"texture", TextureRef(10)},
           {"hasRegion", 1},
           {"regionX", 2},
           {"regionW", 4},
           {"regionH", 1}}},
         "its region lies outside its 4 x 2 texture"},
        {{{{"name", "A"}, {"texture", TextureRef(10)}, {"scale", {{"x", 0}, {"y", 1}, {"z", 1}}}}},
         "no size"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.reason);
        // Version 4 keeps the upgrade out of it. The source itself is found, which BuildSource
        // checks, so the refusal comes from making the sheet.
        const BuiltSource built = BuildSource(SourceBundle({{"version", 4}, {"spriteSources", row.sprites}}));
        EXPECT_FALSE(built.ok);
        EXPECT_NE(built.error.find(row.reason), std::string::npos) << built.error;
    }
    std::vector<CollectionSource> sources;
    std::string error;
    // A text without "files" is no bundle, and is refused while looking for sources, before any
    // sheet is made.
    EXPECT_FALSE(FindCollectionSources(Json::parse(R"({"objects": []})"), sources, error));
}
