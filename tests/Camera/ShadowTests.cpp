// Shadow set-up arithmetic: map sizes and the memory budget, cascade splits, the caster volume of
// a light, caster candidates, the cascade layout and fit, keywords and the blur factors.

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Camera/ScreenSpaceShadows.h"
#include "Runtime/Camera/ShadowCascades.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Camera/ShadowScreenBlur.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/Camera/SceneTestRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The rows vary few inputs at a time so that one rule shows. The uncapped directional rows at
// 1024x768 differ only in video memory: 256 gives 2048 and 512 gives 4096, and a render texture
// limit of 1024 then cuts the latter to 1024.
TEST(ShadowMapSizeTest, FollowsTheResolutionTable)
{
    struct Row
    {
        const char* name;
        int type;
        float width, height;
        Rectf rect;
        int shift;
        float videoMB;
        int maxRT;
        int expected;
    };
    const Rectf full(0, 0, 1, 1);
    // Very small inputs end on a floor that depends on the light type: 32 for the directional
    // light on an 8x8 view, 16 for the point light whose rect spans a thousandth of each screen
    // side.
    const Row rows[] = {
        {"spot quarter of 480x320, high", kLightSpot, 480, 320, Rectf(0, 0, 0.25f, 0.25f), 1, 256, 4096, 128},
        {"directional 1024x768, small memory", kLightDirectional, 1024, 768, full, 0, 256, 4096, 2048},
        {"directional 1024x768, large memory", kLightDirectional, 1024, 768, full, 0, 512, 4096, 4096},
        {"directional capped by the device", kLightDirectional, 1024, 768, full, 0, 512, 1024, 1024},
        {"directional low resolution", kLightDirectional, 96, 64, full, 3, 512, 4096, 64},
        {"directional below the floor", kLightDirectional, 8, 8, full, 3, 512, 4096, 32},
        {"point with a tiny rect", kLightPoint, 480, 320, Rectf(0, 0, 0.001f, 0.001f), 0, 512, 4096, 16},
        {"point capped at 512", kLightPoint, 2048, 1536, full, 0, 256, 4096, 512},
        {"spot whole screen", kLightSpot, 480, 320, full, 0, 256, 4096, 1024},
        {"area light", kLightArea, 480, 320, full, 0, 256, 4096, 128},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The cube map limit stays at 4096 for the whole table, so the 512 expected of the large
        // point light comes neither from it nor from that row's render texture limit, which is
        // 4096 as well.
        ShadowMapLimits limits;
        limits.videoMemoryMB = row.videoMB;
        limits.maxRenderTextureSize = row.maxRT;
        limits.maxCubeMapSize = 4096;
        EXPECT_EQ(CalculateShadowMapSize(row.type, row.width, row.height, row.rect, row.shift, limits),
                  row.expected);
    }
}

TEST(ShadowMapSizeTest, HalvesUntilTheBudgetHoldsIt)
{
    // A 2048 depth map is 8 MB (2 bytes a pixel): 1024 fits 2100 KB, 512 fits 600 KB.
    struct Row
    {
        int64_t budgetKB;
        int expectedSide;
        bool fits;
    };
    // A budget of zero or less cannot be met, yet the call still succeeds: the side halves from
    // 2048 down to 16 and then 8, stops there because 8 is below 10, and 8 is still large enough
    // to draw.
    const Row rows[] = {
        {100000, 2048, true}, {2100, 1024, true}, {600, 512, true}, {0, 8, true}, {-5, 8, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.budgetKB);
        // Both sides are passed by reference and come back halved, so each row has to start again
        // from 2048.
        int width = 2048, height = 2048;
        EXPECT_EQ(FitShadowMapToBudget(width, height, 1, false, row.budgetKB), row.fits);
        EXPECT_EQ(width, row.expectedSide);
        EXPECT_EQ(height, row.expectedSide);
    }
    // Halving stops below 10 pixels, and a side below 5 draws no map.
    int width = 8, height = 4;
    // A width of 8 is already under 10, so nothing is halved even though the budget is 0. The
    // height of 4 is what makes the call return false.
    EXPECT_FALSE(FitShadowMapToBudget(width, height, 1, false, 0));
    EXPECT_EQ(width, 8);
}

