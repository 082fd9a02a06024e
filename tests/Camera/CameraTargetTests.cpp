// Cameras drawing somewhere other than straight into the back buffer: into a target texture, into
// the image filters' textures with an opaque and a final stage, and into depth textures drawn with
// the hidden depth shaders. Frames and traces against goldens.

#include "tests/Camera/RenderLoopTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/Graphics.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A full-screen pass over _MainTex through a GLSL expression of c (the sampled colour).
std::string MakeTextureFilterShaderText(const char* name, const char* expression)
{
    // The expression is pasted in as the value written to gl_FragData[0], so it must be a vec4 in
    // terms of c. One program text holds both stages, told apart by VERTEX and FRAGMENT, which is
    // why the "fp" program is empty. Depth testing, culling and depth writes are off, so the pass
    // covers the whole target and leaves depth alone.
    return std::string("Shader \"") + name +
           "\" {\n"
           "    Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
           "    SubShader { Pass {\n"
           "        ZTest Always Cull Off ZWrite Off\n"
           "        Program \"vp\" { SubProgram \"gles \" { Keywords { } Bind \"vertex\" Vertex Bind "
           "\"texcoord\" TexCoord0 \"!!GLES\n"
           "#ifdef VERTEX\n"
           "attribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
           "uniform highp mat4 glstate_matrix_mvp;\nvarying highp vec2 uv;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "uniform sampler2D _MainTex;\nvarying highp vec2 uv;\n"
           "void main() { lowp vec4 c = texture2D(_MainTex, uv); gl_FragData[0] = " +
           expression +
           "; }\n"
           "#endif\n"
           "\" } }\n"
           "        Program \"fp\" { SubProgram \"gles \" { Keywords { } \"!!GLES\" } }\n"
           "    } }\n"
           "}\n";
}

// The filters are plain functions with no data pointer of their own, so their materials and their
// call log are kept here. The materials are valid from SetUp to TearDown.
Material* s_InvertMaterial = nullptr;
Material* s_HalveMaterial = nullptr;
// One entry for each filter call, in the order they ran.
std::vector<std::string> s_FilterCalls;

// Writes 1 - c, so 0.8 becomes 0.2. A null destination stands for the back buffer, and the log
// notes which kind was given, so a test can see where in the chain the filter ran.
void InvertFilter(Component*, RenderTexture* source, RenderTexture* destination)
{
    s_FilterCalls.push_back(std::string("invert into ") + (destination ? "a texture" : "the back buffer"));
    Graphics::Blit(source, destination, s_InvertMaterial, -1, true);
}

// Writes half of c, so 0.6 becomes 0.3. Inverting and then halving gives a different result from
// halving and then inverting, so the order of the two shows in the picture.
void HalveFilter(Component*, RenderTexture* source, RenderTexture* destination)
{
    s_FilterCalls.push_back(std::string("halve into ") + (destination ? "a texture" : "the back buffer"));
    Graphics::Blit(source, destination, s_HalveMaterial, -1, true);
}

// Sets up the camera module, the buffer pool, a lit checker material and the two filter materials
// that the tests share. The pool matters here because the tests check that nothing stays taken
// from it after a render.
class CameraTargetTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        if (HasFatalFailure())
            return;
        CreateTempBufferPool();
        m_PreviousCameras = SetCameras(&m_Cameras);
        m_Lit = LoadSampleShader("Lit-Diffuse.shader");
        m_Checker = MakeCheckerTexture(ColorRGBAf(0.9f, 0.9f, 0.9f, 1), ColorRGBAf(0.2f, 0.4f, 0.8f, 1));
        s_InvertMaterial =
            MakeMaterial(MakeShader(MakeTextureFilterShaderText("Test/Invert", "vec4(1.0 - c.rgb, 1.0)")));
        s_HalveMaterial =
            MakeMaterial(MakeShader(MakeTextureFilterShaderText("Test/Halve", "vec4(c.rgb * 0.5, 1.0)")));
        // The log is a global and would otherwise still hold the calls of the previous test.
        s_FilterCalls.clear();
    }
    void TearDown() override
    {
        // The pointers are dropped so that no later test can draw with materials made for this
        // one.
        s_InvertMaterial = s_HalveMaterial = nullptr;
        // No target may be active while the textures are released, and the pool is emptied before
        // it is destroyed.
        RenderTexture::SetActive(nullptr);
        for (RenderTexture* texture : m_Targets)
            texture->Release();
        if (TempBufferPool* pool = GetTempBufferPool())
            pool->DestroyAll();
        DestroyTempBufferPool();
        SetCameras(m_PreviousCameras);
        RenderLoopTest::TearDown();
    }

    // Puts the shared checker under a colour of its own, so the two cubes can be told apart in a
    // frame.
    Material* MakeLitMaterial(const ColorRGBAf& color, const char* name)
    {
        Material* material = MakeMaterial(m_Lit, color);
        material->SetName(name);
        material->SetTexture(FastPropertyName::GetID("_MainTex"), m_Checker);
        return material;
    }

    // Two lit cubes under a sun.
    void MakeLitPair()
    {
        MakeCube("Left", Vector3f(-0.9f, 0, 0), MakeLitMaterial(ColorRGBAf(1, 0.6f, 0.6f, 1), "Red"));
        MakeCube("Right", Vector3f(0.9f, 0, 0), MakeLitMaterial(ColorRGBAf(0.6f, 1, 0.6f, 1), "Green"));
        AddDirectionalLight(Vector3f(-0.4f, -1, 0.6f));
    }

    // Only describes the texture and doesn't create it, so size and depth format must be set
    // before the first camera draws into it. The texture is remembered so that TearDown can
    // release it.
    RenderTexture* MakeTarget(int width, int height)
    {
        RenderTexture* texture = CreateObjectFromCode<RenderTexture>();
        Keep(texture);
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->SetDepthFormat(2);
        m_Targets.push_back(texture);
        return texture;
    }

    CurrentCameraRects m_Cameras;
    ICameras* m_PreviousCameras = nullptr;
    Shader* m_Lit = nullptr;
    Texture2D* m_Checker = nullptr;
    std::vector<RenderTexture*> m_Targets;
};
} // namespace

