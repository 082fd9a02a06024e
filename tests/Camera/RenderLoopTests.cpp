/*
 * Draws small scenes and checks them by golden frames, by golden traces, and by values picked from
 * trace lines, pixels and device statistics. Most tests build a scene with the fixture's helpers,
 * render it, then search the "draw" lines of the trace for the queue, mode, batch and object they
 * expect. Tests with several rows reuse one scene, so a row has to switch off or overwrite what
 * the row before it left. Some tests also change global state, such as manager slots or device
 * capabilities, and put it back before they end.
 */
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "tests/Camera/RenderLoopTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ShaderPassRequirements.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace
{
// Lines of the trace that start with the prefix.
std::vector<std::string> TraceLines(const std::string& trace, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(trace);
    // Searching backwards from position 0 can match only at the start of the line, so a prefix
    // that appears later in a line does not count.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

class RenderLoopSceneTest : public RenderLoopTest
{
  protected:
    // The base class goes first: loading a shader needs its mapper, and both objects made here go
    // into the list that its TearDown empties.
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        m_Lit = LoadSampleShader("Lit-Diffuse.shader");
        m_Checker = MakeCheckerTexture(ColorRGBAf(0.9f, 0.9f, 0.9f, 1), ColorRGBAf(0.2f, 0.4f, 0.8f, 1));
    }

    Material* MakeLitMaterial(const ColorRGBAf& color, const char* name = "Lit")
    {
        Material* material = MakeMaterial(m_Lit, color);
        // The name shows up in the trace as "material=...", so tests that compare whole draw lines
        // depend on it.
        material->SetName(name);
        material->SetTexture(FastPropertyName::GetID("_MainTex"), m_Checker);
        return material;
    }

    // Three cubes in a row in front of a forward camera: two share a material.
    void MakeRow()
    {
        Material* red = MakeLitMaterial(ColorRGBAf(1, 0.6f, 0.6f, 1), "Red");
        Material* white = MakeLitMaterial(ColorRGBAf(1, 1, 1, 1), "White");
        // The path is given explicitly, so the row is drawn in the forward loop whatever the
        // render loop settings would choose.
        MakeCamera("Main", Vector3f(0, 1.5f, -3.6f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1),
                   kRenderPathForward);
        MakeCube("Left", Vector3f(-1.6f, 0, 0), white);
        MakeCube("Middle", Vector3f(0, 0, 0), red);
        MakeCube("Right", Vector3f(1.6f, 0, 0), white);
    }

    Shader* m_Lit = nullptr;
    Texture2D* m_Checker = nullptr;
};
} // namespace

TEST_F(RenderLoopSceneTest, FramesWithNoneOneAndEightLights)
{
    struct Row
    {
        const char* name;
        int pointLights;
        bool directional;
    };
    // The number in a name is the total: "lights-8" is seven point lights and the directional one.
    const Row rows[] = {{"lights-0", 0, false}, {"lights-1", 0, true}, {"lights-8", 7, true}};
    MakeRow();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<GameObject*> lights;
        if (row.directional)
            lights.push_back(AddDirectionalLight(Vector3f(-0.4f, -1, 0.6f), ColorRGBAf(0.9f, 0.85f, 0.8f, 1))
                                 .GetGameObject());
        const ColorRGBAf colors[3] = {{1, 0.2f, 0.1f, 1}, {0.1f, 1, 0.2f, 1}, {0.2f, 0.3f, 1, 1}};
        // The lights stand at x = -3, -2 and so on up to 3, in front of the cubes, with the three
        // colours repeating.
        for (int i = 0; i < row.pointLights; ++i)
            lights.push_back(
                AddPointLight(Vector3f(-3.0f + i, 0.8f, -1.2f), 4.0f, colors[i % 3], 3.0f).GetGameObject());
        RenderFrame();
        ExpectFrameMatchesGolden(row.name);
        // Switched off and not destroyed, because the fixture still holds the game objects.
        // Without this the next row would be lit by these lights as well.
        for (GameObject* light : lights)
            light->SetActive(0);
    }
}

// Draws the same cubes with two cameras on different rendering paths, so one trace covers both
// loops. The frame golden needs no second render, since RenderTrace has already drawn the frame.
TEST_F(RenderLoopSceneTest, DrawListOfAForwardAndAVertexLitCamera)
{
    MakeRow();
    Camera& side = MakeCamera("Side", Vector3f(4, 2, -4), Vector3f(0, 0, 0), Rectf(0.6f, 0.6f, 0.4f, 0.4f),
                              kRenderPathVertexLit, 1);
    // Clearing only depth keeps the colours already in this corner of the target, while the fresh
    // depth lets this camera's cubes be drawn over them.
    side.SetClearFlags(kClearDepthOnly);
    AddDirectionalLight(Vector3f(0.3f, -1, 0.5f));
    AddPointLight(Vector3f(1.6f, 0.6f, -1.0f), 3.0f, ColorRGBAf(1, 0.5f, 0.2f, 1), 3.0f);
    const std::string trace = RenderTrace();
    ExpectTraceMatchesGolden(trace, "forward-and-vertex-lit");
    ExpectFrameMatchesGolden("forward-and-vertex-lit");
}

