/*
 * Builds shader texts with the real parser and checks the resulting form, its messages and its
 * dependencies. BuildShaderText makes the call and gathers everything in a BuildResult, which the
 * tests then take apart. Shaders named by a text, as a fallback or in a use-pass, must have been
 * made before the build, since they are looked up by name while it runs. What survives also
 * depends on the current device: sub-shaders, passes and program variants it cannot run are
 * dropped, and the program tests change its global capabilities to steer that.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ParserProgram.h"
#include "Runtime/Shaders/ParserShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShaderBuilder.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShadelineParser.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Tools/ShadelineTool/Dump/ShadelineDump.h"
#include "tests/Shaders/ShadelineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The build of a text against a fresh dependency list, with its messages.
struct BuildResult
{
    // Null when the build ended without a usable sub-shader or was stopped by an error.
    std::unique_ptr<Shadeline::ParsedShader> shader;
    // Filled even when the build yields no shader, so a test can compare what was parsed with what
    // was built.
    std::unique_ptr<Shadeline::ParserShader> parsed;
    ShaderErrors errors;
    std::vector<PPtr<Shader>> dependencies;
};

void BuildShaderText(const std::string& text, BuildResult& result)
{
    // Passing the address of this pointer asks the build to hand over its parse result, which the
    // caller then owns. With a null argument the build frees it itself.
    Shadeline::ParserShader* parsed = nullptr;
    // The lookup adds the shaders it finds to result.dependencies, so the result has to outlive
    // the call.
    ShaderDependencyLookup lookup(result.dependencies, false);
    result.shader.reset(Shadeline::ParseShaderText(text.data(), text.size(), lookup, &parsed, result.errors,
                                                   GetGfxDevice().GetRenderer(), nullptr));
    result.parsed.reset(parsed);
}

// Both indices must exist, as nothing is checked here. The pass may be shared with another shader,
// when it came in through a use-pass or a fallback.
Shadeline::Pass& PassOf(Shadeline::ParsedShader& shader, int subShader, int pass)
{
    return *shader.GetSubShader(subShader)->GetPass(pass);
}

// What a build made, in a form two builds can be compared by.
std::string DescribeBuiltShaderForm(const Shadeline::ParsedShader& shader)
{
    // Uses names, numbers and counts but no addresses, so two separate builds of one text give
    // equal strings. A shader with one unnamed pass at LOD 300 contributes " | LOD 300 passes ''".
    std::string text = shader.GetName() + " fallback '" + shader.GetFallbackName() + "' queue " +
                       std::to_string(shader.GetRenderQueue());
    for (int i = 0; i < shader.GetSubShaderCount(); ++i)
    {
        const Shadeline::SubShader& subShader = *shader.GetSubShader(i);
        text += " | LOD " + std::to_string(subShader.GetLOD()) + " passes";
        for (int p = 0; p < subShader.GetTotalPassCount(); ++p)
            text += " '" + subShader.GetPass(p)->GetName() + "'";
    }
    // A form without a default sheet leaves this part out, which makes it differ from a form whose
    // sheet is empty.
    if (const Shadeline::PropertySheet* sheet = shader.GetDefaultSheet())
        text += " | sheet floats " + std::to_string(sheet->GetFloats().size()) + " vectors " +
                std::to_string(sheet->GetVectors().size()) + " textures " +
                std::to_string(sheet->GetTexEnvs().size());
    return text;
}

// Runs the same kind of test on the device for program tests, where the variants with
// "unsupported" in their text fail and those with "ok" can pass.
class ProgramBuildTest : public ShadelineRuntimeTest
{
  protected:
    GfxDevice* CreateTestDevice() override { return MakeProgramTestDevice(); }
    void TearDown() override
    {
        ShadelineRuntimeTest::TearDown();
        // The capabilities are global and the tests below lower some of them, so the defaults are
        // put back for the next test.
        GetDeviceCapabilities() = DeviceCapabilities();
    }
};
} // namespace

using RuntimeShaderBuilderTest = ShadelineRuntimeTest;

TEST_F(RuntimeShaderBuilderTest, DefaultSheetHoldsTheDeclaredProperties)
{
    BuildResult result;
    BuildShaderText(R"(Shader "Sheet" {
Properties {
    _Color ("c", Color) = (1, 0.5, 0.25, 1)
    _Vec ("v", Vector) = (1, 2, 3, 4)
    _Range ("r", Range (0, 10)) = 3
    _MainTex ("t", Cube) = "black" { TexGen CubeNormal }
}
SubShader { Pass { } }
})",
                    result);
    ASSERT_TRUE(result.shader) << DumpShaderErrors(result.errors);
    const Shadeline::PropertySheet& sheet = *result.shader->GetDefaultSheet();
    const int color = FastPropertyName::GetID("_Color");
    // Colours and plain vectors are stored in the same table; the colour mark is what tells them
    // apart, and _Vec must not have it.
    EXPECT_TRUE(sheet.IsColorProperty(color));
    EXPECT_EQ(sheet.FindVector(color)->y, 0.5f);
    EXPECT_FALSE(sheet.IsColorProperty(FastPropertyName::GetID("_Vec")));
    // A range is stored as a plain float holding its default of 3; its limits are not part of this
    // value.
    EXPECT_EQ(*sheet.FindFloat(FastPropertyName::GetID("_Range")), 3.0f);
    const Shadeline::TexEnvState* texture = sheet.FindTexEnvState(FastPropertyName::GetID("_MainTex"));
    ASSERT_TRUE(texture);
    // The dimension comes from the declared type, although no cube texture has been assigned, and
    // the texture generation mode from the option block.
    EXPECT_EQ(texture->GetDimension(), kTexDimCUBE);
    EXPECT_EQ(texture->GetTexGen(), kTexGenCubeNormal);
}

TEST_F(RuntimeShaderBuilderTest, BuildMessages)
{
    struct Row
    {
        const char* name;
        const char* text;
        // Whether a shader form comes out. A row can build and still leave messages.
        bool built;
        // The messages collected by the build, apart from the console text below: a missing
        // fallback goes to the console alone, a fallback to itself to this list alone.
        const char* messages;
        const char* console;
    };
    // The first two rows differ in "Fallback Off", which silences the warning that no sub-shader
    // can run. The two use-pass rows both lose the sub-shader with the bad path; the first still
    // builds because a second sub-shader is left, while the other has nothing to fall back on.
    const Row rows[] = {
        {"a pass the device cannot draw", "Shader \"Col\" { SubShader { Pass { Blend SrcColor Zero } } }",
         false, "warning line -1: No subshaders can run on this graphics card\n",
         "WARNING: Shader Unsupported: 'Col' - Pass '' shader state not supported\n"},
        {"the same with Fallback Off",
         "Shader \"Col\" { SubShader { Pass { Blend SrcColor Zero } } Fallback Off }", false, "",
         "WARNING: Shader Unsupported: 'Col' - Pass '' shader state not supported\n"},
        {"a fallback to itself", "Shader \"Self\" { SubShader { Pass { } } Fallback \"Self\" }", true,
         "warning line 0: can't fallback to the same shader name 'Self'\n", ""},
        {"a missing fallback", "Shader \"F\" { SubShader { Pass { } } Fallback \"Nowhere\" }", true, "",
         "Shader 'F': fallback shader 'Nowhere' not found\n"},
        {"a missing dependency",
         "Shader \"D\" { Dependency \"Billboard\" = \"Gone\" SubShader { Pass { } } }", true, "",
         "Shader 'D': dependency 'Billboard' shader 'Gone' not found\n"},
        {"a use-pass without a slash",
         "Shader \"U\" { SubShader { UsePass \"NoSlash\" } SubShader { Pass { } } }", true,
         "error line -1: UsePass: unable to separate shader/passname part in 'NoSlash'\n", ""},
        {"a use-pass starting with its slash",
         "Shader \"U\" { SubShader { UsePass \"/BASE\" } Fallback Off }", false,
         "error line -1: UsePass: unable to separate shader/passname part in '/BASE'\n", ""},
        {"an #ERROR directive stops the build", "#ERROR nope\nShader \"E\" { SubShader { Pass { } } }", false,
         "error line 1: nope\n", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The capture has to exist before the build starts, and a new one for each row keeps the
        // messages of earlier rows out.
        LogCapture log;
        BuildResult result;
        BuildShaderText(row.text, result);
        EXPECT_EQ(result.shader != nullptr, row.built);
        EXPECT_EQ(DumpShaderErrors(result.errors), row.messages);
        EXPECT_EQ(log.ConsoleText(), row.console);
    }
}

TEST_F(RuntimeShaderBuilderTest, UsePassesShareThePassesOfAnotherShader)
{
    // Made before the text that uses it, so that "Source/BASE" can be resolved. The pass is
    // declared as "Base" and is still found by the upper-case name.
    Shader* source = MakeShader(
        R"(Shader "Source" { SubShader { Pass { Name "Base" Lighting On } Pass { Name "Other" } } })");
    ASSERT_TRUE(source->IsSupported());
    Shadeline::Pass& base = PassOf(*source->GetParsedForm(), 0, 0);
    BuildResult result;
    BuildShaderText(R"(Shader "User" {
SubShader { UsePass "Source/BASE" Pass { } }
SubShader { UsePass "Source/MISSING" }
SubShader { UsePass "Nowhere/BASE" }
SubShader { Pass { } }
})",
                    result);
    ASSERT_TRUE(result.shader);
    // The use-passes that took nothing over dropped their sub-shaders.
    ASSERT_EQ(result.shader->GetSubShaderCount(), 2);
    // The same object, not a copy: the user adds a reference, which takes the count from 1 to 2.
    EXPECT_EQ(&PassOf(*result.shader, 0, 0), &base);
    EXPECT_EQ(base.GetRefCount(), 2);
    // Source is named by two use-passes but listed once, and the unknown shader adds nothing.
    EXPECT_EQ(result.dependencies.size(), 1u);
    result.shader.reset();
    // Destroying the user gives back its reference, and the pass lives on in the shader that
    // declared it.
    EXPECT_EQ(base.GetRefCount(), 1);
}

TEST_F(RuntimeShaderBuilderTest, FallbackSubShadersComeAfterTheBuiltOnes)
{
    // Its LOD of 50 differs from the 300 below, which lets the test tell by the LOD where each
    // sub-shader came from.
    Shader* fallback = MakeShader("Shader \"Base\" { SubShader { LOD 50 Pass { } } }");
    BuildResult result;
    BuildShaderText("Shader \"Top\" { SubShader { LOD 300 Pass { } } Fallback \"Base\" }", result);
    ASSERT_TRUE(result.shader);
    ASSERT_EQ(result.shader->GetSubShaderCount(), 2);
    EXPECT_EQ(result.shader->GetSubShader(0)->GetLOD(), 300);
    EXPECT_EQ(result.shader->GetSubShader(1)->GetLOD(), 50);
    // The sub-shader of the fallback brings its pass along by reference, so both shaders show the
    // same pass object.
    EXPECT_EQ(&PassOf(*result.shader, 1, 0), &PassOf(*fallback->GetParsedForm(), 0, 0));
    ASSERT_EQ(result.dependencies.size(), 1u);
    // A fallback that was found is recorded as a dependency, just like the source of a use-pass.
    EXPECT_EQ(result.dependencies[0].GetInstanceID(), fallback->GetInstanceID());
}

// The shader set built after a scan and a plain parse of each text, each build freeing its parse
// result before it returns: every form is whole and the same as a build that keeps the result.
TEST_F(RuntimeShaderBuilderTest, ABuildThatFreesItsParseResultMatchesOneThatKeepsIt)
{
    // Made before the loop, so that a sample that names this shader can find it.
    MakeShader(ReadSampleShader("VertexLit.shader"));
    for (const std::string& file : ListSampleShaders())
    {
        SCOPED_TRACE(file);
        const std::string text = ReadSampleShader(file);
        ShaderErrors scanErrors;
        EXPECT_GT(Shadeline::CountShadelineTokens(text.data(), text.size(), scanErrors), 0u);
        ShaderErrors parseErrors;
        // The parse result is a temporary that is gone at the end of this statement, before the
        // builds below begin.
        EXPECT_TRUE(ParseTestShader(text, parseErrors, kGfxRendererNull));

        ShaderErrors errors;
        std::vector<PPtr<Shader>> dependencies;
        ShaderDependencyLookup lookup(dependencies, false);
        // The null in place of the parse result pointer makes this the build that frees its tree.
        // Anything the form still borrowed from that tree would be dangling by the time it is
        // described below.
        std::unique_ptr<Shadeline::ParsedShader> freed(Shadeline::ParseShaderText(
            text.data(), text.size(), lookup, nullptr, errors, kGfxRendererNull, nullptr));
        ASSERT_TRUE(freed) << DumpShaderErrors(errors);
        ASSERT_TRUE(freed->GetDefaultSheet());
        BuildResult kept;
        BuildShaderText(text, kept);
        ASSERT_TRUE(kept.shader) << DumpShaderErrors(kept.errors);
        // The form from the freed tree is read here for the first time in full, next to one whose
        // tree is still alive.
        EXPECT_EQ(DescribeBuiltShaderForm(*freed), DescribeBuiltShaderForm(*kept.shader));
        // Both builds must also have found the same number of other shaders, each in a list of its
        // own.
        EXPECT_EQ(dependencies.size(), kept.dependencies.size());
    }
}

TEST_F(RuntimeShaderBuilderTest, PassStatePropertiesAndTextureStages)
{
    // The text declares _Color and _Src but not _Undeclared, so the blend state mixes a known
    // property with an unknown one.
    BuildResult result;
    BuildShaderText(R"(Shader "Stages" {
Properties { _Color ("c", Color) = (1, 1, 1, 1) _Src ("s", Float) = 1 }
SubShader { Pass {
    Blend [_Src] [_Undeclared]
    Color [_Color]
    SetTexture [_MainTex] { matrix [_Matrix] constantColor [_Tint] combine texture * constant }
} }
})",
                    result);
    ASSERT_TRUE(result.shader);
    Shadeline::Pass& pass = PassOf(*result.shader, 0, 0);
    ASSERT_EQ(pass.GetTextureStageCount(), 1);
    const Shadeline::TextureStage& stage = pass.GetTextureStages()[0];
    EXPECT_EQ(stage.textureProperty, FastPropertyName::GetID("_MainTex"));
    EXPECT_EQ(stage.matrixProperty, FastPropertyName::GetID("_Matrix"));
    // The constant colour comes from a property here, so the stage must record both that it has
    // one and the ID to read it from.
    EXPECT_TRUE(stage.hasConstantColor);
    EXPECT_EQ(stage.constantColor.vectorPropertyID, FastPropertyName::GetID("_Tint"));
    // The pass reads the colour, the texture, its matrix and the tint; the blend factors drive
    // device states instead.
    std::vector<int> expected = {FastPropertyName::GetID("_Color"), FastPropertyName::GetID("_MainTex"),
                                 FastPropertyName::GetID("_Matrix"), FastPropertyName::GetID("_Tint")};
    // The expected list is sorted by ID because the pass returns its own in that order, and the
    // order of the IDs need not follow that of the names in the text.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pass.GetStateProperties(), expected);
    const Shadeline::PassRenderState& state = pass.GetState();
    // The two are the blend factors _Src and _Undeclared. The second has no declaration in the
    // Properties block, which sets the flag checked next.
    ASSERT_EQ(state.usedProperties.size(), 2u);
    EXPECT_TRUE(state.dependsOnUndeclaredProperties);
    // The shader gathers the properties that drive render states from its passes; with a single
    // pass it has the same two.
    ASSERT_EQ(result.shader->GetRenderStateProperties().size(), 2u);
}

TEST_F(ProgramBuildTest, AKeywordSetWithOnlyUnsupportedVariantsKeepsThemAll)
{
    // Set before the build, because the variants are filtered while it runs. Without shadow
    // samplers the SHADOWS_NATIVE variant is dropped even though its program would load.
    GetDeviceCapabilities().hasShadowSamplers = false;
    BuildResult result;
    // For LIGHTMAP_OFF the working A makes B unnecessary. For LIGHTMAP_ON neither C nor D works,
    // so both stay, and they are what makes the vertex program fail.
    BuildShaderText(R"(Shader "Variants" { SubShader { Pass {
Program "vp" {
    SubProgram "gles " { Keywords { "LIGHTMAP_OFF" } "!!GLES ok A" }
    SubProgram "gles " { Keywords { "LIGHTMAP_OFF" } "!!GLES unsupported B" }
    SubProgram "gles " { Keywords { "SHADOWS_NATIVE" } "!!GLES ok native" }
    SubProgram "gles " { Keywords { "LIGHTMAP_ON" } "!!GLES unsupported C" }
    SubProgram "gles " { Keywords { "LIGHTMAP_ON" } "!!GLES unsupported D" }
    SubProgram "gles " { Keywords { "DIRECTIONAL" } "!!GLES3 other api" }
    SubProgram "d3d9 " { Keywords { "POINT" } "!!GLES ok dropped by name" }
}
Program "fp" { SubProgram "gles " { "!!GLES ok" } }
} } Fallback Off })",
                    result);
    ASSERT_TRUE(result.parsed);
    // A variant set with only unsupported programs keeps them both, which makes the program
    // unusable and the pass unsupported.
    EXPECT_FALSE(result.shader);
    // Index 1 is the vertex program. The cast holds because the first pass in the text is an
    // ordinary Pass and not a use-pass.
    const Shadeline::ParserProgram& parsedProgram =
        *static_cast<const Shadeline::ParserPass&>(*result.parsed->subShaders[0]->passes[0]).programs[1];
    // Seven sub-programs are written and the "d3d9 " one is dropped by name during parsing. The
    // other filters act later, in the build, so the remaining six are still in the parse result.
    EXPECT_EQ(parsedProgram.subPrograms.size(), 6u);
}

TEST_F(ProgramBuildTest, SupportedVariantsReplaceUnsupportedOnesOfTheirKeywordSet)
{
    // As in the test above, this removes the SHADOWS_NATIVE variant, so it must not appear in the
    // count below.
    GetDeviceCapabilities().hasShadowSamplers = false;
    BuildResult result;
    // Here LIGHTMAP_OFF has the failing B before the working C, so C has to replace a variant that
    // was met first.
    BuildShaderText(R"(Shader "Variants" { SubShader { Pass {
Program "vp" {
    SubProgram "gles " { Keywords { "LIGHTMAP_ON" } "!!GLES ok A" }
    SubProgram "gles " { Keywords { "LIGHTMAP_OFF" } "!!GLES unsupported B" }
    SubProgram "gles " { Keywords { "LIGHTMAP_OFF" } "!!GLES ok C" }
    SubProgram "gles " { Keywords { "SHADOWS_NATIVE" } "!!GLES ok native" }
    SubProgram "gles " { Keywords { "POINT" } "!!GLES3 other api" }
}
Program "fp" { SubProgram "gles " { "!!GLES ok" } }
} } })",
                    result);
    ASSERT_TRUE(result.shader) << DumpShaderErrors(result.errors);
    const Shadeline::Program& program = *PassOf(*result.shader, 0, 0).GetState().programs[1];
    // Five are written and two remain: A and C. B gives way to C, the native one needs shadow
    // samplers, and the last is for another API.
    ASSERT_EQ(program.GetSubProgramCount(), 2u);
    // The variants are told apart by their keyword sets: A comes first and C second, in the order
    // of the text.
    EXPECT_TRUE(program.GetKeywordSet(0).IsEnabled(ShaderKeywordFromName("LIGHTMAP_ON")));
    EXPECT_TRUE(program.GetKeywordSet(1).IsEnabled(ShaderKeywordFromName("LIGHTMAP_OFF")));
    EXPECT_TRUE(program.IsUsable());
}

TEST_F(ProgramBuildTest, MoreTexturesThanUnitsMakeTheProgramUnsupported)
{
    // The fragment program below binds three textures, one more than the two units allowed. It
    // becomes unsupported although its text says ok.
    GetDeviceCapabilities().maxTextureImageUnits = 2;
    BuildResult result;
    BuildShaderText(R"(Shader "Textures" { SubShader { Pass {
Program "vp" { SubProgram "gles " { "!!GLES ok" } }
Program "fp" { SubProgram "gles " { SetTexture [_A] 2D SetTexture [_B] 2D SetTexture [_C] 2D "!!GLES ok" } }
} } Fallback Off })",
                    result);
    // The only pass has lost its fragment program and "Fallback Off" offers no replacement, so no
    // shader is built.
    EXPECT_FALSE(result.shader);
}