TEST(ShadowCascadeSplitTest, SplitsByPowersOfTwo)
{
    struct Row
    {
        int count;
        float fractions[5];
    };
    // Each cascade is twice as deep as the one before. Four cascades take 1, 2, 4 and 8 parts of
    // 15, so they end at 1/15, 3/15, 7/15 and 1; two take 1 and 2 parts of 3.
    const Row rows[] = {{1, {0, 1}}, {2, {0, 1.0f / 3, 1}}, {4, {0, 1.0f / 15, 3.0f / 15, 7.0f / 15, 1}}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.count);
        float distances[5] = {}, fractions[5] = {};
        CalculateCascadeSplits(0.3f, 150.0f, row.count, distances, fractions);
        // A count of n has n + 1 boundaries, from the near distance to the far one, hence the
        // inclusive bound and the arrays of five for up to four cascades.
        for (int i = 0; i <= row.count; ++i)
        {
            EXPECT_FLOAT_EQ(fractions[i], row.fractions[i]) << i;
            // Fractions are measured from the near distance, not from the camera: 149.7 is 150 -
            // 0.3. With four cascades the first one ends at 0.3 + 149.7 / 15 = 10.28.
            EXPECT_FLOAT_EQ(distances[i], 0.3f + 149.7f * row.fractions[i]) << i;
        }
    }
}

// A camera at the origin looking down +z with a 90 degree view, near 1 and far 10.
struct TestFrustum
{
    // The order matters to the tests below: the silhouette edge test passes index 0 for the left
    // plane and index 2 for the bottom one.
    Plane planes[6];
    Matrix4x4f clipToWorld;
    TestFrustum()
    {
        Matrix4x4f projection, view, worldToClip;
        projection.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
        // The projection looks down -z, so the view flips z to put the visible volume at positive
        // z. Without the flip, the points the tests place at z = 5 would lie behind the camera.
        view.SetScale(Vector3f(1, 1, -1));
        MultiplyMatrices4x4(&projection, &view, &worldToClip);
        ExtractProjectionPlanes(worldToClip, planes);
        // The inverse takes clip space back to world space; the plane builders are given it
        // together with the planes, so both must come from the same matrix.
        InvertMatrix4x4General(worldToClip, clipToWorld);
    }
};

TEST(ShadowCasterPlanesTest, DirectionalLightKeepsFacingPlanesAndSilhouetteEdges)
{
    const TestFrustum frustum;
    // Light shining straight down (+z of the light is -y).
    const Vector3f down(0, -1, 0);
    ShadowCasterPlanes out;
    BuildShadowCasterPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f,
                            kLightDirectional, down, out, nullptr);
    // Only the top plane's inward normal points against the light: it stays, and the edges
    // between it and its neighbours and the near and far planes close the volume.
    int facing = 0;
    // With a 90 degree view the bottom plane's inward normal is (0, 1, 1) / sqrt(2), and its dot
    // product with the light direction is about -0.71, so it counts. The top plane gives +0.71,
    // and the side, near and far planes give 0.
    for (int i = 0; i < 6; ++i)
        if (Dot(frustum.planes[i].normal, down) < 0.0f)
            ++facing;
    // The facing planes are a lower bound because silhouette edges may add planes to them; the
    // upper bound is the capacity of the output.
    EXPECT_GE(out.count, facing);
    EXPECT_LE(out.count, kMaxShadowCasterPlanes);
    // A caster above the view volume, between it and the light, survives; one below does not.
    const AABB above(Vector3f(0, 20, 5), Vector3f(0.5f, 0.5f, 0.5f));
    const AABB below(Vector3f(0, -20, 5), Vector3f(0.5f, 0.5f, 0.5f));
    const AABB inside(Vector3f(0, 0, 5), Vector3f(0.5f, 0.5f, 0.5f));
    // The box at y = 20, z = 5 lies outside the view, where y may not exceed z. It passes because
    // the plane it violates faces along the light and is dropped; otherwise its shadow would
    // vanish from the picture.
    EXPECT_TRUE(IntersectAABBPlanes(above, out.planes, out.count));
    EXPECT_TRUE(IntersectAABBPlanes(inside, out.planes, out.count));
    // The bottom plane puts this box's centre at (-20 + 5) / sqrt(2), about -10.6, far more than
    // its half size of 0.5 can make up for.
    EXPECT_FALSE(IntersectAABBPlanes(below, out.planes, out.count));
}

