/*
 * Checks the light pre-pass path in two layers. The first tests call the table functions directly
 * and pin down the stencil bits: what the base pass writes for each object, and what each light
 * then tests against. The later ones render small scenes through a pre-pass camera and read the
 * resulting text trace, where those same stencil values turn up again. The fixture provides the
 * temporary buffer pool, the cameras, the shaders and the derived device support that this path
 * needs, and puts the global state back afterwards.
 */
#include "tests/Camera/RenderLoopTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/PrePassLighting.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

TEST(PrePassTablesTest, LayerStencilTableGivesTheFirstFourLeftOutLayersABit)
{
    // Each row probes five layers; layers[i] is expected to hold slots[i], where -1 means no
    // stencil bit.
    struct Row
    {
        uint32_t mask;
        int count;
        int layers[5];
        int slots[5];
    };
    const Row rows[] = {
        {0u, 0, {0, 1, 2, 30, 31}, {-1, -1, -1, -1, -1}},
        {0x1u, 1, {0, 1, 2, 3, 4}, {3, -1, -1, -1, -1}},
        // Layers 2, 5, 8, 9 take 3, 2, 1, 0; the fifth (12) takes none.
        {(1u << 2) | (1u << 5) | (1u << 8) | (1u << 9) | (1u << 12), 5, {2, 5, 8, 9, 12}, {3, 2, 1, 0, -1}},
        {0xFFFFFFFFu, 32, {0, 1, 2, 3, 31}, {3, 2, 1, 0, -1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.mask);
        LayerStencilTable table;
        // Slots are dealt from 3 down to 0, starting at the lowest layer in the mask. The count
        // takes in the layers that got no slot as well: a full mask counts 32, though only layers
        // 0 to 3 have one.
        BuildLayerStencilTable(table, row.mask);
        EXPECT_EQ(table.mask, row.mask);
        EXPECT_EQ(table.count, row.count);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(table.slots[row.layers[i]], row.slots[i]) << "layer " << row.layers[i];
    }
}

TEST(PrePassTablesTest, BaseStencilReferenceMarksDrawnLightmappedShadowAndLayer)
{
    struct Row
    {
        bool lightmapped;
        bool probe;
        bool beyond;
        int slot;
        int reference;
    };
    // The reference is a sum of bits: 0x80 for drawn, 0x40 when neither lightmapped nor lit by a
    // probe, 0x20 beyond the shadow distance, and 1 << slot for the layer. A plain object in slot
    // 3 gives 0x80 + 0x40 + 0x08 = 0xC8; a lightmapped one beyond the distance in slot 0 gives
    // 0x80 + 0x20 + 0x01 = 0xA1.
    const Row rows[] = {{false, false, false, -1, 0xC0}, {true, false, false, -1, 0x80},
                        {false, true, false, -1, 0x80},  {false, false, true, -1, 0xE0},
                        {false, false, false, 3, 0xC8},  {true, false, true, 0, 0xA1}};
    for (const Row& row : rows)
        EXPECT_EQ(GetPrePassBaseStencilRef(row.lightmapped, row.probe, row.beyond, row.slot), row.reference)
            << row.lightmapped << row.probe << row.beyond << row.slot;
}

TEST(PrePassTablesTest, LightDrawsByLightmapMode)
{
    struct Row
    {
        int mode;
        bool dual;
        int count;
        int references[2];
        int readMasks[2];
    };
    // A pixel passes when its stencil and the reference agree under the read mask. 0x80 under 0x80
    // takes each drawn pixel, 0xC0 under 0xC0 only those without a lightmap. The second draw, 0x80
    // under 0xE0, takes lightmapped pixels within the shadow distance: 0x88 passes, while 0xA1
    // (beyond) and 0xC0 (not lightmapped) fail. Mode 1 needs dual lightmaps for it, mode 2 does
    // not.
    const Row rows[] = {{0, false, 1, {0x80, 0}, {0x80, 0}},       {0, true, 1, {0x80, 0}, {0x80, 0}},
                        {1, false, 1, {0xC0, 0}, {0xC0, 0}},       {1, true, 2, {0xC0, 0x80}, {0xC0, 0xE0}},
                        {2, false, 2, {0xC0, 0x80}, {0xC0, 0xE0}}, {2, true, 2, {0xC0, 0x80}, {0xC0, 0xE0}}};
    for (const Row& row : rows)
    {
        // Mode and flag in one number: 21 is mode 2 with dual lightmaps.
        SCOPED_TRACE(row.mode * 10 + row.dual);
        const PrePassLightDraws draws = GetPrePassLightDraws(row.mode, row.dual);
        ASSERT_EQ(draws.count, row.count);
        // Only the draws that count are compared; the zeros that pad the one-draw rows are never
        // looked at.
        for (int i = 0; i < row.count; ++i)
        {
            EXPECT_EQ(draws.reference[i], row.references[i]);
            EXPECT_EQ(draws.readMask[i], row.readMasks[i]);
        }
    }
}

TEST(PrePassTablesTest, LightVolumeByTypePlanesAndScreenSize)
{
    struct Row
    {
        const char* name;
        int type;
        bool nearPlane;
        bool farPlane;
        int lightmapMode;
        float height;
        PrePassLightShape shape;
        bool marks;
        bool insideNear;
    };
    // A point light gets the finer icosphere only above a height of 0.25; at exactly 0.25 it is
    // still the icosahedron. The stencil is marked first only for a volume that crosses neither
    // plane and a light in lightmap mode 0. Crossing the near plane alone sets insideNear. A
    // volume across both planes is replaced by the quad that directional lights use.
    const Row rows[] = {
        {"directional", kLightDirectional, false, false, 0, 1.0f, kPrePassLightQuad, false, false},
        {"point 0.3 tall", kLightPoint, false, false, 0, 0.3f, kPrePassLightIcosphere, true, false},
        {"point 0.2 tall", kLightPoint, false, false, 0, 0.2f, kPrePassLightIcosahedron, true, false},
        {"point 0.25 tall", kLightPoint, false, false, 0, 0.25f, kPrePassLightIcosahedron, true, false},
        {"spot", kLightSpot, false, false, 0, 0.5f, kPrePassLightPyramid, true, false},
        {"baked spot", kLightSpot, false, false, 2, 0.5f, kPrePassLightPyramid, false, false},
        {"point across near", kLightPoint, true, false, 0, 0.6f, kPrePassLightIcosphere, false, true},
        {"spot across far", kLightSpot, false, true, 0, 0.6f, kPrePassLightPyramid, false, false},
        {"point across both", kLightPoint, true, true, 0, 1.0f, kPrePassLightQuad, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const PrePassLightVolume volume =
            ChoosePrePassLightVolume(row.type, row.nearPlane, row.farPlane, row.lightmapMode, row.height);
        EXPECT_EQ(volume.shape, row.shape);
        EXPECT_EQ(volume.marksStencil, row.marks);
        EXPECT_EQ(volume.insideNear, row.insideNear);
    }
}

TEST(PrePassTablesTest, LightLayerBitsComeFromTheLayersItLeavesOut)
{
    LayerStencilTable table;
    // The same mask as in the layer table test: layers 2, 5, 8 and 9 hold slots 3, 2, 1 and 0, and
    // layer 12 holds none.
    BuildLayerStencilTable(table, (1u << 2) | (1u << 5) | (1u << 8) | (1u << 9) | (1u << 12));
    EXPECT_EQ(GetLightLayerStencilBits(0xFFFFFFFFu, table), 0u);
    EXPECT_EQ(GetLightLayerStencilBits(~(1u << 2), table), 1u << 3);
    // Leaving out layers 5 and 9 gives their slots 2 and 0, so the bits are 4 + 1 = 5.
    EXPECT_EQ(GetLightLayerStencilBits(~((1u << 5) | (1u << 9)), table), (1u << 2) | (1u << 0));
    // Layer 12 has no bit: the light still lights it.
    EXPECT_EQ(GetLightLayerStencilBits(~(1u << 12), table), 0u);
}

namespace
{
// Puts a render loop test on the pre-pass path. It swaps in its own cameras and changes the device
// capabilities, both of which are global, so SetUp saves the old ones and TearDown restores them.
class PrePassRenderLoopTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so this one has to
        // look for the failure itself and stop.
        if (HasFatalFailure())
            return;
        CreateTempBufferPool();
        m_PreviousCameras = SetCameras(&m_Cameras);
        // Saved before the next line changes the capabilities, and before a test such as
        // ForwardObjectsTakeTheShadowThePrePassCollected sets fields of its own.
        m_SavedCapabilities = GetDeviceCapabilities();
        DeriveLightPrePassSupport(GetDeviceCapabilities(), 0);
        // The pre-pass shader falls back on the forward one.
        m_Forward = LoadSampleShader("Lit-Diffuse.shader");
        m_PrePass = LoadSampleShader("Lit-PrePassDiffuse.shader");
        LoadSampleShader("Internal-PrePassLighting.shader");
        LoadSampleShader("Internal-PrePassCollectShadows.shader");
        LoadSampleShader("Shadow-ScreenBlur.shader");
        // The camera's frame reaches the back buffer through the copy shader.
        LoadSampleShader("Internal-BlitCopy.shader");
        m_Checker = MakeCheckerTexture(ColorRGBAf(0.9f, 0.9f, 0.9f, 1), ColorRGBAf(0.2f, 0.4f, 0.8f, 1));
    }
    void TearDown() override
    {
        // The active texture may belong to the pool, so it is let go before the pool destroys its
        // textures.
        RenderTexture::SetActive(nullptr);
        // WithoutATargetTextureEverythingDrawsForwardOnAClearedFrame has already destroyed the
        // pool, so there may be none here.
        if (TempBufferPool* pool = GetTempBufferPool())
            pool->DestroyAll();
        DestroyTempBufferPool();
        // The table entry pointed at a member of this fixture, so the former cameras go back
        // before the fixture is gone.
        SetCameras(m_PreviousCameras);
        RenderLoopTest::TearDown();
        GetDeviceCapabilities() = m_SavedCapabilities;
    }

    // The name matters to the tests: it appears in the trace, as in "material=White". The checker
    // texture gives the surface a pattern, so the compared frame also covers texturing.
    Material* MakeNamedMaterial(Shader* shader, const ColorRGBAf& color, const char* name)
    {
        Material* material = MakeMaterial(shader, color);
        material->SetName(name);
        material->SetTexture(FastPropertyName::GetID("_MainTex"), m_Checker);
        return material;
    }

    // Two pre-pass cubes and one forward-only cube on a pre-pass floor in front of a pre-pass
    // camera, a shadow-casting sun and a lamp; the right cube is on layer 3, which the lamp leaves
    // out; a small blue lamp in front.
    void MakeScene()
    {
        // Two materials use the pre-pass shader and one the forward shader, so a single frame has
        // to go through both loops. The Middle cube is the forward one.
        Material* red = MakeNamedMaterial(m_PrePass, ColorRGBAf(1, 0.6f, 0.6f, 1), "Red");
        Material* white = MakeNamedMaterial(m_PrePass, ColorRGBAf(1, 1, 1, 1), "White");
        Material* forward = MakeNamedMaterial(m_Forward, ColorRGBAf(0.6f, 1, 0.6f, 1), "Green");
        MakeCamera("Main", Vector3f(0, 1.5f, -3.6f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1),
                   kRenderPathPrePass);
        // The floor is the top of a large cube.
        MakeCube("Floor", Vector3f(0, -3.5f, 0.5f), white, 6.0f);
        MakeCube("Left", Vector3f(-1.6f, 0, 0), white);
        MakeCube("Middle", Vector3f(0, 0, 0), forward);
        MakeCube("Right", Vector3f(1.6f, 0, 0), red).GetGameObject()->SetLayer(3);
        CastShadows(AddDirectionalLight(Vector3f(0.7f, -1, 0.25f), ColorRGBAf(0.9f, 0.85f, 0.8f, 1)), 1,
                    0.8f);
        Light& lamp = AddPointLight(Vector3f(0.8f, 0.8f, -1.0f), 3.0f, ColorRGBAf(1, 0.5f, 0.2f, 1), 2.0f);
        // Leaving out layer 3 is what gives that layer a stencil bit. The Right cube carries the
        // bit, and the lamp is kept off its pixels by testing it.
        lamp.SetCullingMask(~(1u << 3));
        // Wholly in front of the camera: its volume marks the stencil first.
        AddPointLight(Vector3f(-1.6f, 0.6f, -1.0f), 1.6f, ColorRGBAf(0.3f, 0.5f, 1, 1), 4.0f)
            .GetGameObject()
            ->SetName("Blue lamp");
    }

    // Installed by SetCameras in SetUp, which hands back the previous cameras for TearDown.
    CurrentCameraRects m_Cameras;
    ICameras* m_PreviousCameras = nullptr;
    DeviceCapabilities m_SavedCapabilities;
    Shader* m_PrePass = nullptr;
    Shader* m_Forward = nullptr;
    Texture2D* m_Checker = nullptr;
};
} // namespace

