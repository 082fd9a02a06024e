// The tree tables that need no device: instance repair, the partition, the imposter's atlas
// width and view factors, distance classes, billboard regions, light slots and the mesh trees'
// fade and bend.

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Terrain/MeshTreeValues.h"
#include "Runtime/Terrain/TreeDistances.h"
#include "Runtime/Terrain/TreeImposter.h"
#include "Runtime/Terrain/TreeLights.h"
#include "Runtime/Terrain/TreePartition.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
constexpr float kPi = 3.14159265358979f;

// Positions are fractions of the terrain's size, so x = 0.5 on a terrain 100 wide lies 50 from its
// corner. The height comes last with a default because few cases need it.
TreeInstance Tree(float x, float z, int index = 0, float y = 0.0f)
{
    TreeInstance tree;
    tree.position = Vector3f(x, y, z);
    tree.widthScale = tree.heightScale = 1.0f;
    tree.index = index;
    return tree;
}

// One prototype 2 wide and 4 high standing on its pivot.
void AddPrototype(TreeDatabase& database)
{
    // The two lists run in parallel and a tree's index addresses both. The runtime entry is filled
    // by hand because the partition reads its bounds, and there is no prefab here to take them
    // from.
    database.GetPrototypes().push_back(TreePrototype());
    TreeDatabase::Prototype& p = database.GetRuntimePrototypes().emplace_back();
    // AABB takes a centre and half sizes: centre height 2 with extent 2 gives 0..4, so the pivot
    // is at the foot of the box.
    p.bounds = AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1));
}

// Recurses into both children without a check, so a node that is not a leaf must own a front and a
// back.
int CountLeaves(const TreePartitionNode& node)
{
    return node.IsLeaf() ? 1 : CountLeaves(*node.front) + CountLeaves(*node.back);
}
} // namespace

TEST(TreeDatabaseTest, InvalidInstancesAreRemovedWithOneMessagePerIndex)
{
    // Three prototypes make 0..2 the valid indices. Of the five trees below, those with 5, -1 and
    // 5 go, while those with 1 and 2 stay in their order.
    TreeDatabase database;
    for (int i = 0; i < 3; ++i)
        database.GetPrototypes().push_back(TreePrototype());
    std::vector<TreeInstance>& trees = database.GetInstances();
    trees = {Tree(0.1f, 0.1f, 5), Tree(0.2f, 0.2f, -1), Tree(0.3f, 0.3f, 5), Tree(0.4f, 0.4f, 1)};
    trees.push_back(Tree(1.2f, 0.5f, 2, -0.1f));
    LogCapture log;
    // The result counts removed trees, not distinct bad indices: three trees here, although only
    // two messages are logged.
    EXPECT_EQ(database.RemoveTreesWithInvalidPrototypes(), 3u);
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(trees[0].index, 1);
    // Positions are clamped into the terrain.
    EXPECT_EQ(trees[1].position, Vector3f(1, 0, 0.5f));
    std::vector<std::string> messages;
    for (const LogCapture::Entry& entry : log.Entries())
        messages.push_back(entry.message);
    // Messages come in ascending index order, not tree order: -1 is reported before 5 although a
    // tree with 5 stands first in the list.
    EXPECT_EQ(messages, (std::vector<std::string>{"Tree removed: invalid prototype index -1",
                                                  "Tree removed: invalid prototype index 5"}));
}

