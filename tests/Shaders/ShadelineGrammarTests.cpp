/*
 * Feeds small shader texts to the parser and checks the tree it returns, directly or through its
 * text dump, together with the collected messages. Short snippets are wrapped into a minimal
 * shader first, so that a table row holds just the command under test. A null shader means that
 * the parse failed; a shader can also come back along with errors, when the parser reported a bad
 * part and went on. The tests therefore check the pointer and the error list separately.
 */
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ParserProgram.h"
#include "Runtime/Shaders/ParserShader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Tools/ShadelineTool/Dump/ShadelineDump.h"
#include "tests/Shaders/ShadelineTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string ShaderWithPassState(const std::string& state)
{
    return "Shader \"T\" { SubShader { Pass { " + state + " } } }";
}

// The cast is unchecked: call this just for texts whose first pass is a plain Pass, since grab and
// use passes sit in the same list under other types. A missing sub-shader or pass throws from
// at().
const Shadeline::ParserPass& FirstParserPass(const Shadeline::ParserShader& shader)
{
    return static_cast<const Shadeline::ParserPass&>(*shader.subShaders.at(0)->passes.at(0));
}

std::string ErrorMessages(const ShaderErrors& errors)
{
    return DumpShaderErrors(errors);
}
} // namespace

// One pass-state command per row, checked against the line of the parse dump it shows in.
TEST(ShadelineGrammar, StateCommands)
{
    // A dump line also prints the settings that the command left alone, so the rows pin the
    // defaults too: blend 1 0 with mask 15, depth test 4 with write 1, and alpha 1 for a colour
    // given with three numbers.
    struct Row
    {
        const char* state;
        // The complete line without its indent; the loop adds the indent and the line break.
        const char* dumpLine;
    };
    // One blend pair serves colour and alpha, a second pair after the comma is for alpha alone,
    // and Blend Off equals One Zero. ColorMask RGB gives 15 - 1 = 14, so alpha is the lowest bit.
    // AlphaTest Off resets the function but keeps the reference of 0.5. Plain stencil words change
    // the "both" set, and words ending in Front or Back change just their side. LOD 3.7 is cut to
    // 3. In the channel row the masks are bit sets: targets 1 and 5 give 0x22, sources 0 and 3
    // give 0x9.
    const Row rows[] = {
        {"Blend SrcAlpha OneMinusSrcAlpha", "blend: 5 10, 5 10 op=0,0 mask=15"},
        {"Blend One One, Zero SrcAlpha", "blend: 1 1, 0 5 op=0,0 mask=15"},
        {"Blend Off", "blend: 1 0, 1 0 op=0,0 mask=15"},
        {"Blend [_Src] [_Dst]", "blend: [_Src] [_Dst], [_Src] [_Dst] op=0,0 mask=15"},
        {"BlendOp Sub", "blend: 1 0, 1 0 op=1,1 mask=15"},
        {"BlendOp Add, Max", "blend: 1 0, 1 0 op=0,4 mask=15"},
        {"ColorMask RGB", "blend: 1 0, 1 0 op=0,0 mask=14"},
        {"ColorMask Off", "blend: 1 0, 1 0 op=0,0 mask=0"},
        {"ZTest On", "depth: test=4 write=1"},
        {"ZTest Off", "depth: test=0 write=1"},
        {"ZTest Greater ZWrite Off", "depth: test=5 write=0"},
        {"ZWrite [_Write]", "depth: test=4 write=[_Write]"},
        {"Cull Off", "cull=0 offset: factor=0 units=0"},
        {"Cull Front Offset -1, -2", "cull=1 offset: factor=-1 units=-2"},
        {"AlphaTest Greater 0.5", "alphatest: func=5 ref=0.5 alphatomask=0"},
        {"AlphaTest On [_Cutoff]", "alphatest: func=4 ref=[_Cutoff] alphatomask=0"},
        {"AlphaTest Greater 0.5 AlphaTest Off", "alphatest: func=0 ref=0.5 alphatomask=0"},
        {"AlphaToMask On", "alphatest: func=0 ref=0 alphatomask=1"},
        {"Color (1, 0.5, 0)", "lighting=0 separatespecular=0 colormaterial=0 color=(1, 0.5, 0, 1)"},
        {"Color [_Tint] Lighting On SeparateSpecular On",
         "lighting=1 separatespecular=1 colormaterial=0 color=[_Tint]"},
        {"Color ([_R], 0, 0, 1)", "lighting=0 separatespecular=0 colormaterial=0 color=([_R], 0, 0, 1)"},
        {"ColorMaterial AmbientAndDiffuse",
         "lighting=0 separatespecular=0 colormaterial=2 color=(0, 0, 0, 1)"},
        {"Material { Diffuse [_Color] Specular (1, 1, 1, 1) Shininess 0.25 }",
         "material: diffuse=[_Color] ambient=(0, 0, 0, 1) specular=(1, 1, 1, 1) emission=(0, 0, 0, 1) "
         "shininess=0.25"},
        {"Stencil { Ref 2 Comp Always Pass Replace }", "stencil: ref=2 read=255 write=255 both(comp=8 pass=2 "
                                                       "fail=0 zfail=0) front(comp=8 pass=0 fail=0 zfail=0) "
                                                       "back(comp=8 pass=0 fail=0 zfail=0)"},
        {"Stencil { ReadMask 3 WriteMask [_W] CompBack Less ZFailFront IncrWrap FailBack Zero }",
         "stencil: ref=0 read=3 write=[_W] both(comp=8 pass=0 fail=0 zfail=0) front(comp=8 pass=0 fail=0 "
         "zfail=6) "
         "back(comp=2 pass=0 fail=1 zfail=0)"},
        {"Fog { Mode Linear Range 1, 10 Density 0.5 Color (1, 1, 1, 1) }",
         "fog: mode=1 start=1 end=10 density=0.5 color=(1, 1, 1, 1)"},
        {"", "fog: mode=-1 start=[vorna_FogStart] end=[vorna_FogEnd] density=[vorna_FogDensity] "
             "color=[vorna_FogColor]"},
        {"GpuProgramID 7 LOD 3.7", "gpuprogramid=7 lod=3 channels: targets=0x0 sources=0x0"},
        {"BindChannels { Bind \"Vertex\", vertex Bind \"TexCoord\", texcoord0 }",
         "gpuprogramid=-1 lod=0 channels: targets=0x22 sources=0x9 1<-0 5<-3"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.state);
        ShaderErrors errors;
        std::unique_ptr<Shadeline::ParserShader> shader =
            ParseTestShader(ShaderWithPassState(row.state), errors);
        ASSERT_TRUE(shader) << ErrorMessages(errors);
        EXPECT_TRUE(errors.IsEmpty()) << ErrorMessages(errors);
        const std::string dump = DumpParserShader(*shader);
        // The line break at the end keeps a value from matching as the start of a longer one:
        // "mask=1" would otherwise be found in "mask=15".
        EXPECT_NE(dump.find(std::string("      ") + row.dumpLine + "\n"), std::string::npos) << dump;
    }
}

