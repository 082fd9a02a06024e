// Terrain data from its text description: heights from terms and from a grey PNG, layers weighed
// by height and slope into alphamaps, trees and details placed by height and slope, the file read
// back by the engine, and the descriptions the builder refuses.
#include "tests/Support/TempFolder.h"
#include "tests/Tools/BundleBuilder/ToolBundleTest.h"

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/TextFileFields.h"
#include "Tools/BundleBuilder/Builder/TextImage.h"

#include <cmath>

using nlohmann::ordered_json;

namespace
{
// The same name goes to the builder, to the path written in the data folder and to IDOf, and the
// three must agree: the engine finds the built file by this name, and a reference with m_FileID 0
// is checked against an instance ID made from it.
const char* const kTerrainFile = "sharedassets3.assets";

// Five layers (two alphamaps): everywhere, high ground, steep ground, and two that never apply.
const char* const kDescription = R"({
    "levels": 1, "size": [64, 20, 64], "alphamapResolution": 16, "baseMapResolution": 8,
    "heights": [{"constant": 0.1}, {"tilt": [0.8, 0]}],
    "alphamaps": [20, 21],
    "layers": [{"texture": {"m_FileID": 0, "m_PathID": 10}, "tileSize": [8, 4]},
               {"texture": {"m_FileID": 0, "m_PathID": 11}, "height": [0.6, 1], "blend": 0, "weight": 3},
               {"texture": {"m_FileID": 0, "m_PathID": 10}, "slope": [60, 90], "slopeBlend": 0},
               {"texture": {"m_FileID": 0, "m_PathID": 11}, "height": [0, 0], "blend": 0},
               {"texture": {"m_FileID": 0, "m_PathID": 10}, "tileOffset": [1, 2], "weight": 0}]})";

// Wraps a terrain description in the smallest file the tests need: two textures its layers, trees
// and details can point at, and the TerrainData that carries it. Path IDs 1, 10 and 11 are taken
// here, so a description must give its alphamaps others, such as 20 and 21.
ordered_json TerrainFileText(const ordered_json& terrain)
{
    // Path ID 10 serves as a layer texture, and also as the tree prefab, where being a texture is
    // the point.
    ordered_json grass =
        ordered_json::parse(R"({"pathID": 10, "class": "Texture2D", "fields": {"m_Name": "Grass"},
        "image": {"width": 4, "height": 4, "solid": [40, 160, 40, 255]}})");
    ordered_json rock =
        ordered_json::parse(R"({"pathID": 11, "class": "Texture2D", "fields": {"m_Name": "Rock"},
        "image": {"width": 4, "height": 4, "solid": [120, 120, 120, 255]}})");
    // Load asks for path ID 1, so the terrain data must keep it.
    ordered_json data = {
        {"pathID", 1}, {"class", "TerrainData"}, {"fields", {{"m_Name", "Ground"}}}, {"terrain", terrain}};
    // The order matters to the last test, which takes the description from index 2 and puts it on
    // the texture at index 0.
    return {{"objects", ordered_json::array({grass, rock, data})}};
}

// Builds through the base fixture's manager and loads through the same one, so IDs from IDOf match
// those the engine resolves while reading. A test calls Build, then Load, then unloads what Load
// gave it.
class TerrainTextTest : public ToolBundleTest
{
  protected:
    // False means a refusal, with its reason in error; the tests read bytes only after true.
    bool Build(const ordered_json& text, std::vector<uint8_t>& bytes, std::string& error)
    {
        return BuildFileFromText(Manager(), kTerrainFile, text, bytes, error);
    }

    // The built file put in a data folder, its terrain data read by the engine. The test unloads
    // it: its base map goes with it, before the fixture unloads the rest.
    TerrainData* Load(const std::vector<uint8_t>& bytes)
    {
        // EXPECT and not ASSERT, since gtest's fatal checks return without a value and this method
        // must return a pointer.
        EXPECT_TRUE(WriteBufferToFile(bytes.data(), bytes.size(), m_Folder.Join(kTerrainFile)));
        // Set before the dereference below, because the file is asked for by its bare name.
        // TearDown clears the path again.
        SetDataFolderPath(m_Folder.Path());
        // The read happens here: the ID is made from file name and path ID, and dereferencing it
        // brings the object in. Callers check for null before they use it.
        return PPtr<TerrainData>(IDOf(kTerrainFile, 1)).Dereference();
    }

    // Destroyed with the fixture, so after TearDown has unloaded the objects and dropped the
    // manager; the file is there for as long as something may read it.
    TempFolder m_Folder;
};