TEST(TreePartitionTest, SplitsAlongTheLongerSideAboveTheLeafLimit)
{
    const Vector3f position(10, 0, 20), size(100, 50, 100);
    struct Case
    {
        const char* name;
        int count;
        std::function<TreeInstance(int)> place;
        int leaves;
        Vector3f normal; // of the root's plane when it splits
    };
    // The limit is inclusive, so 500 trees stay together and 501 split. The third case puts 150
    // trees on each corner of the terrain; both sides are then 100 long and the tie goes to z. In
    // the last case the trees spread almost 50 upwards but not at all in x or z. Height does not
    // count, so even 1000 trees remain one leaf.
    const Case cases[] = {
        {"500 trees: one leaf", 500, [](int i) { return Tree(i / 500.0f, 0.5f); }, 1, Vector3f::zero},
        {"501 along x", 501, [](int i) { return Tree(i / 500.0f, 0.5f); }, 2, Vector3f(1, 0, 0)},
        {"equal spread: z", 600, [](int i) { return Tree((i % 2) * 1.0f, (i / 2 % 2) * 1.0f); }, 2,
         Vector3f(0, 0, 1)},
        {"one vertical line", 1000, [](int i) { return Tree(0.5f, 0.5f, 0, i / 1000.0f); }, 1,
         Vector3f::zero},
    };
    for (const Case& c : cases)
    {
        TreeDatabase database;
        AddPrototype(database);
        for (int i = 0; i < c.count; ++i)
            database.GetInstances().push_back(c.place(i));
        std::unique_ptr<TreePartitionNode> root = BuildTreePartition(database, position, size, 500);
        EXPECT_EQ(CountLeaves(*root), c.leaves) << c.name;
        if (c.leaves == 1)
        {
            EXPECT_EQ((int)root->instances.size(), c.count) << c.name;
            continue;
        }
        EXPECT_EQ(root->splitPlane.normal, c.normal) << c.name;
        EXPECT_TRUE(root->instances.empty()) << c.name;
        // Together with the empty root this checks that the split neither loses a tree nor stores
        // one twice.
        EXPECT_EQ(root->front->instances.size() + root->back->instances.size(), (size_t)c.count) << c.name;
    }
}

TEST(TreePartitionTest, PlaneGoesThroughTheCentreAndTreesOnItGoBack)
{
    TreeDatabase database;
    AddPrototype(database);
    // x from 0 to 1 in 500 steps plus one tree exactly at the centre.
    for (int i = 0; i <= 500; ++i)
        database.GetInstances().push_back(Tree(i / 500.0f, 0.5f));
    std::unique_ptr<TreePartitionNode> root =
        BuildTreePartition(database, Vector3f::zero, Vector3f(100, 10, 100), 500);
    ASSERT_FALSE(root->IsLeaf());
    // The plane satisfies normal · p + distance = 0, so -50 places it at x = 50. Tree 250 stands
    // at 250 / 500 * 100 = 50, exactly on it, and belongs to the back. Trees 251 to 500 are the
    // 250 in front.
    EXPECT_FLOAT_EQ(root->splitPlane.distance, -50.0f);
    const std::vector<int>& back = root->back->instances;
    EXPECT_NE(std::find(back.begin(), back.end(), 250), back.end()) << "the tree on the plane";
    EXPECT_EQ(root->front->instances.size(), 250u);
    // The bounds hold the trees' boxes: 1 to each side, 4 high.
    EXPECT_EQ(root->bounds.GetMin(), Vector3f(-1, 0, 49));
    EXPECT_EQ(root->bounds.GetMax(), Vector3f(101, 4, 51));

    // Without trees there is still a root, so callers need no null check, and its bounds have zero
    // extent.
    TreeDatabase empty;
    std::unique_ptr<TreePartitionNode> bare =
        BuildTreePartition(empty, Vector3f::zero, Vector3f(1, 1, 1), 500);
    EXPECT_TRUE(bare->IsLeaf());
    EXPECT_TRUE(bare->instances.empty());
    EXPECT_EQ(bare->bounds.m_Extent, Vector3f::zero);
}