TEST(ShadelineGrammar, CombinerWords)
{
    // A combiner packs into four bytes, as the rows show. From the top they hold the scale (1,
    // DOUBLE 2, QUAD 4), the first source, the operator and the second source. "texture * primary
    // DOUBLE" is thus 02 for the scale, 01 for texture, 01 for the multiplication and 03 for
    // primary.
    struct Row
    {
        const char* combine;
        // Sources count previous 0, texture 1, constant 2 and primary 3. Reading a source's alpha
        // adds 4, and "one -" adds 8: "previous alpha * constant alpha" holds 04 and 06, and "one
        // - texture" holds 09.
        uint32_t color;
        // Without a comma this repeats the colour word. Words after the comma read the alpha of
        // their sources: "texture * constant" there gives 05 and 06, where the colour part would
        // hold 01 and 02.
        uint32_t alpha;
    };
    // With three sources the operator byte also carries the middle one in its low bits. The high
    // bits name the form: 0x80 for lerp, 0xA0 for multiply and add, 0xC0 for the "+ -" form and
    // 0xE0 for multiply and subtract. So "texture * primary + previous" has 0xA0 + 3 = 0xA3 in
    // that byte, and lerp by constant has 0x80 + 2 = 0x82.
    const Row rows[] = {
        {"texture * primary DOUBLE", 0x02010103, 0x02010103},
        {"texture", 0x01010000, 0x01010000},
        {"texture QUAD, previous", 0x04010000, 0x01040004},
        {"texture + primary", 0x01010203, 0x01010203},
        {"texture + - primary", 0x01010303, 0x01010303},
        {"texture - primary", 0x01010403, 0x01010403},
        {"texture dot3 primary", 0x01010603, 0x01010603},
        {"texture dot3rgba primary", 0x01010703, 0x01010703},
        {"texture lerp (constant) previous", 0x01018200, 0x01018200},
        {"texture * primary + previous", 0x0101A300, 0x0101A300},
        {"texture * primary + - previous", 0x0101C300, 0x0101C300},
        {"texture * primary - previous", 0x0101E300, 0x0101E300},
        {"one - texture * primary", 0x01090103, 0x01090103},
        {"previous alpha * constant alpha", 0x01040106, 0x01040106},
        {"texture * primary, texture * constant", 0x01010103, 0x01050106},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.combine);
        ShaderErrors errors;
        std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(
            ShaderWithPassState(std::string("SetTexture [_MainTex] { combine ") + row.combine + " }"),
            errors);
        ASSERT_TRUE(shader) << ErrorMessages(errors);
        const Shadeline::ParserTextureStage& stage = FirstParserPass(*shader).textureStages.at(0);
        // Both words are compared, because the scale and the sources can differ between them: in
        // "texture QUAD, previous" the factor 4 stays with the colour.
        EXPECT_EQ(stage.colorCombiner, row.color);
        EXPECT_EQ(stage.alphaCombiner, row.alpha);
    }
}