TEST_F(PrePassRenderLoopTest, MesaDevicesOfferTheLightPrePass)
{
    // The fixture has derived this from the device's other capabilities; the scene tests below
    // would make no sense without it.
    EXPECT_TRUE(GetDeviceCapabilities().hasLightPrePass);
}

TEST_F(PrePassRenderLoopTest, BaseLightingAndFinalPassesWithTheirStencilReferences)
{
    MakeScene();
    GetRenderLoopSettings().shadows = 1;
    // The default distance is 0, which would put the whole scene beyond it and set the 0x20 bit on
    // each object.
    GetRenderLoopSettings().shadowDistance = 50.0f;
    // The trace is compared with a text that depends on the device, while the drawn frame is held
    // to the same "prepass" image on both.
    const std::string trace = RenderTrace();
    // The 3.0 device copies the depth where the 2.0 device draws it again.
    ExpectTraceMatchesGolden(trace,
                             m_Device->GetRenderer() == kGfxRendererOpenGLES30 ? "prepass-gles3" : "prepass");
    // The passes' own (disabled) stencil stayed out of the base and lighting passes, and the loop
    // gave the stencil back.
    ExpectFrameMatchesGolden("prepass");
    EXPECT_TRUE(IsPassStencilEnabled());
}

// On a device that collects shadows on the screen, the forward objects of a pre-pass camera take
// the sun's shadow the pre-pass collected instead of drawing its map again.
TEST_F(PrePassRenderLoopTest, ForwardObjectsTakeTheShadowThePrePassCollected)
{
    // Set after SetUp saved the capabilities, so TearDown undoes it.
    GetDeviceCapabilities().collectsScreenSpaceShadows = true;
    MakeScene();
    GetRenderLoopSettings().shadows = 1;
    GetRenderLoopSettings().shadowDistance = 50.0f;
    const std::string trace = RenderTrace();
    EXPECT_NE(trace.find("prepass collect shadows"), std::string::npos) << trace;
    EXPECT_NE(trace.find("mode=FORWARDBASE"), std::string::npos) << trace;
    // The text of the forward loop's own map pass must be missing, while the FORWARDBASE draw
    // above shows that a forward object was drawn all the same.
    EXPECT_EQ(trace.find("shadowmap directional"), std::string::npos) << trace;
    // The collected shadow has to outlive the pre-pass for the forward objects to use it. A count
    // of 0 shows that it still went back to the pool at the end.
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
}

