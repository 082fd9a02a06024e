// Shadowed lights drawn by the forward loop on Mesa: a directional sun and a spot light throwing
// shadows of cubes onto a floor, the maps the loop asks for, and the receiver fade constants.

#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "tests/Camera/RenderLoopTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/ShadowCascades.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{
std::vector<std::string> LinesStartingWith(const std::string& trace, const char* prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

std::vector<std::string> ShadowMapLines(const std::string& trace)
{
    return LinesStartingWith(trace, "shadowmap ");
}

// The filter modes of the native shadow maps the pool holds (none where the device lacks them).
std::vector<int> NativeShadowMapFilterModes()
{
    std::vector<Object*> textures;
    Object::FindAllDerivedObjectPointers(RenderTexture::kClassID, &textures, true);
    std::vector<int> modes;
    for (Object* object : textures)
        if (const auto* texture = static_cast<const RenderTexture*>(object); texture->GetColorFormat() == 3)
            modes.push_back(texture->GetSettings().m_FilterMode);
    return modes;
}

class ShadowRenderingTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        if (HasFatalFailure())
            return;
        CreateTempBufferPool();
        m_Lit = LoadSampleShader("Lit-Diffuse.shader");
        m_Checker = MakeCheckerTexture(ColorRGBAf(0.9f, 0.9f, 0.9f, 1), ColorRGBAf(0.7f, 0.75f, 0.8f, 1));
        RenderLoopSettings& settings = GetRenderLoopSettings();
        settings.shadows = 1;
        settings.shadowDistance = 20.0f;
        settings.shadowProjection = 1;
    }
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        if (TempBufferPool* pool = GetTempBufferPool())
            pool->DestroyAll();
        DestroyTempBufferPool();
        RenderLoopTest::TearDown();
    }

    Material* MakeLitMaterial(const ColorRGBAf& color)
    {
        Material* material = MakeMaterial(m_Lit, color);
        material->SetTexture(FastPropertyName::GetID("_MainTex"), m_Checker);
        return material;
    }

    // A floor with two cubes standing on it, seen from above and in front.
    void MakeFloorScene()
    {
        MakeCamera("Main", Vector3f(0, 3.2f, -4.6f), Vector3f(0, 0, 0.4f), Rectf(0, 0, 1, 1),
                   kRenderPathForward);
        // The floor is the top of a large cube.
        MeshRenderer& floor =
            MakeCube("Floor", Vector3f(0, -3.5f, 0.5f), MakeLitMaterial(ColorRGBAf(1, 1, 1, 1)), 6.0f);
        m_Renderers = {
            &floor,
            &MakeCube("Left", Vector3f(-1.1f, 0, 0), MakeLitMaterial(ColorRGBAf(1, 0.5f, 0.4f, 1)), 0.9f),
            &MakeCube("Right", Vector3f(1.2f, 0.0f, 0.6f), MakeLitMaterial(ColorRGBAf(0.5f, 0.8f, 1, 1)))};
    }

    Shader* m_Lit = nullptr;
    Texture2D* m_Checker = nullptr;
    std::vector<MeshRenderer*> m_Renderers;
};

TEST_F(ShadowRenderingTest, SunThrowsShadowsOfTheCubesOnTheFloor)
{
    MakeFloorScene();
    CastShadows(AddDirectionalLight(Vector3f(0.45f, -1, 0.35f), ColorRGBAf(1, 0.95f, 0.9f, 1)));
    m_Device->GetFrameStats().ResetCounters();
    const std::vector<std::string> maps = ShadowMapLines(RenderTrace());
    // The floor and both cubes, one material each, went into the map.
    EXPECT_EQ(m_Device->GetFrameStats().shadowCasters, 3);
    ASSERT_EQ(maps.size(), 1u);
    // 96 pixels wide: next power of two of 364 is 512, one cascade on these devices.
    EXPECT_EQ(maps[0].rfind("shadowmap directional 512x512 ", 0), 0u) << maps[0];
    EXPECT_NE(maps[0].find("cascades=1"), std::string::npos) << maps[0];
    ExpectFrameMatchesGolden("shadows-directional");
    // Every map went back to the pool.
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
}