// The weight of layer j at alphamap texel (column, row): channel j mod 4 of map j div 4.
int Weight(const TerrainData& data, int layer, int column, int row)
{
    // The cast is needed because the splat database is asked for through a non-const object;
    // nothing is changed through it. Layers 0 to 3 give map 0, layer 4 gives map 1.
    const Texture2D* map = const_cast<TerrainData&>(data).GetSplatDatabase().GetAlphaTexture(layer / 4);
    const ImageReference image = map->GetImageReference(0, 0);
    // Alpha comes first in the four bytes, so red, green, blue and alpha (channels 0 to 3) sit at
    // bytes 1, 2, 3 and 0.
    static constexpr int kByteOfChannel[4] = {1, 2, 3, 0}; // ARGB32 bytes
    // For layer 1 at column 10 this reads byte 10 * 4 + 2 = 42 of the row; for layer 4 it reads
    // red, byte 41, of the second map.
    return image.GetRowPtr(row)[column * 4 + kByteOfChannel[layer % 4]];
}
} // namespace

// Follows one description the whole way: built twice, read by the engine, then checked as heights,
// as layer settings and as alphamap bytes. The ASSERT lines guard what later lines index or
// dereference.
TEST_F(TerrainTextTest, ADescriptionMakesHeightsLayersAndAlphamapsTheEngineReads)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Build(TerrainFileText(ordered_json::parse(kDescription)), bytes, error)) << error;
    // The same text builds the same bytes.
    std::vector<uint8_t> again;
    ASSERT_TRUE(Build(TerrainFileText(ordered_json::parse(kDescription)), again, error)) << error;
    // Compares whole files, so an unset byte or an order that varies between runs would show here.
    EXPECT_EQ(bytes, again);

    // Must stand before Load, or messages logged during the read would be missed.
    LogCapture log;
    TerrainData* data = Load(bytes);
    ASSERT_NE(data, nullptr);
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    const Heightmap& map = data->GetHeightmap();
    EXPECT_EQ(map.FindGridProblem(), "");
    // One level gives 33 samples a side, which is 32 steps over 64 m, or one every 2 m.
    ASSERT_EQ(map.GetWidth(), 33);
    EXPECT_FLOAT_EQ(map.WorldSize().x, 64.0f);
    EXPECT_FLOAT_EQ(map.WorldSize().y, 20.0f);
    // 0.1 + 0.8 u of 20 m, along x only.
    for (float u : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(u);
        // The terms add up before the size is applied: at u = 0.5 that is (0.1 + 0.4) * 20 = 10 m,
        // and at u = 1 it is 18 m.
        EXPECT_NEAR(map.BlendedHeightAt(u, 0.3f), (0.1f + 0.8f * u) * 20.0f, 0.01f);
        // The tilt's second number is 0, so two places that differ only in z must have the same
        // height.
        EXPECT_NEAR(map.BlendedHeightAt(u, 0.9f), map.BlendedHeightAt(u, 0.3f), 1e-4f);
    }

    SplatDatabase& splats = data->GetSplatDatabase();
    // Layers that never win any ground are still kept as prototypes. Their count also sets the
    // number of maps: five layers at four to a map need two.
    ASSERT_EQ(splats.GetSplatPrototypes().size(), 5u);
    EXPECT_EQ(splats.GetSplatPrototypes()[0].tileSize, Vector2f(8, 4));
    EXPECT_EQ(splats.GetSplatPrototypes()[4].tileOffset, Vector2f(1, 2));
    // m_FileID 0 means the file itself, so the reference must resolve to the Rock texture built
    // beside the terrain.
    EXPECT_EQ(splats.GetSplatPrototypes()[1].texture.GetInstanceID(), IDOf(kTerrainFile, 11));
    EXPECT_EQ(splats.GetAlphamapResolution(), 16);
    EXPECT_EQ(splats.GetBaseMapResolution(), 8);
    ASSERT_EQ(splats.GetAlphaTextures().size(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        const Texture2D* alphamap = splats.GetAlphaTexture(i);
        ASSERT_NE(alphamap, nullptr);
        EXPECT_EQ(alphamap->GetName(), "SplatAlpha " + std::to_string(i));
        EXPECT_EQ(alphamap->GetDataWidth(), 16);
        EXPECT_EQ(alphamap->GetTextureFormat(), kTexFormatARGB32);
    }

    // Texel centres at u = (column + 0.5) / 16: the height passes 0.6 of 20 m at u = 0.625, so
    // columns up to 9 are low ground (layer 0 alone) and from 10 on layer 1 weighs 3 to layer 0's
    // 1. The slope (atan(16 / 64) = 14 degrees) never reaches 60; layers 3 and 4 never count.
    for (int column = 0; column < 16; ++column)
        for (int row : {0, 7, 15})
        {
            SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
            // Taken over all five layers, so across both maps, since a texel's weights are shared
            // out between them.
            int sum = 0;
            for (int layer = 0; layer < 5; ++layer)
                sum += Weight(*data, layer, column, row);
            // Exact in spite of rounding: from column 10 on the shares are 255 / 4 = 63.75 and 3 *
            // 255 / 4 = 191.25, stored as 64 and 191.
            EXPECT_EQ(sum, 255);
            // Column 9 has its centre at u = 0.59375 and height 0.575, column 10 at 0.65625 and
            // 0.625. The layer's blend of 0 makes the edge hard, so no column holds a value in
            // between.
            EXPECT_EQ(Weight(*data, 1, column, row), column >= 10 ? 191 : 0);
            // Bytes cannot be negative, so a sum of 0 proves each of the three is 0.
            EXPECT_EQ(Weight(*data, 2, column, row) + Weight(*data, 3, column, row) +
                          Weight(*data, 4, column, row),
                      0);
            // The unused channels of the second map stay 0.
            EXPECT_EQ(Weight(*data, 5, column, row) + Weight(*data, 6, column, row), 0);
        }
    // The references taken from data above end here; nothing may use them after this call.
    UnloadObject(data);
}

