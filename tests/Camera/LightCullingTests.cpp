/*
 * Tests how a fixed camera's lights are gathered, ordered and counted, and how lights are then
 * chosen for single objects. The fixture derives the culling planes and the shadow data from one
 * matrix, and LightTestScene owns the lights. Some tests run CullLights and read its ActiveLights;
 * others fill the records by hand so that the geometry, ranking or buffer code is checked alone.
 * Records hold plain Light pointers, so they may be read only while the lights are alive.
 * Per-object results are indices into those records, which makes record order part of what is
 * tested.
 */
#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Frustum.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "tests/Camera/LightTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// A camera at the origin looking down +Z (90 degrees, square), near 1, far 100.
class LightCullingTest : public LightTestScene
{
  protected:
    // The base SetUp must come first: it installs the device and built-in textures. The first test
    // calls this again after every row, so it has to leave a complete state each time, whatever
    // was there before.
    void SetUp() override
    {
        LightTestScene::SetUp();
        Matrix4x4f projection;
        projection.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
        // Looking down +Z: the view matrix flips z.
        Matrix4x4f view;
        view.SetScale(Vector3f(1, 1, -1));
        MultiplyMatrices4x4(&projection, &view, &m_WorldToClip);
        Plane planes[6];
        // Taken from the combined matrix, the planes are in world space, so light positions can be
        // tested against them directly. At 90 degrees the left plane is x = -z, which the
        // distances in the tests below rely on.
        ExtractProjectionPlanes(m_WorldToClip, planes);
        for (int i = 0; i < 6; ++i)
            m_Parameters.planes[i] = planes[i];
        m_Parameters.planeCount = 6;
        m_Shadow.cameraWorldToClip = m_WorldToClip;
        m_Shadow.viewPosition = Vector3f(0, 0, 0);
        m_Shadow.viewDirection = Vector3f(0, 0, 1);
        m_Shadow.nearClip = 1.0f;
        m_Shadow.farClip = 100.0f;
        m_Shadow.shadowDistance = 50.0f;
    }

    // "<kind><index>" per record in order, e.g. "main0 dir1 spot2 point3 offspot4".
    std::string Describe(const ActiveLights& lights, const std::vector<Light*>& made)
    {
        std::string text;
        for (int i = 0; i < lights.GetCount(); ++i)
        {
            const ActiveLight& record = lights.lights[i];
            int index = -1;
            for (size_t k = 0; k < made.size(); ++k)
                if (made[k] == record.light)
                    index = static_cast<int>(k);
            // Only record 0 can read "main", and only with hasMainLight set; a lone not-important
            // directional light therefore reads "dir0". Every type other than directional and spot
            // is called a point.
            const char* kind = record.type == kLightDirectional
                                   ? (i == 0 && lights.hasMainLight ? "main" : "dir")
                               : record.type == kLightSpot ? (record.offScreen ? "offspot" : "spot")
                                                           : (record.offScreen ? "offpoint" : "point");
            text += (text.empty() ? "" : " ") + std::string(kind) + std::to_string(index);
        }
        return text;
    }

    Matrix4x4f m_WorldToClip;
    CullingParameters m_Parameters;
    ShadowCullData m_Shadow;
};
} // namespace