namespace
{
// Unlit half colour without a lightmap; with one, the colour times the lightmap read through its
// tiling (the forward pass) or its matrix (the vertex-lit pass).
const char* const kLightmappedShaderText = R"(Shader "Test/Lightmapped" {
    Properties { _Color ("Color", Color) = (1, 1, 1, 1) }
    SubShader {
        Pass {
            Tags { "LightMode" = "ForwardBase" }
            Program "vp" {
                SubProgram "gles " { Keywords { "LIGHTMAP_OFF" } Bind "vertex" Vertex "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragData[0] = vec4(_Color.rgb * 0.5, 1.0); }
#endif
" }
                SubProgram "gles " { Keywords { "LIGHTMAP_ON" } Bind "vertex" Vertex Bind "texcoord" TexCoord0 "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 vorna_LightmapST;
varying highp vec2 lightmapUV;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    lightmapUV = _glesMultiTexCoord0.xy * vorna_LightmapST.xy + vorna_LightmapST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D vorna_Lightmap;
uniform lowp vec4 _Color;
varying highp vec2 lightmapUV;
void main() { gl_FragData[0] = vec4(_Color.rgb * texture2D(vorna_Lightmap, lightmapUV).rgb, 1.0); }
#endif
" }
            }
            Program "fp" {
                SubProgram "gles " { Keywords { "LIGHTMAP_OFF" } "!!GLES" }
                SubProgram "gles " { Keywords { "LIGHTMAP_ON" } "!!GLES" }
            }
        }
    }
    SubShader {
        Pass {
            Tags { "LightMode" = "Vertex" }
            SetTexture [_Dummy] { constantColor (0.5, 0.5, 0.5, 1) combine constant }
        }
        Pass {
            Tags { "LightMode" = "VertexLM" }
            BindChannels { Bind "Vertex", vertex Bind "TexCoord", texcoord0 }
            SetTexture [vorna_Lightmap] { matrix [vorna_LightmapMatrix] constantColor [_Color] combine texture * constant }
        }
    }
    Fallback Off
})";
} // namespace

// A lightmapped object reads its lightmap in both loops; one whose index names no lightmap draws
// unlit, as does one without an index.
TEST_F(RenderLoopSceneTest, LightmappedObjectsInTheForwardAndVertexLitLoops)
{
    Texture2D* lightmap = MakeCheckerTexture(ColorRGBAf(1, 0.8f, 0.2f, 1), ColorRGBAf(0.1f, 0.3f, 0.1f, 1));
    LightmapSettings* lightmaps = CreateObjectFromCode<LightmapSettings>();
    Keep(lightmaps);
    LightmapData data;
    data.m_Lightmap = lightmap;
    // The list has one entry, so index 0 is valid, and the 5 given to the middle cube names
    // nothing.
    lightmaps->SetLightmaps({data});
    // The render loop finds the lightmaps through this global slot, so the slot has to be emptied
    // before the fixture deletes the object.
    SetManagerInTable(kLightmapSettingsSlot, lightmaps);
    Material* material = MakeMaterial(MakeShader(kLightmappedShaderText), ColorRGBAf(1, 1, 1, 1));
    material->SetName("Baked");
    MakeCamera("Main", Vector3f(0, 1.5f, -3.6f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), kRenderPathForward);
    Camera& side = MakeCamera("Side", Vector3f(4, 2, -4), Vector3f(0, 0, 0), Rectf(0.6f, 0.6f, 0.4f, 0.4f),
                              kRenderPathVertexLit, 1);
    side.SetClearFlags(kClearDepthOnly);
    MeshRenderer& left = MakeCube("Left", Vector3f(-1.6f, 0, 0), material);
    left.SetLightmapIndex(0);
    // The first two numbers scale the UV and the last two shift it. The cube's UVs run from 0 to
    // 1, so they read the lightmap from 0.25 to 1 * 0.5 + 0.25 = 0.75, its middle part.
    left.SetLightmapTilingOffset(Vector4f(0.5f, 0.5f, 0.25f, 0.25f));
    MakeCube("Middle", Vector3f(0, 0, 0), material).SetLightmapIndex(5);
    MakeCube("Right", Vector3f(1.6f, 0, 0), material);
    const std::string trace = RenderTrace();
    ExpectTraceMatchesGolden(trace, "lightmapped");
    ExpectFrameMatchesGolden("lightmapped");
    // The next object without lightmaps finds the keywords off.
    EXPECT_FALSE(SetupObjectLightmaps(nullptr, 0, Vector4f(1, 1, 0, 0), false));
    EXPECT_FALSE(GetActiveShaderKeywords().IsEnabled(ShaderKeywordFromName("LIGHTMAP_ON")));
    EXPECT_TRUE(GetActiveShaderKeywords().IsEnabled(ShaderKeywordFromName("LIGHTMAP_OFF")));
    // Done while the object still exists; TearDown deletes it later as one of the kept objects and
    // does not touch this slot.
    SetManagerInTable(kLightmapSettingsSlot, nullptr);
}