// The first stage has no block and shows the defaults; the second has a block without a combine
// command.
TEST(ShadelineGrammar, TextureStageDefaultsAndOptions)
{
    ShaderErrors errors;
    std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(
        ShaderWithPassState("SetTexture [_A] SetTexture [_B] { constantColor (1, 0, 0, 1) matrix [_M] }"),
        errors);
    ASSERT_TRUE(shader) << ErrorMessages(errors);
    const Shadeline::ParserPass& pass = FirstParserPass(*shader);
    ASSERT_EQ(pass.textureStages.size(), 2u);
    const Shadeline::ParserTextureStage& plain = pass.textureStages[0];
    EXPECT_EQ(plain.textureProperty, FastPropertyName::GetID("_A"));
    // -1 stands for no matrix property, as opposed to the ID that the second stage gets from its
    // matrix command.
    EXPECT_EQ(plain.matrixProperty, -1);
    EXPECT_EQ(plain.colorCombiner, 0x01010000u);
    // The default is not the same as a written "combine texture", whose alpha word repeats
    // 0x01010000. Here the alpha word reads the texture's alpha (05), with previous alpha (04) in
    // the unused second place.
    EXPECT_EQ(plain.alphaCombiner, 0x01050004u);
    EXPECT_EQ(plain.constantColorFlag, 0);
    const Shadeline::ParserTextureStage& set = pass.textureStages[1];
    EXPECT_EQ(set.matrixProperty, FastPropertyName::GetID("_M"));
    // The flag tells a colour set in the block from one left at its default, which the colour
    // value alone could not.
    EXPECT_EQ(set.constantColorFlag, 1);
    EXPECT_EQ(set.constantColor.components[0].value, 1.0f);
}

// Covers where a program block may stand, what a repeated type does and what an unknown type does.
// None of these ends the parse, so the shader is still there to be inspected after the errors.
TEST(ShadelineGrammar, ProgramBlocks)
{
    ShaderErrors errors;
    std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(R"(Shader "T" {
SubShader {
    Program "vp" { SubProgram { "outside" } }
    Pass {
        Program "vp" { SubProgram { "first" } }
        Program "vp" { SubProgram { "second" } }
        Program "xx" { SubProgram { "unknown" } }
    }
    Pass { Program "fp" { SubProgram { "fragment" } } }
}
})",
                                                                      errors);
    ASSERT_TRUE(shader) << ErrorMessages(errors);
    // Errors carry the line of the block's closing brace.
    EXPECT_EQ(ErrorMessages(errors), "error line 6: Shader program of type 'vp' already exists\n"
                                     "error line 7: Shader program had errors\n");
    const Shadeline::ParserSubShader& subShader = *shader->subShaders.at(0);
    const auto& first = static_cast<const Shadeline::ParserPass&>(*subShader.passes.at(0));
    // Slot 1 belongs to "vp" and slot 2 to "fp". The repeated block is reported, yet it replaces
    // the first one.
    ASSERT_TRUE(first.programs[1]);
    EXPECT_EQ(first.programs[1]->subPrograms.at(0)->programText, "second");
    // The unknown type "xx" must not end up in another slot.
    for (int slot : {0, 2, 3, 4, 5})
        EXPECT_FALSE(first.programs[slot]) << slot;
    // The block in front of the first pass was dropped when that pass opened.
    const auto& second = static_cast<const Shadeline::ParserPass&>(*subShader.passes.at(1));
    EXPECT_FALSE(second.programs[1]);
    ASSERT_TRUE(second.programs[2]);
}