// The second frame reuses the pooled shadow map, whose set-up once changed the filtering of the
// floor's point-filtered texture through a stale active texture unit.
TEST_F(ShadowRenderingTest, TheNextFrameDrawsTheSame)
{
    MakeFloorScene();
    CastShadows(AddDirectionalLight(Vector3f(0.45f, -1, 0.35f), ColorRGBAf(1, 0.95f, 0.9f, 1)));
    RenderFrame();
    const std::vector<uint8_t> first = ReadFrame();
    for (int frame = 1; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        RenderFrame();
        EXPECT_TRUE(ReadFrame() == first);
    }
}

TEST_F(ShadowRenderingTest, SpotLightShadowInTheAdditivePass)
{
    MakeFloorScene();
    CastShadows(AddSpotLight(Vector3f(-2.2f, 2.0f, -1.2f), Vector3f(0.8f, -0.7f, 0.6f), 7.0f, 80.0f,
                             ColorRGBAf(1, 0.95f, 0.8f, 1), 8.0f));
    const std::vector<std::string> maps = ShadowMapLines(RenderTrace());
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].rfind("shadowmap spot ", 0), 0u) << maps[0];
    ExpectFrameMatchesGolden("shadows-spot");
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
}

TEST_F(ShadowRenderingTest, SoftShadowsSoftenTheEdgesWhereTheDeviceAllowsThem)
{
    MakeFloorScene();
    Light& sun = AddDirectionalLight(Vector3f(0.45f, -1, 0.35f), ColorRGBAf(1, 0.95f, 0.9f, 1));
    Light& spot = AddSpotLight(Vector3f(-2.2f, 2.0f, -1.2f), Vector3f(0.8f, -0.7f, 0.6f), 7.0f, 80.0f,
                               ColorRGBAf(1, 0.95f, 0.8f, 1), 8.0f);
    GetRenderLoopSettings().shadows = 2;
    // The 2.0 device forbids soft shadows: soft lights are drawn hard there.
    const bool soft = !GetDeviceCapabilities().noShadows;
    for (Light* light : {&sun, &spot})
    {
        SCOPED_TRACE(light->GetType() == kLightSpot ? "spot, additive pass" : "sun, base pass");
        sun.GetGameObject()->SetActive(light == &sun);
        spot.GetGameObject()->SetActive(light == &spot);
        CastShadows(*light, 1);
        // Compared from the second frame on, once the switched lights have settled.
        RenderFrame();
        RenderFrame();
        const std::vector<uint8_t> hard = ReadFrame();
        CastShadows(*light, 2);
        RenderFrame();
        const std::vector<uint8_t> softened = ReadFrame();
        size_t changed = 0;
        for (size_t i = 0; i < hard.size(); ++i)
            changed += hard[i] != softened[i] ? 1 : 0;
        // Only the pixels along the shadows' edges take the four taps' in-between values.
        if (soft)
        {
            EXPECT_GT(changed, 0u);
            EXPECT_LT(changed, hard.size() / 8);
        }
        else
            EXPECT_EQ(changed, 0u);
    }
}

TEST_F(ShadowRenderingTest, PointLightShadowFromACubeMap)
{
    MakeFloorScene();
    Light& lamp = AddPointLight(Vector3f(-0.2f, 1.4f, -0.9f), 6.0f, ColorRGBAf(1, 0.9f, 0.7f, 1), 6.0f);
    CastShadows(lamp);
    const std::vector<std::string> maps = ShadowMapLines(RenderTrace());
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].rfind("shadowmap point ", 0), 0u) << maps[0];
    EXPECT_NE(maps[0].find(" cube "), std::string::npos) << maps[0];
    ExpectFrameMatchesGolden("shadows-point");
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
}