TEST(TreePartitionTest, TreeBoxesScaleWithTheTreeAroundItsPivot)
{
    TreeDatabase database;
    AddPrototype(database);
    // The bounds functions take indices into the instance list, the same form in which a leaf
    // stores its trees.
    std::vector<int> indices{0, 1};
    database.GetInstances() = {Tree(0.5f, 0.5f), Tree(0.6f, 0.5f)};
    database.GetInstances()[1].widthScale = 2.0f;
    database.GetInstances()[1].heightScale = 3.0f;
    const AABB box = CalculateTreeBounds(database.GetInstances(), indices, database.GetRuntimePrototypes(),
                                         Vector3f(0, 5, 0), Vector3f(10, 1, 10));
    // The first tree spans 4..6 wide and 5..9 high; the second 4..8 wide and 5..17 high.
    EXPECT_EQ(box.GetMin(), Vector3f(4, 5, 3));
    EXPECT_EQ(box.GetMax(), Vector3f(8, 17, 7));

    // Unlike the box above, this one covers the pivots alone, so tree sizes play no part: x runs
    // from 5 to 6, while y and z have no extent. The terrain's own position is included, hence y =
    // 5.
    const AABB spread =
        CalculateTreePositionBounds(database.GetInstances(), indices, Vector3f(0, 5, 0), Vector3f(10, 1, 10));
    EXPECT_EQ(spread.GetMin(), Vector3f(5, 5, 5));
    EXPECT_EQ(spread.GetMax(), Vector3f(6, 5, 5));
}

TEST(TreeImposterTest, AtlasWidthAndStrips)
{
    std::vector<Rectf> strips;
    // At 256 pixels per unit of aspect the strips want 256 + 256 + 128 = 640 pixels, and 643 is
    // that plus one for each of the three. The texture is 512 wide, so strips are shares of 643,
    // not of 512. Each is then inset by one texel (1 / 512) at both ends, which moves x by one
    // texel and narrows the width by two.
    EXPECT_EQ(TreeImposter::ComputeWidth({1.0f, 1.0f, 0.5f}, &strips), 512);
    ASSERT_EQ(strips.size(), 3u);
    EXPECT_NEAR(strips[0].x, 1.0f / 512, 1e-6f);
    EXPECT_NEAR(strips[0].width, 256.0f / 643 - 2.0f / 512, 1e-6f);
    EXPECT_NEAR(strips[2].x, 512.0f / 643 + 1.0f / 512, 1e-6f);
    EXPECT_NEAR(strips[2].width, 128.0f / 643 - 2.0f / 512, 1e-6f);
    EXPECT_EQ(strips[1].y, 0.0f);
    EXPECT_EQ(strips[1].height, 1.0f);
    // Wide prototypes count as square; the width stops at 2048.
    EXPECT_EQ(TreeImposter::ComputeWidth({4.0f}, nullptr), 256);
    EXPECT_EQ(TreeImposter::ComputeWidth(std::vector<float>(20, 1.0f), nullptr), 2048);
    // No prototypes, or a flat one's infinite aspect turned into NaN, make no atlas.
    EXPECT_EQ(TreeImposter::ComputeWidth({}, nullptr), 0);
    EXPECT_EQ(TreeImposter::ComputeWidth({std::nanf("")}, nullptr), 0);
}

TEST(TreeImposterTest, ViewFactorsFollowThePitch)
{
    // The first factor is 1 - cos(pitch), about 0.134 at 30 degrees and 0.577 at 65. The second is
    // still 0.1 at 30 and reaches 0.5 at 65 and 1 at 90. A pitch of 330 means 30 degrees the other
    // way and must give the same factors as 30.
    const struct
    {
        float pitch, first, second;
    } cases[] = {{0, 0, 0.1f},
                 {30, 1 - std::cos(30 * kPi / 180), 0.1f},
                 {65, 1 - std::cos(65 * kPi / 180), 0.5f},
                 {90, 1, 1},
                 {330, 1 - std::cos(30 * kPi / 180), 0.1f}};
    for (const auto& c : cases)
    {
        float first = 0, second = 0;
        TreeImposter::ViewFactorsForPitch(c.pitch, first, second);
        EXPECT_NEAR(first, c.first, 1e-5f) << c.pitch;
        EXPECT_NEAR(second, c.second, 1e-5f) << c.pitch;
    }
}