// Puts the kinds of lines a sub-program can hold into one block. Their order matters: a
// ConstBuffer line changes where the value lines after it go, and textures without a unit are
// numbered as they come.
TEST(ShadelineGrammar, SubProgramLines)
{
    ShaderErrors errors;
    std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(R"(Shader "T" { SubShader { Pass {
Program "vp" {
    SubProgram "gles " {
        Keywords { "SHADOWS_SCREEN" "LIGHTMAP_ON" }
        Bind "vertex" Vertex
        Bind "texcoord" ATTR3
        Vector 3 [_Vec]
        Vector 4 [_Vec2] 2
        Float 5 [_F]
        ScalarInt 6 [_I]
        VectorBool 7 [_B] 3
        Matrix 0 [_M]
        Matrix 1 [_M3] 3
        ConstBuffer "cb" 20
        Vector 0 [_InBuffer]
        BindCB "cb" 2
        SetTexture [_First] 2D
        SetTexture [_Second] CUBE
        SetTexture 7 [_Third] 2D 3
        SetBuffer 1 [_Buf]
        "text one"
        "text two"
    }
}
} } })",
                                                                      errors);
    ASSERT_TRUE(shader) << ErrorMessages(errors);
    const Shadeline::ParserSubProgram& sub = *FirstParserPass(*shader).programs[1]->subPrograms.at(0);
    // Of several program texts in one block the last one stays.
    EXPECT_EQ(sub.programText, "text two");
    // The expected set is built from the same names, so the comparison does not depend on the
    // numbers the keywords get at run time.
    ShaderKeywordSet expected;
    expected.Enable(ShaderKeywordFromName("SHADOWS_SCREEN"));
    expected.Enable(ShaderKeywordFromName("LIGHTMAP_ON"));
    EXPECT_EQ(sub.GetKeywordMask(), expected.GetMask());
    // The array is indexed by target and holds the source: "vertex" is source 0 bound to target 1,
    // and "texcoord" is source 3 bound to ATTR3, which is target 16.
    EXPECT_EQ(sub.channelBindings.sources[1], 0);
    EXPECT_EQ(sub.channelBindings.sources[16], 3);
    // Six value lines stand in the text, but the one after ConstBuffer belongs to that buffer,
    // which leaves five here.
    ASSERT_EQ(sub.valueParams.size(), 5u);
    // Four components are the default; the number after the name overrides it, as in the next
    // parameter.
    EXPECT_EQ(sub.valueParams[0].componentCount, 4);
    EXPECT_EQ(sub.valueParams[1].componentCount, 2);
    // Entry 3 is the ScalarInt line and entry 4 the VectorBool line; their types are kept as 1 and
    // 2.
    EXPECT_EQ(sub.valueParams[3].type, 1);
    EXPECT_EQ(sub.valueParams[4].type, 2);
    ASSERT_EQ(sub.matrixParams.size(), 2u);
    EXPECT_EQ(sub.matrixParams[1].rowCount, 3);
    ASSERT_EQ(sub.constantBuffers.size(), 1u);
    // The number on the ConstBuffer line is its size, whereas the one on the BindCB line is the
    // index checked at the end.
    EXPECT_EQ(sub.constantBuffers[0].size, 20);
    ASSERT_EQ(sub.constantBuffers[0].valueParams.size(), 1u);
    EXPECT_EQ(sub.constantBuffers[0].valueParams[0].name, "_InBuffer");
    ASSERT_EQ(sub.textureParams.size(), 3u);
    // The first two textures name no unit and get 0 and 1 in text order. The third puts 7 in front
    // of its name, which is taken as it is.
    EXPECT_EQ(sub.textureParams[0].unit, 0);
    EXPECT_EQ(sub.textureParams[1].unit, 1);
    EXPECT_EQ(sub.textureParams[1].dimension, 4);
    EXPECT_EQ(sub.textureParams[2].unit, 7);
    // A number after the dimension is the sampler, separate from the unit in front of the name.
    EXPECT_EQ(sub.textureParams[2].samplerIndex, 3);
    ASSERT_EQ(sub.bufferBindings.size(), 1u);
    ASSERT_EQ(sub.constantBufferBindings.size(), 1u);
    EXPECT_EQ(sub.constantBufferBindings[0].index, 2);
}