TEST(ShadowCasterPlanesTest, PointLightThresholdsAroundAPlane)
{
    const TestFrustum frustum;
    // The near plane is z = 1 (inside for z >= 1); the light moves across it.
    struct Row
    {
        const char* name;
        float z;
        bool nearKept;
        // Compared only when a near plane turns up in the output, so the value in the last row is
        // a filler.
        float nearDistanceAtLight;
    };
    // The signed distance of the light to the near plane is z - 1. At 0.995 it is -0.005, within
    // the 0.01 tolerance, so the plane is kept but shifted to pass through the light; at 0.9 it is
    // -0.1 and the plane is dropped.
    const Row rows[] = {
        {"well inside", 3.0f, true, 2.0f},
        {"within 0.01 inside: facing, unusable for edges", 1.005f, true, 0.005f},
        {"just outside: moved through the light", 0.995f, true, 0.0f},
        {"outside by more than 0.01: not facing", 0.9f, false, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Vector3f light(0, 0, row.z);
        ShadowCasterPlanes out;
        BuildShadowCasterPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f,
                                kLightPoint, light, out, nullptr);
        bool found = false;
        // The near plane is recognised by its normal (0, 0, 1) rather than by an index, so the
        // test does not depend on the order in which planes are written.
        for (int i = 0; i < out.count; ++i)
            if (std::fabs(out.planes[i].normal.z - 1.0f) < 1e-4f && std::fabs(out.planes[i].normal.x) < 1e-4f)
            {
                found = true;
                EXPECT_NEAR(out.planes[i].GetDistanceToPoint(light), row.nearDistanceAtLight, 1e-4f);
            }
        EXPECT_EQ(found, row.nearKept);
    }
}

TEST(ShadowCasterPlanesTest, EdgeParallelToTheLightGivesNoPlane)
{
    const TestFrustum frustum;
    // The edge between the left and bottom planes runs from the view position out along
    // (-1, -1, 1); a light along that direction makes the edge plane degenerate.
    Plane plane;
    // An edge plane has to contain both the edge and the light direction. When the two are
    // parallel they span no plane, and the function reports this by returning false.
    const Vector3f along = Normalize(Vector3f(-1, -1, 1));
    EXPECT_FALSE(MakeSilhouetteEdgePlane(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), 0, 2, 5,
                                         1.0f, 1.0f, kLightDirectional, along, plane));
    // Straight down is not parallel to the edge. The edge (-1, -1, 1) and the direction (0, -1, 0)
    // span the plane x = -z, so the point (0, 0, 5) checked below lies about 3.5 from it, and the
    // sign tells which way the normal was turned.
    EXPECT_TRUE(MakeSilhouetteEdgePlane(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), 0, 2, 5, 1.0f,
                                        1.0f, kLightDirectional, Vector3f(0, -1, 0), plane));
    // The plane faces into the volume the two planes bound.
    EXPECT_GT(plane.GetDistanceToPoint(Vector3f(0, 0, 5)), 0.0f);
}

TEST(ShadowCasterPlanesTest, NeverMoreThanTenPlanes)
{
    const TestFrustum frustum;
    ShadowCasterPlanes out;
    // The light sits inside the view, more than 0.01 from each of the six planes, so they all face
    // it.
    BuildShadowCasterPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, kLightPoint,
                            Vector3f(0, 0, 5), out, nullptr);
    EXPECT_LE(out.count, kMaxShadowCasterPlanes);
    const bool skipAll[6] = {true, true, true, true, true, true};
    // The last argument masks out frustum planes by index, and nullptr masks none. The output
    // still holds the planes of the previous call, so a count of 0 also shows that the builder
    // starts over instead of appending.
    BuildShadowCasterPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f,
                            kLightDirectional, Vector3f(0, -1, 0), out, skipAll);
    EXPECT_EQ(out.count, 0);
}