TEST_F(PrePassRenderLoopTest, WithoutLightsTheFinalPassReadsASmallLightBuffer)
{
    Material* white = MakeNamedMaterial(m_PrePass, ColorRGBAf(1, 1, 1, 1), "White");
    MakeCamera("Main", Vector3f(0, 1.5f, -3.6f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), kRenderPathPrePass);
    MakeCube("Middle", Vector3f(0, 0, 0), white);
    const std::string trace = RenderTrace();
    // With lights the buffer has the size of the view, 96x64 in the tests below; without any,
    // 16x16 is enough. The line break in the search text ends the match right after the size.
    EXPECT_NE(trace.find("prepass light buffer 16x16\n"), std::string::npos) << trace;
    // No light leaves a layer out: no layer bits, and nothing lies beyond the default distance 0
    // but the cube itself.
    EXPECT_NE(trace.find("prepass base queue=2000 sub=0 pass=0 batch=1 stencil=0xe0 object=Middle"),
              std::string::npos)
        << trace;
    // The final pass runs even though no light was drawn; the small buffer only gives it something
    // to read.
    EXPECT_NE(trace.find("draw queue=2000 mode=PREPASSFINAL sub=0 pass=1"), std::string::npos) << trace;
}

TEST_F(PrePassRenderLoopTest, BakedLightsDrawOverUnlitPixelsAndUnderDualLightmapsAgain)
{
    LightmapSettings* lightmaps = CreateObjectFromCode<LightmapSettings>();
    Keep(lightmaps);
    // The table holds a bare pointer to an object that TearDown destroys, so the slot is emptied
    // at the end of the test.
    SetManagerInTable(kLightmapSettingsSlot, lightmaps);
    Material* white = MakeNamedMaterial(m_PrePass, ColorRGBAf(1, 1, 1, 1), "White");
    Camera& camera = MakeCamera("Main", Vector3f(0, 1.5f, -3.6f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1),
                                kRenderPathPrePass);
    MakeCube("Middle", Vector3f(0, 0, 0), white);
    Light& sun = AddDirectionalLight(Vector3f(-0.4f, -1, 0.6f));
    sun.SetLightmappingMode(kLightmappingAuto);
    // A light that is set to auto and really baked behaves like mode 1 in
    // LightDrawsByLightmapMode: one draw with 0xC0, and a second with 0x80 under 0xE0 once the
    // lightmaps are dual.
    sun.SetActuallyLightmapped(true);
    struct Row
    {
        int lightmapsMode;
        uint32_t clearFlags;
        const char* expected;
    };
    // The cube is not lightmapped and lies within the distance, so its base stencil is 0x80 + 0x40
    // = 0xC0 in each row. The rows vary only the lightmaps mode and what the camera clears.
    const Row rows[] = {
        {0, kClearSkybox,
         "prepass normals 96x64\n"
         "prepass base queue=2000 sub=0 pass=0 batch=1 stencil=0xc0 object=Middle material=White\n"
         "prepass light buffer 96x64\n"
         "prepass light Sun draw=0 shape=quad pass=0 stencil=0xc0 read=0xc0\n"},
        // Dual lightmaps: the lightmapped pixels within the shadow distance get the light again.
        {1, kClearSkybox,
         "prepass normals 96x64\n"
         "prepass base queue=2000 sub=0 pass=0 batch=1 stencil=0xc0 object=Middle material=White\n"
         "prepass light buffer 96x64\n"
         "prepass light Sun draw=0 shape=quad pass=0 stencil=0xc0 read=0xc0\n"
         "prepass light Sun draw=1 shape=quad pass=0 stencil=0x80 read=0xe0\n"},
        // A camera that clears nothing keeps its depth and stencil.
        {0, kClearNothing,
         "prepass normals 96x64 keep depth\n"
         "prepass base queue=2000 sub=0 pass=0 batch=1 stencil=0xc0 object=Middle material=White\n"
         "prepass light buffer 96x64\n"
         "prepass light Sun draw=0 shape=quad pass=0 stencil=0xc0 read=0xc0\n"},
    };
    GetRenderLoopSettings().shadowDistance = 50.0f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.expected);
        lightmaps->SetLightmapsMode(row.lightmapsMode);
        camera.SetClearFlags(row.clearFlags);
        const std::string trace = RenderTrace();
        // The compared part starts at the normals pass and ends before the frame's clear. A camera
        // that clears nothing may leave no such line, and then the first final-pass draw marks the
        // end.
        const size_t first = trace.find("prepass normals");
        const size_t last = trace.find("clear flags");
        if (first == std::string::npos)
        {
            // Recorded without leaving the test: the remaining rows still run and the manager slot
            // is still emptied at the end. Going on with this row would make substr throw on the
            // missing position.
            ADD_FAILURE() << trace;
            continue;
        }
        const size_t end = last != std::string::npos ? last : trace.find("draw queue=2000 mode=PREPASSFINAL");
        // The depth step differs by device (drawn again or copied).
        std::string lines = trace.substr(first, end - first);
        // Takes out the whole line including its line break, so the rest compares equal on devices
        // that draw the depth and devices that copy it.
        const size_t depth = lines.find("prepass depth ");
        if (depth != std::string::npos)
            lines.erase(depth, lines.find('\n', depth) + 1 - depth);
        EXPECT_EQ(lines, row.expected);
    }
    SetManagerInTable(kLightmapSettingsSlot, nullptr);
}

