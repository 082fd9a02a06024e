/*
 * Builds shaders from short source strings and checks what the parsed form says about them: render
 * queues, the sub-shader chosen by LOD or rendering path, light modes, pass counts and shadow
 * casting. Most tests walk a table, splice each row into a shader text, hand it to the fixture's
 * MakeShader and read the answers back through GetParsedForm. Where messages matter, the log
 * capture is opened before the shader is made, because parsing is what writes them. The global LOD
 * maximum is shared by all shaders, so the test that changes it puts it back.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/ShaderRenderQueue.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "tests/Shaders/ShadelineTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

using ParsedShaderTest = ShadelineRuntimeTest;

// A queue is a base name, matched without regard to case, plus an optional signed offset:
// "transparent-1" is 3000 - 1 = 2999. A space works like a plus sign, so "Geometry 5" gives 2005.
// A sign without digits, an unknown name, a bare number and empty text are all refused.
TEST(ParseRenderQueue, NamesAndOffsets)
{
    struct Row
    {
        const char* text;
        bool parsed;
        int queue;
    };
    const Row rows[] = {
        {"Geometry+1", true, 2001},
        {"transparent-1", true, 2999},
        {"Overlay", true, 4000},
        {"Geometry 5", true, 2005},
        {"Transparent+10", true, 3010},
        {"AlphaTest", true, 2450},
        {"Background", true, 1000},
        {"Geometry+", false, 7},
        {"Opaque", false, 7},
        {"5000", false, 7},
        {"", false, 7},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        // No row parses to 7, so finding it afterwards proves that a refused text leaves the
        // caller's value alone.
        int queue = 7;
        EXPECT_EQ(Shadeline::ParseRenderQueue(row.text, queue), row.parsed);
        EXPECT_EQ(queue, row.queue);
    }
}

// The first sub-shader whose LOD does not exceed the limit wins, so the order in the source
// matters. At a limit of 250, 600 and 300 are too high and 100 is taken, index 2. A shader limit
// other than -1 replaces the global one, even when it is larger: 300 admits the second sub-shader,
// as an equal LOD is allowed. If nothing fits, index 0 is reported.
TEST_F(ParsedShaderTest, ActiveSubShaderFollowsTheLODLimits)
{
    Shader* shader = MakeShader(R"(Shader "Lods" {
SubShader { LOD 600 Pass { } }
SubShader { LOD 300 Pass { } }
SubShader { LOD 100 Pass { } }
})");
    Shadeline::ParsedShader& form = *shader->GetParsedForm();
    const int savedMaximum = Shadeline::GetGlobalMaximumShaderLOD();
    struct Row
    {
        const char* name;
        int globalMaximum;
        int shaderLimit;
        int active;
    };
    const Row rows[] = {
        {"no limits", INT_MAX, -1, 0},
        {"global maximum 250", 250, -1, 2},
        {"the shader's own limit wins", 250, 300, 1},
        {"nothing eligible", 10, -1, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Shadeline::SetGlobalMaximumShaderLOD(row.globalMaximum);
        form.SetLOD(row.shaderLimit);
        // Selection runs after both limits are set, so each row is judged on its own pair.
        form.SelectSubShaders();
        EXPECT_EQ(form.GetActiveSubShaderIndex(), row.active);
    }
    Shadeline::SetGlobalMaximumShaderLOD(savedMaximum);
}

// Each path slot holds the index of the sub-shader that serves it, or -1. The first row shows two
// slots: ForwardBase in sub-shader 0 fills slot 2, and Vertex in sub-shader 1 fills slot 0. In the
// last row Vertex is already served by sub-shader 0, so the costlier PrePassBase found later in
// sub-shader 1 is dropped and slot 3 stays -1.
TEST_F(ParsedShaderTest, SubShadersPerRenderingPath)
{
    struct Row
    {
        const char* name;
        const char* subShaders;
        int paths[4];
    };
    const Row rows[] = {
        {"a later vertex sub-shader",
         R"(SubShader { Pass { Tags { "LightMode" = "ForwardBase" } } }
                                         SubShader { Pass { Tags { "LightMode" = "Vertex" } } })",
         {1, -1, 0, -1}},
        {"lightmapped vertex lighting keeps its choice",
         R"(SubShader { Pass { Tags { "LightMode" = "Vertex" } } Pass { Tags { "LightMode" = "ForwardBase" } } }
            SubShader { Pass { Tags { "LightMode" = "VertexLM" } } })",
         {0, 1, 0, -1}},
        {"a path served only after a cheaper one is dropped",
         R"(SubShader { Pass { Tags { "LightMode" = "Vertex" } } }
            SubShader { Pass { Tags { "LightMode" = "PrePassBase" } } })",
         {0, -1, -1, -1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Shader* shader = MakeShader(std::string("Shader \"Paths\" { ") + row.subShaders + " }");
        ASSERT_TRUE(shader->IsSupported());
        const Shadeline::ParsedShader& form = *shader->GetParsedForm();
        for (int path = 0; path < 4; ++path)
            EXPECT_EQ(form.GetPathSubShaderIndex(path), row.paths[path]) << path;
    }
}

// A sub-shader without a usable Queue tag reports -1 for itself, while the parsed form turns that
// into the default of 2000. IgnoreProjector needs the value "True"; "yes" counts as false.
TEST_F(ParsedShaderTest, QueueAndProjectorTags)
{
    struct Row
    {
        const char* tags;
        int queue;
        int subShaderQueue;
        bool ignoreProjector;
        const char* error;
    };
    const Row rows[] = {
        {"\"Queue\" = \"Transparent+10\"", 3010, 3010, false, nullptr},
        {"\"Queue\" = \"5000\"", 2000, -1, false, "Undefined Queue: '5000'"},
        {"\"IgnoreProjector\" = \"True\"", 2000, -1, true, nullptr},
        {"\"IgnoreProjector\" = \"yes\"", 2000, -1, false, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.tags);
        LogCapture log;
        Shader* shader =
            MakeShader(std::string("Shader \"Q\" { SubShader { Tags { ") + row.tags + " } Pass { } } }");
        const Shadeline::ParsedShader& form = *shader->GetParsedForm();
        EXPECT_EQ(form.GetRenderQueue(), row.queue);
        EXPECT_EQ(form.GetSubShader(0)->GetRenderQueue(), row.subShaderQueue);
        EXPECT_EQ(form.GetSubShaderRenderQueue(0), row.queue);
        EXPECT_EQ(form.GetIgnoreProjector(), row.ignoreProjector);
        if (row.error)
        {
            EXPECT_TRUE(log.Contains(row.error));
        }
        else
        {
            // Rows without an error demand an empty log, so the unrecognised "yes" must pass
            // silently.
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

// Light mode names ignore case. An unknown name is logged and the pass becomes an Always pass.
// Without the tag, the pass counts as Vertex if it turns lighting on and as Always otherwise.
TEST_F(ParsedShaderTest, LightModesOfPasses)
{
    struct Row
    {
        const char* pass;
        int lightMode;
        int options;
        const char* error;
    };
    const Row rows[] = {
        {"Tags { \"LightMode\" = \"forwardbase\" }", Shadeline::kLightModeForwardBase, 0, nullptr},
        {"Tags { \"LightMode\" = \"Forward\" }", Shadeline::kLightModeAlways, 0,
         "Invalid lightMode: Forward"},
        {"Lighting On", Shadeline::kLightModeVertex, 0, nullptr},
        {"", Shadeline::kLightModeAlways, 0, nullptr},
        {"Tags { \"LightMode\" = \"ShadowCaster\" \"RequireOptions\" = \"SoftVegetation\" }",
         Shadeline::kLightModeShadowCaster, 1, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pass);
        LogCapture log;
        Shader* shader = MakeShader(std::string("Shader \"L\" { SubShader { Pass { ") + row.pass + " } } }");
        Shadeline::Pass& pass = *shader->GetParsedForm()->GetSubShader(0)->GetPass(0);
        EXPECT_EQ(pass.GetLightMode(), row.lightMode);
        EXPECT_EQ(pass.GetLightModeOptions(), row.options);
        if (row.error)
        {
            EXPECT_TRUE(log.Contains(row.error));
        }
    }
}

// The paths value is a bit mask over the path slots: an untagged pass serves slots 0 and 2, so 1 +
// 4 = 5, and a lone ForwardAdd pass serves none. Casting shadows is on unless the sub-shader
// forbids it, even when there is no caster pass and the index is -1.
TEST_F(ParsedShaderTest, SubShaderAnalysis)
{
    struct Row
    {
        const char* name;
        const char* subShader;
        int paths;
        bool forwardAdd;
        bool forwardAddShadows;
        bool castsShadows;
        int caster;
    };
    const Row rows[] = {
        {"only a forward-add pass", R"(Pass { Tags { "LightMode" = "ForwardAdd" } })", 0, true, false, true,
         -1},
        {"a forward-add pass that supports shadows",
         R"(Pass { Tags { "LightMode" = "ForwardAdd" "SHADOWSUPPORT" = "true" } })", 0, true, true, true, -1},
        {"one always pass", "Pass { }", 5, false, false, true, -1},
        {"no shadow casting", R"(Tags { "ForceNoShadowCasting" = "True" } Pass { })", 5, false, false, false,
         -1},
        {"a shadow caster",
         R"(Pass { Tags { "LightMode" = "Vertex" } } Pass { Tags { "LightMode" = "ShadowCaster" } })", 1,
         false, false, true, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Shader* shader = MakeShader(std::string("Shader \"A\" { SubShader { ") + row.subShader + " } }");
        const Shadeline::SubShader& subShader = *shader->GetParsedForm()->GetSubShader(0);
        EXPECT_EQ(subShader.GetRenderingPaths(), row.paths);
        EXPECT_EQ(subShader.HasForwardAddPass(), row.forwardAdd);
        EXPECT_EQ(subShader.ForwardAddPassesSupportShadows(), row.forwardAddShadows);
        EXPECT_EQ(subShader.CastsShadows(), row.castsShadows);
        EXPECT_EQ(subShader.GetShadowCasterPassIndex(), row.caster);
        // A caster index of -1 is no valid argument for GetPass, so the comparison is limited to
        // rows with a caster.
        if (row.caster >= 0)
        {
            EXPECT_EQ(shader->GetShadowCasterPass(), subShader.GetPass(row.caster));
        }
    }
}

// What an undrawable pass costs depends on its role: an ordinary one takes its whole sub-shader
// down, while shadow caster and lightmap passes are given up alone.
TEST_F(ParsedShaderTest, UnsupportedPassesBySubShaderRole)
{
    // SrcColor as a source factor is not drawable with the default capabilities.
    Shader* shader = MakeShader(R"(Shader "Roles" {
SubShader {
    Pass { }
    Pass { Tags { "LightMode" = "ShadowCaster" } Blend SrcColor Zero }
    Pass { Tags { "LightMode" = "VertexLMRGBM" } Blend SrcColor Zero }
}
SubShader { Pass { } Pass { Blend SrcColor Zero } }
})");
    const Shadeline::ParsedShader& form = *shader->GetParsedForm();
    // The second sub-shader failed the check and was removed.
    ASSERT_EQ(form.GetSubShaderCount(), 1);
    const Shadeline::SubShader& subShader = *form.GetSubShader(0);
    // The shadow pass stays in the list but does not count; the lightmap pass is gone.
    EXPECT_EQ(subShader.GetTotalPassCount(), 2);
    EXPECT_EQ(subShader.GetPassCount(), 1);
    // Staying in the list is not enough to be offered as the caster.
    EXPECT_EQ(subShader.GetShadowCasterPassIndex(), -1);
}

// The ID keeps the spelling it was first registered with, whatever case later lookups use. The
// name must therefore be used nowhere else, or an earlier spelling would come back.
TEST(ShaderTags, RegistryIgnoresCase)
{
    const int queue = ShaderTagFromName("QueueTagTestName");
    EXPECT_EQ(ShaderTagFromName("QUEUETAGTESTNAME"), queue);
    EXPECT_EQ(ShaderTagFromName("queuetagtestname"), queue);
    EXPECT_STREQ(ShaderTagToName(queue), "QueueTagTestName");
    EXPECT_NE(ShaderTagFromName("QueueTagTestNames"), queue);
    // IDs beyond either end of the registry give a placeholder text instead of a null pointer.
    EXPECT_STREQ(ShaderTagToName(1 << 30), "<unknown tag>");
    EXPECT_STREQ(ShaderTagToName(-1), "<unknown tag>");
}