TEST(ShadowCasterPlanesTest, CasterBoxesInBlocksMatchTheBoxTest)
{
    // More casters than one block, against the caster volume of a point light beside the view.
    const TestFrustum frustum;
    ShadowCasterPlanes planes;
    BuildShadowCasterPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, kLightPoint,
                            Vector3f(30, 0, -5), planes, nullptr);
    ASSERT_NE(planes.count, 6); // the general form, not the frustum's
    ASSERT_GT(planes.count, 0);
    std::vector<AABB> boxes;
    // The periods 23, 7 and 31 share no factor, so no position repeats within 300 boxes. They
    // spread over x from -11 to 11, y from -3 to 3 and z from -12 to 18, across the borders of the
    // volume.
    for (int i = 0; i < 300; ++i)
        boxes.push_back(AABB(Vector3f(float(i % 23) - 11.0f, float(i % 7) - 3.0f, float(i % 31) - 12.0f),
                             Vector3f(0.5f, 0.5f, 0.5f)));
    std::vector<ShadowCaster> casters(boxes.size());
    // The casters point into the vector of boxes, so it must not grow after this; a reallocation
    // would leave the pointers dangling.
    for (size_t i = 0; i < boxes.size(); ++i)
        casters[i].worldBounds = &boxes[i];
    // One byte more than there are casters, filled with 7. Results are 0 or 1, so a 7 still in the
    // last byte at the end shows that the block code did not write past the count.
    std::vector<uint8_t> inside(casters.size() + 1, 7);
    IntersectShadowCasterBounds(casters.data(), int(casters.size()), planes.planes, planes.count,
                                inside.data());
    int kept = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        // The single box test is the reference. The block version has to agree with it for each
        // caster, including those in a last block that is not full.
        EXPECT_EQ(IntersectAABBPlanes(boxes[i], planes.planes, planes.count) ? 1 : 0, inside[i]) << i;
        kept += inside[i];
    }
    // Both outcomes must occur; a volume that kept or rejected everything would let a broken block
    // test pass.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, int(boxes.size()));
    EXPECT_EQ(7, inside.back());
}