TEST_F(PrePassRenderLoopTest, WithoutATargetTextureEverythingDrawsForwardOnAClearedFrame)
{
    // No pool: the camera cannot draw into a texture of its own.
    DestroyTempBufferPool();
    Material* white = MakeNamedMaterial(m_PrePass, ColorRGBAf(1, 1, 1, 1), "White");
    MakeCamera("Main", Vector3f(0, 1.5f, -3.6f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), kRenderPathPrePass);
    MakeCube("Middle", Vector3f(0, 0, 0), white);
    AddDirectionalLight(Vector3f(-0.4f, -1, 0.6f));
    const std::string trace = RenderTrace();
    EXPECT_EQ(trace.find("prepass"), std::string::npos) << trace;
    // The two searches are independent, so the order is compared separately below: a clear after
    // the draw would wipe the cube again.
    const size_t clear = trace.find("clear flags=7");
    const size_t draw = trace.find("draw queue=2000 mode=FORWARDBASE sub=1 pass=0 batch=1 object=Middle");
    EXPECT_NE(clear, std::string::npos) << trace;
    EXPECT_NE(draw, std::string::npos) << trace;
    EXPECT_LT(clear, draw) << trace;
}

TEST_F(PrePassRenderLoopTest, ShadowedLightsDrawTheirMapsBeforeTheirLight)
{
    Material* white = MakeNamedMaterial(m_PrePass, ColorRGBAf(1, 1, 1, 1), "White");
    MakeCamera("Main", Vector3f(0, 1.5f, -3.6f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), kRenderPathPrePass);
    MakeCube("Floor", Vector3f(0, -3.5f, 0.5f), white, 6.0f);
    MakeCube("Middle", Vector3f(0, 0, 0), white);
    Light& sun = AddDirectionalLight(Vector3f(-0.4f, -1, 0.6f));
    Light& spot = AddSpotLight(Vector3f(-1.5f, 2.0f, -1.0f), Vector3f(0.6f, -0.8f, 0.4f), 7.0f, 70.0f,
                               ColorRGBAf(1, 1, 1, 1), 2.0f);
    Light& lamp = AddPointLight(Vector3f(0.8f, 1.2f, -0.8f), 4.0f, ColorRGBAf(1, 1, 1, 1), 2.0f);
    // The 2.0 device forbids soft shadows: its soft lights are drawn hard and never blurred.
    const bool soft = !GetDeviceCapabilities().noShadows;
    struct Row
    {
        const char* name;
        Light* light;
        int qualityShadows;
        int lightShadows;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    };
    // The first number is the quality level, the second the light's own setting; 1 is hard and 2
    // is soft in both. The weaker one wins: a soft sun at level 1 is collected but not blurred,
    // and at level 0 it is drawn without any map. Only the sun's shadow is collected on the
    // screen; spot and point lights must show no collect step.
    const Row rows[] = {
        {"hard sun: its map collected on the screen",
         &sun,
         1,
         1,
         {"prepass shadowmap Sun 512x512", "prepass collect shadows Sun 96x64", "prepass light Sun draw=0"},
         {"blur shadows"}},
        {"soft sun under a hard-only quality level", &sun, 1, 2, {"prepass collect shadows Sun"}, {"blur"}},
        {"soft sun", &sun, 2, 2,
         soft ? std::vector<std::string>{"prepass collect shadows Sun", "prepass blur shadows Sun 96x64"}
              : std::vector<std::string>{"prepass collect shadows Sun"},
         soft ? std::vector<std::string>{} : std::vector<std::string>{"blur"}},
        {"spot: its map sampled directly", &spot, 1, 1, {"prepass shadowmap Spot "}, {"collect"}},
        {"point: a cube map", &lamp, 1, 1, {"prepass shadowmap Lamp "}, {"collect"}},
        {"quality level without shadows", &sun, 0, 1, {"prepass light Sun draw=0"}, {"shadowmap", "collect"}},
    };
    GetRenderLoopSettings().shadowDistance = 50.0f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The lights stay in the scene for the whole test, so each row switches the other two off
        // and clears their shadows. What an earlier row turned on cannot reach the trace of a
        // later one.
        for (Light* light : {&sun, &spot, &lamp})
        {
            light->GetGameObject()->SetActive(light == row.light);
            CastShadows(*light, light == row.light ? row.lightShadows : 0);
        }
        GetRenderLoopSettings().shadows = row.qualityShadows;
        const std::string trace = RenderTrace();
        // Each search starts where the last match was found, so the lines have to appear in the
        // listed order: map, collection, light. After a miss the position stays, so the remaining
        // lines are still looked for.
        size_t previous = 0;
        for (const std::string& line : row.expected)
        {
            const size_t at = trace.find(line, previous);
            EXPECT_NE(at, std::string::npos) << line << "\n" << trace;
            previous = at != std::string::npos ? at : previous;
        }
        // These are searched for in the whole trace, since an unwanted step is wrong at any place
        // in the frame.
        for (const std::string& line : row.absent)
            EXPECT_EQ(trace.find(line), std::string::npos) << line << "\n" << trace;
        // Every map and collected texture went back to the pool with the camera's textures.
        EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
    }
}

