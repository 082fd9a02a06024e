/*
 * Checks how the lights around one object are split into a main light, pixel lights, vertex lights
 * and spherical harmonics, and which shader constants and keywords follow from that split. The
 * fixture builds a list of active lights, runs SetupForwardObjectLights on it and turns the
 * resulting block into strings of light indices that a table row can state. Later tests pass the
 * same block to SetupForwardBaseLights and read the constants back from the device. The block
 * points into the fixture's light list, so that list must stay unchanged while a block is in use.
 */
#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/Camera/LightTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ForwardLightSpec
{
    int type;
    float importance; // the intensity of a white light at the object's centre
    // In the rows below 1 marks an important light, 2 a not-important one, and 0 leaves the choice
    // to the ranking.
    int renderMode;
    bool cookie;
};

struct ForwardChoice
{
    std::string main;   // "" or the light's index
    std::string pixel;  // indices, space separated
    std::string vertex; // indices, space separated
    // 1 means no fade. Below 1, the last pixel light is also the first vertex light and the two
    // passes share it.
    float pixelToVertexFade;
    // The same idea for the last vertex light, whose remainder moves into the SH.
    float lastVertexFade;
};

class ForwardLightsTest : public LightTestScene
{
  protected:
    // The object is a tiny box at the origin, where MakeActiveLights also puts the lights.
    // Distance therefore takes nothing away, and a light's intensity can serve directly as its
    // importance.
    void SetUp() override
    {
        LightTestScene::SetUp();
        m_Node.transformInfo.worldMatrix.SetIdentity();
        m_Node.transformInfo.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.01f, 0.01f, 0.01f));
        m_Node.transformInfo.localAABB = m_Node.transformInfo.worldAABB;
    }

    // Active lights in the order given (directional lights first, as culling orders them).
    void MakeActiveLights(const std::vector<ForwardLightSpec>& specs, bool hasMainLight)
    {
        m_Lights.Clear();
        m_Indices.clear();
        for (const ForwardLightSpec& spec : specs)
        {
            Light& light = MakeLight(spec.type, Vector3f(0, 0, 0), Vector3f(0, 0, 0), spec.importance);
            // This reference holds for the current pass of the loop only, because the next
            // emplace_back may move the records.
            ActiveLight& record = m_Lights.lights.emplace_back();
            record.light = &light;
            record.type = spec.type;
            record.renderMode = spec.renderMode;
            record.hasCookie = spec.cookie;
            record.cullingMask = 0xFFFFFFFFu;
            // The two counts describe the order of the list, so specs meant for Choose must name
            // directional lights before point lights.
            if (spec.type == kLightDirectional)
                ++m_Lights.numDirLights;
            else
                ++m_Lights.numOnscreenPointLights;
            m_Indices.push_back(m_Lights.GetCount() - 1);
        }
        // Given by the caller and not worked out from the specs. When it is set, the rows still
        // expect the block to reject a cookie light as main light.
        m_Lights.hasMainLight = hasMainLight;
    }

    std::string IndexOf(const ActiveLight* record) const
    {
        // Pointer subtraction gives the index, which is valid only for a record that lies inside
        // m_Lights.lights.
        return std::to_string(record - m_Lights.lights.data());
    }

    // Takes the input by value, so the caller sets just the options under test and the light
    // indices are filled in here. The pointers in the block become indices, with the lights kept
    // in the order the block lists them.
    ForwardChoice Choose(ForwardObjectLightsInput input)
    {
        input.lightIndices = m_Indices.data();
        input.lightCount = static_cast<int>(m_Indices.size());
        // The block is named by its offset in m_Buffer, which stays right even if the buffer moves
        // as it grows. Tests that need the block itself find it again through m_LastBlockOffset.
        const size_t offset = SetupForwardObjectLights(m_Buffer, m_Lights, m_Node, input);
        const ForwardLightsBlock& block = GetForwardLightsBlock(m_Buffer, offset);
        ForwardChoice choice;
        choice.main = block.mainLight ? IndexOf(block.mainLight) : "";
        for (int i = 0; i < block.pixelLightCount; ++i)
            choice.pixel += (i ? " " : "") + IndexOf(block.GetPixelLights()[i]);
        for (int i = 0; i < block.vertexLightCount; ++i)
            choice.vertex += (i ? " " : "") + IndexOf(block.GetVertexLights()[i]);
        choice.pixelToVertexFade = block.pixelToVertexFade;
        choice.lastVertexFade = block.lastVertexFade;
        m_LastBlockOffset = offset;
        return choice;
    }

    float GetBuiltinVector(const char* name, int component)
    {
        int index = -1;
        EXPECT_TRUE(IsBuiltinVectorParamName(name, &index));
        return m_Device->GetBuiltinParamValues().GetVectorParam(index).GetPtr()[component];
    }

    ActiveLights m_Lights;
    std::vector<int> m_Indices;
    VisibleNode m_Node;
    dynamic_array<uint8_t> m_Buffer;
    size_t m_LastBlockOffset = 0;
};
} // namespace