// Goes through ExpandTextFileFields before Build, as the image is named relative to the folder of
// the text.
TEST_F(TerrainTextTest, HeightsComeFromAGreyPNGBesideTheBundleText)
{
    // A left-to-right gradient of grey, 0 to 255: the heights rise along x from 0 to the top.
    std::vector<uint8_t> png;
    std::string error;
    // The picture is made in memory from an image description, so the test needs no binary file of
    // its own.
    ASSERT_TRUE(MakePNGFromTextImage(ordered_json::parse(R"({"width": 8, "height": 4, "gradient":
        {"from": [0, 0, 0, 255], "to": [255, 255, 255, 255], "direction": "horizontal"}})"),
                                     png, error))
        << error;
    // A different folder from m_Folder, so the image cannot be found by way of the data folder.
    TempFolder text;
    ASSERT_TRUE(WriteBufferToFile(png.data(), png.size(), text.Join("ground.png")));
    ordered_json bundle = {{"files", {{kTerrainFile, TerrainFileText(ordered_json::parse(R"({
        "levels": 0, "size": [16, 10, 16], "heights": {"png": "ground.png"}})"))}}}};
    // Must run before Build: this call is told the text's folder, while Build is given none to
    // look in.
    ASSERT_TRUE(ExpandTextFileFields(bundle, text.Path(), error)) << error;
    std::vector<uint8_t> bytes;
    // Takes the file's text out of the expanded bundle, not the one written above.
    ASSERT_TRUE(Build(bundle["files"][kTerrainFile], bytes, error)) << error;
    TerrainData* data = Load(bytes);
    ASSERT_NE(data, nullptr);
    const Heightmap& map = data->GetHeightmap();
    // Grey 0 is the ground at 0 m and grey 255 the full height of the size, here 10 m.
    EXPECT_NEAR(map.BlendedHeightAt(0.0f, 0.5f), 0.0f, 0.01f);
    EXPECT_NEAR(map.BlendedHeightAt(1.0f, 0.5f), 10.0f, 0.01f);
    // Guards the direction: a mirrored image would fall along x.
    EXPECT_LT(map.BlendedHeightAt(0.3f, 0.5f), map.BlendedHeightAt(0.6f, 0.5f));
    // Every row of the image is alike, so the height may not change along z.
    EXPECT_NEAR(map.BlendedHeightAt(0.6f, 0.0f), map.BlendedHeightAt(0.6f, 1.0f), 1e-4f);
    // No layers: no alphamaps.
    EXPECT_TRUE(data->GetSplatDatabase().GetAlphaTextures().empty());
    UnloadObject(data);
}

// Trees scattered on the high half of the tilted ground (within the middle band of z), grass in
// the low half's cells.
const char* const kPlants = R"({
    "levels": 1, "size": [64, 20, 64], "heights": [{"constant": 0.1}, {"tilt": [0.8, 0]}],
    "trees": {"prototypes": [{"prefab": {"m_FileID": 0, "m_PathID": 10}, "bendFactor": 0.5}],
              "scatter": [{"prototype": 0, "count": 50, "seed": 3, "height": [0.5, 1], "scale": [0.8, 1.2],
                           "area": [0, 0.25, 1, 0.75]}]},
    "details": {"patches": 2, "patchSamples": 4,
                "layers": [{"prototype": {"prototypeTexture": {"m_FileID": 0, "m_PathID": 11}, "minWidth": 0.5},
                            "density": 3, "height": [0, 0.5]}]}})";

TEST_F(TerrainTextTest, TreesAndDetailsGrowWhereTheirGroundSuitsThem)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Build(TerrainFileText(ordered_json::parse(kPlants)), bytes, error)) << error;
    ordered_json reseeded = ordered_json::parse(kPlants);
    // Only the seed differs between the two texts, so a difference in the bytes comes from the
    // scattering.
    reseeded["trees"]["scatter"][0]["seed"] = 4;
    std::vector<uint8_t> other;
    ASSERT_TRUE(Build(TerrainFileText(reseeded), other, error)) << error;
    EXPECT_NE(bytes, other);

    // The prefab is no tree (a texture): the engine says so and keeps the instances.
    LogCapture log;
    // The log is not expected to be empty here, unlike in the first test, because the prefab draws
    // a message.
    TerrainData* data = Load(bytes);
    ASSERT_NE(data, nullptr);
    const TreeDatabase& trees = data->GetTreeDatabase();
    ASSERT_EQ(trees.GetPrototypes().size(), 1u);
    EXPECT_FLOAT_EQ(trees.GetPrototypes()[0].bendFactor, 0.5f);
    // The builder places the full count or refuses, so all 50 must be there.
    ASSERT_EQ(trees.GetInstances().size(), 50u);
    for (const TreeInstance& tree : trees.GetInstances())
    {
        // Heights of 0.5 and more stand at u of 0.5 and more, on the ground.
        EXPECT_GE(tree.position.x, 0.5f - 1e-3f);
        // The area lists low x, low z, high x, high z, so its second and fourth numbers bound z.
        EXPECT_GE(tree.position.z, 0.25f);
        EXPECT_LE(tree.position.z, 0.75f);
        // Positions are fractions of the terrain's size, so y is compared with the height before
        // the 20 m are applied.
        EXPECT_NEAR(tree.position.y, 0.1f + 0.8f * tree.position.x, 1e-3f);
        EXPECT_GE(tree.widthScale, 0.8f);
        EXPECT_LE(tree.widthScale, 1.2f);
        // Exactly equal: one scale is drawn for a tree and used for both width and height.
        EXPECT_EQ(tree.heightScale, tree.widthScale);
        EXPECT_EQ(tree.index, 0);
    }

    // Cell centres at u = (8 x + column + 0.5) / 8 of 2 patches of 4: the low half is patch x 0.
    DetailDatabase& details = data->GetDetailDatabase();
    EXPECT_EQ(details.FindPatchProblem(), "");
    // Fatal, because the loop below indexes 2 x 2 patches.
    ASSERT_EQ(details.GetPatchCount(), 2);
    EXPECT_EQ(details.GetPatchSamples(), 4);
    ASSERT_EQ(details.GetPrototypes().size(), 1u);
    EXPECT_EQ(details.GetPrototypes()[0].prototypeTexture.GetInstanceID(), IDOf(kTerrainFile, 11));
    EXPECT_FLOAT_EQ(details.GetPrototypes()[0].minWidth, 0.5f);
    // The text leaves maxWidth out, so it must equal that of a fresh prototype, whatever that is.
    EXPECT_FLOAT_EQ(details.GetPrototypes()[0].maxWidth, DetailPrototype().maxWidth);
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 2; ++x)
        {
            SCOPED_TRACE(testing::Message() << "patch " << x << ", " << z);
            // Patches lie row by row, x fastest: patch (1, 1) is number 3.
            const DetailPatch& patch = details.GetPatches()[(size_t)(x + 2 * z)];
            if (x == 0)
            {
                EXPECT_EQ(patch.layerIndices, std::vector<uint8_t>{0});
                // One count for each of the 4 x 4 cells. The cell centres run from u = 0.0625 to
                // 0.4375, heights 0.15 to 0.45, so all 16 are within the layer's range.
                EXPECT_EQ(patch.numberOfObjects, std::vector<uint8_t>(16, 3));
            }
            else
            {
                // The first centre in this half is u = 0.5625 with height 0.55, above the range. A
                // patch where nothing grows lists no layer at all, not sixteen zeros.
                EXPECT_TRUE(patch.layerIndices.empty());
                EXPECT_TRUE(patch.numberOfObjects.empty());
            }
        }
    UnloadObject(data);
}