// One text is parsed for three device types. The filter works while parsing, so a dropped
// sub-program does not appear in the tree at all.
TEST(ShadelineGrammar, SubProgramsForOtherAPIsAreDropped)
{
    const std::string text = R"(Shader "T" { SubShader { Pass { Program "vp" {
    SubProgram "d3d9 " { "a" }
    SubProgram "d3d9 gles " { Vector 0 [_X] "b" }
    SubProgram { "c" }
    SubProgram "gles" { "d" }
} } } })";
    struct Row
    {
        const char* name;
        int deviceType;
        // Program texts in the order of the source; the vector comparison checks the order as well
        // as the choice.
        std::vector<std::string> kept;
    };
    // On the first device "a" is dropped because "d3d9 " does not contain "gles ", and "d" because
    // its name ends without the blank. "b" stays, since "d3d9 gles " contains the wanted part
    // among others, and "c" stays because a sub-program without a name fits any of these devices.
    const Row rows[] = {
        {"OpenGL ES 2.0: the name must hold \"gles \" with its blank", 8, {"b", "c"}},
        {"OpenGL ES 3.0 has no API name", 11, {"a", "b", "c", "d"}},
        {"the null device keeps everything", 4, {"a", "b", "c", "d"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShaderErrors errors;
        std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(text, errors, row.deviceType);
        ASSERT_TRUE(shader) << ErrorMessages(errors);
        std::vector<std::string> kept;
        for (const Shadeline::ParserSubProgram* sub : FirstParserPass(*shader).programs[1]->subPrograms)
            kept.push_back(sub->programText);
        EXPECT_EQ(kept, row.kept);
    }
}

// Shader-level commands stand between the properties and the sub-shader here, and the dump prints
// them ahead of the properties.
TEST(ShadelineGrammar, PropertiesAndShaderLevelCommands)
{
    ShaderErrors errors;
    std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(R"(Shader "Props" {
Properties {
    [HideInInspector] [Gamma] _Color ("Color", Color) = (1, 0.5, 0.25)
    _Vec ("Vector", Vector) = (1, 2, 3, 4)
    _FloatVec ("Float with four", Float) = (4, 3, 2, 1)
    _Float ("Float", Float) = 2.5
    [PerRendererData] _Range ("Range", Range(-1, 1)) = 0.5
    _MainTex ("Texture", 2D) = "white" { TexGen SphereMap Matrix [_TexMatrix] 3D LightmapMode }
    _Cube ("Cube", Cube) = "grey" {}
}
Fallback "Other", 3
CustomEditor "MyEditor"
Dependency "BillboardShader" = "Hidden/Billboard"
SubShader { Pass { } }
})",
                                                                      errors);
    ASSERT_TRUE(shader) << ErrorMessages(errors);
    // The form of the default value decides the type, not the declared word: _FloatVec says Float
    // but has four numbers and becomes a vector. A range stores its default first and then its
    // limits, so Range(-1, 1) = 0.5 gives 0.5, -1, 1. HideInInspector and PerRendererData become
    // the flags 1 and 2, while [Gamma] is kept as text. The 3D word inside the texture block
    // leaves the dimension at 2, as the property's own 2D set it.
    const std::string expected = R"(Shader "Props"
  Fallback "Other"
  CustomEditor "MyEditor"
  Dependency "BillboardShader" = "Hidden/Billboard"
  Property _Color "Color" color flags=1 [Gamma] values=(1, 0.5, 0.25, 1)
  Property _Vec "Vector" vector flags=0 values=(1, 2, 3, 4)
  Property _FloatVec "Float with four" vector flags=0 values=(4, 3, 2, 1)
  Property _Float "Float" float flags=0 values=(2.5, 0, 0, 0)
  Property _Range "Range" range flags=2 values=(0.5, -1, 1, 0)
  Property _MainTex "Texture" texture flags=0 default="white" dimension=2 texgen=1 matrix="_TexMatrix"
  Property _Cube "Cube" texture flags=0 default="grey" dimension=4 texgen=0 matrix=""
  SubShader 0 lod=0 tags={}
)";
    // Compares just the head of the dump; the lines of the pass follow and are left to other
    // tests.
    EXPECT_EQ(DumpParserShader(*shader).substr(0, expected.size()), expected);
}