// Culling a pre-pass camera lists every object's lights even when every material has a pre-pass
// shader: the loop hands objects back to the forward loop (a transparent material, or everything
// when there is no texture to draw into), and those are lit from the lists. Visible lights in
// the shadow range that cast shadows are listed as shadowed, their records pointing at them.
TEST_F(PrePassRenderLoopTest, CullingListsObjectLightsAndShadowedLights)
{
    Material* white = MakeNamedMaterial(m_PrePass, ColorRGBAf(1, 1, 1, 1), "White");
    Camera& camera = MakeCamera("Main", Vector3f(0, 1.5f, -3.6f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1),
                                kRenderPathPrePass);
    MakeCube("Middle", Vector3f(0, 0, 0), white);
    Light& sun = AddDirectionalLight(Vector3f(-0.4f, -1, 0.6f));
    CastShadows(sun);
    AddPointLight(Vector3f(0.8f, 1.2f, -0.8f), 4.0f, ColorRGBAf(1, 1, 1, 1), 2.0f);
    RenderLoopSettings& settings = GetRenderLoopSettings();
    // The settings are global, so both values are put back at the end of the test.
    const int savedShadows = settings.shadows;
    const float savedDistance = settings.shadowDistance;
    settings.shadowDistance = 50.0f;
    // Cull is called directly here, so the cube has to be brought into the scene first.
    CompletePendingRenderUpdates();
    for (const int qualityShadows : {2, 0})
    {
        SCOPED_TRACE(qualityShadows);
        settings.shadows = qualityShadows;
        // A new output for each quality level, so the empty lists expected at level 0 cannot be
        // leftovers from level 2.
        CullingOutput output;
        camera.Cull(output);
        ASSERT_TRUE(output.culled);
        ASSERT_EQ(output.visibleObjects.size(), 1u);
        // The offsets have one entry more than there are objects: the lights of object i run from
        // entry i up to entry i + 1. One cube gives two entries, and their difference is its two
        // lights, sun and lamp.
        ASSERT_EQ(output.perObjectLightOffsets.size(), 2u);
        EXPECT_EQ(output.perObjectLightOffsets[1] - output.perObjectLightOffsets[0], 2);
        ASSERT_EQ(output.activeLights.GetCount(), 2);
        const ActiveLight& sunRecord = output.activeLights.lights[0];
        const ActiveLight& lampRecord = output.activeLights.lights[1];
        EXPECT_EQ(sunRecord.light, &sun);
        // The lamp never had shadows turned on, so it has no shadow record at either quality
        // level.
        EXPECT_EQ(lampRecord.shadowInfo, nullptr);
        if (qualityShadows == 0)
        {
            EXPECT_TRUE(output.shadowedLights.empty());
            EXPECT_EQ(sunRecord.shadowInfo, nullptr);
            // Without shadows there is no entry 0 to look at below.
            continue;
        }
        ASSERT_EQ(output.shadowedLights.size(), 1u);
        EXPECT_EQ(output.shadowedLights[0].lightIndex, 0);
        // The record points straight into the shadowedLights vector, so the link holds only while
        // that vector is neither resized nor destroyed. The index checked above leads the other
        // way, from the shadowed light back to entry 0 of the active lights.
        EXPECT_EQ(sunRecord.shadowInfo, &output.shadowedLights[0]);
    }
    settings.shadows = savedShadows;
    settings.shadowDistance = savedDistance;
}