// Checks the border between the queues and the number of draws together: one renderer carries
// three materials on either side of the border.
TEST_F(RenderLoopSceneTest, QueuesSplitAfter2500AndEachMaterialIsAnEntry)
{
    MakeCamera("Main", Vector3f(0, 0, -5), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), kRenderPathForward);
    Material* opaque = MakeLitMaterial(ColorRGBAf(1, 1, 1, 1));
    opaque->SetCustomRenderQueue(2500);
    Material* transparent = MakeLitMaterial(ColorRGBAf(1, 1, 1, 1));
    transparent->SetCustomRenderQueue(2501);
    MeshRenderer& cube = MakeCube("Three", Vector3f(0, 0, 0), opaque);
    // The mesh has a single sub-mesh, yet each of the three materials is expected to draw it. The
    // transparent material sits in the middle slot but must come last, so the queue decides the
    // order and not the slot.
    cube.SetMaterialCount(3);
    cube.SetMaterial(PPtr<Material>(transparent), 1);
    cube.SetMaterial(PPtr<Material>(opaque), 2);
    // An object scaled to nothing draws nothing: its inverse scale is infinite.
    MakeCube("Gone", Vector3f(1, 0, 0), opaque, 0.0f);
    const std::vector<std::string> draws = TraceLines(RenderTrace(), "draw ");
    // Fatal, because the checks below index three lines. A draw of the cube with zero scale would
    // make it four.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_NE(draws[0].find("queue=2500"), std::string::npos) << draws[0];
    EXPECT_NE(draws[1].find("queue=2500"), std::string::npos) << draws[1];
    EXPECT_NE(draws[2].find("queue=2501"), std::string::npos) << draws[2];
    for (const std::string& draw : draws)
        EXPECT_NE(draw.find("object=Three"), std::string::npos) << draw;
}

TEST_F(RenderLoopSceneTest, AForwardShaderWithoutAdditivePassGetsItsBasePassOnly)
{
    // With the fallback off, the shader has this one pass and can't borrow an additive one.
    Shader* baseOnly = MakeShader(R"(Shader "Test/BaseOnly" { SubShader {
        Pass { Tags { "LightMode" = "ForwardBase" } Color (1, 1, 1, 1) } } Fallback Off })");
    MakeCamera("Main", Vector3f(0, 0, -5), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), kRenderPathForward);
    MakeCube("Plain", Vector3f(0, 0, 0), MakeMaterial(baseOnly));
    MakeCube("Lit", Vector3f(1, 0, 0), MakeLitMaterial(ColorRGBAf(1, 1, 1, 1)));
    AddDirectionalLight(Vector3f(0, -1, 1));
    AddPointLight(Vector3f(0.5f, 0, -1), 4, ColorRGBAf(1, 1, 1, 1));
    AddPointLight(Vector3f(0.5f, 1, -1), 4, ColorRGBAf(1, 1, 1, 1));
    const std::vector<std::string> draws = TraceLines(RenderTrace(), "draw ");
    // Three lights are in reach. The lit cube gets a base draw and one FORWARDADD draw for each of
    // the two lights that the base pass does not take; the plain cube has no pass for them and
    // stays at one draw.
    int plain = 0, litAdd = 0;
    for (const std::string& draw : draws)
    {
        if (draw.find("object=Plain") != std::string::npos)
            ++plain;
        if (draw.find("object=Lit") != std::string::npos && draw.find("mode=FORWARDADD") != std::string::npos)
            ++litAdd;
    }
    EXPECT_EQ(plain, 1);
    // One additive draw per pixel light besides the main one.
    EXPECT_EQ(litAdd, 2);
}

// The camera uses the forward path while the shader has only passes for vertex lighting. Such an
// object must still appear, drawn with its vertex pass.
TEST_F(RenderLoopSceneTest, AShaderWithOnlyVertexPassesDrawsThemInTheForwardLoop)
{
    Shader* vertexOnly = LoadSampleShader("Diffuse.shader");
    MakeCamera("Main", Vector3f(0, 0, -5), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), kRenderPathForward);
    MakeCube("Vertex", Vector3f(0, 0, 0), MakeMaterial(vertexOnly));
    MeshRenderer& mapped = MakeCube("Lightmapped", Vector3f(1, 0, 0), MakeMaterial(vertexOnly));
    // Lightmapped, and the shader has no lightmap pass: not drawn.
    mapped.SetLightmapIndex(3);
    const std::vector<std::string> draws = TraceLines(RenderTrace(), "draw ");
    ASSERT_EQ(draws.size(), 1u);
    // The space after VERTEX belongs to the search text, so that a longer mode name with the same
    // beginning does not match.
    EXPECT_NE(draws[0].find("mode=VERTEX "), std::string::npos) << draws[0];
    EXPECT_NE(draws[0].find("object=Vertex"), std::string::npos) << draws[0];
}

// Two cubes with the same mesh and material differ only in their fade, so the batch numbers in the
// trace show whether the fade alone splits a batch.
TEST_F(RenderLoopSceneTest, EqualStateSharesABatchAndFadesWithinASixteenthCount)
{
    Camera& camera =
        MakeCamera("Main", Vector3f(0, 0, -5), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), kRenderPathForward);
    Material* material = MakeLitMaterial(ColorRGBAf(1, 1, 1, 1));
    MakeCube("A", Vector3f(-1, 0, 0), material);
    MakeCube("B", Vector3f(1, 0, 0), material);
    struct Row
    {
        const char* name;
        float fadeA, fadeB;
        bool shared;
    };
    // Counted in sixteenths and cut to whole numbers, 0.5 is 8 and 0.55 is 8.8, so both give 8 and
    // share a batch; 0.6 is 9.6, gives 9 and needs a batch of its own.
    const Row rows[] = {{"0.5 and 0.55", 0.5f, 0.55f, true}, {"0.5 and 0.6", 0.5f, 0.6f, false}};
    // RenderFrame would do this, but the test culls and renders by hand, so the new cubes have to
    // enter the scene here.
    CompletePendingRenderUpdates();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Culling separately gives access to the list of visible objects, into which the test
        // writes its fades before the same list is rendered. A new output for each row starts
        // without the fades of the row before.
        CullingOutput output;
        camera.Cull(output);
        ASSERT_EQ(output.visibleObjects.size(), 2u);
        output.visibleObjects[0].lodFade = row.fadeA;
        output.visibleObjects[1].lodFade = row.fadeB;
        std::string trace;
        BeginRenderLoopTrace(&trace);
        camera.Render(output, kRenderFlagSetRenderTarget);
        EndRenderLoopTrace();
        const std::vector<std::string> draws = TraceLines(trace, "draw ");
        ASSERT_EQ(draws.size(), 2u);
        auto batch = [](const std::string& line) { return line.substr(line.find("batch=")); };
        // Compares nine characters, "batch=" and the three after it, which covers the number and
        // leaves out the object's name further on.
        EXPECT_EQ(batch(draws[0]).substr(0, 9) == batch(draws[1]).substr(0, 9), row.shared) << trace;
    }
}

