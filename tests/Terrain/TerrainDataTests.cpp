/*
 * Checks what happens to terrain data on its way through serialization: unchanged data must come
 * back byte for byte, the type tree must list the records in a fixed order, and damaged or cut-off
 * data must be refused with a logged reason. One filled terrain data is the usual starting point;
 * it is written to memory, sometimes spoiled, then read into a newly created object. Checks on
 * refusal also call FinishLoading after the read, since a bare read does not complete a load. The
 * last test leaves the bytes aside and follows the messages a terrain data sends to its registered
 * users.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Terrain/TerrainTestData.h"
#include "tests/Terrain/TerrainUserProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>

namespace
{
// A terrain data with something in every record: a bumpy 33 x 33 grid, five layers with two
// alphamap references, a 2 x 2 detail grid with one prototype, and two trees of one prototype.
TerrainData* MakeFullTerrainData()
{
    // The modulo keeps heights within 0 to 2999: the far corner (32, 32) gives 1184 + 3232 = 4416,
    // stored as 1416. Neighbouring samples differ, so a shifted or transposed grid shows up in the
    // comparison.
    TerrainData* data = MakeTerrainData(1, [](int x, int z) { return (x * 37 + z * 101) % 3000; });
    data->SetName("Full");
    SplatDatabase& splats = data->GetSplatDatabase();
    for (int i = 0; i < 5; ++i)
    {
        SplatPrototype layer;
        // The layers and alphamaps refer to textures by instance ID alone; no texture is created
        // here, as the tests look at the references and not at what they lead to.
        layer.texture.SetInstanceID(1000 + i);
        layer.tileSize = Vector2f(10.0f + i, 12.0f);
        layer.tileOffset = Vector2f(0.5f, i);
        splats.GetSplatPrototypes().push_back(layer);
    }
    // Two references is the number that agrees with five layers; with one, the load reports a
    // mismatch, as the "missing alphamaps" case shows.
    splats.GetAlphaTextures() = {PPtr<Texture2D>(2000), PPtr<Texture2D>(2001)};
    splats.SetAlphamapResolution(64);
    splats.SetBaseMapResolution(128);
    DetailDatabase& details = data->GetDetailDatabase();
    details.GetPrototypes().resize(1);
    // The grid has to be set before patches are indexed: 2 x 2 gives the four patches 0 to 3, of
    // which 0 and 2 stay empty. The second 2 is the samples per patch side, so each layer of a
    // patch needs 2 x 2 = 4 object counts.
    details.SetPatchGrid(2, 2);
    details.GetPatches()[1].layerIndices = {0};
    details.GetPatches()[1].numberOfObjects = {1, 2, 3, 4};
    details.GetPatches()[3].layerIndices = {0, 0, 0, 0, 0}; // five bytes: three padding bytes follow
    // Five layers of four counts each make 20. The layers all name prototype 0 because it is the
    // one that exists; another index would get the patches refused at load.
    details.GetPatches()[3].numberOfObjects.assign(20, 7);
    TreeDatabase& trees = data->GetTreeDatabase();
    trees.GetPrototypes().resize(1);
    trees.GetInstances().resize(2);
    trees.GetInstances()[1].position = Vector3f(0.5f, 0.25f, 0.75f);
    // Four different channel values make a swapped byte order visible, which equal ones would
    // hide.
    trees.GetInstances()[1].color = ColorRGBA32(1, 2, 3, 4);
    return data;
}

dynamic_array<uint8_t> Write(TerrainData& data)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(data, bytes, 0);
    return bytes;
}

// Looks at direct children and returns null when none has the name. The pointer leads into the
// given tree, so it is good only while that tree lives unchanged.
const TypeTree* Child(const TypeTree& node, const std::string& name)
{
    for (const TypeTree& child : node.m_Children)
        if (child.m_Name == name)
            return &child;
    return nullptr;
}
} // namespace

// Comparing bytes covers every written field without listing them, but a field the writer leaves
// out would be missing from both sides and go unnoticed. The empty object exercises zero-length
// arrays; the full one exposes fields that are written but not read back, since their values
// differ from the defaults.
TEST(TerrainDataTest, WritingReadingAndWritingAgainGivesTheSameBytes)
{
    for (bool full : {false, true})
    {
        TerrainData* data = full ? MakeFullTerrainData() : CreateObjectFromCode<TerrainData>();
        const dynamic_array<uint8_t> first = Write(*data);
        TerrainData* copy = CreateObjectFromCode<TerrainData>();
        ReadObjectFromMemory(*copy, first, 0);
        const dynamic_array<uint8_t> second = Write(*copy);
        EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.end()),
                  std::vector<uint8_t>(second.begin(), second.end()))
            << (full ? "full" : "empty");
        // Spot checks on values, to catch what equal bytes cannot prove. The expected numbers
        // follow from the filling code: the last layer's tile width is 10 + 4 = 14, and patch 3
        // holds 5 x 4 = 20 counts.
        if (full)
        {
            EXPECT_EQ(copy->GetHeightmap().GetHeights().size(), 33u * 33u);
            EXPECT_EQ(copy->GetHeightmap().HeightAt(3, 4), data->GetHeightmap().HeightAt(3, 4));
            EXPECT_EQ(copy->GetSplatDatabase().GetSplatPrototypes()[4].tileSize.x, 14.0f);
            EXPECT_EQ(copy->GetDetailDatabase().GetPatches()[3].numberOfObjects.size(), 20u);
            EXPECT_EQ(copy->GetTreeDatabase().GetInstances()[1].color.a, 4);
            EXPECT_EQ(copy->GetTreeDatabase().GetInstances()[1].position.z, 0.75f);
        }
        DestroyObjectImmediate(copy);
        DestroyObjectImmediate(data);
    }
}

TEST(TerrainDataTest, TypeTreeNamesTheRecordsInTheirOrder)
{
    TerrainData* data = CreateObjectFromCode<TerrainData>();
    TypeTree tree;
    BuildObjectTypeTree(*data, tree, 0);
    EXPECT_EQ(tree.m_Type, "TerrainData");
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    // The order matters as much as the names, because the heightmap has to be the last record: the
    // corruption cases find its fields by counting back from the end of the bytes.
    EXPECT_EQ(names,
              (std::vector<std::string>{"m_Name", "m_SplatDatabase", "m_DetailDatabase", "m_Heightmap"}));
    const TypeTree* details = Child(tree, "m_DetailDatabase");
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->m_MetaFlag & 1, 1u);
    names.clear();
    for (const TypeTree& child : details->m_Children)
        names.push_back(child.m_Name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"m_Patches", "m_DetailPrototypes", "m_PatchCount", "m_PatchSamples",
                                        "m_RandomRotations", "WavingGrassTint", "m_WavingGrassStrength",
                                        "m_WavingGrassAmount", "m_WavingGrassSpeed", "m_TreeInstances",
                                        "m_TreePrototypes", "m_PreloadTextureAtlasData"}));
    // vector > Array > data: the element node.
    auto element = [](const TypeTree* vector)
    {
        // The vector's first child is the Array node, and the second child of that is the element.
        // Stepping with std::next needs at least two children there, so pass a vector node and not
        // its element.
        const TypeTree& array = vector->m_Children.front();
        return &*std::next(array.m_Children.begin());
    };
    const TypeTree* prototype = element(Child(*details, "m_DetailPrototypes"));
    EXPECT_EQ(prototype->m_Type, "DetailPrototype");
    EXPECT_EQ(prototype->m_Version, 2);
    EXPECT_EQ(Child(*prototype, "healthyColor")->m_Type, "ColorRGBA");
    EXPECT_EQ(Child(*prototype, "healthyColor")->m_Children.size(), 4u);
    // Both colours carry the type name ColorRGBA but differ in layout: a detail prototype's has
    // four children, a tree instance's a single packed rgba. The child count is what tells them
    // apart.
    const TypeTree* tree32 = Child(*element(Child(*details, "m_TreeInstances")), "color");
    EXPECT_EQ(tree32->m_Type, "ColorRGBA");
    ASSERT_EQ(tree32->m_Children.size(), 1u);
    EXPECT_EQ(tree32->m_Children.front().m_Name, "rgba");
    const TypeTree* heightmap = Child(tree, "m_Heightmap");
    EXPECT_EQ(Child(*heightmap, "m_DefaultPhysicMaterial")->m_Type, "PPtr<PhysicMaterial>");
    DestroyObjectImmediate(data);
}

// Data that loads but breaks the records' agreement is refused at load with a message naming the
// problem; what is refused is emptied so nothing reads outside it.
TEST(TerrainDataTest, CorruptRecordsAreRefusedAtLoad)
{
    // One way of breaking the data. The spoil function edits the object before it is written,
    // spoilBytes edits the result, and either may be empty. The refusedPart function is asked
    // about the loaded object, and name serves to label failures.
    struct Case
    {
        const char* name;
        std::function<void(TerrainData&)> spoil;
        const char* message;
        std::function<bool(TerrainData&)> refusedPart;
        // Changes the written bytes instead; the heightmap's width, height, levels and scale are
        // the last 24 bytes.
        std::function<void(dynamic_array<uint8_t>&)> spoilBytes = nullptr;
    };
    // Offsets count back from the end: 24 is the width, 20 the height and 16 the levels, which
    // leaves 12 bytes for the three floats of the scale. A new field at the end of the heightmap
    // record would shift them all.
    auto setInt = [](dynamic_array<uint8_t>& b, size_t fromEnd, int32_t value)
    { std::memcpy(b.data() + b.size() - fromEnd, &value, 4); };
    // Shared by the cases that damage a heightmap table or its dimensions: one bad part costs the
    // whole heightmap, not just that part.
    auto heightsGone = [](TerrainData& d) { return !d.GetHeightmap().HasSamples(); };
    // How much is lost depends on the record. A missing alphamap reference is filled up to two
    // again, a tree with a bad index is dropped alone, bad detail patches are emptied together,
    // and an alphamap size out of range falls back to 512.
    const Case cases[] = {
        {"short heights",
         [](TerrainData& d)
         {
             const std::vector<int16_t> h = MakeTerrainHeights(1, [](int, int) { return 1; });
             d.GetHeightmap().SetHeights(1, h.data(), Vector3f(1, 1, 1));
             // The heights are set properly first, so the dimensions still say 33 x 33 = 1089
             // samples while 1000 remain. The getter hands out a const reference, hence the cast.
             const_cast<dynamic_array<int16_t>&>(d.GetHeightmap().GetHeights()).resize(1000);
         },
         "m_Heights holds 1000 samples", heightsGone},
        {"wrong width", nullptr, "the grid is 40 x 33 samples", heightsGone,
         [&](dynamic_array<uint8_t>& b) { setInt(b, 24, 40); }},
        {"wrong levels", nullptr, "1 levels need 33 x 33", heightsGone,
         [&](dynamic_array<uint8_t>& b)
         {
             // Both sides grow to 65, so the grid stays square and the disagreement left is with
             // the level count, which calls for 33.
             setInt(b, 24, 33 + 32);
             setInt(b, 20, 33 + 32);
         }},
        {"levels out of range", nullptr, "m_Levels is 40", heightsGone,
         [&](dynamic_array<uint8_t>& b) { setInt(b, 16, 40); }},
        {"short error table",
         [](TerrainData& d)
         { const_cast<dynamic_array<float>&>(d.GetHeightmap().GetPrecomputedError()).resize(4); },
         "m_PrecomputedError holds 4 values", heightsGone},
        {"short min-max table",
         [](TerrainData& d)
         { const_cast<dynamic_array<float>&>(d.GetHeightmap().GetMinMaxPatchHeights()).resize(9); },
         "m_MinMaxPatchHeights holds 9 values", heightsGone},
        {"missing alphamaps", [](TerrainData& d) { d.GetSplatDatabase().GetAlphaTextures().resize(1); },
         "1 alphamaps for 5 layers",
         [](TerrainData& d) { return d.GetSplatDatabase().GetAlphaTextures().size() == 2; }},
        {"bad tree index", [](TerrainData& d) { d.GetTreeDatabase().GetInstances()[0].index = 7; },
         "1 name a prototype outside the 1 tree prototypes",
         [](TerrainData& d) { return d.GetTreeDatabase().GetInstances().size() == 1; }},
        {"bad detail layer",
         [](TerrainData& d) { d.GetDetailDatabase().GetPatches()[1].layerIndices[0] = 3; },
         "detail patch 1 names layer 3 of 1 detail prototypes",
         [](TerrainData& d) { return d.GetDetailDatabase().GetPatches().empty(); }},
        {"short detail counts",
         [](TerrainData& d) { d.GetDetailDatabase().GetPatches()[3].numberOfObjects.resize(3); },
         "detail patch 3 holds 3 object counts",
         [](TerrainData& d) { return d.GetDetailDatabase().GetPatches().empty(); }},
        {"alphamap size", [](TerrainData& d) { d.GetSplatDatabase().SetAlphamapResolution(1 << 20); },
         "m_AlphamapResolution is 1048576 (1 to 4096), 512 is used",
         [](TerrainData& d) { return d.GetSplatDatabase().GetAlphamapResolution() == 512; }},
        {"detail grid", [](TerrainData& d) { d.GetDetailDatabase().GetPatches().pop_back(); },
         "3 detail patches for a patch grid of 2",
         [](TerrainData& d) { return d.GetDetailDatabase().GetPatches().empty(); }},
    };
    for (const Case& c : cases)
    {
        TerrainData* data = MakeFullTerrainData();
        // Calling an empty std::function throws, so each hook is tested first. The order is fixed
        // too: object edits must come before the write to reach the bytes, byte edits after it.
        if (c.spoil)
            c.spoil(*data);
        dynamic_array<uint8_t> bytes = Write(*data);
        if (c.spoilBytes)
            c.spoilBytes(bytes);
        TerrainData* loaded = CreateObjectFromCode<TerrainData>();
        // Capturing starts before the read, so a message from either the read or FinishLoading
        // counts. A new capture per case keeps one case's text from satisfying the next.
        LogCapture log;
        ReadObjectFromMemory(*loaded, bytes, 0);
        loaded->FinishLoading(kFinishLoadingFromFile);
        EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.ConsoleText();
        EXPECT_TRUE(c.refusedPart(*loaded)) << c.name;
        // Reading what is left stays inside it.
        loaded->GetHeightmap().BlendedHeightAt(0.5f, 0.5f);
        DestroyObjectImmediate(loaded);
        DestroyObjectImmediate(data);
    }
}

TEST(TerrainDataTest, TruncatedDataLoadsAsRefusedWithoutReadingPastIt)
{
    TerrainData* data = MakeFullTerrainData();
    const dynamic_array<uint8_t> bytes = Write(*data);
    // The heightmap comes last, so each cut damages it: half the data, a cut that takes its 24
    // closing bytes and 6 more, and 20 bytes that barely get past the start.
    for (size_t keep : {bytes.size() / 2, bytes.size() - 30, (size_t)20})
    {
        dynamic_array<uint8_t> cut(MemoryLabel::TempAlloc);
        cut.assign(bytes.begin(), bytes.begin() + keep);
        TerrainData* loaded = CreateObjectFromCode<TerrainData>();
        LogCapture log;
        ReadObjectFromMemory(*loaded, cut, 0);
        loaded->FinishLoading(kFinishLoadingFromFile);
        EXPECT_FALSE(loaded->GetHeightmap().HasSamples()) << keep;
        EXPECT_TRUE(log.Contains("heightmap refused")) << keep;
        DestroyObjectImmediate(loaded);
    }
    DestroyObjectImmediate(data);
}

// Data loaded again, whichever thread read it, tells its users with 8 and makes its tree
// prototypes again from the new records when they are next wanted; going away it tells them 256.
// A user destroyed before is skipped and nothing fails.
TEST(TerrainDataTest, UsersHearTheLoadAndTheDestruction)
{
    for (int mode : {kFinishLoadingFromFile, kFinishLoadingFromLoadingThread})
    {
        TerrainData* data = MakeTerrainData(0, [](int, int) { return 10; });
        data->SetName("Heard");
        TreeDatabase& trees = data->GetTreeDatabase();
        trees.GetPrototypes().resize(1);
        LogCapture log;
        // Builds the runtime prototypes before the load, so that there is an outdated set to
        // replace. The count of one also shows that a prototype without a prefab still gets its
        // entry.
        trees.EnsureRuntimePrototypes();
        ASSERT_EQ(trees.GetRuntimePrototypes().size(), 1u);
        GameObject* user = CreateGameObjectWithComponents("User", {"Transform", "TerrainUserProbe", nullptr});
        GameObject* gone = CreateGameObjectWithComponents("Gone", {"Transform", "TerrainUserProbe", nullptr});
        auto* probe =
            static_cast<TerrainUserProbe*>(user->FindComponentDerivedFrom(TerrainUserProbe::kClassID));
        data->AddUser(user->GetInstanceID());
        data->AddUser(gone->GetInstanceID());
        // Users are kept by instance ID, so this one's entry stays after the object is gone. The
        // user count of 2 checked below confirms that it is skipped and not removed.
        DestroyObjectImmediate(gone);

        // The load brings a second prototype.
        trees.GetPrototypes().resize(2);
        // The first build has already logged the missing prefab; clearing makes the later check
        // prove that the prototypes were built a second time.
        log.Clear();
        // Data read on the loading thread gets ThreadAwake before FinishLoading; both routes must
        // end in exactly one message to the user.
        if (mode == kFinishLoadingFromLoadingThread)
            data->ThreadAwake();
        data->FinishLoading(mode);
        EXPECT_EQ(probe->heard, std::vector<int>{8}) << mode;
        EXPECT_EQ(data->GetUsers().size(), 2u) << mode;
        trees.EnsureRuntimePrototypes();
        EXPECT_EQ(trees.GetRuntimePrototypes().size(), 2u) << mode;
        EXPECT_TRUE(log.Contains("A tree couldn't be loaded because the prefab is missing")) << mode;

        // Emptied so that the next comparison sees just what the destruction sends. The probe
        // belongs to the user object, which therefore has to outlive the data and is destroyed
        // last.
        probe->heard.clear();
        DestroyObjectImmediate(data);
        EXPECT_EQ(probe->heard, std::vector<int>{256}) << mode;
        DestroyObjectImmediate(user);
    }
}