TEST_F(ForwardLightsTest, PixelVertexAndSHChoice)
{
    struct Row
    {
        const char* name;
        std::vector<ForwardLightSpec> lights;
        bool hasMainLight;
        int maxPixelLights;
        bool lightmapped;
        ForwardChoice expected;
    };
    const int P = kLightPoint, D = kLightDirectional;
    // Both fades are (last - next) / (previous - next + 0.001), taken over importances around the
    // cut. With two pixel lights of 0.9 and 0.8 followed by 0.5, that is 0.3 / 0.401. The vertex
    // fade applies once four vertex lights are in use: 0.7, 0.6 and a left-over 0.5 give 0.1 /
    // 0.201. In the last row nothing follows the light of 1, so next counts as 0 and the result is
    // 1 / 2.001. A cut right after the first light has no previous one and stays at 1.
    const Row rows[] = {
        {"no lights", {}, false, 4, false, {"", "", "", 1, 1}},
        {"one directional light is the main light", {{D, 1, 0, false}}, true, 4, false, {"0", "", "", 1, 1}},
        {"a directional light with a cookie is a pixel light",
         {{D, 1, 0, true}},
         true,
         4,
         false,
         {"", "0", "", 1, 1}},
        // Record 0 could not be the main light (a cookie); a brighter directional light became it,
        // and record 0 still gets its pixel pass instead of being skipped as "the main light".
        {"a cookie light at record 0 after another main light",
         {{D, 0.5f, 0, true}, {D, 1, 0, false}},
         true,
         4,
         false,
         {"1", "0", "", 1, 1}},
        {"one pixel light, cut at rank 0: no fade",
         {{P, 0.9f, 0, false}, {P, 0.5f, 0, false}, {P, 0.1f, 0, false}},
         false,
         1,
         false,
         {"", "0", "1 2", 1, 1}},
        {"two pixel lights: the second is also the first vertex light",
         {{P, 0.9f, 0, false}, {P, 0.8f, 0, false}, {P, 0.5f, 0, false}, {P, 0.1f, 0, false}},
         false,
         2,
         false,
         {"", "0 1", "1 2 3", 0.3f / 0.401f, 1}},
        {"important lights beyond the count, not-important ones never per pixel",
         {{P, 0.2f, 1, false}, {P, 0.3f, 1, false}, {P, 5.0f, 2, false}},
         false,
         1,
         false,
         {"", "1 0", "2", 1, 1}},
        // A realtime-only main light also gets a pixel pass on a lightmapped object.
        {"lightmapped: pixel and main lights only",
         {{D, 1, 0, false}, {P, 0.9f, 0, false}, {P, 0.5f, 0, false}},
         true,
         1,
         true,
         {"0", "0", "", 1, 1}},
        {"a fifth vertex candidate goes into the SH",
         {{P, 0.9f, 2, false},
          {P, 0.8f, 2, false},
          {P, 0.7f, 2, false},
          {P, 0.6f, 2, false},
          {P, 0.5f, 2, false}},
         false,
         4,
         false,
         {"", "", "0 1 2 3", 1, 0.1f / 0.201f}},
        {"eight lights, four pixel",
         {{D, 8, 0, false},
          {P, 7, 0, false},
          {P, 6, 0, false},
          {P, 5, 0, false},
          {P, 4, 0, false},
          {P, 3, 0, false},
          {P, 2, 0, false},
          {P, 1, 0, false}},
         true,
         4,
         false,
         {"0", "1 2 3 4", "4 5 6 7", (4.0f - 3.0f) / (5.0f - 3.0f + 0.001f), 1.0f / 2.001f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MakeActiveLights(row.lights, row.hasMainLight);
        ForwardObjectLightsInput input;
        input.maxPixelLights = row.maxPixelLights;
        input.lightmapped = row.lightmapped;
        input.ambient = ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f);
        const ForwardChoice choice = Choose(input);
        EXPECT_EQ(row.expected.main, choice.main);
        EXPECT_EQ(row.expected.pixel, choice.pixel);
        EXPECT_EQ(row.expected.vertex, choice.vertex);
        EXPECT_NEAR(row.expected.pixelToVertexFade, choice.pixelToVertexFade, 1e-3f);
        EXPECT_NEAR(row.expected.lastVertexFade, choice.lastVertexFade, 1e-3f);
        // Each row needs a fresh scene without the lights of the row before. This TearDown closes
        // the SetUp that gtest ran, and the last SetUp here is closed by gtest's own TearDown, so
        // the calls stay paired.
        TearDown();
        SetUp();
    }
}

TEST_F(ForwardLightsTest, AmbientOnlySHAndBaseConstants)
{
    MakeActiveLights({{kLightDirectional, 1.0f, 0, false}}, true);
    ForwardObjectLightsInput input;
    input.ambient = ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f);
    Choose(input);
    const ForwardLightsBlock& block = GetForwardLightsBlock(m_Buffer, m_LastBlockOffset);
    // The only light is the main light and adds nothing to the SH. Ambient light has no direction,
    // so everything above the constant coefficient sh[0] must be exactly zero.
    for (int j = 1; j < 9; ++j)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(0.0f, block.sh[j][c]);
    // Switched on beforehand, so that finding it off further down shows that
    // SetupForwardBaseLights cleared it for a block without vertex lights.
    GetActiveShaderKeywords().Enable(ShaderKeywordFromName("VERTEXLIGHT_ON"));
    SetupForwardBaseLights(block);
    // The SH evaluates to the ambient colour.
    EXPECT_NEAR(0.2f, GetBuiltinVector("vorna_SHAr", 3), 1e-5f);
    // Component 3 is the constant term. With the linear terms at zero it is the whole result for
    // every normal.
    EXPECT_NEAR(0.4f, GetBuiltinVector("vorna_SHAg", 3), 1e-5f);
    EXPECT_NEAR(0.6f, GetBuiltinVector("vorna_SHAb", 3), 1e-5f);
    EXPECT_EQ(1.0f, GetBuiltinVector("vorna_SHC", 3));
    EXPECT_FALSE(GetActiveShaderKeywords().IsEnabled(ShaderKeywordFromName("VERTEXLIGHT_ON")));
    // The main light: colour, direction towards the light, its keyword alone.
    EXPECT_EQ(1.0f, GetBuiltinVector("_LightColor0", 0));
    // An unrotated light shines along +Z, so the direction towards it has z = -1. The w of 0
    // checked next marks a direction and not a position.
    EXPECT_NEAR(-1.0f, GetBuiltinVector("_WorldSpaceLightPos0", 2), 1e-5f);
    EXPECT_EQ(0.0f, GetBuiltinVector("_WorldSpaceLightPos0", 3));
    EXPECT_TRUE(GetActiveShaderKeywords().IsEnabled(ShaderKeywordFromName("DIRECTIONAL")));
    EXPECT_FALSE(GetActiveShaderKeywords().IsEnabled(ShaderKeywordFromName("POINT")));
}