TEST_F(RenderLoopSceneTest, LODFadeKeywordIsOffOnlyAtTheNoFadeValue)
{
    const int keyword = ShaderKeywordFromName("ENABLE_LOD_FADE");
    struct Row
    {
        float fade;
        bool on;
    };
    // Only 0.999 itself means no fade: the slightly larger 0.9991 turns the keyword on, just as 0
    // and 0.5 do.
    for (const Row& row : {Row{0.999f, false}, Row{0.0f, true}, Row{0.5f, true}, Row{0.9991f, true}})
    {
        SCOPED_TRACE(row.fade);
        SetPerDrawScaleAndFade(*m_Device, row.fade, 2.0f);
        EXPECT_EQ(GetActiveShaderKeywords().IsEnabled(keyword), row.on);
        // The per-draw vector "vorna_Scale" carries the fade to the programs.
        EXPECT_EQ(m_Device->GetInverseScale(), Vector4f(0.0f, 0.0f, row.fade, 2.0f));
    }
}

// A cube under a non-uniform scale draws as a box mesh of the same size at unit scale: the
// drawing matrix then holds no scale, so the renderer's scaled copy carries it.
TEST_F(RenderLoopSceneTest, ANonUniformlyScaledCubeDrawsAsABoxOfThatSize)
{
    MakeCamera("Main", Vector3f(0, 2.4f, -3.6f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), kRenderPathForward);
    AddDirectionalLight(Vector3f(-0.4f, -1, 0.6f));
    const Vector3f size(3.0f, 0.5f, 1.5f);
    MeshRenderer& slab = MakeCube("Slab", Vector3f(0, 0, 0), MakeLitMaterial(ColorRGBAf(1, 1, 1, 1)));
    slab.GetGameObject()->QueryTransform()->SetLocalScale(size);
    RenderFrame();
    // Both frames of this test are held against the same golden, which is how the two ways of
    // drawing are compared. When goldens are rewritten, the second frame is the one that stays.
    ExpectFrameMatchesGolden("non-uniform-scale");

    Mesh* box = CreateObjectFromCode<Mesh>();
    Keep(box);
    MakeRenderLoopTestCube(*box);
    // GetVertices fills a plain buffer, so the vector needs its full size beforehand.
    std::vector<Vector3f> points(box->GetVertexCount());
    box->GetVertices(points.data());
    // Multiplies each axis by its own factor: the corner (0.5, 0.5, 0.5) becomes (1.5, 0.25,
    // 0.75). The normals can stay as they are, because each one runs along an axis.
    for (Vector3f& point : points)
        point = Scale(point, size);
    box->SetVertices(points.data(), static_cast<uint32_t>(points.size()));
    // The box is larger than the cube it started from, and culling by the old bounds could drop it
    // while part of it is in view.
    box->RecalculateBounds();
    // The size is now in the points, so a scale left on the transform would be applied twice.
    slab.GetGameObject()->QueryTransform()->SetLocalScale(Vector3f(1, 1, 1));
    static_cast<MeshFilter*>(slab.GetGameObject()->FindComponentOfExactClass(MeshFilter::kClassID))
        ->SetSharedMesh(box);
    RenderFrame();
    ExpectFrameMatchesGolden("non-uniform-scale");
}

// Small meshes of one material go to the device as one dynamic batch, and look as they do drawn
// one by one.
TEST_F(RenderLoopSceneTest, ARowOfSmallMeshesDrawsAsOneDynamicBatch)
{
    MakeCamera("Main", Vector3f(0, 1.4f, -3.0f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), kRenderPathForward);
    AddDirectionalLight(Vector3f(-0.4f, -1, 0.6f));
    Material* material = MakeLitMaterial(ColorRGBAf(1, 0.9f, 0.8f, 1));
    // Places eight cubes from x = -2.45 to 2.45. The step of 0.7 is wider than the edge of 0.6, so
    // no cube cuts into its neighbour.
    for (int i = 0; i < 8; ++i)
        MakeCube("Cube",
                 Vector3f(-2.45f + 0.7f * (float)i, 0.35f * (float)(i % 3) - 0.3f, 0.5f * (float)(i % 2)),
                 material, 0.6f);
    struct Frame
    {
        std::vector<uint8_t> pixels;
        GfxDeviceStats stats;
    };
    // Draws one frame with the switch as given and returns its pixels and counters. The switch is
    // turned on again before the return, so it does not stay off for what follows.
    auto draw = [&](bool dynamicBatching)
    {
        GetRenderLoopSettings().enableDynamicBatching = dynamicBatching;
        // The counters are cleared right before the frame, so they cover this frame and not the
        // one drawn by an earlier call.
        m_Device->GetFrameStats().ResetCounters();
        RenderFrame();
        // A braced list is evaluated from left to right, so the pixels are read first and the
        // statistics are copied after that.
        Frame frame{ReadFrame(), m_Device->GetFrameStats()};
        GetRenderLoopSettings().enableDynamicBatching = true;
        return frame;
    };
    const Frame batched = draw(true);
    const Frame single = draw(false);
    EXPECT_EQ(batched.stats.batches, 1);
    EXPECT_EQ(batched.stats.batchedDrawCalls, 8);
    EXPECT_EQ(single.stats.batches, 0);
    // Only the difference is checked, so other draw calls of the frame do not matter as long as
    // both frames have them: eight calls become one, which saves 7.
    EXPECT_EQ(single.stats.drawCalls, batched.stats.drawCalls + 7);
    ExpectPixelsMatchGolden(batched.pixels, "dynamic-batch-row");
    ASSERT_EQ(batched.pixels.size(), single.pixels.size());
    // Counts single channels, not pixels, and allows none above the tolerance. This is stricter
    // than the golden comparison, which accepts a few outliers.
    int differing = 0;
    for (size_t i = 0; i < batched.pixels.size(); ++i)
        differing += std::abs((int)batched.pixels[i] - (int)single.pixels[i]) > kRenderGoldenTolerance;
    EXPECT_EQ(differing, 0);
}