TEST(ShadelineGrammar, PropertiesBlockAndFallbackForms)
{
    struct Row
    {
        const char* name;
        const char* text;
        size_t properties;
        const char* fallback;
        // Needed because the fallback name is the same for "Fallback Off" and for no command at
        // all.
        int fallbackOff;
    };
    // The last row shows that a fallback is not scoped: written in a category, it still lands on
    // the shader.
    const Row rows[] = {
        {"no properties block", "Shader \"T\" { SubShader { Pass { } } }", 0, "", 0},
        {"an empty properties block", "Shader \"T\" { Properties { } SubShader { Pass { } } }", 0, "", 0},
        {"fallback off", "Shader \"T\" { SubShader { Pass { } } Fallback Off }", 0, "", 1},
        {"fallback in a category", "Shader \"T\" { Category { Fallback \"F\" SubShader { Pass { } } } }", 0,
         "F", 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShaderErrors errors;
        std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(row.text, errors);
        ASSERT_TRUE(shader) << ErrorMessages(errors);
        EXPECT_EQ(shader->properties.size(), row.properties);
        EXPECT_EQ(shader->fallback, row.fallback);
        EXPECT_EQ(shader->fallbackOff, row.fallbackOff);
    }
}

// State is inherited downwards and forwards: a block hands its current state to what opens later
// inside it, and changes made inside a block end with it. The text sets blend in the category,
// depth write between two passes and lighting inside a pass, so that each direction can be checked
// by itself.
TEST(ShadelineGrammar, ScopesAndTags)
{
    ShaderErrors errors;
    std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(R"(Shader "Scopes" {
Category {
    Blend One One
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" "RenderType" = "Cutout" }
        LOD 300
        Pass { Name "first" Tags { "Queue" = "Overlay" "LightMode" = "Vertex" } Lighting On }
        ZWrite Off
        Pass { Name "second" }
        GrabPass { Name "grab" "_Grabbed" Tags { "LightMode" = "Always" } }
        UsePass "Other Shader/BASE"
    }
}
SubShader { Pass { } }
})",
                                                                      errors);
    ASSERT_TRUE(shader) << ErrorMessages(errors);
    ASSERT_EQ(shader->subShaders.size(), 2u);
    const Shadeline::ParserSubShader& inCategory = *shader->subShaders[0];
    EXPECT_EQ(inCategory.lod, 300);
    // A tag given twice keeps the later value, so "Opaque" gives way to "Cutout".
    EXPECT_EQ(ShaderTagToName(FindShaderTag(inCategory.tags, ShaderTagFromName("RenderType"))),
              std::string("Cutout"));
    // Plain, grab and use passes share one list in text order, so the indices below follow the
    // source.
    ASSERT_EQ(inCategory.passes.size(), 4u);
    const auto& first = static_cast<const Shadeline::ParserPass&>(*inCategory.passes[0]);
    const auto& second = static_cast<const Shadeline::ParserPass&>(*inCategory.passes[1]);
    // Names of plain and grab passes are turned to upper case; the path of a UsePass is kept as
    // written.
    EXPECT_EQ(first.name, "FIRST");
    // The sub-shader's queue tag wins over the pass's.
    EXPECT_EQ(ShaderTagToName(FindShaderTag(first.state.tags, ShaderTagFromName("QUEUE"))),
              std::string("Geometry"));
    // Both factors are 1 from the category's "Blend One One", although neither the sub-shader nor
    // the pass mentions blending.
    EXPECT_EQ(first.state.blendSrc.value, 1.0f);
    EXPECT_EQ(first.state.blendDst.value, 1.0f);
    EXPECT_EQ(first.state.lighting, 1);
    // ZWrite Off comes after this pass in the text and must not reach back to it.
    EXPECT_EQ(first.state.depthWrite.value, 1.0f);
    // Commands in front of a pass reach it and the later ones; a pass's own do not leak.
    EXPECT_EQ(second.state.depthWrite.value, 0.0f);
    EXPECT_EQ(second.state.lighting, 0);
    // -1 means that the tag is absent: the LightMode of the first pass stayed in that pass.
    EXPECT_EQ(FindShaderTag(second.state.tags, ShaderTagFromName("LightMode")), -1);
    const auto& grab = static_cast<const Shadeline::ParserGrabPass&>(*inCategory.passes[2]);
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_Grabbed");
    // The kind tells which derived type an entry has and can be read before a cast.
    EXPECT_EQ(inCategory.passes[3]->kind, Shadeline::kParserPassUse);
    EXPECT_EQ(inCategory.passes[3]->name, "Other Shader/BASE");
    // The category's blend does not reach the sub-shader after it.
    const auto& outside = static_cast<const Shadeline::ParserPass&>(*shader->subShaders[1]->passes[0]);
    EXPECT_EQ(outside.state.blendDst.value, 0.0f);
}