TEST_F(ShadowRenderingTest, NoMapWithoutShadowsOrCasters)
{
    MakeFloorScene();
    Light& sun = AddDirectionalLight(Vector3f(0.45f, -1, 0.35f));
    // The light casts none.
    EXPECT_TRUE(ShadowMapLines(RenderTrace()).empty());
    // The quality level has shadows off.
    CastShadows(sun);
    GetRenderLoopSettings().shadows = 0;
    EXPECT_TRUE(ShadowMapLines(RenderTrace()).empty());
    // Nothing casts: no map is drawn and none is held.
    GetRenderLoopSettings().shadows = 1;
    for (MeshRenderer* renderer : m_Renderers)
        renderer->SetCastShadows(false);
    EXPECT_TRUE(ShadowMapLines(RenderTrace()).empty());
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
}

TEST_F(ShadowRenderingTest, FadeParametersFollowTheShadowDistance)
{
    struct Row
    {
        const char* name;
        float far;
        float shadowDistance;
        int projection;
        float expectedY;
        float expectedZ;
        float expectedType;
    };
    // Distance fit: D = min(far, distance), the fade over the last fifth of D.
    const Row rows[] = {
        {"far nearer than the shadow distance", 10.0f, 20.0f, 0, 1.0f, 1.0f / 2.0f, 0.0f},
        {"shadow distance nearer", 100.0f, 20.0f, 0, 5.0f, 1.0f / 4.0f, 0.0f},
        {"sphere fit", 100.0f, 20.0f, 1, 5.0f, 1.0f / 4.0f, 1.0f},
    };
    Camera& camera = MakeCamera("Fade", Vector3f(0, 0, 0), Vector3f(0, 0, 1));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        camera.SetFar(row.far);
        GetRenderLoopSettings().shadowDistance = row.shadowDistance;
        GetRenderLoopSettings().shadowProjection = row.projection;
        Vector4f fade, center;
        EXPECT_EQ(CalculateShadowFadeParams(camera, 0.75f, fade, center), row.projection == 1);
        EXPECT_FLOAT_EQ(fade.x, 0.25f);
        EXPECT_FLOAT_EQ(fade.y, row.expectedY);
        EXPECT_FLOAT_EQ(center.w, row.expectedType);
        if (row.projection == 0)
        {
            EXPECT_FLOAT_EQ(fade.z, row.expectedZ);
            // Faded fully at the distance, not at all a fifth before it.
            const float distance = std::min(row.far, row.shadowDistance);
            EXPECT_NEAR(distance * fade.z + fade.w, 1.0f, 1e-5f);
            EXPECT_NEAR(0.8f * distance * fade.z + fade.w, 0.0f, 1e-5f);
        }
    }
}
TEST_F(ShadowRenderingTest, CascadeFitRangeDepthAndTexelSnapping)
{
    Camera& camera = MakeCamera("Fit", Vector3f(0.3f, 2.0f, -5.0f), Vector3f(0, 0, 0));
    Light& sun = AddDirectionalLight(Vector3f(0.45f, -1, 0.35f));
    const MinMaxAABB receivers(Vector3f(-4, -1, -3), Vector3f(4, 1, 4));
    const MinMaxAABB casters(Vector3f(-2, -0.5f, -1), Vector3f(2, 1, 2));
    for (int projection : {0, 1})
    {
        SCOPED_TRACE(projection);
        GetRenderLoopSettings().shadowProjection = projection;
        // A shadow distance short of the near plane leaves the cascade out.
        GetRenderLoopSettings().shadowDistance = 0.1f;
        ShadowCullData base;
        SetupShadowCullData(camera, camera.GetPosition(), nullptr, -1, false, nullptr, base);
        ShadowLightCullData data(base);
        CalculateCascadeSplits(camera.GetNear(), data.shadowDistance, 1, data.splitDistances,
                               data.splitFractions);
        ShadowCascade cascade;
        FitShadowCascade(0, sun, data, receivers, casters, 256, 256, cascade);
        EXPECT_FALSE(cascade.valid);
        EXPECT_TRUE(CompareApproximately(cascade.worldToShadow, Matrix4x4f().SetIdentity(), 1e-6f));
        EXPECT_FLOAT_EQ(data.splitSpheres[0].w, 1e18f);

        GetRenderLoopSettings().shadowDistance = 20.0f;
        SetupShadowCullData(camera, camera.GetPosition(), nullptr, -1, false, nullptr, base);
        data = ShadowLightCullData(base);
        CalculateCascadeSplits(camera.GetNear(), data.shadowDistance, 1, data.splitDistances,
                               data.splitFractions);
        FitShadowCascade(0, sun, data, receivers, casters, 256, 256, cascade);
        ASSERT_TRUE(cascade.valid);
        // The depth range is 0.1 D to 2.2 D around a centre 1.1 D in front of the light.
        EXPECT_NEAR(cascade.projectionFar / cascade.projectionNear, 22.0f, 1e-3f);
        // Snapped: the view position along the light's right and up axes is a whole number of texels.
        const Vector3f position = cascade.lightToWorld.GetPosition();
        const float texelX = 2.0f / cascade.projection[0] / 256.0f;
        const float texelY = 2.0f / cascade.projection[5] / 256.0f;
        const double u =
            std::fmod(static_cast<double>(Dot(position, cascade.lightToWorld.GetAxisX())), texelX);
        const double v =
            std::fmod(static_cast<double>(Dot(position, cascade.lightToWorld.GetAxisY())), texelY);
        EXPECT_TRUE(std::fabs(u) < texelX * 0.01 || std::fabs(std::fabs(u) - texelX) < texelX * 0.01) << u;
        EXPECT_TRUE(std::fabs(v) < texelY * 0.01 || std::fabs(std::fabs(v) - texelY) < texelY * 0.01) << v;
        // Sphere fit keeps its sphere for receivers; the other fits give the far sphere.
        if (projection == 1)
            EXPECT_NEAR(data.splitSpheres[0].w, cascade.sphereRadius * cascade.sphereRadius, 1e-3f);
        else
            EXPECT_FLOAT_EQ(data.splitSpheres[0].w, 1e18f);
    }
}
TEST_F(ShadowRenderingTest, CascadeMasksDropCastersBesideTheSphere)
{
    // The sun shines straight down, so only the x and z offsets count.
    Light& sun = AddDirectionalLight(Vector3f(0, -1, 0));
    ShadowCascade cascade;
    cascade.valid = true;
    cascade.sphereCenter = Vector3f(0, 0, 0);
    cascade.sphereRadius = 2.0f;
    const AABB boxes[] = {AABB(Vector3f(0, 30, 0), Vector3f(0.5f, 0.5f, 0.5f)),
                          AABB(Vector3f(2.5f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)),
                          AABB(Vector3f(0, 0, 4), Vector3f(0.5f, 0.5f, 0.5f))};
    dynamic_array<ShadowCaster> casters(MemoryLabel::TempAlloc);
    for (const AABB& box : boxes)
        casters.emplace_back().worldBounds = &box;
    ShadowCullData data;
    struct Row
    {
        int projection;
        uint32_t masks[3];
    };
    // Straight above the sphere stays however high; past radius plus the box's half diagonal
    // goes. Receiver fit with one cascade leaves the masks as they were.
    const Row rows[] = {{1, {1, 1, 0}}, {0, {5, 5, 5}}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.projection);
        GetRenderLoopSettings().shadowProjection = row.projection;
        for (ShadowCaster& caster : casters)
            caster.visibilityMask = 5;
        CullShadowCastersForCascades(casters, &cascade, 1, sun, data);
        for (size_t i = 0; i < casters.size(); ++i)
            EXPECT_EQ(casters[i].visibilityMask, row.masks[i]) << i;
    }
}