TEST(ShadowCasterCandidateTest, FlagsLayersLightmapsAndDistances)
{
    SceneTestRenderer renderer(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    ShadowCullData data;
    data.viewPosition = Vector3f(0, 0, 0);
    // Plane 5 is the far plane, here facing back towards the camera and passing through it. With a
    // base far distance of 0, layer 3's limit of 5 counts from z = 0: the box at 4 is within it
    // and the one at 20 is past it.
    data.shadowCullPlanes[5] = Plane(Vector3f(0, 0, -1), 0.0f);
    data.baseFarDistance = 0.0f;
    data.layerCullDistances[3] = 5.0f;
    const AABB near(Vector3f(0, 0, 4), Vector3f(0.5f, 0.5f, 0.5f));
    const AABB far(Vector3f(0, 0, 20), Vector3f(0.5f, 0.5f, 0.5f));
    struct Row
    {
        const char* name;
        bool casts;
        int lightmapIndex;
        bool exclude;
        int layer;
        uint32_t mask;
        bool spherical;
        const AABB* bounds;
        bool expected;
    };
    // Layer 0 gets no cull distance here and accepts the box at z = 20, so the rows that use it
    // isolate the casting switch and the lightmap rule. Exclusion needs both the flag and a real
    // lightmap index.
    const Row rows[] = {
        {"plain caster", true, 255, false, 0, ~0u, false, &far, true},
        {"casting switched off", false, 255, false, 0, ~0u, false, &far, false},
        {"lightmapped, not excluded", true, 3, false, 0, ~0u, false, &far, true},
        {"lightmapped and excluded", true, 3, true, 0, ~0u, false, &far, false},
        {"index 254 is not lightmapped", true, 254, true, 0, ~0u, false, &far, true},
        {"layer outside the mask", true, 255, false, 2, ~(1u << 2), false, &far, false},
        {"within the layer's distance", true, 255, false, 3, ~0u, false, &near, true},
        {"past the layer's distance", true, 255, false, 3, ~0u, false, &far, false},
        {"past the layer's sphere", true, 255, false, 3, ~0u, true, &far, false},
        {"within the layer's sphere", true, 255, false, 3, ~0u, true, &near, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        renderer.SetCastShadows(row.casts);
        // In the table 255 stands for no lightmap, which the renderer is told as -1.
        renderer.SetLightmapIndex(row.lightmapIndex == 255 ? -1 : row.lightmapIndex);
        data.layerCullSpherical = row.spherical;
        SceneNode node;
        node.renderer = &renderer;
        node.layer = row.layer;
        ShadowCasterFilter filter;
        filter.data = &data;
        filter.excludeLightmapped = row.exclude;
        filter.layerMask = row.mask;
        EXPECT_EQ(IsShadowCasterCandidate(filter, node, *row.bounds), row.expected);
    }
}

TEST(ShadowCascadeLayoutTest, TilesByCount)
{
    struct Row
    {
        int count, columns, rows;
    };
    // Only two and four cascades share the map. Counts of 3 and 0 fall back to a single tile, as 1
    // does.
    const Row rows[] = {{1, 1, 1}, {2, 2, 1}, {3, 1, 1}, {4, 2, 2}, {0, 1, 1}};
    for (const Row& row : rows)
    {
        // Zero is not a valid result, so an output the function leaves unwritten fails the
        // comparison.
        int columns = 0, rowCount = 0;
        GetShadowCascadeLayout(row.count, columns, rowCount);
        EXPECT_EQ(columns, row.columns) << row.count;
        EXPECT_EQ(rowCount, row.rows) << row.count;
    }
}

TEST(ShadowBlurTest, ScreenFactorAndOffsets)
{
    struct Row
    {
        int width, height;
        float factor;
    };
    // The third factor equals the pixel count over that of 640x480: 480000 / 307200 = 1.5625. The
    // same ratio is 0.25 in the first row and 10.24 in the last, where the results are held at 1
    // and 2.
    const Row rows[] = {{320, 240, 1.0f}, {640, 480, 1.0f}, {800, 600, 1.5625f}, {2048, 1536, 2.0f}};
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(GetShadowBlurScreenFactor(row.width, row.height), row.factor) << row.width;
    // In pixels an offset is the pattern point times softness times the factor.
    Vector4f offsets[8];
    // Softness 4 times factor 2 gives the 8 in the checks. The two texel sizes differ so that
    // swapping x and y would show.
    CalculateShadowBlurOffsets(4.0f, 2.0f, 1.0f / 256.0f, 1.0f / 128.0f, offsets);
    EXPECT_FLOAT_EQ(offsets[0].x * 256.0f, -0.957152f * 8.0f);
    EXPECT_FLOAT_EQ(offsets[0].y * 128.0f, -0.387798f * 8.0f);
    EXPECT_FLOAT_EQ(offsets[7].x * 256.0f, -0.455428f * 8.0f);
    EXPECT_FLOAT_EQ(offsets[7].y * 128.0f, 0.317178f * 8.0f);
    const Vector4f params = CalculateShadowBlurParams(50.0f, 0.5f);
    EXPECT_FLOAT_EQ(params.x, 0.2f / 50.0f);
    EXPECT_FLOAT_EQ(params.y, 2.0f / 50.0f);
}

// Device capabilities, active keywords and render loop settings are global. The fixture copies the
// first two before a test and puts them back afterwards, and resets the settings on both sides, so
// a test may change them freely.
class ShadowKeywordTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Caps = GetDeviceCapabilities();
        m_Keywords = GetActiveShaderKeywords();
        ResetRenderLoopSettings();
    }
    void TearDown() override
    {
        GetDeviceCapabilities() = m_Caps;
        GetActiveShaderKeywords() = m_Keywords;
        ResetRenderLoopSettings();
    }
    // Lists the enabled keywords in the fixed order below, separated by spaces. Expected strings
    // must use the same order, and a keyword missing from this list goes unnoticed.
    static std::string Active()
    {
        std::string names;
        for (const char* name : {"SHADOWS_OFF", "SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE",
                                 "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"})
            if (GetActiveShaderKeywords().IsEnabled(ShaderKeywordFromName(name)))
                names += std::string(names.empty() ? "" : " ") + name;
        return names;
    }
    DeviceCapabilities m_Caps;
    ShaderKeywordSet m_Keywords;
};