// Renderers drawing the sub-meshes of one combined mesh (as a static combine leaves them) go to
// the device as one static batch, and look as the same cubes drawn one by one.
TEST_F(RenderLoopSceneTest, RenderersOfACombinedMeshDrawAsOneStaticBatch)
{
    MakeCamera("Main", Vector3f(0, 1.4f, -3.0f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), kRenderPathForward);
    AddDirectionalLight(Vector3f(-0.4f, -1, 0.6f));
    Material* material = MakeLitMaterial(ColorRGBAf(0.8f, 0.9f, 1, 1));
    const Vector3f positions[5] = {
        {-2.0f, 0, 0}, {-1.0f, 0.4f, 0.5f}, {0, 0, 0}, {1.0f, 0.4f, 0.5f}, {2.0f, 0, 0}};

    // One mesh of five cubes, one sub-mesh each.
    const uint32_t cubeVertices = m_Cube->GetVertexCount();
    // The getters write into plain buffers, so the vectors are sized by the vertex count first.
    std::vector<Vector3f> cubePoints(cubeVertices), cubeNormals(cubeVertices);
    std::vector<Vector2f> cubeUVs(cubeVertices);
    m_Cube->GetVertices(cubePoints.data());
    m_Cube->GetNormals(cubeNormals.data());
    m_Cube->GetUv(0, cubeUVs.data());
    std::vector<int> cubeIndices;
    m_Cube->GetIndices(cubeIndices, 0);
    std::vector<Vector3f> points, normals;
    std::vector<Vector2f> uvs;
    for (const Vector3f& position : positions)
        for (uint32_t v = 0; v < cubeVertices; ++v)
        {
            // Bakes the place and the size of 0.6 into the points. The separate cubes drawn later
            // use the same positions and size, so both frames show the same shapes.
            points.push_back(cubePoints[v] * 0.6f + position);
            normals.push_back(cubeNormals[v]);
            uvs.push_back(cubeUVs[v]);
        }
    Mesh* combined = CreateObjectFromCode<Mesh>();
    Keep(combined);
    combined->SetVertices(points.data(), (uint32_t)points.size());
    combined->SetNormals(normals.data(), (uint32_t)normals.size());
    combined->SetUv(0, uvs.data(), (uint32_t)uvs.size());
    // Comes before the loop, so that all five sub-meshes exist when their indices are set.
    combined->SetSubMeshCount(5);
    for (uint32_t k = 0; k < 5; ++k)
    {
        std::vector<uint32_t> indices;
        // The combined mesh keeps the cubes' vertices one after another, 24 for each, so a cube's
        // indices are moved past the cubes before it: index 5 in sub-mesh 2 becomes 5 + 2 * 24 =
        // 53.
        for (int index : cubeIndices)
            indices.push_back((uint32_t)index + k * cubeVertices);
        combined->SetIndices(k, indices.data(), (uint32_t)indices.size(), kMeshTopologyTriangles);
    }
    combined->RecalculateBounds();

    struct Frame
    {
        std::vector<uint8_t> pixels;
        GfxDeviceStats stats;
    };
    auto draw = [&]()
    {
        m_Device->GetFrameStats().ResetCounters();
        RenderFrame();
        return Frame{ReadFrame(), m_Device->GetFrameStats()};
    };
    std::vector<MeshRenderer*> renderers;
    for (int k = 0; k < 5; ++k)
    {
        // Stays at the origin with scale 1, because the points of the combined mesh already hold
        // the final places.
        MeshRenderer& renderer = MakeCube("Part", Vector3f(0, 0, 0), material);
        static_cast<MeshFilter*>(renderer.GetGameObject()->FindComponentOfExactClass(MeshFilter::kClassID))
            ->SetSharedMesh(combined);
        // Points the renderer's only material slot at its own sub-mesh, so the five renderers
        // together draw each cube once.
        renderer.SetSubsetIndex(0, k);
        renderers.push_back(&renderer);
    }
    // Off for both frames: the batch counted in the first one can then come only from static
    // batching, and the cubes of the second one stay separate.
    GetRenderLoopSettings().enableDynamicBatching = false;
    const Frame batched = draw();
    // The parts have to be hidden before the second frame, or they would be drawn in the same
    // places as the separate cubes and counted with them.
    for (MeshRenderer* renderer : renderers)
        renderer->GetGameObject()->SetActive(false);
    for (const Vector3f& position : positions)
        MakeCube("Cube", position, material, 0.6f);
    const Frame single = draw();
    GetRenderLoopSettings().enableDynamicBatching = true;

    EXPECT_EQ(batched.stats.batches, 1);
    EXPECT_EQ(batched.stats.batchedDrawCalls, 5);
    EXPECT_EQ(single.stats.batches, 0);
    // Five draw calls become one, so the separate cubes need 4 more.
    EXPECT_EQ(single.stats.drawCalls, batched.stats.drawCalls + 4);
    ExpectPixelsMatchGolden(batched.pixels, "static-batch-row");
    ASSERT_EQ(batched.pixels.size(), single.pixels.size());
    int differing = 0;
    for (size_t i = 0; i < batched.pixels.size(); ++i)
        differing += std::abs((int)batched.pixels[i] - (int)single.pixels[i]) > kRenderGoldenTolerance;
    EXPECT_EQ(differing, 0);
}