// A bad pair inside BindChannels costs just that pair, unlike a syntax error, which loses the
// shader.
TEST(ShadelineGrammar, InvalidChannelBindingIsReportedAndSkipped)
{
    ShaderErrors errors;
    std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(
        ShaderWithPassState("BindChannels { Bind \"Normal\", texcoord0 Bind \"Vertex\", vertex }"), errors);
    ASSERT_TRUE(shader);
    // The message names the channels by number, source first: Normal is 1 and texcoord0 is 5.
    EXPECT_EQ(ErrorMessages(errors), "error line 1: Invalid channel binding (1 to 5)\n");
    // Bit 1 is the vertex target of the valid pair; bit 5 would show that the rejected one had
    // been stored.
    EXPECT_EQ(FirstParserPass(*shader).state.channelBindings.targetMask, 1u << 1);
}

TEST(ShadelineGrammar, ByteOrderMarkIsSkipped)
{
    ShaderErrors errors;
    // The three bytes are the UTF-8 byte order mark. The last hex escape ends before the S of
    // Shader, because S is no hex digit.
    std::unique_ptr<Shadeline::ParserShader> shader =
        ParseTestShader("\xEF\xBB\xBFShader \"Marked\" { SubShader { Pass { } } }", errors);
    ASSERT_TRUE(shader) << ErrorMessages(errors);
    EXPECT_EQ(shader->name, "Marked");
}