// Draws the cubes into a texture with one camera and shows that texture on a board with another.
// The layers keep the two scenes apart.
TEST_F(CameraTargetTest, ACameraWithATargetTextureDrawsIntoIt)
{
    MakeLitPair();
    RenderTexture* target = MakeTarget(64, 64);
    Camera& offscreen = MakeCamera("Offscreen", Vector3f(0, 1.2f, -3.2f), Vector3f(0, 0, 0),
                                   Rectf(0, 0, 1, 1), kRenderPathForward);
    offscreen.SetClearFlags(kClearSolidColor);
    offscreen.SetBackgroundColor(ColorRGBAf(0.3f, 0.1f, 0.4f, 1));
    offscreen.SetTargetTexture(target);
    // Layer 0 alone, which is mask 1. The board is on layer 1, so this camera doesn't draw an
    // object that samples the very texture it is drawing into.
    offscreen.SetCullingMask(1u << 0);
    EXPECT_EQ(GetRenderManager().GetOffscreenCameras().size(), 1u);

    // The screen shows a quad textured with what the off-screen camera drew.
    Material* screen = MakeMaterial(LoadSampleShader("Unlit-Texture.shader"));
    screen->SetTexture(FastPropertyName::GetID("_MainTex"), target);
    MeshRenderer& board = MakeCube("Board", Vector3f(0, 0, 6), screen, 2.0f);
    board.GetGameObject()->SetLayer(1);
    Camera& main =
        MakeCamera("Main", Vector3f(0, 0, 3), Vector3f(0, 0, 6), Rectf(0, 0, 1, 1), kRenderPathForward);
    // Mask 2, so the main camera sees the board and none of the cubes.
    main.SetCullingMask(1u << 1);
    main.SetClearFlags(kClearSolidColor);
    main.SetBackgroundColor(ColorRGBAf(0.1f, 0.1f, 0.1f, 1));

    std::string trace;
    // One trace covers both passes, so the golden also fixes their order.
    BeginRenderLoopTrace(&trace);
    CompletePendingRenderUpdates();
    // The off-screen pass must come first, because the board shows what it drew.
    GetRenderManager().RenderOffscreenCameras();
    EXPECT_EQ(RenderTexture::GetActive(), target) << "the off-screen camera left its target active";
    EXPECT_EQ(offscreen.GetCurrentTargetTexture(), target);
    GetRenderManager().RenderCameras();
    // The trace writes into a local string, so it has to end before that string goes away, and
    // before it is compared.
    EndRenderLoopTrace();
    ExpectTraceMatchesGolden(trace, "camera-target-texture");
    ExpectFrameMatchesGolden("camera-target-texture");
}