// Devices that collect the main light's shadow in screen space, switched on for one test.
class ScreenSpaceShadowTest : public ShadowRenderingTest
{
  protected:
    void SetUp() override
    {
        ShadowRenderingTest::SetUp();
        m_Caps = GetDeviceCapabilities();
        if (HasFatalFailure())
            return;
        // The collector compares with a plain depth map.
        GetDeviceCapabilities().hasShadowSamplers = false;
        m_PreviousCameras = SetCameras(&m_Cameras);
    }
    void TearDown() override
    {
        SetCameras(m_PreviousCameras);
        ShadowRenderingTest::TearDown();
        GetDeviceCapabilities() = m_Caps;
    }
    static std::vector<std::string> CollectionLines(const std::string& trace)
    {
        return LinesStartingWith(trace, "shadow collect");
    }
    DeviceCapabilities m_Caps;
    // Screen-size textures take the camera's pixel rect.
    CurrentCameraRects m_Cameras;
    ICameras* m_PreviousCameras = nullptr;
};

TEST_F(ScreenSpaceShadowTest, CollectedSunShadowLooksLikeTheSampledOne)
{
    MakeFloorScene();
    CastShadows(AddDirectionalLight(Vector3f(0.45f, -1, 0.35f), ColorRGBAf(1, 0.95f, 0.9f, 1)));
    GetDeviceCapabilities().collectsScreenSpaceShadows = true;
    const std::vector<std::string> lines = CollectionLines(RenderTrace());
    // Every object in the shadow range draws into the collection; one collector hash, so the keys
    // order them: the unscaled cube's transform type first, then by depth.
    const std::vector<std::string> expected = {"shadow collection 96x64 receivers=3",
                                               "shadow collector object=Right material=Lit/Diffuse",
                                               "shadow collector object=Left material=Lit/Diffuse",
                                               "shadow collector object=Floor material=Lit/Diffuse"};
    EXPECT_EQ(lines, expected);
    // The frame of the map sampled directly in the base pass.
    ExpectFrameMatchesGolden("shadows-directional");
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
}