TEST_F(ShadowKeywordTest, KeywordsByLightAndDevice)
{
    struct Row
    {
        const char* name;
        int type, shadowType;
        bool screen, soft, native;
        int projection;
        const char* expected;
    };
    // A shadow type of 2 asks for soft shadows but gets them only when the soft flag is set too.
    // With the screen flag a point light uses the screen keyword instead of the cube one, and then
    // does sample native maps.
    const Row rows[] = {
        {"directional hard, native", kLightDirectional, 1, false, false, true, 1,
         "SHADOWS_DEPTH SHADOWS_SPLIT_SPHERES SHADOWS_NATIVE"},
        {"directional receiver fit", kLightDirectional, 1, false, false, false, 0, "SHADOWS_DEPTH"},
        {"soft type without soft shadows", kLightSpot, 2, false, false, false, 1, "SHADOWS_DEPTH"},
        {"soft type with soft shadows", kLightSpot, 2, false, true, false, 1, "SHADOWS_DEPTH SHADOWS_SOFT"},
        {"spot with native maps", kLightSpot, 1, false, false, true, 1, "SHADOWS_DEPTH SHADOWS_NATIVE"},
        {"point never native", kLightPoint, 1, false, false, true, 1, "SHADOWS_CUBE"},
        {"point with the screen flag", kLightPoint, 1, true, false, true, 1, "SHADOWS_SCREEN SHADOWS_NATIVE"},
        {"directional on screen", kLightDirectional, 1, true, false, false, 1,
         "SHADOWS_SCREEN SHADOWS_SPLIT_SPHERES"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GetDeviceCapabilities().hasShadowSamplers = row.native;
        GetRenderLoopSettings().shadowProjection = row.projection;
        // Each row starts from the off state. No expected string contains SHADOWS_OFF, so the next
        // call must also clear it.
        SetShadowsOffKeywords();
        EXPECT_EQ(Active(), "SHADOWS_OFF");
        SetShadowKeywords(row.type, row.shadowType, row.screen, row.soft);
        EXPECT_EQ(Active(), row.expected);
    }
    // A device that collects in screen space samples no native map there.
    GetDeviceCapabilities().hasShadowSamplers = true;
    // The settings still hold projection 1 from the last row, which is why split spheres stay on.
    // Native samplers are available, yet the native keyword must be absent.
    GetDeviceCapabilities().collectsScreenSpaceShadows = true;
    SetShadowKeywords(kLightDirectional, 1, true, false);
    EXPECT_EQ(Active(), "SHADOWS_SCREEN SHADOWS_SPLIT_SPHERES");
}

TEST(ShadowCollectorKeyTest, MeshTransformAndDepthBits)
{
    // Clip z/w of a point at view depth d: the projection's z row over its w row (w = d).
    Matrix4x4f worldToClip;
    worldToClip.SetIdentity();
    // z' = 2 z - 1 with w = 1: depth 0 at z = 0.5, 1 at z = 1.
    worldToClip.Get(2, 2) = 2.0f;
    worldToClip.Get(2, 3) = -1.0f;
    struct Row
    {
        const char* name;
        int meshID;
        int transformType;
        float z;
        uint32_t key;
    };
    // The key holds the mesh ID in bits 16 to 31, the transform type in bits 14 and 15 and the
    // depth in the low 14 bits. Type 6 keeps its low two bits, 2, giving 0x8000; depth 0.5 becomes
    // 0.5 * 16383, cut to 8191.
    const Row rows[] = {
        {"before the near plane clamps to 0", 7, 0, 0.2f, 0x00070000u},
        {"the middle", 7, 1, 0.75f, 0x00074000u | 8191u},
        {"at the far plane", 7, 2, 1.0f, 0x00078000u | 0x3FFFu},
        {"past the far plane", 7, 3, 3.0f, 0x0007C000u | 0x3FFFu},
        {"only the mesh ID's low 16 bits and the type's low 2", 0x12345, 6, 0.5f, 0x23458000u},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const uint32_t depth = QuantizeShadowDepth(worldToClip, Vector3f(0, 0, row.z));
        EXPECT_EQ(MakeShadowCollectorKey(row.meshID, row.transformType, depth), row.key);
    }
}
} // namespace