// Places a half-transparent cube in front of two opaque ones and runs one filter before and one
// after it is drawn. An opaque red of 0.8 is inverted to 0.2, blended with the glass's red of 1 at
// half alpha to 0.6, and halved to 0.3. Another order of the steps would give another colour.
TEST_F(CameraTargetTest, OpaqueAndFinalFilterStagesRunAroundTheTransparentQueue)
{
    MakeLitPair();
    Material* glass =
        MakeMaterial(MakeShader("Shader \"Test/Glass\" { Properties { _Color (\"Color\", Color) = "
                                "(1, 1, 1, 1) } SubShader { Tags { \"Queue\" = \"Transparent\" } "
                                "Pass { Blend SrcAlpha OneMinusSrcAlpha ZWrite Off Color [_Color] } } }"),
                     ColorRGBAf(1, 1, 0.2f, 0.5f));
    glass->SetName("Glass");
    MakeCube("Glass", Vector3f(0, 0.2f, -1.2f), glass, 0.8f);
    Camera& camera = MakeCamera("Main", Vector3f(0, 1.2f, -3.2f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1),
                                kRenderPathForward);
    // The last field marks the opaque stage, so the invert filter runs before the transparent
    // queue. The halve filter below has it false and runs at the end.
    camera.AddImageFilter(ImageFilter{nullptr, &InvertFilter, false, true});
    camera.AddImageFilter(ImageFilter{nullptr, &HalveFilter, false, false});
    const std::string trace = RenderTrace();
    // The opaque stage writes the second texture, which the transparent queue and then the final
    // stage read; the final stage writes the back buffer.
    EXPECT_EQ(s_FilterCalls,
              (std::vector<std::string>{"invert into a texture", "halve into the back buffer"}));
    ExpectTraceMatchesGolden(trace, "image-filter-stages");
    ExpectFrameMatchesGolden("image-filter-stages");
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u) << "the chain's textures are back in the pool";
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);

    // Removed, the camera draws straight into the back buffer again.
    camera.RemoveImageFilter(ImageFilter{nullptr, &InvertFilter, false, true});
    camera.RemoveImageFilter(ImageFilter{nullptr, &HalveFilter, false, false});
    // Emptied so that an entry found after the next render could come only from that render.
    s_FilterCalls.clear();
    const std::string plain = RenderTrace();
    EXPECT_TRUE(s_FilterCalls.empty());
    EXPECT_EQ(plain.find("image filters"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("target=texture"), std::string::npos) << plain;
}

TEST_F(CameraTargetTest, WhereACameraWithFinalFiltersDraws)
{
    // Only a clearing camera draws into the filters' texture; one that keeps what is below it
    // draws into the back buffer, which the final stage grabs.
    struct Row
    {
        uint32_t clearFlags;
        bool direct;
    };
    const Row rows[] = {
        {kClearSkybox, false}, {kClearSolidColor, false}, {kClearDepthOnly, true}, {kClearNothing, true}};
    MakeLitPair();
    Camera& camera = MakeCamera("Main", Vector3f(0, 1.2f, -3.2f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1),
                                kRenderPathForward);
    camera.AddImageFilter(ImageFilter{nullptr, &HalveFilter, false, false});
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.clearFlags);
        camera.SetClearFlags(row.clearFlags);
        EXPECT_FALSE(camera.NeedsIntermediateTexture()) << "no opaque-stage filter";
        // With false the answer follows the clear flags, while with true it is no in each row.
        EXPECT_EQ(camera.RendersDirectlyToBackBuffer(false), row.direct);
        EXPECT_FALSE(camera.RendersDirectlyToBackBuffer(true));
        // One camera serves all rows, so the calls of the row before have to be dropped first.
        s_FilterCalls.clear();
        const std::string trace = RenderTrace();
        // The filter's own call looks the same either way. The trace below tells the two ways
        // apart.
        EXPECT_EQ(s_FilterCalls, std::vector<std::string>{"halve into the back buffer"});
        // Compares two truths: a texture target must be in the trace exactly when the camera
        // doesn't draw directly.
        EXPECT_EQ(trace.find("target=texture") != std::string::npos, !row.direct) << trace;
        EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
    }
    // Whichever way it went, the frame is the halved scene: compare the grabbed and the drawn one.
    camera.SetClearFlags(kClearSolidColor);
    RenderFrame();
    // Read before the second render, which overwrites the back buffer.
    const std::vector<uint8_t> viaTexture = ReadFrame();
    camera.SetClearFlags(kClearDepthOnly);
    // What the clearing camera would have cleared to.
    const ColorRGBAf& background = camera.GetBackgroundColor();
    const float rgba[4] = {background.r, background.g, background.b, background.a};
    // A depth-only camera keeps the colours below it. Without this clear it would draw over the
    // already halved frame, and the pixels around the cubes would be halved twice.
    m_Device->Clear(kGfxClearAll, rgba, 1.0f, 0);
    RenderFrame();
    const std::vector<uint8_t> viaBackBuffer = ReadFrame();
    ASSERT_EQ(viaTexture.size(), viaBackBuffer.size());
    int different = 0;
    for (size_t i = 0; i < viaTexture.size(); ++i)
        different += std::abs(int(viaTexture[i]) - int(viaBackBuffer[i])) > kRenderGoldenTolerance;
    EXPECT_EQ(different, 0);
}