TEST(TreeDistancesTest, BandsForMeshesBillboardsAndCrossFade)
{
    // The mesh distance m is the smaller of B and D, and the fade length f is F held within 0..D -
    // m. F = 500 with B = 50 and D = 200 therefore gives 150, and B = 300 gives m = 200 with no
    // room to fade. When usable is false there is no fade and trees end at m.
    const struct
    {
        bool usable;
        float B, D, F;
        float m, f, treeDistance;
    } cases[] = {
        {true, 50, 200, 10, 50, 10, 200},   {true, 50, 200, -5, 50, 0, 200},
        {true, 50, 200, 500, 50, 150, 200}, {true, 300, 200, 10, 200, 0, 200},
        {false, 50, 200, 10, 50, 0, 50},
    };
    for (const auto& c : cases)
    {
        const TreeDistances d = ComputeTreeDistances(c.usable, c.B, c.D, c.F);
        EXPECT_EQ(d.meshDistance, c.m);
        EXPECT_EQ(d.crossFadeLength, c.f);
        EXPECT_EQ(d.treeDistance, c.treeDistance);
        // Distances are compared squared, so the fade's end is stored as (m + f) squared, such as
        // 60 * 60 for m = 50 and f = 10.
        EXPECT_EQ(d.squaredMeshFadeDistance, (c.m + c.f) * (c.m + c.f));
    }
    const TreeDistances d = ComputeTreeDistances(true, 50, 200, 10);
    EXPECT_EQ(ClassifyTree(d, 59.9f * 59.9f), kTreeMesh);
    EXPECT_EQ(ClassifyTree(d, 60.0f * 60.0f), kTreeBillboard) << "exactly at the mesh fade distance";
    EXPECT_EQ(ClassifyTree(d, 199.0f * 199.0f), kTreeBillboard);
    EXPECT_EQ(ClassifyTree(d, 200.0f * 200.0f), kTreeNotDrawn) << "exactly at the tree distance";
    // With usable false the mesh range and the tree distance both end at 50, which leaves no
    // billboard band between them.
    const TreeDistances bare = ComputeTreeDistances(false, 50, 200, 10);
    EXPECT_EQ(ClassifyTree(bare, 49.0f * 49.0f), kTreeMesh);
    EXPECT_EQ(ClassifyTree(bare, 51.0f * 51.0f), kTreeNotDrawn);
}

TEST(TreeBillboardTest, RegionCodesAndSortDirections)
{
    // The box spans 5..15 in x and z. The code is a column (0 below the box in x, 1 within, 2
    // above) plus a row (0 above it in z, 3 within, 6 below), so a camera at (20, 0, 0) gives 2 +
    // 6 = 8. Height is ignored, as the camera at y = 90 shows. The direction points from the box
    // towards the camera and is zero for code 4, inside.
    const AABB box(Vector3f(10, 0, 10), Vector3f(5, 5, 5));
    const struct
    {
        Vector3f camera;
        int code;
        Vector3f direction;
    } cases[] = {
        {{0, 0, 20}, 0, {-1, 0, 1}}, {{10, 0, 20}, 1, {0, 0, 1}},  {{20, 0, 20}, 2, {1, 0, 1}},
        {{0, 0, 10}, 3, {-1, 0, 0}}, {{10, 0, 10}, 4, {0, 0, 0}},  {{20, 0, 10}, 5, {1, 0, 0}},
        {{0, 0, 0}, 6, {-1, 0, -1}}, {{10, 90, 0}, 7, {0, 0, -1}}, {{20, 0, 0}, 8, {1, 0, -1}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(TreeRenderer::BillboardRegionCode(c.camera, box), c.code);
        EXPECT_EQ(TreeRenderer::BillboardSortDirection(c.code), c.direction);
    }
}

TEST(TreeLightsTest, DirectionsAndColours)
{
    // A light turned 90 degrees about x shines straight down: it comes from above.
    const Vector4f down = TreeLightDirection(EulerToQuaternion(Vector3f(kPi / 2, 0, 0)));
    EXPECT_NEAR(down.x, 0, 1e-6f);
    EXPECT_NEAR(down.y, 1, 1e-6f);
    EXPECT_NEAR(down.z, 0, 1e-6f);
    EXPECT_EQ(down.w, 0);
    // Intensity scales all four components, alpha included: (1, 0.5, 0, 1) times 2 is (2, 1, 0,
    // 2).
    EXPECT_EQ(TreeLightColor(ColorRGBAf(1, 0.5f, 0, 1), 2, false), Vector4f(2, 1, 0, 2));
    EXPECT_EQ(TreeLightColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1), 1, false), Vector4f(0.5f, 0.5f, 0.5f, 1));
    // With the last argument true the colour is converted from gamma to linear space, where 0.5
    // becomes about 0.214.
    const Vector4f linear = TreeLightColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1), 1, true);
    EXPECT_NEAR(linear.x, 0.214f, 0.001f);
    EXPECT_NEAR(linear.z, 0.214f, 0.001f);
    EXPECT_EQ(linear.w, 1);
}