TEST_F(ForwardLightsTest, VertexLightConstantsCarryTheFades)
{
    // The same four lights as in the two-pixel-light row of the choice test: light 1 is shared,
    // and the vertex lights are 1, 2 and 3.
    MakeActiveLights({{kLightPoint, 0.9f, 0, false},
                      {kLightPoint, 0.8f, 0, false},
                      {kLightPoint, 0.5f, 0, false},
                      {kLightPoint, 0.1f, 0, false}},
                     false);
    ForwardObjectLightsInput input;
    input.maxPixelLights = 2;
    Choose(input);
    const ForwardLightsBlock& block = GetForwardLightsBlock(m_Buffer, m_LastBlockOffset);
    SetupForwardBaseLights(block);
    // About 0.748, which leaves the shared light 2 x 0.8 x 0.252, or roughly 0.403, in its vertex
    // slot.
    const float fade = 0.3f / 0.401f;
    // The shared light's vertex share is (1 - fade) of twice its intensity.
    EXPECT_NEAR(2.0f * 0.8f * (1.0f - fade), GetBuiltinVector("vorna_LightColor0", 0), 1e-5f);
    EXPECT_NEAR(2.0f * 0.5f, GetBuiltinVector("vorna_LightColor1", 0), 1e-5f);
    EXPECT_NEAR(2.0f * 0.1f, GetBuiltinVector("vorna_LightColor2", 0), 1e-5f);
    // Three vertex lights leave the fourth slot unused. It must be black, with an attenuation of
    // 1, so that it adds nothing.
    EXPECT_EQ(0.0f, GetBuiltinVector("vorna_LightColor3", 0));
    EXPECT_NEAR(0.25f, GetBuiltinVector("vorna_4LightAtten0", 0), 1e-6f);
    EXPECT_EQ(1.0f, GetBuiltinVector("vorna_4LightAtten0", 3));
    EXPECT_TRUE(GetActiveShaderKeywords().IsEnabled(ShaderKeywordFromName("VERTEXLIGHT_ON")));
    // No main light: a black light colour.
    EXPECT_EQ(0.0f, GetBuiltinVector("_LightColor0", 0));
}