// One description for each refusal, built by the path the good ones take. A new rule in the
// builder can be covered by one more row.
TEST_F(TerrainTextTest, DescriptionsThatMakeNoTerrainAreRefusedWithTheirReason)
{
    const struct
    {
        const char* name;
        // Must be well-formed JSON, because it is parsed before Build sees it; only its content
        // may be wrong.
        const char* terrain;
        // A part of the message, chosen to tell this refusal from the others; the wording around
        // it is free to change.
        const char* reason;
    } rows[] = {
        {"unknown key", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}], "rocks": 3})",
         "unknown key 'rocks'"},
        {"too many levels", R"({"levels": 11, "size": [1, 1, 1], "heights": [{"constant": 0}]})", "'levels'"},
        {"no size", R"({"levels": 1, "heights": [{"constant": 0}]})", "needs whole 'levels'"},
        {"flat size", R"({"levels": 1, "size": [1, 0, 1], "heights": [{"constant": 0}]})",
         "'size' must be 3"},
        {"no heights", R"({"levels": 1, "size": [1, 1, 1]})", "needs 'heights'"},
        {"unknown term", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"spike": 1}]})",
         "a term is one of"},
        {"bad noise", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"noise": {"octaves": 2.5}}]})",
         "whole numbers"},
        {"missing PNG", R"({"levels": 1, "size": [1, 1, 1], "heights": {"png": "/nowhere/ground.png"}})",
         "cannot read the PNG"},
        {"alphamap count", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}], "alphamaps": [],
          "layers": [{"texture": {"m_FileID": 0, "m_PathID": 10}}]})",
         "1 layers take 1 alphamaps, not 0"},
        {"layer without texture", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}],
          "alphamaps": [20], "layers": [{"tileSize": [2, 2]}]})",
         "'texture' (required)"},
        {"tile size 0", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}], "alphamaps": [20],
          "layers": [{"texture": {"m_FileID": 0, "m_PathID": 10}, "tileSize": [0, 2]}]})",
         "'tileSize' must be 2 numbers"},
        {"range backwards",
         R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}], "alphamaps": [20],
          "layers": [{"texture": {"m_FileID": 0, "m_PathID": 10}, "height": [0.8, 0.2]}]})",
         "from its low end"},
        {"alphamap path taken",
         R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}], "alphamaps": [10],
          "layers": [{"texture": {"m_FileID": 0, "m_PathID": 10}}]})",
         "path ID 10 is used twice"},
        {"texture in no file",
         R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}], "alphamaps": [20],
          "layers": [{"texture": {"m_FileID": 4, "m_PathID": 10}}]})",
         "m_FileID"},
        {"ground too rare", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}],
          "trees": {"prototypes": [{"prefab": {"m_FileID": 0, "m_PathID": 10}}],
                    "scatter": [{"prototype": 0, "count": 5, "height": [0.5, 1]}]}})",
         "only 0 of 5 trees found ground"},
        {"prototype not listed", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}],
          "trees": {"prototypes": [{"prefab": {"m_FileID": 0, "m_PathID": 10}}],
                    "scatter": [{"prototype": 1, "count": 5}]}})",
         "needs a 'prototype' of the list"},
        {"tree without prefab", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}],
          "trees": {"prototypes": [{"bendFactor": 1}]}})",
         "'prefab' (required)"},
        {"detail without texture", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}],
          "details": {"layers": [{"prototype": {"minWidth": 1}}]}})",
         "names its 'prototypeTexture'"},
        {"detail field unknown", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}],
          "details": {"layers": [{"prototype": {"colour": 1}}]}})",
         "unknown key 'colour'"},
        {"detail density", R"({"levels": 1, "size": [1, 1, 1], "heights": [{"constant": 0}],
          "details": {"layers": [{"prototype": {"prototypeTexture": {"m_FileID": 0, "m_PathID": 10}},
                                  "density": 300}]}})",
         "'density' is a whole number"},
    };
    // Some rows rest on TerrainFileText: alphamap 10 clashes with the Grass texture there. Others
    // rest on the ground: with a constant height of 0, none of 5 trees can find the 0.5 it asks
    // for.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> bytes;
        // Fresh for each row, so a message left from the row before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Build(TerrainFileText(ordered_json::parse(row.terrain)), bytes, error));
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }
    // Only terrain data takes the description.
    ordered_json text = TerrainFileText(ordered_json::parse(kDescription));
    // The terrain keeps its own description, which the first test shows to be good, so the copy on
    // the Grass texture is the one thing to refuse.
    text["objects"][0]["terrain"] = text["objects"][2]["terrain"];
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(Build(text, bytes, error));
    EXPECT_NE(error.find("only a TerrainData takes a 'terrain' description"), std::string::npos) << error;
}