TEST(MeshTreeValuesTest, FadeSquashAndBend)
{
    const Vector3f at(3, 0, 7);
    const Vector4f calm(0, 0, 0, 0);
    // m = 50, f = 10.
    const struct
    {
        // The fade falls linearly from 1 at m to 0 at m + f: at 55 it is 1 - 5 / 10 = 0.5. The
        // squash follows as 0.04 + 0.96 * fade, giving 0.52 there, and so never flattens a tree
        // below 0.04.
        float distance, fade, squash;
    } cases[] = {{40, 1, 1}, {50, 1, 1}, {55, 0.5f, 0.52f}, {59.999f, 0, 0.04f}};
    for (const auto& c : cases)
    {
        const MeshTreeValues v = ComputeMeshTreeValues(c.distance * c.distance, 50, 10, 1, calm, at, 0);
        EXPECT_NEAR(v.fade, c.fade, 1e-3f) << c.distance;
        EXPECT_NEAR(v.squashAmount, c.squash, 1e-3f) << c.distance;
    }
    // A fade length of zero must not be divided by. The tree keeps full fade even at 70, beyond
    // the mesh distance of 50.
    EXPECT_EQ(ComputeMeshTreeValues(70 * 70, 50, 0, 1, calm, at, 0).fade, 1.0f) << "no band, no fade";
    // No wind: the bend matrix is the identity.
    const MeshTreeValues still = ComputeMeshTreeValues(100, 50, 10, 1, calm, at, 3.5f);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(still.bend.GetPtr()[i], Matrix4x4f::identity.GetPtr()[i], 1e-6f);
    // Wind (3, 0, 4) without turbulence: 35 degrees x bend amount about (0.8, 0, -0.6).
    const MeshTreeValues windy = ComputeMeshTreeValues(100, 50, 10, 0.5f, Vector4f(3, 0, 4, 0), at, 0);
    EXPECT_EQ(windy.bendAmount, 0.5f);
    Matrix4x4f expected;
    // The axis is horizontal and at right angles to the wind: (4, 0, -3) / 5. The angle is 35 *
    // 0.5 = 17.5 degrees, and the quaternion takes the sine and cosine of half of it.
    const float angle = 35.0f * 0.5f * kPi / 180, s = std::sin(angle / 2);
    QuaternionToMatrix(Quaternionf(0.8f * s, 0, -0.6f * s, std::cos(angle / 2)), expected);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(windy.bend.GetPtr()[i], expected.GetPtr()[i], 1e-5f) << i;
}

TEST(MeshTreeValuesTest, TintFromColourAndLightColour)
{
    const ColorRGBAf white = TreeTint(ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(white, ColorRGBAf(1, 1, 1, 1));
    // Under a white tree colour the light colour passes through unchanged: 127 becomes 127 / 255,
    // about 0.498, with no doubling.
    const ColorRGBAf half = TreeTint(ColorRGBA32(255, 255, 255, 255), ColorRGBA32(127, 127, 127, 255));
    EXPECT_FLOAT_EQ(half.r, 127.0f / 255);
    EXPECT_FLOAT_EQ(half.b, 127.0f / 255);
    EXPECT_EQ(half.a, 1.0f);
}