TEST_F(ForwardLightsTest, SHOfADirectionalLightPointsAtIt)
{
    // A white directional light shining down -Y (from +Y) brightens normals pointing up.
    Light& light = MakeLight(kLightDirectional, Vector3f(0, 0, 0), Vector3f(90, 0, 0));
    // Starts at zero, so the result holds this one light and no ambient.
    float sh[9][3] = {};
    AddLightToSH(m_Node, light, sh, 1.0f);
    SetSHConstants(sh, *m_Device);
    // The linear part of the SH: the dot product of the normal with xyz, plus w. Red alone is
    // enough because the light is white.
    auto evaluate = [&](const Vector3f& n)
    {
        return GetBuiltinVector("vorna_SHAr", 0) * n.x + GetBuiltinVector("vorna_SHAr", 1) * n.y +
               GetBuiltinVector("vorna_SHAr", 2) * n.z + GetBuiltinVector("vorna_SHAr", 3);
    };
    // The constant term cancels between the two normals, so the margin asks for a y coefficient
    // above 0.25.
    EXPECT_GT(evaluate(Vector3f(0, 1, 0)), evaluate(Vector3f(0, -1, 0)) + 0.5f);
}

TEST_F(ForwardLightsTest, FixedFunctionLightsAndScissor)
{
    MakeActiveLights({{kLightPoint, 1.0f, 0, false}, {kLightDirectional, 0.5f, 0, false}}, false);
    // SetupVertexLights gets its records directly, so the point light may come first here; slots
    // follow the order of this array.
    const ActiveLight* records[2] = {&m_Lights.lights[0], &m_Lights.lights[1]};
    m_Device->ClearTrace();
    SetupVertexLights(2, records);
    const std::vector<std::string>& trace = m_Device->GetTrace();
    ASSERT_EQ(3u, trace.size());
    // rfind with position 0 can match only at the start, which makes this a prefix test. The rest
    // of the line may hold any values.
    EXPECT_EQ(0u, trace[0].rfind("SetLight 0 type=2", 0)) << trace[0];
    EXPECT_EQ(0u, trace[1].rfind("SetLight 1 type=1", 0)) << trace[1];
    EXPECT_EQ("DisableLights 2", trace[2]);

    m_Device->ClearTrace();
    const int viewport[4] = {10, 20, 200, 100};
    SetLightScissorRect(Rectf(0.25f, 0.5f, 0.5f, 0.25f), viewport, false, *m_Device);
    int rect[4];
    m_Device->GetScissorRect(rect);
    // The rectangle is a fraction of the viewport: x is 10 + 0.25 x 200 = 60, the width 0.5 x 200
    // = 100 and the height 0.25 x 100 = 25.
    EXPECT_EQ(60, rect[0]);
    EXPECT_EQ(100, rect[2]);
    EXPECT_EQ(25, rect[3]);
    EXPECT_TRUE(m_Device->IsScissorEnabled());
    RestoreScissorRect(false, rect, *m_Device);
    EXPECT_FALSE(m_Device->IsScissorEnabled());
}