// Checks the depth textures from inside the render, through a callback, because the camera gives
// them back before the render returns.
TEST_F(CameraTargetTest, DepthTexturesAreDrawnWithTheHiddenShaders)
{
    if (!GetDeviceCapabilities().hasDepthTextures)
        GTEST_SKIP() << "the device has no depth textures";
    // The returned shaders aren't needed here. They are loaded for the depth passes, so this must
    // come before the render.
    LoadSampleShader("Camera-DepthTexture.shader");
    LoadSampleShader("Camera-DepthNormalTexture.shader");
    MakeLitPair();
    Camera& camera = MakeCamera("Main", Vector3f(0, 1.2f, -3.2f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1),
                                kRenderPathForward);
    // The camera is about 3.4 from the origin, so with a far plane at 10 the cubes lie around a
    // third of the depth range instead of being squeezed into a small part of it.
    camera.SetFar(10.0f);
    // Drawn after the scene: the depth-normals texture over the whole frame.
    struct Show
    {
        Camera* camera;
        Material* copy;
        std::vector<int> formats;
        bool published;
    } show{&camera,
           MakeMaterial(MakeShader(MakeTextureFilterShaderText("Test/Show", "vec4(c.rgb, 1.0)"))),
           {},
           false};
    // Captures nothing and gets its state through the data pointer. The same function and pointer
    // are used again to remove it.
    auto showDepthNormals = [](void* data)
    {
        Show& s = *static_cast<Show*>(data);
        // Depth first and then depth-normals, which is the order of the formats checked below. A
        // missing texture is noted as -1, so it shows up as a wrong format.
        for (const RenderTexture* texture : {s.camera->GetDepthTexture(), s.camera->GetDepthNormalsTexture()})
            s.formats.push_back(texture ? texture->GetColorFormat() : -1);
        const Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet();
        // Both textures must also be reachable by name through the global properties, where
        // shaders find them.
        s.published = sheet && sheet->FindTexEnv(FastPropertyName::GetID("_CameraDepthTexture")) &&
                      sheet->FindTexEnv(FastPropertyName::GetID("_CameraDepthNormalsTexture"));
        // Copies the normals over the finished frame, so the frame golden shows that texture and
        // not the lit scene.
        if (RenderTexture* normals = s.camera->GetDepthNormalsTexture())
            Graphics::Blit(normals, nullptr, s.copy, -1, true);
    };
    GetRenderManager().AddOnRenderObject(showDepthNormals, &show);
    camera.SetDepthTextureMode(kDepthTextureDepth | kDepthTextureDepthNormals);
    const std::string trace = RenderTrace();
    // Removed before the second render below, which has no depth textures to show.
    GetRenderManager().RemoveOnRenderObject(showDepthNormals, &show);
    // Exactly two entries also means that the callback ran once.
    EXPECT_EQ(show.formats, (std::vector<int>{1, 0})) << "a depth texture and an ARGB32 one";
    EXPECT_TRUE(show.published);
    ExpectTraceMatchesGolden(trace, "depth-textures");
    ExpectFrameMatchesGolden("depth-normals");
    EXPECT_EQ(camera.GetDepthTexture(), nullptr) << "released at the end of the camera's render";
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);

    // Without a mode no depth pass runs.
    camera.SetDepthTextureMode(0);
    EXPECT_EQ(RenderTrace().find("depth texture"), std::string::npos);
}

// Compares positions in the trace to see that the flares come before the final filter stage, and
// that a disabled layer draws none.
TEST_F(CameraTargetTest, AnEnabledFlareLayerDrawsFlaresBeforeTheFinalFilters)
{
    MakeLitPair();
    Camera& camera = MakeCamera("Main", Vector3f(0, 1.2f, -3.2f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1),
                                kRenderPathForward);
    // A final filter is needed so that the trace has a final stage to compare the flares with.
    camera.AddImageFilter(ImageFilter{nullptr, &HalveFilter, false, false});
    std::string error;
    // The component comes back by its base type. The cast relies on the name given here being that
    // of the class.
    FlareLayer* layer =
        static_cast<FlareLayer*>(AddComponentByName(*camera.GetGameObject(), "FlareLayer", error));
    ASSERT_NE(layer, nullptr) << error;
    const std::string trace = RenderTrace();
    const size_t flares = trace.find("flares\n");
    // Fatal, because a position that wasn't found would mean nothing in the comparison below.
    ASSERT_NE(flares, std::string::npos) << trace;
    EXPECT_LT(flares, trace.find("image filters stage=final")) << trace;
    // The layer stays on the camera and is only disabled, so the check covers its enabled state
    // and not its presence.
    layer->SetEnabled(false);
    EXPECT_EQ(RenderTrace().find("flares\n"), std::string::npos);
}