// Each text must give no shader and exactly the listed messages. The line is where the parser
// noticed the trouble, which can be later than its cause: a missing brace shows at the end of the
// text.
TEST(ShadelineGrammar, BadTextsFailWithTheirMessageAndLine)
{
    struct Row
    {
        const char* name;
        std::string text;
        // The whole dump, so an additional message fails the row too.
        const char* messages;
    };
    // The categories are never closed, but the parser gives up on the depth before it gets to the
    // missing braces.
    std::string deep = "Shader \"Deep\" {";
    for (int i = 0; i < 6000; ++i)
        deep += " Category {";
    // Passes past the bound, in one sub-shader and spread over many.
    auto passes = [](int subShaders, int each)
    {
        std::string text = "Shader \"Many\" {";
        for (int s = 0; s < subShaders; ++s)
        {
            text += " SubShader {";
            for (int p = 0; p < each; ++p)
                text += " Pass { }";
            text += " }";
        }
        return text + " }";
    };
    // The pass limit counts over the whole shader: 3 sub-shaders with 100 passes make 300 and
    // fail, although each one stays below 256. The text with 20000 passes still gives a single
    // message, because the parse ends there. An open comment gives two, one for the comment and
    // one for the text that ends too early.
    const Row rows[] = {
        {"more passes than a shader may hold", passes(1, 20000),
         "error line 1: Parse error: more than 256 passes in one shader\n"},
        {"more passes over all sub-shaders", passes(3, 100),
         "error line 1: Parse error: more than 256 passes in one shader\n"},
        {"an empty text", "", "error line 1: Parse error: syntax error\n"},
        {"no closing brace", "Shader \"T\" {\nSubShader { Pass { } }\n",
         "error line 3: Parse error: syntax error\n"},
        {"text after the shader", "Shader \"T\" { SubShader { Pass { } } }\nPass",
         "error line 2: Parse error: syntax error\n"},
        {"a state command after the last pass", "Shader \"T\" { SubShader { Pass { } Lighting On } }",
         "error line 1: Parse error: syntax error\n"},
        {"a sub-shader without passes", "Shader \"T\" { SubShader { } }",
         "error line 1: Parse error: syntax error\n"},
        {"an unknown character", "Shader \"T\" {\n\n ! }", "error line 3: Parse error: syntax error\n"},
        {"a property type the texture block swallowed",
         "Shader \"T\" { Properties { _A (\"a\", 2D) = \"white\"\n_B (\"b\", Color) = (1, 1, 1, 1) } "
         "SubShader { Pass { } } }",
         "error line 2: Parse error: syntax error\n"},
        {"a Bind line after SetTexture in a sub-program",
         "Shader \"T\" { SubShader { Pass { Program \"vp\" { SubProgram { SetTexture [_A] 2D\nBind "
         "\"vertex\" ATTR0 } } } } }",
         "error line 2: Parse error: syntax error\n"},
        {"a SetTexture after ZTest On, whose compare state stays",
         "Shader \"T\" { SubShader { Pass { ZTest On SetTexture [_A] } } }",
         "error line 1: Parse error: syntax error\n"},
        {"an empty BindChannels block", "Shader \"T\" { SubShader { Pass { BindChannels { } } } }",
         "error line 1: Parse error: syntax error\n"},
        {"a vector property with a number",
         "Shader \"T\" { Properties { _V (\"v\", Vector) = 1 } SubShader { Pass { } } }",
         "error line 1: Parse error: syntax error\n"},
        {"a comment left open", "Shader \"T\" { /* SubShader",
         "error line 1: Parse error: Block comment not closed (EOF in comment)\n"
         "error line 1: Parse error: syntax error\n"},
        {"nesting past the parser's stack", deep, "error line 1: Parse error: memory exhausted\n"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShaderErrors errors;
        std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(row.text, errors);
        EXPECT_FALSE(shader);
        EXPECT_EQ(ErrorMessages(errors), row.messages);
    }
}

// Two sub-shaders with 128 passes make exactly 256, the highest count that is accepted. Together
// with the failing row of 300 this shows that the bound itself is still allowed.
TEST(ShadelineGrammar, AShaderMayHoldUpToTheBoundOfPasses)
{
    std::string text = "Shader \"Full\" {";
    for (int s = 0; s < 2; ++s)
    {
        text += " SubShader {";
        for (int p = 0; p < 128; ++p)
            text += " Pass { }";
        text += " }";
    }
    text += " }";
    ShaderErrors errors;
    std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(text, errors);
    ASSERT_TRUE(shader) << ErrorMessages(errors);
    ASSERT_EQ(shader->subShaders.size(), 2u);
    EXPECT_EQ(shader->subShaders[1]->passes.size(), 128u);
}

// The counterpart of the row with 6000 open categories: 150 levels are deep, but must still parse.
TEST(ShadelineGrammar, DeepNestingGrowsTheParserStack)
{
    // Each level sets blend again, so that state as well as braces is carried through the whole
    // nesting.
    std::string text = "Shader \"Nested\" {";
    for (int i = 0; i < 150; ++i)
        text += " Category { Blend One One";
    text += " SubShader { Pass { } }";
    // One brace for each category; the shader's own follows after the loop.
    for (int i = 0; i < 150; ++i)
        text += " }";
    text += " }";
    ShaderErrors errors;
    std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(text, errors);
    ASSERT_TRUE(shader) << ErrorMessages(errors);
    // The default factor is 0, so 1 shows that the state came down to the innermost pass.
    EXPECT_EQ(FirstParserPass(*shader).state.blendDst.value, 1.0f);
}

// Messages written into the shader text by directives are collected like the parser's own, but the
// shader is still returned.
TEST(ShadelineGrammar, DirectiveMessagesDoNotStopTheParse)
{
    ShaderErrors errors;
    std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(
        "Shader \"T\" {\n#WARNING look here\n#ERROR broken\nSubShader { Pass { } } }", errors);
    ASSERT_TRUE(shader);
    // The dump puts the error ahead of the warning, although the warning comes first in the text.
    EXPECT_EQ(ErrorMessages(errors), "error line 2: broken\nwarning line 2: look here\n");
    // A caller that looks just at the returned pointer would miss this: an #ERROR counts as an
    // error even though the parse succeeded.
    EXPECT_TRUE(errors.HasErrors());
}