// Each row makes its lights in the listed order, culls once, then compares the record order and
// the five counts. The number after a kind is the creation index, so "main1 dir0" means the second
// light made came first.
TEST_F(LightCullingTest, ActiveLightsOrderCountsAndMainLight)
{
    struct LightSpec
    {
        int type;
        Vector3f position;
        float intensity;
        int shadowType;
        int renderMode;
    };
    struct Row
    {
        const char* name;
        std::vector<LightSpec> lights;
        const char* expected;
        int counts[5]; // directional, on-screen spot, on-screen point, off-screen spot, off-screen point
    };
    const Vector3f ahead(0, 0, 10);
    // In the last row, at depth 10, a light at x = -25 lies 15 / sqrt(2), about 10.6, outside the
    // left plane and one at x = -40 about 21.2. With the default range of 10 the first is between
    // one and two ranges away and stays as off-screen, the second is past two and is dropped.
    const Row rows[] = {
        {"no lights", {}, "", {0, 0, 0, 0, 0}},
        {"equal directional lights: the first is main",
         {{kLightDirectional, ahead, 1, 0, 0}, {kLightDirectional, ahead, 1, 0, 0}},
         "main0 dir1",
         {2, 0, 0, 0, 0}},
        {"a shadowed directional light counts 16 times",
         {{kLightDirectional, ahead, 1, 0, 0}, {kLightDirectional, ahead, 1, 1, 0}},
         "main1 dir0",
         {2, 0, 0, 0, 0}},
        {"a not-important directional light is never main",
         {{kLightDirectional, ahead, 2, 0, 2}, {kLightDirectional, ahead, 1, 0, 0}},
         "main1 dir0",
         {2, 0, 0, 0, 0}},
        {"only not-important directional lights: no main",
         {{kLightDirectional, ahead, 2, 0, 2}},
         "dir0",
         {1, 0, 0, 0, 0}},
        {"intensity 0.009 is culled, 0.01 kept",
         {{kLightPoint, ahead, 0.009f, 0, 0}, {kLightPoint, ahead, 0.01f, 0, 0}},
         "point1",
         {0, 0, 1, 0, 0}},
        {"types in their order",
         {{kLightPoint, ahead, 1, 0, 0},
          {kLightSpot, ahead, 1, 0, 0},
          // Beside the frustum by 1.5 ranges: off-screen.
          {kLightPoint, Vector3f(-25, 0, 10), 1, 0, 0},
          {kLightDirectional, ahead, 1, 0, 0},
          // Beyond twice the range: gone.
          {kLightPoint, Vector3f(-40, 0, 10), 1, 0, 0}},
         "main3 spot1 point0 offpoint2",
         {1, 1, 1, 0, 1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<Light*> made;
        for (const LightSpec& spec : row.lights)
        {
            Light& light = MakeLight(spec.type, spec.position, Vector3f(0, 0, 0), spec.intensity);
            ShadowSettings shadows;
            shadows.m_Type = spec.shadowType;
            light.SetShadowSettings(shadows);
            light.SetRenderMode(spec.renderMode);
            made.push_back(&light);
        }
        ActiveLights lights;
        CullLights(m_Parameters, m_Shadow, lights);
        EXPECT_EQ(row.expected, Describe(lights, made));
        EXPECT_EQ(row.counts[0], lights.numDirLights);
        EXPECT_EQ(row.counts[1], lights.numOnscreenSpotLights);
        EXPECT_EQ(row.counts[2], lights.numOnscreenPointLights);
        EXPECT_EQ(row.counts[3], lights.numOffscreenSpotLights);
        EXPECT_EQ(row.counts[4], lights.numOffscreenPointLights);
        // CullLights is given no light list, so lights left over from this row would turn up in
        // the next one. SetUp then restores the fixture for the next row and for the TearDown that
        // the framework runs at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(LightCullingTest, OffscreenFadeAndRecordDetails)
{
    // The frustum's left plane passes through the origin at 45 degrees; a point at (-x, 0, 0)
    // lies x / sqrt(2) outside it.
    const float range = 10.0f;
    // The square root cancels, leaving the light 15 outside the plane. That is 1.5 ranges, halfway
    // between one range and the two beyond which lights are dropped, and the fade expected below
    // is halfway too: 0.5.
    Light& fading = MakeLight(kLightPoint, Vector3f(-1.5f * range * std::sqrt(2.0f), 0, 0));
    fading.SetRange(range);
    Light& directional = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    ActiveLights lights;
    CullLights(m_Parameters, m_Shadow, lights);
    ASSERT_EQ(2, lights.GetCount());
    const ActiveLight& main = lights.lights[0];
    EXPECT_EQ(&directional, main.light);
    EXPECT_EQ(Rectf(0, 0, 1, 1), main.screenRect);
    EXPECT_TRUE(main.visible);
    const ActiveLight& off = lights.lights[1];
    EXPECT_TRUE(off.offScreen);
    EXPECT_FALSE(off.visible);
    EXPECT_NEAR(0.5f, off.fade, 1e-4f);
    EXPECT_EQ(Rectf(0, 0, 0, 0), off.screenRect);
}

TEST_F(LightCullingTest, ScreenRectsAndAutomaticLightmappedLights)
{
    // Range 5 at depth 20 covers depths 15 to 25, well within the shadow distance of 50; the far
    // light covers 75 to 85, beyond it.
    Light& near = MakeLight(kLightPoint, Vector3f(0, 0, 20));
    near.SetRange(5.0f);
    Light& far = MakeLight(kLightPoint, Vector3f(0, 0, 80));
    far.SetRange(5.0f);
    // Baked automatically, outside the shadow distance: listed, not visible, zero rect.
    far.SetActuallyLightmapped(true);
    far.SetLightmappingMode(kLightmappingAuto);
    Light& baked = MakeLight(kLightPoint, Vector3f(0, 0, 20));
    baked.SetActuallyLightmapped(true);
    baked.SetLightmappingMode(kLightmappingBakedOnly);
    ActiveLights lights;
    CullLights(m_Parameters, m_Shadow, lights);
    ASSERT_EQ(2, lights.GetCount());
    const ActiveLight& first = lights.lights[0];
    EXPECT_EQ(&near, first.light);
    EXPECT_TRUE(first.visible);
    EXPECT_TRUE(first.insideShadowRange);
    // The box of half-size 5 at depth 20 spans about +-5/15 .. +-5/25 in clip x; centred.
    EXPECT_NEAR(0.5f, first.screenRect.x + first.screenRect.width * 0.5f, 1e-4f);
    // The near face of the box, at depth 15, is the widest on screen: -1/3 to 1/3 in clip x. That
    // is 2/3 of a clip range of 2, so 1/3 of the 0 to 1 viewport.
    EXPECT_NEAR(1.0f / 6.0f * 2.0f, first.screenRect.width, 1e-3f);
    EXPECT_EQ(kLightmappingAuto, lights.lights[1].lightmapMode);
    EXPECT_FALSE(lights.lights[1].visible);
    EXPECT_FALSE(lights.lights[1].insideShadowRange);
    EXPECT_EQ(Rectf(0, 0, 0, 0), lights.lights[1].screenRect);

    // A light whose box contains the camera cannot be clipped to a rect; it still counts.
    Rectf rect;
    // Made after CullLights, this light and the next are not in the records. The first has range
    // 10 around the camera and gets the whole viewport; the second ends at depth -15, behind the
    // camera, and is refused.
    Light& around = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    EXPECT_TRUE(CalculateLightScreenRect(m_WorldToClip, around, rect));
    EXPECT_EQ(Rectf(0, 0, 1, 1), rect);
    Light& behind = MakeLight(kLightPoint, Vector3f(0, 0, -20));
    behind.SetRange(5.0f);
    EXPECT_FALSE(CalculateLightScreenRect(m_WorldToClip, behind, rect));
}

TEST_F(LightCullingTest, PerObjectLightChoice)
{
    // The rows below name lights by record index: 0 sun, 1 realtime, 2 masked, 3 point. The
    // falling intensities 1, 0.5 and 0.3 make the sun the main light, and the assert on record 0
    // guards that assumption.
    Light& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    sun.SetActuallyLightmapped(true);
    sun.SetLightmappingMode(kLightmappingAuto);
    Light& realtime = MakeLight(kLightDirectional, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 0.5f);
    realtime.SetLightmappingMode(kLightmappingRealtimeOnly);
    Light& masked = MakeLight(kLightDirectional, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 0.3f);
    masked.SetCullingMask(1u << 3);
    Light& point = MakeLight(kLightPoint, Vector3f(0, 0, 20));
    point.SetRange(5.0f);
    ActiveLights lights;
    CullLights(m_Parameters, m_Shadow, lights);
    ASSERT_EQ(4, lights.GetCount());
    ASSERT_EQ(&sun, lights.lights[0].light);

    struct Row
    {
        const char* name;
        AABB bounds;
        int layer;
        int rendererType;
        bool lightmapped, dual;
        std::vector<int> expected;
    };
    const AABB inside(Vector3f(0, 0, 20), Vector3f(1, 1, 1));
    // In the point light's box (its corner region) but outside its sphere.
    const AABB corner(Vector3f(4.5f, 4.5f, 24.5f), Vector3f(0.2f, 0.2f, 0.2f));
    // The corner box's nearest point to the light is 4.3 away on each axis: inside the box of
    // half-size 5, but 4.3 * sqrt(3), about 7.4, from the centre and so outside the sphere. The
    // mesh loses the light there while the sprite, for which the box overlap is enough, keeps it.
    const Row rows[] = {
        {"plain object", inside, 0, kRendererMesh, false, false, {0, 1, 3}},
        {"layer 3 also gets the masked light", inside, 3, kRendererMesh, false, false, {0, 1, 2, 3}},
        {"lightmapped: no automatic directional", inside, 0, kRendererMesh, true, false, {1, 3}},
        {"lightmapped with dual lightmaps", inside, 0, kRendererMesh, true, true, {0, 1, 3}},
        {"mesh in the box corner, outside the sphere", corner, 0, kRendererMesh, false, false, {0, 1}},
        {"sprite in the box corner", corner, 0, kRendererSprite, false, false, {0, 1, 3}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Matrix4x4f world;
        world.SetIdentity();
        AABB local(Vector3f(0, 0, 0), row.bounds.m_Extent);
        world.SetTranslate(row.bounds.m_Center);
        dynamic_array<int> out;
        GetPerObjectLights(lights, row.bounds, local, world, 1.0f, row.rendererType, 1u << row.layer,
                           row.lightmapped, row.dual, out);
        EXPECT_EQ(row.expected, std::vector<int>(out.begin(), out.end()));
    }
}

// Per-object spot and point tests against a direct geometric check of the same volumes.
TEST_F(LightCullingTest, RangeAndSpotCullingMatchBruteForce)
{
    // The fixed seed repeats the same scenes on one toolchain. Others may draw different values,
    // as the distributions and the order of argument evaluation vary; expected and actual results
    // share the values drawn, so the comparison still holds.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-15.0f, 15.0f);
    std::uniform_real_distribution<float> size(0.1f, 3.0f);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    std::uniform_real_distribution<float> spotAngle(10.0f, 120.0f);
    int reached = 0, culled = 0;
    for (int scene = 0; scene < 20; ++scene)
    {
        Light& spot =
            MakeLight(kLightSpot, Vector3f(coordinate(random), coordinate(random), 30 + coordinate(random)),
                      Vector3f(angle(random), angle(random), 0));
        spot.SetRange(8.0f + size(random) * 3.0f);
        spot.SetSpotAngle(spotAngle(random));
        Light& point =
            MakeLight(kLightPoint, Vector3f(coordinate(random), coordinate(random), 30 + coordinate(random)));
        point.SetRange(4.0f + size(random) * 2.0f);
        // Filled by hand, not through CullLights, so the spot is record 0 and the point record 1
        // even when the camera would not see them. The counts set below must agree with this
        // order, and the full masks leave geometry as the only reason to cull.
        ActiveLights lights;
        lights.lights.resize(2);
        lights.lights[0].light = &spot;
        lights.lights[0].type = kLightSpot;
        lights.lights[0].cullingMask = 0xFFFFFFFFu;
        lights.lights[1].light = &point;
        lights.lights[1].type = kLightPoint;
        lights.lights[1].cullingMask = 0xFFFFFFFFu;
        lights.numOnscreenSpotLights = lights.numOnscreenPointLights = 1;
        Vector3f pyramid[5];
        ComputeSpotLightPyramid(spot.GetRange(), spot.GetCotanHalfSpotAngle(),
                                spot.GetLocalToWorldMatrixNoScale(), pyramid);
        MinMaxAABB pyramidBox;
        for (const Vector3f& corner : pyramid)
            pyramidBox.Encapsulate(corner);
        lights.lights[0].bounds =
            AABB((pyramidBox.m_Min + pyramidBox.m_Max) * 0.5f, (pyramidBox.m_Max - pyramidBox.m_Min) * 0.5f);
        const float r = point.GetRange();
        lights.lights[1].bounds = AABB(point.GetWorldPosition(), Vector3f(r, r, r));
        // The pyramid's five faces, pointing inwards.
        const Vector3f inner = (pyramid[0] + pyramid[1] + pyramid[2] + pyramid[3] + pyramid[4]) / 5.0f;
        Plane faces[6];
        // The base needs just three of its four corners; each side takes the apex, corner 0, and
        // two neighbouring base corners, the last wrapping from 4 back to 1.
        const int faceCorners[5][3] = {{1, 2, 3}, {0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}};
        for (int f = 0; f < 5; ++f)
        {
            const Vector3f& a = pyramid[faceCorners[f][0]];
            Vector3f n = Normalize(Cross(pyramid[faceCorners[f][1]] - a, pyramid[faceCorners[f][2]] - a));
            // The cross product's direction depends on the winding of the corners. The mean of the
            // five corners is inside the pyramid, so a normal facing away from it is turned round.
            if (Dot(n, inner - a) < 0)
                n = -n;
            faces[f] = Plane(n, -Dot(n, a));
        }
        const Vector3f forward = spot.GetWorldForward();
        // A sixth plane through the apex, facing along the light. The pyramid lies wholly ahead of
        // it, so the volume is unchanged, but a box behind the apex that straddles the side
        // planes' extensions can now be rejected.
        faces[5] = Plane(forward, -Dot(forward, pyramid[0]));
        for (int object = 0; object < 50; ++object)
        {
            const AABB box(Vector3f(coordinate(random), coordinate(random), 30 + coordinate(random)),
                           Vector3f(size(random), size(random), size(random)));
            Matrix4x4f world;
            world.SetTranslate(box.m_Center);
            const AABB local(Vector3f(0, 0, 0), box.m_Extent);
            dynamic_array<int> out;
            GetPerObjectLights(lights, box, local, world, 1.0f, kRendererMesh, 1, false, false, out);
            const bool spotReached = std::find(out.begin(), out.end(), 0) != out.end();
            const bool pointReached = std::find(out.begin(), out.end(), 1) != out.end();
            const bool spotExpected =
                IntersectAABBAABB(lights.lights[0].bounds, box) && IntersectAABBPlanesGeneral(box, faces, 6);
            const bool pointExpected = IntersectAABBAABB(lights.lights[1].bounds, box) &&
                                       SqrDistanceToAABB(point.GetWorldPosition(), box) < r * r;
            EXPECT_EQ(spotExpected, spotReached) << "scene " << scene << " object " << object;
            EXPECT_EQ(pointExpected, pointReached) << "scene " << scene << " object " << object;
            reached += spotReached + pointReached;
            culled += !spotReached + !pointReached;
        }
    }
    // Both outcomes occur often enough for the comparison to mean something.
    EXPECT_GT(reached, 100);
    EXPECT_GT(culled, 100);
}

// The expected values follow intensity / (25 * d * d / (r * r) + 1) at distance d with range r,
// plus 1000 for render mode 1. Bright gets 2, important 1000.1, distant about 0.276; the mode 2
// light ranks last although its intensity of 8 is the highest.
TEST_F(LightCullingTest, ImportanceRanking)
{
    Light& bright = MakeLight(kLightPoint, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 2.0f);
    Light& important = MakeLight(kLightPoint, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 0.1f);
    Light& unimportant = MakeLight(kLightPoint, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 8.0f);
    Light& distant = MakeLight(kLightPoint, Vector3f(0, 0, 5), Vector3f(0, 0, 0), 2.0f);
    ActiveLights lights;
    lights.lights.resize(4);
    Light* made[4] = {&bright, &important, &unimportant, &distant};
    const int modes[4] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i)
    {
        lights.lights[i].light = made[i];
        lights.lights[i].type = kLightPoint;
        lights.lights[i].renderMode = modes[i];
    }
    const int indices[4] = {0, 1, 2, 3};
    LightImportance ranked[4];
    SortLightsByImportance(ranked, indices, 4, lights, Vector3f(0, 0, 0));
    EXPECT_EQ(1, ranked[0].lightIndex);
    EXPECT_NEAR(1000.1f, ranked[0].importance, 1e-3f);
    EXPECT_EQ(0, ranked[1].lightIndex);
    EXPECT_EQ(3, ranked[2].lightIndex);
    // Distance 5 of range 10: 1 / (25 * 25 / 100 + 1).
    EXPECT_NEAR(2.0f / 7.25f, ranked[2].importance, 1e-5f);
    EXPECT_EQ(2, ranked[3].lightIndex);
}

TEST_F(LightCullingTest, VertexLitListsTakeAtMostTheDeviceLimit)
{
    ActiveLights lights;
    std::vector<int> indices;
    for (int i = 0; i < 10; ++i)
    {
        Light& light = MakeLight(kLightPoint, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 0.1f * (i + 1));
        lights.lights.emplace_back();
        lights.lights.back().light = &light;
        lights.lights.back().type = kLightPoint;
        indices.push_back(i);
    }
    VisibleNode node;
    node.transformInfo.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const int limits[] = {8, 4};
    for (int limit : limits)
    {
        SCOPED_TRACE(limit);
        // The limit is shared by the whole process, so it is put back right after the call; an
        // ASSERT leaving the test before that would leak the changed value into later tests.
        const int saved = GetDeviceCapabilities().maxLights;
        GetDeviceCapabilities().maxLights = limit;
        dynamic_array<uint8_t> buffer;
        // One byte already in the buffer shows that the list is appended: it must start at offset
        // 1. The count and pointers are then unaligned, which is why they are read with memcpy.
        buffer.push_back(0xAB);
        const size_t offset = GetVertexLitObjectLights(buffer, indices.data(), 10, lights, node);
        GetDeviceCapabilities().maxLights = saved;
        EXPECT_EQ(1u, offset);
        int n = 0;
        std::memcpy(&n, buffer.data() + offset, sizeof(int));
        ASSERT_EQ(limit, n);
        // The count is followed by pointers to the records, not to the lights, so the vector must
        // not grow while they are in use. Light 9 has the highest intensity, 1.0, and has to come
        // first.
        const ActiveLight* first = nullptr;
        std::memcpy(&first, buffer.data() + offset + sizeof(int), sizeof(first));
        EXPECT_EQ(&lights.lights[9], first);
    }
}