// Renders the same view while the sources of a sky change: first none at all, then a component on
// the camera together with the render settings, and last the settings with the component switched
// off.
TEST_F(RenderLoopSceneTest, SkyboxComesFromTheCameraThenTheRenderSettings)
{
    Shader* sky = LoadSampleShader("Skybox-Gradient.shader");
    Material* own = MakeMaterial(sky);
    own->SetColor(FastPropertyName::GetID("_SkyColor"), ColorRGBAf(0.9f, 0.3f, 0.1f, 1));
    Material* settings = MakeMaterial(sky);
    Camera& camera = MakeCamera("Main", Vector3f(0, 0.6f, -2.2f), Vector3f(0, 0.8f, 0), Rectf(0, 0, 1, 1),
                                kRenderPathForward);
    camera.SetClearFlags(kClearSkybox);
    camera.SetFar(3.0f);
    MakeCube("Cube", Vector3f(0, 0, 0), MakeLitMaterial(ColorRGBAf(1, 1, 1, 1)));
    AddDirectionalLight(Vector3f(0.3f, -1, 0.5f));
    // Nothing anywhere: colour and depth cleared, no sky.
    EXPECT_TRUE(TraceLines(RenderTrace(), "skybox").empty());

    m_RenderSettings->SetSkyboxMaterial(settings);
    std::string error;
    // The component is created by name, and a failure gives null with a reason in error. The check
    // after it is fatal because the pointer is used straight away.
    Skybox* skybox = static_cast<Skybox*>(AddComponentByName(*camera.GetGameObject(), "Skybox", error));
    ASSERT_NE(skybox, nullptr) << error;
    skybox->SetMaterial(own);
    std::vector<std::string> lines = TraceLines(RenderTrace(), "skybox");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "skybox material=" + std::string(own->GetName()));
    // The far plane is at 3: the sky still fills the background.
    ExpectFrameMatchesGolden("skybox");

    skybox->SetEnabled(false);
    lines = TraceLines(RenderTrace(), "skybox");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "skybox material=" + std::string(settings->GetName()));
}

TEST_F(RenderLoopSceneTest, ClearFlagsAndRenderingPaths)
{
    Camera& camera = MakeCamera("Main", Vector3f(0, 0, -5), Vector3f(0, 0, 0));
    struct ClearRow
    {
        uint32_t flags;
        bool colorOnly;
        const char* line;
    };
    // In the traced flags, 1 stands for colour and 6 for the rest: a full clear is 7, a depth-only
    // clear leaves 6, and asking for colour only leaves 1. A depth-only camera asked for colour
    // only has nothing left to clear, so no line is written.
    const ClearRow clears[] = {{kClearSkybox, false, "clear flags=7"},
                               {kClearSolidColor, false, "clear flags=7"},
                               {kClearDepthOnly, false, "clear flags=6"},
                               {kClearNothing, false, ""},
                               {9, false, "clear flags=7"},
                               {kClearSolidColor, true, "clear flags=1"},
                               {kClearDepthOnly, true, ""}};
    for (const ClearRow& row : clears)
    {
        SCOPED_TRACE(row.flags);
        camera.SetClearFlags(row.flags);
        std::string trace;
        BeginRenderLoopTrace(&trace);
        // Calls the clear directly, without drawing a frame, so the trace holds nothing but the
        // clear.
        camera.ClearScreen(row.colorOnly);
        EndRenderLoopTrace();
        // An empty line in the table means that the trace must be empty; otherwise it must be that
        // one line with its newline.
        EXPECT_EQ(trace, row.line[0] ? std::string(row.line) + "\n" : std::string());
    }

    struct PathRow
    {
        int requested;
        bool orthographic;
        int shaderLevel;
        int player;
        int result;
        bool prePass = false;
    };
    // Columns are the requested path, orthographic, shader level, the player's setting and the
    // expected path. A request of -1 takes the player's setting. Path 2 needs the pre-pass
    // capability and a perspective camera and otherwise becomes 1. At shader level 10 the result
    // is 0 whatever was requested.
    const PathRow paths[] = {
        {0, false, 30, 1, 0},        {1, false, 30, 1, 1},       {2, false, 30, 1, 1},
        {2, true, 30, 1, 1},         {1, false, 10, 1, 0},       {-1, false, 30, 0, 0},
        {-1, false, 30, 1, 1},       {2, false, 30, 1, 2, true}, {2, true, 30, 1, 1, true},
        {-1, false, 30, 2, 2, true}, {2, false, 10, 1, 0, false}};
    // The capabilities are global, so a copy is kept and written back after the loop. The loop
    // uses only non-fatal checks, so the write-back is reached even when a row fails.
    const DeviceCapabilities savedCapabilities = GetDeviceCapabilities();
    for (const PathRow& row : paths)
    {
        SCOPED_TRACE(row.requested);
        camera.SetRenderingPath(row.requested);
        camera.SetOrthographic(row.orthographic);
        GetDeviceCapabilities().shaderLevel = row.shaderLevel;
        GetDeviceCapabilities().hasLightPrePass = row.prePass;
        GetRenderLoopSettings().mobileRenderingPath = row.player;
        EXPECT_EQ(camera.CalculateRenderingPath(), row.result);
    }
    GetDeviceCapabilities() = savedCapabilities;
}