TEST_F(ScreenSpaceShadowTest, ANativeMapIsFilteredWhenGatheredIntoTheScreenOrSoft)
{
    MakeFloorScene();
    Light& sun = AddDirectionalLight(Vector3f(0.45f, -1, 0.35f), ColorRGBAf(1, 0.95f, 0.9f, 1));
    GetRenderLoopSettings().shadows = 2;
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.hasShadowSamplers = true;
    caps.renderTextureFormats[3] = true;
    struct Case
    {
        bool collected;
        int type;
        int filter;
    };
    const Case cases[] = {{false, 1, 0}, {true, 1, 1}, {false, 2, 1}};
    for (const Case& each : cases)
    {
        SCOPED_TRACE(testing::Message() << "collected " << each.collected << ", type " << each.type);
        caps.collectsScreenSpaceShadows = each.collected;
        CastShadows(sun, each.type);
        RenderFrame();
        EXPECT_EQ(NativeShadowMapFilterModes(), std::vector<int>{each.filter});
    }
}

TEST_F(ScreenSpaceShadowTest, SoftShadowsAreBlurredOnlyWhenTheQualityAllowsThem)
{
    LoadSampleShader("Shadow-ScreenBlur.shader");
    LoadSampleShader("Shadow-ScreenBlurRotated.shader");
    MakeFloorScene();
    Light& sun = AddDirectionalLight(Vector3f(0.45f, -1, 0.35f), ColorRGBAf(1, 0.95f, 0.9f, 1));
    CastShadows(sun, 2);
    GetDeviceCapabilities().collectsScreenSpaceShadows = true;
    // The 2.0 device forbids soft shadows.
    GetDeviceCapabilities().noShadows = false;
    struct Row
    {
        int shadows;
        int type;
        bool blurred;
    };
    const Row rows[] = {{1, 2, false}, {2, 1, false}, {2, 2, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.shadows * 10 + row.type);
        GetRenderLoopSettings().shadows = row.shadows;
        CastShadows(sun, row.type);
        const std::vector<std::string> lines = CollectionLines(RenderTrace());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back() == "shadow collection blurred", row.blurred) << lines.back();
        EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
    }
    ExpectFrameMatchesGolden("shadows-directional-soft");
}
} // namespace
