/*
 * Checks the code that writes fog into GLSL program text, first on plain strings and then on a
 * live device. The string tests cover the version lookup, the header skip, the count of free
 * varyings and the patch of a vertex and fragment pair. The device tests build fog variants of one
 * program, draw them against a stored picture, and check that a patch that fails is remembered.
 * They depend on the fixture for a current context and a device, and they delete the programs they
 * create themselves.
 */
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlslFogPatching.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Both stages sit in one text, split by the VERTEX and FRAGMENT blocks. The fragment stage makes a
// two by two checker from the texture coordinates: at uv (0.75, 0.25) the sum is 1 + 0, so green
// is 1, and at (0.25, 0.25) it is 0. The output is opaque and needs no texture, so a change in a
// drawn colour comes from fog.
const char* const kGLES20FogQuadProgram =
    "!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec4 _glesMultiTexCoord0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "varying vec2 uv;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  uv = _glesMultiTexCoord0.xy;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "varying vec2 uv;\n"
    "void main() {\n"
    "  float checker = mod(floor(uv.x * 2.0) + floor(uv.y * 2.0), 2.0);\n"
    "  gl_FragColor = vec4(0.9, checker, 0.2, 1.0);\n"
    "}\n"
    "#endif\n";

// The search resumes one character after each hit rather than after the whole match, so
// overlapping matches count separately: "aa" is found twice in "aaa".
size_t CountGLES20FogText(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

// These helpers work on text alone, so the test needs no context and uses no fixture.
TEST(GLES20FogPatching, VersionHeaderAndRoomForVaryings)
{
    // Blank space before the directive and between # and the word is accepted. The directive has
    // to come before other code, so the same line after a main gives 0, as do a define that merely
    // mentions the word and an empty text.
    EXPECT_EQ(FindVersionNumber("  \n#  version 300 es\nvoid main(){}"), 300);
    EXPECT_EQ(FindVersionNumber("#version 100\n"), 100);
    EXPECT_EQ(FindVersionNumber("void main(){}\n#version 300 es\n"), 0);
    EXPECT_EQ(FindVersionNumber("#define version 300\n"), 0);
    EXPECT_EQ(FindVersionNumber(""), 0);

    // The header mixes blank lines, indented directives and a CRLF line end. The expected position
    // is the word precision itself, so the spaces before it are skipped too.
    const std::string header = "\n  #version 100\n#define X 1\r\n  precision mediump float;";
    EXPECT_EQ(SkipTextHeader(header), header.find("precision"));
    // A directive with no line end runs to the end of the text, and the result is then the text's
    // length, not npos.
    EXPECT_EQ(SkipTextHeader("#only a directive"), std::string("#only a directive").size());

    // The full form of fog adds two varyings, the factor and the premultiplied colour. With two
    // declared here, a limit of 4 is just enough (2 + 2) and a limit of 3 is one short.
    const std::string vertex = "varying vec2 a;\nvarying vec4 b;\nvoid main(){}";
    EXPECT_TRUE(HasRoomForFogVaryings(vertex, 4));
    EXPECT_FALSE(HasRoomForFogVaryings(vertex, 3));
}

TEST(GLES20FogPatching, TextsArePatchedByModeFormAndVersion)
{
    // The patch looks for the statements that write gl_Position and the fragment output, so these
    // texts hold little else. In the 300 es form the output is a declared variable instead of
    // gl_FragColor.
    const std::string es1Vertex = "attribute vec4 v;\nvoid main() {\n  gl_Position = v;\n}\n";
    const std::string es3Vertex = "#version 300 es\nin vec4 v;\nvoid main() {\n  gl_Position = v;\n}\n";
    const std::string es1Fragment = "void main() {\n  gl_FragColor = vec4(1.0);\n}\n";
    const std::string es3Fragment = "#version 300 es\nout lowp vec4 _glesFragColor;\nvoid main() {\n  "
                                    "_glesFragColor = vec4(1.0);\n}\n";
    // One row is a program pair, the fog mode, the choice of full or reduced form, and the pieces
    // that must appear after a patch. The lists stay empty where the patch should fail, since
    // nothing is searched then.
    struct PatchCase
    {
        const char* name;
        std::string vertex;
        std::string fragment;
        int mode;
        bool full;
        bool succeeds;
        std::vector<std::string> inVertex;
        std::vector<std::string> inFragment;
    };
    // Full fog carries a vec4 factor and a premultiplied colour from the vertex stage; reduced fog
    // carries one float and mixes with a colour uniform in the fragment stage. Modes 1, 2 and 3
    // are linear, exponential and exponential squared. The failing rows each take away one thing
    // the patch needs: a position write, a statement after it, a fragment output, a main around
    // that output, or a closing brace behind it.
    const PatchCase cases[] = {
        {"linear full",
         es1Vertex,
         es1Fragment,
         1,
         true,
         true,
         {"varying lowp vec4 _vorna_FogVar;",
          "gl_Position = v;\n  _vorna_FogVar = vec4(clamp (_vorna_FogParams.z"},
         {"varying lowp vec4 _vorna_FogColorPreMul;", "_patchFragColor = vec4(1.0);",
          "gl_FragColor = _patchFragColor * _vorna_FogVar + _vorna_FogColorPreMul;"}},
        {"exponential reduced",
         es1Vertex,
         es1Fragment,
         2,
         false,
         true,
         {"varying lowp float _vorna_FogVar;", "_patchFog = _vorna_FogParams.y * gl_Position.z;"},
         {"uniform lowp vec4 _vorna_FogColor;",
          "mix (_vorna_FogColor.rgb, _patchFragColor.rgb, _vorna_FogVar)"}},
        {"exponential squared in the 300 es form",
         es3Vertex,
         es3Fragment,
         3,
         true,
         true,
         {"#version 300 es\nuniform highp vec4 _vorna_FogParams;", "out lowp vec4 _vorna_FogVar;",
          "_patchFog = _patchFog * _patchFog;"},
         {"in lowp vec4 _vorna_FogVar;", "_glesFragColor = _patchFragColor * _vorna_FogVar"}},
        {"gl_FragData[0] before gl_FragColor",
         es1Vertex,
         "void main() {\n  gl_FragData[0] = vec4(1.0);\n  gl_FragColor = vec4(0.0);\n}\n",
         1,
         true,
         true,
         {},
         {"gl_FragData[0] = _patchFragColor * _vorna_FogVar", "gl_FragColor = vec4(0.0);"}},
        {"no gl_Position", "void main() {}\n", es1Fragment, 1, true, false, {}, {}},
        {"gl_Position statement at the end",
         "void main() { gl_Position = vec4(1.0);",
         es1Fragment,
         1,
         true,
         false,
         {},
         {}},
        {"no fragment output", es1Vertex, "void main() {\n  discard;\n}\n", 1, true, false, {}, {}},
        {"an output outside any main", es1Vertex, "gl_FragColor = vec4(1.0);\n", 1, true, false, {}, {}},
        {"no closing brace after main's",
         es1Vertex,
         "}\nvoid main() { gl_FragColor = vec4(1.0);\n",
         1,
         false,
         false,
         {},
         {}},
    };
    for (const PatchCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        // The patch edits both strings in place, so it gets copies and the table stays unchanged.
        std::string vertex = row.vertex, fragment = row.fragment;
        ASSERT_EQ(PatchFogIntoProgram(vertex, fragment, row.mode, row.full), row.succeeds);
        if (!row.succeeds)
            continue;
        for (const std::string& part : row.inVertex)
            EXPECT_NE(vertex.find(part), std::string::npos) << part << "\n" << vertex;
        for (const std::string& part : row.inFragment)
            EXPECT_NE(fragment.find(part), std::string::npos) << part << "\n" << fragment;
        // The temporary that takes the shader's own colour is declared once, even in the row whose
        // shader writes two outputs. A second declaration in the same scope would not compile.
        EXPECT_EQ(CountGLES20FogText(fragment, "lowp vec4 _patchFragColor;"), 1u);
    }
}

// Each variant is a separately linked GL program with its own parameter set, as uniform locations
// hold for one linked program only. Drawing a row with another row's set could send values to the
// wrong uniforms.
TEST_F(GLES20DeviceTest, FogVariantsOfAGlslProgram)
{
    CreateGpuProgramOutput output;
    GpuProgram* program = Device().CreateGpuProgram(kGLES20FogQuadProgram, output);
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    auto* glsl = dynamic_cast<GlslGpuProgramGLES*>(program);
    ASSERT_NE(glsl, nullptr);
    VertexChannelBindings& bindings = *output.GetChannelBindings();
    GpuProgramParamSet fogParams[4];
    for (int mode = 1; mode < 4; ++mode)
    {
        SCOPED_TRACE(mode);
        EXPECT_EQ(glsl->CreateFogVariant(mode, fogParams[mode], bindings), mode);
        EXPECT_NE(glsl->GetGLProgram(mode), 0u);
        // Asking again for a variant that exists returns the same mode, so callers may ask before
        // every draw.
        EXPECT_EQ(glsl->CreateFogVariant(mode, fogParams[mode], bindings), mode);
    }
    // Mode 0 is the program without fog. The request succeeds trivially, and the first row below
    // draws with the program's own parameters, not with fogParams[0].
    EXPECT_EQ(glsl->CreateFogVariant(0, fogParams[0], bindings), 0);

    // The clear colour equals the fog colour set below, so a quad fades into the background as fog
    // thickens.
    const float clear[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    SetPerspectiveCamera();
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    // Rows from the top: no fog, linear, exponential, exponential squared; columns farther away.
    const float distances[4] = {2.0f, 4.0f, 6.0f, 8.0f};
    for (int row = 0; row < 4; ++row)
    {
        DeviceFogParams fog;
        fog.mode = row;
        fog.color = Vector4f(0.5f, 0.5f, 0.5f, 1);
        // The range from 1 to 9 encloses the four distances, so in the linear row no column is
        // wholly clear or wholly fogged.
        fog.start = 1.0f;
        fog.end = 9.0f;
        fog.density = row == 3 ? 0.2f : 0.25f;
        if (row == 0)
            Device().DisableFog();
        else
            Device().EnableFog(fog);
        // The program goes into slot 1 alone and slot 0 stays null, because this one object holds
        // both stages.
        GpuProgram* programs[kShaderTypeCount] = {nullptr, program};
        const GpuProgramParamSet* params[kShaderTypeCount] = {nullptr, row == 0 ? output.GetParams()
                                                                                : &fogParams[row]};
        const uint8_t* values[kShaderTypeCount] = {};
        Device().SetShadersThreadable(programs, params, values);
        for (int column = 0; column < 4; ++column)
        {
            // 0.57735 is the tangent of 30 degrees, half the camera's 60 degree field, so scale is
            // half the visible height at distance d. Multiplying by it cancels the perspective
            // divide: at d = 2 the scale is about 1.155, at d = 8 about 4.619, and both quads
            // cover 0.4 of the -1 to 1 range. Only fog then differs between columns.
            const float d = distances[column], scale = 0.57735f * d;
            const float cx = -0.75f + 0.5f * column, cy = 0.75f - 0.5f * row;
            const float x0 = (cx - 0.2f) * scale, x1 = (cx + 0.2f) * scale, y0 = (cy - 0.2f) * scale,
                        y1 = (cy + 0.2f) * scale;
            const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
            DynamicVBO& dynamic = Device().GetDynamicVBO();
            void* memory = nullptr;
            // The mask asks for a position and a texture coordinate, which makes 3 + 2 floats a
            // vertex and matches the rows of quad. The index count is 0, as quads need none from
            // the caller.
            ASSERT_TRUE(dynamic.GetChunk(mask, 4, 0, DynamicVBO::kDrawQuads, &memory, nullptr));
            const float quad[4][5] = {
                {x0, y0, -d, 0, 0}, {x1, y0, -d, 1, 0}, {x1, y1, -d, 1, 1}, {x0, y1, -d, 0, 1}};
            std::memcpy(memory, quad, sizeof(quad));
            dynamic.ReleaseChunk(4, 0);
            dynamic.DrawChunk(bindings);
        }
    }
    Device().DisableFog();
    ExpectFrameMatchesGolden("glsl-fog-modes");
    // Empty slots take the program off the device before it is deleted.
    GpuProgram* none[kShaderTypeCount] = {};
    const GpuProgramParamSet* noParams[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    Device().SetShadersThreadable(none, noParams, values);
    delete program;
}

// The fragment stage only discards, so there is no output for fog to change and the patch must
// fail, although the program itself is valid.
TEST_F(GLES20DeviceTest, AFailedFogPatchIsNotTriedAgain)
{
    const char* const discarding = "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() {\n  "
                                   "gl_Position = _glesVertex;\n}\n#endif\n#ifdef FRAGMENT\nvoid main() {\n  "
                                   "discard;\n}\n#endif\n";
    CreateGpuProgramOutput output;
    GpuProgram* program = Device().CreateGpuProgram(discarding, output);
    ASSERT_NE(program, nullptr);
    auto* glsl = dynamic_cast<GlslGpuProgramGLES*>(program);
    ASSERT_NE(glsl, nullptr);
    GpuProgramParamSet params;
    LogCapture log;
    EXPECT_EQ(glsl->CreateFogVariant(1, params, *output.GetChannelBindings()), 0);
    EXPECT_TRUE(glsl->HasFogPatchFailed(1));
    EXPECT_EQ(glsl->CreateFogVariant(1, params, *output.GetChannelBindings()), 0);
    // Two requests but a single message show that the second one stopped at the remembered
    // failure.
    EXPECT_EQ(CountGLES20FogText(log.ConsoleText(), "failed to patch fog code into shader\n"), 1u);
    // A foggy draw then uses the unfogged program instead of none.
    EXPECT_EQ(glsl->Apply(params, nullptr, 1), 0);
    GLint current = 0;
    GLES_CALL(glGetIntegerv)(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ((unsigned)current, glsl->GetGLProgram(0));
    // The comparison above would also hold if both values were 0, so this rules out having no
    // program in use.
    EXPECT_NE(current, 0);
    delete program;
}