TEST_F(RenderLoopSceneTest, RecursiveCullingAndRenderingAreRefused)
{
    Camera& camera = MakeCamera("Main", Vector3f(0, 0, -5), Vector3f(0, 0, 0));
    MakeCube("Cube", Vector3f(0, 0, 0), MakeLitMaterial(ColorRGBAf(1, 1, 1, 1)));
    // Brings the cube and camera into the scene before the extra renderable is added; RenderFrame
    // does the same again for anything that comes later.
    CompletePendingRenderUpdates();
    // A renderable that culls and renders the camera again from inside its render loop.
    struct Reentrant : Renderable
    {
        Camera* camera;
        void RenderRenderable(const CullingOutput& output) override
        {
            CullingOutput again;
            // The outer render of this camera is still running here, so the call must be turned
            // away. If it were carried out, it would reach this method again and never end. The
            // cast is needed because Render takes the output as mutable.
            camera->Render(const_cast<CullingOutput&>(output), 0);
            (void)again;
        }
    } reentrant;
    // Set before the renderable is registered, since its callback uses the pointer without a
    // check.
    reentrant.camera = &camera;
    GetRenderManager().AddRenderable(&reentrant, 2000);
    LogCapture log;
    RenderFrame();
    // The manager was given the address of a local, so it has to be removed before the test
    // returns.
    GetRenderManager().RemoveRenderable(&reentrant);
    // Looks for the message as literal text, so a change to its wording in the render loop needs
    // the same change here.
    EXPECT_TRUE(
        log.Contains("Attempting to render from a camera that is currently rendering. Create a copy of the "
                     "camera (Camear.CopyFrom) if you wish to do this."));
}

TEST_F(RenderLoopSceneTest, ImmediateRenderingWithAReplacementShaderKeepsTheDeviceState)
{
    Camera& camera = MakeCamera("Main", Vector3f(0, 0, -5), Vector3f(0, 0, 0), Rectf(0, 0, 0.5f, 0.5f),
                                kRenderPathForward);
    // A disabled camera takes no part in normal frames; it draws here only because
    // RenderImmediately is called on it.
    camera.SetEnabled(false);
    Shader* untagged = MakeShader(R"(Shader "Test/Untagged" { SubShader { Pass { Color (1, 0, 0, 1) } } })");
    MakeCube("Tagged", Vector3f(-1, 0, 0), MakeLitMaterial(ColorRGBAf(1, 1, 1, 1)));
    MakeCube("Untagged", Vector3f(1, 0, 0), MakeMaterial(untagged));
    Shader* replacement = MakeShader(R"(Shader "Test/Replacement" {
        SubShader { Tags { "RenderType" = "Transparent" } Pass { Color (0, 0, 1, 1) } }
        SubShader { Tags { "RenderType" = "Opaque" } Pass { Color (0, 1, 0, 1) } } })");
    // Differs from the rectangle this camera draws to, so a viewport that was not put back would
    // be noticed at the end of each row.
    m_Device->SetViewport(1, 2, 30, 40);
    struct Row
    {
        const char* tag;
        std::vector<std::string> draws;
    };
    // With "RenderType", the tag of the object's own shader picks the sub-shader: the lit cube is
    // opaque and gets sub=1, while the cube without the tag is not drawn. In the other row both
    // cubes are drawn with sub-shader 0.
    const Row rows[] = {
        {"RenderType", {"draw queue=2000 mode=ALWAYS sub=1 pass=0 batch=1 object=Tagged material=Lit"}},
        {"",
         {"draw queue=2000 mode=ALWAYS sub=0 pass=0 batch=1 object=Tagged material=Lit",
          "draw queue=2000 mode=ALWAYS sub=0 pass=0 batch=2 object=Untagged material=Test/Untagged"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.tag);
        std::string trace;
        BeginRenderLoopTrace(&trace);
        camera.RenderImmediately(0, replacement, row.tag);
        EndRenderLoopTrace();
        // Both materials share the replacement shader and sort by material, whose IDs are not fixed.
        std::vector<std::string> draws = TraceLines(trace, "draw ");
        // Masks "batch=" and one digit, because the batch number follows the draw order, which can
        // vary here. It works for batch numbers below 10, and a draw line without a batch would
        // make replace throw.
        for (std::string& draw : draws)
            draw.replace(draw.find("batch="), 7, "batch=#");
        std::sort(draws.begin(), draws.end());
        std::vector<std::string> expected = row.draws;
        for (std::string& draw : expected)
            draw.replace(draw.find("batch="), 7, "batch=#");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(draws, expected) << trace;
        int viewport[4];
        m_Device->GetViewport(viewport);
        EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{1, 2, 30, 40}));
    }
}

TEST_F(RenderLoopSceneTest, APassAskingForSoftVegetationIsMetOnlyWhenTheQualityLevelHasIt)
{
    // Pass 0 asks for nothing, pass 1 asks for soft vegetation, and there is no pass 2; the checks
    // below go through the three cases.
    Material* material = MakeMaterial(MakeShader(R"(Shader "Test/Soft" { SubShader {
        Pass { Color (1, 1, 1, 1) }
        Pass { Tags { "RequireOptions" = "SoftVegetation" } Color (1, 1, 1, 1) } } Fallback Off })"));
    GetRenderLoopSettings().softVegetation = false;
    EXPECT_TRUE(ShaderPassRequirementsMet(0, *material));
    EXPECT_FALSE(ShaderPassRequirementsMet(1, *material));
    EXPECT_FALSE(ShaderPassRequirementsMet(2, *material)) << "no such pass";
    // The switch changes while the material stays the same, so the answer has to follow the
    // current setting and can't be fixed when the shader is made.
    GetRenderLoopSettings().softVegetation = true;
    EXPECT_EQ(GetSoftVegetation(), 1);
    EXPECT_TRUE(ShaderPassRequirementsMet(0, *material));
    EXPECT_TRUE(ShaderPassRequirementsMet(1, *material));
}

TEST_F(RenderLoopSceneTest, LoadingAnHDRCameraWarnsWhatKeepsItFromHDR)
{
    const char* const kMultisample =
        "HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera will "
        "render "
        "without HDR buffers. Disable Antialiasing in the Quality settings if you want to use HDR.";
    const char* const kFormat = "HDR RenderTexture format is not supported on this platform. This camera "
                                "will render without HDR buffers.";
    // The multisample warning needs the forward path, antialiasing and HDR together. The first row
    // has all three, and each later row drops one of them.
    const struct
    {
        int path, antiAliasing;
        bool hdr, multisampleWarning;
    } rows[] = {
        {kRenderPathForward, 4, true, true},
        {kRenderPathForward, 0, true, false},
        {kRenderPathVertexLit, 4, true, false},
        {kRenderPathForward, 4, false, false},
    };
    // Whether the format is supported depends on the device, so the test asks for it and derives
    // the second warning from the answer.
    const bool formatSupported = Camera::IsDefaultHDRFormatSupported();
    for (const auto& row : rows)
    {
        Camera& camera =
            MakeCamera("HDR", Vector3f(0, 0, -5), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), row.path);
        camera.SetHDR(row.hdr);
        GetRenderLoopSettings().antiAliasing = row.antiAliasing;
        // Created after the camera is set up and only for this row, so it holds what FinishLoading
        // logs and no message from an earlier row.
        LogCapture log;
        camera.FinishLoading(0);
        EXPECT_EQ(log.Contains(kMultisample), row.multisampleWarning) << row.path << " " << row.antiAliasing;
        EXPECT_EQ(log.Contains(kFormat), row.hdr && !formatSupported);
    }
}

TEST_F(RenderLoopSceneTest, APropertyBlockReachesFixedFunctionPassesOfItsRendererOnly)
{
    Shader* tinted = MakeShader(R"(Shader "Test/TintedFF" {
        Properties { _Color ("Color", Color) = (1, 1, 1, 1) _Glow ("Glow", Float) = 0 }
        SubShader { Pass { Color [_Color] } } Fallback Off })");
    Material* shared = MakeMaterial(tinted, ColorRGBAf(0, 1, 0, 1));
    const int color = FastPropertyName::GetID("_Color");
    const int glow = FastPropertyName::GetID("_Glow");
    MeshRenderer& overridden = MakeCube("Overridden", Vector3f(-1, 0, 0), shared);
    MakeCube("Plain", Vector3f(1, 0, 0), shared);
    MaterialPropertyBlock block;
    // Both cubes share the green material, and only one renderer gets the red block. If the red
    // were left behind in the material, the other cube or the checks after the frame could show
    // it.
    block.AddColor(color, ColorRGBAf(1, 0, 0, 1));
    // The pass reads no _Glow: the material's own value stays.
    block.AddFloat(glow, 5.0f);
    overridden.SetPropertyBlock(&block);
    for (int path : {kRenderPathForward, kRenderPathVertexLit})
    {
        SCOPED_TRACE(path);
        Camera& camera = MakeCamera("Main", Vector3f(0, 0, -5), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1), path);
        RenderFrame();
        const std::vector<uint8_t> frame = ReadFrame();
        // Row 32 is in the middle of the 64 rows, and a pixel takes four bytes: x = 36 starts at
        // (32 * 96 + 36) * 4 = 12432. The two columns read below lie 12 pixels to either side of
        // the centre at 48, one on each cube.
        auto pixel = [&](int x) { return &frame[(static_cast<size_t>(32) * kRenderGoldenWidth + x) * 4]; };
        const uint8_t* left = pixel(36);
        const uint8_t* right = pixel(60);
        // Compared exactly and without a tolerance, because the passes output unlit colours whose
        // channels are 0 or 1, which become 0 or 255.
        EXPECT_EQ(left[0], 255);
        EXPECT_EQ(left[1], 0);
        EXPECT_EQ(right[0], 0);
        EXPECT_EQ(right[1], 255);
        // After the frame the material holds its own values again.
        const ColorRGBAf after = shared->GetColor(color);
        EXPECT_EQ(after.r, 0.0f);
        EXPECT_EQ(after.g, 1.0f);
        EXPECT_EQ(shared->GetFloat(glow), 0.0f);
        // Each path gets a camera of its own, so the one just used is switched off and the next
        // frame comes from the new camera alone.
        camera.GetGameObject()->SetActive(false);
    }
}
