/*
 * Runs the OpenGL ES 2.0 device against a real context and checks what it draws, along with the
 * helpers for entry points, extensions and GLSL text, most of which need no context. Tests on the
 * fixture set a camera and the blend, depth and raster states, draw, and then compare the frame
 * with a golden image or read single pixels. Geometry goes in by three ways: immediate calls,
 * vertex buffers, and chunks of the shared dynamic buffer, which are filled, released and then
 * drawn in that order. Further tests count GL calls or draw calls to pin down state caching and
 * the splitting of large chunks.
 */
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES20/FixedFunctionGLES.h"
#include "Runtime/GfxDevice/GLES20/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/IShaderProperties.h"
#include "Runtime/GfxDevice/LoadingShaderName.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
struct GLES20MeshVertex
{
    // Two groups of three floats, 24 bytes in all. GLES20MeshData spells out the normal's offset
    // of 12, so the order of the fields must not change.
    float position[3];
    float normal[3];
};

// A UV sphere of radius 1 as position and normal, 16-bit triangle indices.
void MakeGLES20Sphere(std::vector<GLES20MeshVertex>& vertices, std::vector<uint16_t>& indices)
{
    // The grid has 13 rows of 17 vertices, 221 in all, which 16-bit indices cover easily, and 12 *
    // 16 * 6 = 1152 indices.
    const int rings = 12, segments = 16;
    for (int r = 0; r <= rings; ++r)
    {
        const float theta = 3.14159265f * (float)r / rings;
        // The loop includes the last segment, so the first and last vertex of a ring coincide.
        // Thanks to that repeated column the index loop needs no wrap-around.
        for (int s = 0; s <= segments; ++s)
        {
            const float phi = 2.0f * 3.14159265f * (float)s / segments;
            const float x = std::sin(theta) * std::cos(phi), y = std::cos(theta),
                        z = std::sin(theta) * std::sin(phi);
            // On a sphere of radius 1 around the origin the outward normal equals the position.
            vertices.push_back(GLES20MeshVertex{{x, y, z}, {x, y, z}});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            // b lies one ring below a, 17 vertices further on. For r = 0 and s = 0 the two
            // triangles are 0, 1, 17 and 17, 1, 18.
            const uint16_t a = (uint16_t)(r * (segments + 1) + s), b = (uint16_t)(a + segments + 1);
            const uint16_t quad[6] = {a, (uint16_t)(a + 1), b, b, (uint16_t)(a + 1), (uint16_t)(b + 1)};
            indices.insert(indices.end(), quad, quad + 6);
        }
}

VertexBufferData GLES20MeshData(const std::vector<GLES20MeshVertex>& vertices)
{
    // Describes the caller's vector without copying it, so the vector must neither go away nor
    // grow while the result is in use.
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.channels[kShaderChannelNormal] = ChannelInfo{0, 12, kChannelFormatFloat, 3};
    data.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal);
    data.streams[0].stride = sizeof(GLES20MeshVertex);
    data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    data.bufferSize = (uint32_t)(vertices.size() * sizeof(GLES20MeshVertex));
    data.vertexCount = (uint32_t)vertices.size();
    return data;
}

VertexChannelBindings GLES20PositionNormalBindings()
{
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelNormal, kVertexCompNormal);
    return bindings;
}

Matrix4x4f GLES20Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}

// Holds both stages in one text, each inside its own #ifdef block. The fragment stage shows the UV
// in red and blue, and a 4 by 4 checker in green: at UV (0.3, 0.1) the cell is (1, 0), the sum is
// odd and green is 1.
const char* const kGLES20CheckerProgram =
    "!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec4 _glesMultiTexCoord0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "varying vec2 uv;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = "
    "_glesMultiTexCoord0.xy; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "varying vec2 uv;\n"
    "void main() {\n"
    "  vec2 cell = floor(uv * 4.0);\n"
    "  float checker = mod(cell.x + cell.y, 2.0);\n"
    "  gl_FragColor = vec4(uv.x, checker, uv.y, 1.0);\n"
    "}\n"
    "#endif\n";

// The observer is a plain function and cannot capture anything, so the list it writes to is passed
// through this global. Null means that calls are ignored. A test has to reset it before its local
// list goes out of scope.
std::vector<std::string>* s_GLES20RecordedCalls = nullptr;
void RecordGLES20Call(const char* name)
{
    if (s_GLES20RecordedCalls)
        s_GLES20RecordedCalls->push_back(name);
}
} // namespace

TEST_F(GLES20DeviceTest, CapabilitiesComeFromTheMesaStrings)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    EXPECT_NE(caps.rendererName.find("llvmpipe"), std::string::npos) << caps.rendererName;
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // string starts with this text.
    EXPECT_EQ(caps.versionString.rfind("OpenGL ES", 0), 0u);
    EXPECT_EQ(caps.driverVersion.rfind("Mesa", 0), 0u) << caps.driverVersion;
    EXPECT_EQ(caps.shaderLevel, 30);
    EXPECT_EQ(caps.maxLights, 4);
    EXPECT_EQ(caps.maxTextureUnits, 16);
    EXPECT_GE(caps.maxVertexAttribs, 16);
    EXPECT_TRUE(caps.renderTextureFormats[4]);
    EXPECT_TRUE(caps.isPowerVR);
    EXPECT_TRUE(caps.hasKHRDebug);
    // Mesa has none of the vendor multisample extensions: no multisampling, no functions.
    EXPECT_FALSE(caps.hasMultisample || caps.hasAppleMultisample || caps.hasTextureMultisample);
    // With no multisample extension the numbers stay 0 and the function pointers below stay null;
    // code that wants multisampling has to test for that first.
    EXPECT_EQ(caps.maxSamplesQuery, 0u);
    EXPECT_EQ(caps.maxSamples, 0);
    const GlesMultisampleEntryPoints& multisample = GetGlesMultisampleEntryPoints();
    EXPECT_EQ(multisample.renderbufferStorageMultisample, nullptr);
    EXPECT_EQ(multisample.resolveMultisampleFramebuffer, nullptr);
    EXPECT_EQ(multisample.framebufferTexture2DMultisample, nullptr);
    // Mesa's library has the query functions of the 3.0 core under their plain names.
    EXPECT_EQ(reinterpret_cast<void*>(GetGlesQueryEntryPoints().genQueries),
              LookupGLEntryPoint("glGenQueries"));
    EXPECT_NE(GetGlesQueryEntryPoints().getQueryObjectuiv, nullptr);
    EXPECT_EQ(Device().GetRenderer(), kGfxRendererOpenGLES20);
}

namespace
{
// A GL library that answers for the names in s_KnownEntryPoints and notes every name asked.
std::vector<std::string> s_AskedEntryPoints;
// Found names are answered with the address of their element here, which lets a test see from the
// pointer which name won. Assigning a new list can invalidate pointers returned earlier, so
// comparisons must use the list then in place.
std::vector<std::string> s_KnownEntryPoints;
void* LookUpKnownEntryPoint(const char* name)
{
    // Noted before the search, so names that the library lacks appear in the list as well.
    s_AskedEntryPoints.push_back(name);
    const auto known = std::find(s_KnownEntryPoints.begin(), s_KnownEntryPoints.end(), name);
    return known == s_KnownEntryPoints.end() ? nullptr : &*known;
}
} // namespace

// An entry point of the 3.0 core on a 2.0 context: the plain name first, then the extensions'
// suffixes in a fixed order; the first name the library has wins.
TEST(GLES20Capabilities, CoreEntryPointsFallBackThroughTheExtensionSuffixes)
{
    s_KnownEntryPoints = {"glGenQueriesEXT", "glGenQueriesNV", "glMapBufferRange", "glMapBufferRangeEXT"};
    s_AskedEntryPoints.clear();
    // The library also has the NV name, but the search ends at EXT: four names are asked and the
    // NV one never is.
    EXPECT_EQ(LookupSuffixedGLEntryPoint("glGenQueries", &LookUpKnownEntryPoint), &s_KnownEntryPoints[0]);
    EXPECT_EQ(s_AskedEntryPoints, (std::vector<std::string>{"glGenQueries", "glGenQueriesKHR",
                                                            "glGenQueriesOES", "glGenQueriesEXT"}));
    // Both the plain and the EXT name exist here; element 2 is the plain one, which is asked
    // first.
    EXPECT_EQ(LookupSuffixedGLEntryPoint("glMapBufferRange", &LookUpKnownEntryPoint), &s_KnownEntryPoints[2]);
    // Emptied so that the count below covers this lookup alone.
    s_AskedEntryPoints.clear();
    EXPECT_EQ(LookupSuffixedGLEntryPoint("glEndQuery", &LookUpKnownEntryPoint), nullptr);
    EXPECT_EQ(s_AskedEntryPoints.back(), "glEndQueryNV");
    // A name that is nowhere costs the full round: the plain one, then KHR, OES, EXT and NV.
    EXPECT_EQ(s_AskedEntryPoints.size(), 5u);
}

// The query functions of a 2.0 context take the same fallback, each function on its own.
TEST(GLES20Capabilities, QueryEntryPointsTakeThePlainNameOrTheFirstSuffixFound)
{
    // beginQuery exists as KHR and as EXT, and KHR comes first in the order, so element 2 is
    // expected. getQueryObjectuiv is absent under every name and has to come back null.
    s_KnownEntryPoints = {"glGenQueriesEXT", "glDeleteQueriesEXT", "glBeginQueryKHR",
                          "glBeginQueryEXT", "glEndQuery",         "glEndQueryEXT"};
    GlesQueryEntryPoints found = LookupGlesQueryEntryPointsGLES20(&LookUpKnownEntryPoint);
    EXPECT_EQ(reinterpret_cast<void*>(found.genQueries), &s_KnownEntryPoints[0]);
    EXPECT_EQ(reinterpret_cast<void*>(found.deleteQueries), &s_KnownEntryPoints[1]);
    EXPECT_EQ(reinterpret_cast<void*>(found.beginQuery), &s_KnownEntryPoints[2]);
    EXPECT_EQ(reinterpret_cast<void*>(found.endQuery), &s_KnownEntryPoints[4]) << "the plain name wins";
    EXPECT_EQ(found.getQueryObjectuiv, nullptr);

    // One function found says nothing about the others: genQueries is set here while deleteQueries
    // is null, so users of the set have to check each pointer they need.
    s_KnownEntryPoints = {"glGenQueries", "glGenQueriesEXT"};
    found = LookupGlesQueryEntryPointsGLES20(&LookUpKnownEntryPoint);
    EXPECT_EQ(reinterpret_cast<void*>(found.genQueries), &s_KnownEntryPoints[0]);
    EXPECT_EQ(found.deleteQueries, nullptr);
}

TEST(GLES20Capabilities, ExtensionsAreWholeWordsAndTheDriverVersionIsParsed)
{
    struct Row
    {
        const char* name;
        const char* list;
        const char* wanted;
        bool found;
    };
    // A plain substring search would get these rows wrong. GL_EXT_texture_rg is contained in
    // GL_EXT_texture_rgb8, and the last row needs the search to go on after the partial hit in
    // GL_EXT_sRGB_write_control.
    const Row rows[] = {
        {"alone", "GL_EXT_texture_rg", "GL_EXT_texture_rg", true},
        {"longer name only", "GL_EXT_texture_rgb8 GL_OES_x", "GL_EXT_texture_rg", false},
        {"last", "GL_A GL_EXT_texture_rg", "GL_EXT_texture_rg", true},
        {"prefix of a word", "XGL_EXT_texture_rg", "GL_EXT_texture_rg", false},
        {"empty name", "GL_A", "", false},
        {"name with a blank", "GL_A GL_B", "GL_A GL_B", false},
        {"later whole match", "GL_EXT_sRGB_write_control GL_EXT_sRGB", "GL_EXT_sRGB", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsExtensionInList(row.list, row.wanted), row.found);
    }
    // Room for the parsed text, supplied by the caller along with its size.
    char out[64];
    // The driver part is what follows the version number. A string with nothing after the number,
    // one that is not from OpenGL ES, and a null pointer all give "n/a".
    EXPECT_STREQ(ParseGLDriverVersion("OpenGL ES 3.2 Mesa 22.3.6", out, sizeof(out)), "Mesa 22.3.6");
    EXPECT_STREQ(ParseGLDriverVersion("OpenGL ES-CM 1.1", out, sizeof(out)), "n/a");
    EXPECT_STREQ(ParseGLDriverVersion("Direct3D 9", out, sizeof(out)), "n/a");
    EXPECT_STREQ(ParseGLDriverVersion(nullptr, out, sizeof(out)), "n/a");
    EXPECT_EQ(VideoMemoryFromPhysicalMB(512), 128.0f);
    // The estimate is not a fixed share of the memory: 512 MB gives a quarter, 128, whereas a
    // quarter of 3000 would be 750 and the result is 1024.
    EXPECT_EQ(VideoMemoryFromPhysicalMB(3000), 1024.0f);
}

TEST(GLES20GlslText, SectionsSplitAndThePrecisionLineFollowsDirectives)
{
    // Each extraction also removes its section from the text, so the order of the calls matters to
    // what is left. The nested #if has an #endif of its own, which must not be taken for the end
    // of the vertex section.
    std::string text = "common\n#ifdef VERTEX\nv\n#if A\nnested\n#endif\n#endif\n#ifdef FRAGMENT\nf\n#endif";
    const std::string vertex = ExtractShaderSection("VERTEX", text);
    EXPECT_EQ(vertex, "\nv\n#if A\nnested\n#endif\n");
    // The fragment section's #endif ends the text: nothing after it is read.
    const std::string fragment = ExtractShaderSection("FRAGMENT", text);
    EXPECT_EQ(fragment, "\nf\n");
    // After both calls only the shared part remains; the #ifdef and #endif lines are gone together
    // with the line break behind the first section.
    EXPECT_EQ(text, "common\n");
    // Without a closing #endif the result is empty and the text stays as it was, so nothing is
    // lost on malformed input.
    std::string missingEnd = "#ifdef VERTEX\nno end";
    EXPECT_EQ(ExtractShaderSection("VERTEX", missingEnd), "");
    EXPECT_EQ(missingEnd, "#ifdef VERTEX\nno end");

    // GLSL wants #version ahead of everything else and #extension ahead of ordinary code, so the
    // precision line goes behind the leading directives and not at the very top.
    EXPECT_EQ(InsertPrecisionLine("#version 100\n#extension GL_OES_x : enable\nvoid main(){}", false),
              "#version 100\n#extension GL_OES_x : enable\nprecision mediump float;\nvoid main(){}");
    EXPECT_EQ(InsertPrecisionLine("", true), "precision highp float;\n");
    // A directive that ends the text without a line break gets one, or the precision statement
    // would become part of the #define.
    EXPECT_EQ(InsertPrecisionLine("#define X", false), "#define X\nprecision mediump float;\n");
}

TEST_F(GLES20DeviceTest, EveryFixedFunctionKeyOfTheTableCompilesOnMesa)
{
    struct Row
    {
        const char* name;
        int stages, lights, fog, alpha, texGen, flags;
        uint32_t lightTypes;
        uint8_t cubeMask;
    };
    // The columns are stages, lights, fog, alpha test, texture generation, flags, light types and
    // cube mask. Light types take one hex digit per light: 0x21 stands for two lights of types 1
    // and 2. The row with five lights goes beyond the four that the capability test expects, and
    // has to compile too.
    const Row rows[] = {
        {"unlit", 0, 0, 0, 0, 0, 0, 0, 0},
        {"unlit uniform colour", 0, 0, 0, 0, 0, kFFNoVertexColor, 0, 0},
        {"one stage", 1, 0, 0, 0, 0, 0, 0, 0},
        {"eight stages", 8, 0, 0, 0, 0, 0, 0, 0},
        {"directional light", 0, 1, 0, 0, 0, kFFLighting | kFFAllLightsDirectional, 1, 0},
        {"two lights specular", 1, 2, 0, 0, 0, kFFLighting | kFFSpecular, 0x21, 0},
        {"four lights all kinds", 2, 4, 0, 0, 0, kFFLighting | kFFSpecular, 0x2012, 0},
        {"five lights", 0, 5, 0, 0, 0, kFFLighting, 0x22222, 0},
        {"lit, colours from vertex", 0, 1, 0, 0, 0, kFFLighting | kFFAmbientDiffuseFromVertex, 2, 0},
        {"lit, emission from vertex", 0, 1, 0, 0, 0, kFFLighting | kFFEmissionFromVertex, 2, 0},
        {"linear fog", 1, 0, 1, 0, 0, 0, 0, 0},
        {"exp fog", 1, 0, 2, 0, 0, 0, 0, 0},
        {"exp2 fog", 1, 0, 3, 0, 0, 0, 0, 0},
        {"alpha never", 1, 0, 0, 1, 0, 0, 0, 0},
        {"alpha greater", 1, 0, 0, 5, 0, 0, 0, 0},
        {"alpha greater-equal", 1, 0, 0, 7, 0, 0, 0, 0},
        {"sphere map", 1, 0, 0, 0, 1, 0, 0, 0},
        {"object linear", 1, 0, 0, 0, 2, 0, 0, 0},
        {"eye linear", 1, 0, 0, 0, 3, 0, 0, 0},
        {"cube reflection", 1, 0, 0, 0, 4, 0, 0, 1},
        {"cube normal", 1, 0, 0, 0, 5, 0, 0, 1},
        {"cube without matrix", 1, 0, 0, 0, 0, 0, 0, 1},
        {"reflection on a 2D stage", 1, 0, 0, 0, 4, 0, 0, 0},
        {"points", 0, 0, 0, 0, 0, kFFPoints, 0, 0},
    };
    // modulate, add, replace, add signed, subtract, dot3, dot3 alpha, lerp, multiply-add,
    // multiply-subtract (scale 2), one-minus-alpha operand.
    const uint32_t combiners[] = {0x01010103, 0x01010200, 0x01010000, 0x01010302, 0x01010403, 0x01010603,
                                  0x01010703, 0x01018203, 0x0101A200, 0x0201E303, 0x010D0103};
    // Collects messages over all rows; the check after the loop demands that no shader logged
    // anything, even where compiling succeeded.
    LogCapture log;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        FFProgramKey key;
        // Brings every field to its starting value first, since the row sets only some of them.
        ResetFFProgramKey(key);
        key.stageCount = (uint8_t)row.stages;
        for (int k = 0; k < row.stages; ++k)
        {
            // The alpha list is shifted by three against the colour list, so the stages mix
            // different operations. In the row with eight stages colour uses entries 0 to 7 and
            // alpha 3 to 10, which together cover all eleven.
            key.colorCombiners[k] = combiners[k % 11];
            key.alphaCombiners[k] = combiners[(k + 3) % 11];
            key.texGenModes[k] = row.texGen;
            // Every stage owns two bits of texMatrixBits, and the lower one is set here: bit 0 for
            // stage 0, bit 2 for stage 1.
            if (row.texGen > 0)
                key.texMatrixBits |= 1u << (2 * k);
        }
        key.cubeMask = row.cubeMask;
        key.lightCount = (uint8_t)row.lights;
        key.lightTypes = row.lightTypes;
        key.fogMode = (int8_t)row.fog;
        key.alphaFunc = (uint8_t)row.alpha;
        key.flags = (uint8_t)row.flags;
        const unsigned vertex = glCreateShader(GL_VERTEX_SHADER);
        const unsigned fragment = glCreateShader(GL_FRAGMENT_SHADER);
        // The second argument names the stage, 0 for vertex and 1 for fragment. Both sources come
        // from the same key, so that what one stage writes matches what the other reads.
        EXPECT_TRUE(CompileGlslShader(vertex, 0, GenerateFFVertexProgram(key, 200)));
        EXPECT_TRUE(CompileGlslShader(fragment, 1, GenerateFFFragmentProgram(key, 200)));
        {
            // Linking happens in a scope of its own, so the program is destroyed before the two
            // shaders it was built from are deleted.
            FFProgram program(vertex, fragment, GetDeviceCapabilities().maxVertexAttribs);
            EXPECT_NE(program.GetGLProgram(), 0u);
        }
        glDeleteShader(vertex);
        glDeleteShader(fragment);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GLES20DeviceTest, ImmediateShapes)
{
    const float clear[4] = {0.1f, 0.1f, 0.3f, 1.0f};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    SetOrthoCamera();
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    // With the depth test and culling off, neither the winding nor the order of the shapes can
    // hide any of them.
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    Device().ImmediateBegin(kPrimitiveTriangles);
    Device().ImmediateColor(1, 0, 0, 1);
    Device().ImmediateVertex(-0.9f, 0.1f, 0);
    Device().ImmediateColor(1, 1, 0, 1);
    Device().ImmediateVertex(-0.1f, 0.1f, 0);
    Device().ImmediateColor(1, 0, 1, 1);
    Device().ImmediateVertex(-0.5f, 0.9f, 0);
    Device().ImmediateEnd();
    Device().ImmediateBegin(kPrimitiveQuads);
    // A colour holds for the vertices that follow until the next one is set: the lower two corners
    // are green and the upper two cyan.
    Device().ImmediateColor(0, 1, 0, 1);
    Device().ImmediateVertex(0.1f, 0.1f, 0);
    Device().ImmediateVertex(0.9f, 0.1f, 0);
    Device().ImmediateColor(0, 1, 1, 1);
    Device().ImmediateVertex(0.9f, 0.9f, 0);
    Device().ImmediateVertex(0.1f, 0.9f, 0);
    Device().ImmediateEnd();
    Device().ImmediateBegin(kPrimitiveTriangleStrip);
    Device().ImmediateColor(0.2f, 0.4f, 1, 1);
    // Strip order is lower left, upper left, lower right, upper right; going around the rectangle
    // as the quad does would fold the strip.
    Device().ImmediateVertex(-0.9f, -0.9f, 0);
    Device().ImmediateVertex(-0.9f, -0.1f, 0);
    Device().ImmediateColor(1, 1, 1, 1);
    Device().ImmediateVertex(0.9f, -0.9f, 0);
    Device().ImmediateVertex(0.9f, -0.1f, 0);
    Device().ImmediateEnd();
    ExpectFrameMatchesGolden("immediate-shapes");
    // Each Begin and End pair is one draw, whatever its topology.
    EXPECT_EQ(Device().GetFrameStats().drawCalls, 3);
}

TEST_F(GLES20DeviceTest, FixedFunctionLightsAndFog)
{
    std::vector<GLES20MeshVertex> vertices;
    std::vector<uint16_t> indices;
    MakeGLES20Sphere(vertices, indices);
    // Owned by the device, which created it and must delete it at the end of the test.
    VBO* sphere = Device().CreateVBO();
    sphere->UpdateVertexData(GLES20MeshData(vertices));
    sphere->UpdateIndexData(IndexBufferData{indices.data(), (uint32_t)indices.size(), 1});

    const float clear[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    SetPerspectiveCamera();
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{true, {}, kFuncLEqual}));
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    Device().SetFixedFunctionLighting(true, true, 0);
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1}, diffuse[4] = {0.9f, 0.9f, 0.9f, 1},
                specular[4] = {1, 1, 1, 1}, emissive[4] = {0, 0, 0, 1},
                sceneAmbient[4] = {0.2f, 0.2f, 0.25f, 1};
    Device().SetMaterial(ambient, diffuse, specular, emissive, 0.3f);
    Device().SetAmbient(sceneAmbient);
    VertexLightData key;
    key.type = 1;
    // Type 1 is a directional light: w is 0 and x, y, z give a direction. The fill light below has
    // type 2 and w = 1, a position, and so needs attenuation and a range.
    key.position = Vector4f(0.5f, -0.5f, -1.0f, 0);
    key.color = Vector4f(1.0f, 0.6f, 0.4f, 1);
    Device().SetLight(0, key);
    VertexLightData fill;
    fill.type = 2;
    fill.position = Vector4f(2.0f, 1.0f, -2.0f, 1);
    fill.color = Vector4f(0.3f, 0.5f, 1.0f, 1);
    fill.quadAtten = 0.2f;
    fill.range = 10.0f;
    Device().SetLight(1, fill);
    // Lights 0 and 1 are in use, so 2 is the first index to switch off.
    Device().DisableLights(2);
    const VertexChannelBindings bindings = GLES20PositionNormalBindings();

    // The first sphere is drawn before fog is enabled and the second with it, so one image shows
    // both variants.
    Device().SetWorldMatrixAndType(GLES20Translation(-0.9f, 0.0f, -3.0f), kNoScaleTransform);
    sphere->DrawVBO(bindings, 0, (uint32_t)indices.size(), kPrimitiveTriangles, 0, (uint32_t)vertices.size());
    DeviceFogParams fog;
    // Mode 1 is linear fog: at a distance of 4 a surface keeps (6 - 4) / (6 - 2) = half of its own
    // colour. The fog colour equals the clear colour, so distant parts fade into the background.
    fog.mode = 1;
    fog.color = Vector4f(0.5f, 0.5f, 0.5f, 1);
    fog.start = 2.0f;
    fog.end = 6.0f;
    Device().EnableFog(fog);
    Device().SetWorldMatrixAndType(GLES20Translation(1.1f, 0.0f, -4.5f), kNoScaleTransform);
    sphere->DrawVBO(bindings, 0, (uint32_t)indices.size(), kPrimitiveTriangles, 0, (uint32_t)vertices.size());
    Device().DisableFog();
    ExpectFrameMatchesGolden("fixed-function-lights-fog");
    // Lighting and vertex layout are the same for both draws and only fog differs, which makes two
    // generated programs. A higher count would mean that the key depends on something it should
    // ignore, such as the world matrix.
    EXPECT_EQ(GetTestGlesCore(Device()).GetFFProgramCount(), 2u);
    Device().DeleteVBO(sphere);
}

TEST_F(GLES20DeviceTest, AGlslProgramThatFailsToBuildNamesItsShader)
{
    // The name lives in global storage that other code reads, so it is saved here and put back
    // straight after the program is created. An ASSERT that fails leaves the function at once and
    // would skip a later restore.
    const std::string savedName = GetLoadingShaderNameStorage();
    GetLoadingShaderNameStorage() = "Custom/Broken";
    LogCapture log;
    CreateGpuProgramOutput output;
    GpuProgram* program =
        Device().CreateGpuProgram("!!GLES\n#ifdef VERTEX\nvoid main() { gl_Position = undeclared; }\n#endif\n"
                                  "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
                                  output);
    GetLoadingShaderNameStorage() = savedName;
    TakeGLES20DebugErrors(); // the compile error this case is about
    // A failed build still returns an object. Callers learn of the failure from IsSupported, not
    // from a null pointer, and have to delete the object all the same.
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_NE(log.ConsoleText().find("Warning: Creation of shader 'Custom/Broken' failed.\n"),
              std::string::npos)
        << log.ConsoleText();
    // The compile log names the shader, then the stage that failed.
    EXPECT_TRUE(log.Contains("-------- Custom/Broken\n"));
    EXPECT_TRUE(log.Contains("-------- failed compiling vertex program:\n"));
    EXPECT_TRUE(log.Contains("-------- GLSL error: "));
    delete program;
}

TEST_F(GLES20DeviceTest, GlslProgram)
{
    CreateGpuProgramOutput output;
    GpuProgram* program = Device().CreateGpuProgram(kGLES20CheckerProgram, output);
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    ASSERT_NE(output.GetParams(), nullptr);
    // Entry 0 of the built-in table is glstate_matrix_mvp. An index of 0 or more means that the
    // program's uniform was found and the device can fill it at each draw.
    EXPECT_GE(output.GetParams()->GetBuiltinParams()[0].index, 0);
    ASSERT_NE(output.GetChannelBindings(), nullptr);

    const float clear[4] = {0, 0, 0, 1};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    SetOrthoCamera();
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    // The arrays are indexed by shader type. The single GLSL program, which holds both stages,
    // goes into slot 1, and its parameters must use the same slot.
    GpuProgram* programs[kShaderTypeCount] = {nullptr, program};
    const GpuProgramParamSet* params[kShaderTypeCount] = {nullptr, output.GetParams()};
    const uint8_t* values[kShaderTypeCount] = {};
    Device().SetShadersThreadable(programs, params, values);

    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    DynamicVBO& dynamic = Device().GetDynamicVBO();
    void* vertexMemory = nullptr;
    // Asks for room for 4 vertices and no indices, because quads get their indices from the
    // device. The pointer is for writing until ReleaseChunk, which states how many vertices were
    // really filled in.
    ASSERT_TRUE(dynamic.GetChunk(mask, 4, 0, DynamicVBO::kDrawQuads, &vertexMemory, nullptr));
    // Five floats per vertex, position and then UV, in the order of the channels in the mask.
    const float quad[4][5] = {
        {-0.8f, -0.8f, 0, 0, 0}, {0.8f, -0.8f, 0, 1, 0}, {0.8f, 0.8f, 0, 1, 1}, {-0.8f, 0.8f, 0, 0, 1}};
    std::memcpy(vertexMemory, quad, sizeof(quad));
    dynamic.ReleaseChunk(4, 0);
    dynamic.DrawChunk(*output.GetChannelBindings());
    ExpectFrameMatchesGolden("glsl-program");
    // Unbinds the program before it is deleted, so the device is not left with pointers to a
    // destroyed object.
    GpuProgram* none[kShaderTypeCount] = {};
    const GpuProgramParamSet* noParams[kShaderTypeCount] = {};
    Device().SetShadersThreadable(none, noParams, values);
    delete program;
}

// A renderer's property block sets the program's float and vector uniforms for that renderer's
// draw only; the next draw of the same pass has the pass's own values again.
TEST_F(GLES20DeviceTest, APropertyBlockHoldsForOneDraw)
{
    const char* const source = "!!GLES\n"
                               "#ifdef VERTEX\n"
                               "attribute vec4 _glesVertex;\n"
                               "uniform mat4 glstate_matrix_mvp;\n"
                               "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                               "#endif\n"
                               "#ifdef FRAGMENT\n"
                               "uniform lowp vec4 _BlockTint;\n"
                               "uniform lowp float _BlockFade;\n"
                               "void main() { gl_FragColor = vec4(_BlockTint.rgb * _BlockFade, 1.0); }\n"
                               "#endif\n";
    CreateGpuProgramOutput output;
    GpuProgram* program = Device().CreateGpuProgram(source, output);
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    GpuProgramParamSet* params = output.GetParams();
    ASSERT_NE(params, nullptr);
    // The parameter set has to be finalized before its size is asked for, since the value buffer
    // is allocated from that size.
    params->FinalizeIfNeeded();
    std::vector<uint8_t> values((size_t)params->GetValuesSize());
    // No property sheet is given, so the pass's own values for _BlockTint and _BlockFade come out
    // as zero. That is why the quad drawn without a block is black.
    params->PrepareValues(nullptr, values.data(), values.data(), nullptr, nullptr);

    const float clear[4] = {0, 0, 1, 1};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    SetOrthoCamera();
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    GpuProgram* programs[kShaderTypeCount] = {nullptr, program};
    const GpuProgramParamSet* paramSets[kShaderTypeCount] = {nullptr, params};
    // Points into the values vector, which must therefore outlive the draws.
    const uint8_t* valueSets[kShaderTypeCount] = {nullptr, values.data()};
    Device().SetShadersThreadable(programs, paramSets, valueSets);

    const uint32_t mask = 1u << kShaderChannelVertex;
    auto drawQuad = [&](float x0, float x1)
    {
        DynamicVBO& dynamic = Device().GetDynamicVBO();
        void* memory = nullptr;
        // Inside the lambda a failed ASSERT returns from the lambda only; the test itself goes on
        // to the pixel checks.
        ASSERT_TRUE(dynamic.GetChunk(mask, 4, 0, DynamicVBO::kDrawQuads, &memory, nullptr));
        const float quad[4][3] = {{x0, -0.8f, 0}, {x1, -0.8f, 0}, {x1, 0.8f, 0}, {x0, 0.8f, 0}};
        std::memcpy(memory, quad, sizeof(quad));
        dynamic.ReleaseChunk(4, 0);
        dynamic.DrawChunk(*output.GetChannelBindings());
    };
    MaterialPropertyBlock block;
    block.AddVector(GetShaderProperties().PropertyIDFromName("_BlockTint"),
                    Vector4f(1.0f, 0.5f, 0.25f, 1.0f));
    block.AddFloat(GetShaderProperties().PropertyIDFromName("_BlockFade"), 0.8f);
    // Set once and followed by two draws on purpose: the second has to come out as if the block
    // had never been there.
    Device().SetMaterialProperties(block);
    drawQuad(-0.9f, -0.1f);
    drawQuad(0.1f, 0.9f);

    const std::vector<uint8_t> frame = ReadFrame();
    auto pixel = [&frame](int x, int y)
    {
        // Rows lie one after another with 4 bytes per pixel; alpha is left out of the comparison.
        const uint8_t* p = &frame[((size_t)y * kGoldenFrameSize + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const int middle = kGoldenFrameSize / 2;
    // Tint times fade times 255: 1.0 * 0.8 gives 204, 0.5 * 0.8 gives 102 and 0.25 * 0.8 gives 51.
    EXPECT_EQ(pixel(kGoldenFrameSize / 4, middle), (std::vector<int>{204, 102, 51}));
    EXPECT_EQ(pixel(kGoldenFrameSize * 3 / 4, middle), (std::vector<int>{0, 0, 0}));
    // The centre lies in the gap between the quads, from -0.1 to 0.1, and still shows the blue
    // clear colour. A black quad can thus be told from one that was not drawn.
    EXPECT_EQ(pixel(middle, middle), (std::vector<int>{0, 0, 255}));
    GpuProgram* none[kShaderTypeCount] = {};
    const GpuProgramParamSet* noParams[kShaderTypeCount] = {};
    Device().SetShadersThreadable(none, noParams, valueSets);
    delete program;
}

// A program that reads the per-draw vector "vorna_Scale" gets the device's (0, 0, fade, inverse
// scale) at each draw.
TEST_F(GLES20DeviceTest, AProgramReadsThePerDrawScale)
{
    const char* const source =
        "!!GLES\n"
        "#ifdef VERTEX\n"
        "attribute vec4 _glesVertex;\n"
        "uniform mat4 glstate_matrix_mvp;\n"
        "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "uniform mediump vec4 vorna_Scale;\n"
        "void main() { gl_FragColor = vec4(vorna_Scale.z, vorna_Scale.w, vorna_Scale.x, 1.0); }\n"
        "#endif\n";
    CreateGpuProgramOutput output;
    GpuProgram* program = Device().CreateGpuProgram(source, output);
    ASSERT_NE(program, nullptr);
    GpuProgramParamSet* params = output.GetParams();
    ASSERT_NE(params, nullptr);
    // In the built-in table the per-object vectors come after the matrices, so vorna_Scale, vector
    // 0, sits at the matrix count.
    EXPECT_GE(params->GetBuiltinParams()[kShaderObjectMatrixParamCount].index, 0);

    const float clear[4] = {0, 0, 1, 1};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    SetOrthoCamera();
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    GpuProgram* programs[kShaderTypeCount] = {nullptr, program};
    const GpuProgramParamSet* paramSets[kShaderTypeCount] = {nullptr, params};
    // All null: the program has no material values, only built-in ones that the device supplies.
    const uint8_t* valueSets[kShaderTypeCount] = {};
    Device().SetShadersThreadable(programs, paramSets, valueSets);
    auto drawQuad = [&](float x0, float x1)
    {
        DynamicVBO& dynamic = Device().GetDynamicVBO();
        void* memory = nullptr;
        ASSERT_TRUE(
            dynamic.GetChunk(1u << kShaderChannelVertex, 4, 0, DynamicVBO::kDrawQuads, &memory, nullptr));
        const float quad[4][3] = {{x0, -0.8f, 0}, {x1, -0.8f, 0}, {x1, 0.8f, 0}, {x0, 0.8f, 0}};
        std::memcpy(memory, quad, sizeof(quad));
        dynamic.ReleaseChunk(4, 0);
        dynamic.DrawChunk(*output.GetChannelBindings());
    };
    Device().SetInverseScale(0.5f);
    Device().SetPerDrawFade(0.25f);
    drawQuad(-0.9f, -0.1f);
    // Only the inverse scale is set again. The second quad is expected without red, so the fade of
    // 0.25 has to end with the first draw.
    Device().SetInverseScale(1.0f);
    drawQuad(0.1f, 0.9f);

    const std::vector<uint8_t> frame = ReadFrame();
    auto pixel = [&frame](int x, int y)
    {
        const uint8_t* p = &frame[((size_t)y * kGoldenFrameSize + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const int middle = kGoldenFrameSize / 2;
    const std::vector<int> first = pixel(kGoldenFrameSize / 4, middle);
    // 0.25 * 255 = 63.75 and 0.5 * 255 = 127.5 do not fall on whole numbers, so a difference of
    // one is allowed for rounding.
    EXPECT_NEAR(first[0], 64, 1);
    EXPECT_NEAR(first[1], 128, 1);
    EXPECT_EQ(first[2], 0);
    EXPECT_EQ(pixel(kGoldenFrameSize * 3 / 4, middle), (std::vector<int>{0, 255, 0}));
    GpuProgram* none[kShaderTypeCount] = {};
    const GpuProgramParamSet* noParams[kShaderTypeCount] = {};
    Device().SetShadersThreadable(none, noParams, valueSets);
    delete program;
}

TEST_F(GLES20DeviceTest, BlendingAndDepth)
{
    const float clear[4] = {1, 1, 1, 1};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    SetOrthoCamera();
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    // Depth writes are on and the test is strictly less, so a later quad loses wherever something
    // nearer has already been drawn.
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{true, {}, kFuncLess}));
    auto quad = [&](float x0, float y0, float x1, float y1, float z, float r, float g, float b, float a)
    {
        Device().ImmediateBegin(kPrimitiveQuads);
        Device().ImmediateColor(r, g, b, a);
        Device().ImmediateVertex(x0, y0, z);
        Device().ImmediateVertex(x1, y0, z);
        Device().ImmediateVertex(x1, y1, z);
        Device().ImmediateVertex(x0, y1, z);
        Device().ImmediateEnd();
    };
    // The near red square first; the far blue one behind it shows only where red is not.
    quad(-0.8f, -0.8f, 0.2f, 0.2f, 0.5f, 1, 0, 0, 1);
    // The squares overlap from -0.2 to 0.2 in both directions, and that part must stay red.
    quad(-0.2f, -0.2f, 0.8f, 0.8f, -0.5f, 0, 0, 1, 1);
    GfxBlendStateDesc alpha;
    alpha.srcBlend = alpha.srcBlendAlpha = kBlendSrcAlpha;
    alpha.dstBlend = alpha.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    Device().SetBlendState(Device().CreateBlendState(alpha), 0.0f);
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    // Half green over the white background gives (0.5, 1, 0.5). Depth is off by now, so the quad
    // blends over the squares whatever its z.
    quad(-0.5f, -0.9f, 0.5f, 0.0f, 0.0f, 0, 1, 0, 0.5f);
    // A logical blend equation has no GL form: it blends as an addition.
    GfxBlendStateDesc logical = alpha;
    logical.blendOp = logical.blendOpAlpha = 9;
    Device().SetBlendState(Device().CreateBlendState(logical), 0.0f);
    // As an addition, half yellow turns white into (1, 1, 0.5) and the blue square into (0.5, 0.5,
    // 0.5).
    quad(-0.9f, 0.5f, 0.9f, 0.9f, 0.0f, 1, 1, 0, 0.5f);
    ExpectFrameMatchesGolden("blending-depth");
}

TEST_F(GLES20DeviceTest, ASecondIdenticalFrameSendsNoStateCalls)
{
    std::vector<GLES20MeshVertex> vertices;
    std::vector<uint16_t> indices;
    MakeGLES20Sphere(vertices, indices);
    VBO* sphere = Device().CreateVBO();
    sphere->UpdateVertexData(GLES20MeshData(vertices));
    sphere->UpdateIndexData(IndexBufferData{indices.data(), (uint32_t)indices.size(), 1});
    // The state objects are made once, outside the lambda, so both frames pass the same pointers
    // and the second has nothing new to set.
    const DeviceBlendState* blend = OpaqueBlend();
    const DeviceDepthState* depth = Device().CreateDepthState(GfxDepthStateDesc{true, {}, kFuncLEqual});
    const DeviceRasterState* raster = Device().CreateRasterState(GfxRasterStateDesc{kCullBack, 0, 0.0f});
    const VertexChannelBindings bindings = GLES20PositionNormalBindings();
    SetPerspectiveCamera();
    auto frame = [&]
    {
        Device().SetBlendState(blend, 0.0f);
        Device().SetDepthState(depth);
        Device().SetRasterState(raster);
        Device().SetFixedFunctionLighting(false, false, 0);
        for (int i = 0; i < 3; ++i)
        {
            Device().SetWorldMatrixAndType(GLES20Translation((float)i - 1.0f, 0, -4), kNoScaleTransform);
            sphere->DrawVBO(bindings, 0, (uint32_t)indices.size(), kPrimitiveTriangles, 0,
                            (uint32_t)vertices.size());
        }
    };
    // The first frame runs unobserved: it sends the states and prepares whatever the draws need
    // for the first time.
    frame();
    std::vector<std::string> calls;
    s_GLES20RecordedCalls = &calls;
    // Installed after the list is set and removed before the list is cleared, so the observer only
    // ever writes to a live vector. The former observer is put back.
    GlesCallObserver previous = SetGlesCallObserver(&RecordGLES20Call);
    frame();
    SetGlesCallObserver(previous);
    s_GLES20RecordedCalls = nullptr;
    std::map<std::string, int> counts;
    for (const std::string& call : calls)
        ++counts[call];
    EXPECT_EQ(counts["glDrawElements"], 3);
    // Per draw only the buffers, the attribute pointers and the object's matrix go out.
    for (const auto& entry : counts)
    {
        // Any other call, such as a repeated blend or program change, fails here with its name.
        // The matrix upload is expected because each of the three spheres has its own position.
        SCOPED_TRACE(entry.first);
        EXPECT_TRUE(entry.first == "glDrawElements" || entry.first == "glBindBuffer" ||
                    entry.first == "glVertexAttribPointer" || entry.first == "glUniformMatrix4fv");
    }
    Device().DeleteVBO(sphere);
}

TEST_F(GLES20DeviceTest, QuadsDrawFromTheBuffersOwnIndicesAndLongQuadChunksSplit)
{
    std::vector<GLES20MeshVertex> vertices = {
        {{-1, -1, 0}, {0, 0, 1}}, {{1, -1, 0}, {0, 0, 1}}, {{1, 1, 0}, {0, 0, 1}}, {{-1, 1, 0}, {0, 0, 1}}};
    VBO* buffer = Device().CreateVBO();
    buffer->UpdateVertexData(GLES20MeshData(vertices));
    {
        std::vector<uint16_t> quadIndices = {0, 1, 2, 3};
        buffer->UpdateIndexData(IndexBufferData{quadIndices.data(), 4, 1u << kPrimitiveQuads});
        // The buffer must hold its own copy of the indices, because the vector they came from is
        // destroyed at the end of this scope and the draw happens later.
        ASSERT_FALSE(buffer->IsUsingSourceIndices());
    } // the owner's indices are gone
    SetOrthoCamera();
    const float clear[4] = {0, 0, 0, 1};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    const float white[4] = {1, 1, 1, 1};
    Device().SetColor(white);
    VertexChannelBindings positions;
    positions.Bind(kShaderChannelVertex, kVertexCompVertex);
    buffer->DrawVBO(positions, 0, 4, kPrimitiveQuads, 0, 4);
    const std::vector<uint8_t> frame = ReadFrame();
    // The quad spans -1 to 1 in both directions, so the pixel at (32, 32) has to be white; its red
    // byte is enough to tell it from the black background.
    EXPECT_EQ(frame[(32 * kGoldenFrameSize + 32) * 4], 255);
    // A quad of four indices is counted as the two triangles it is drawn as.
    EXPECT_EQ(Device().GetFrameStats().triangles, 2);
    Device().DeleteVBO(buffer);

    // More quads than 16-bit indices address in one draw: the chunk is drawn in pieces.
    const uint32_t quads = 20000;
    DynamicVBO& dynamic = Device().GetDynamicVBO();
    void* memory = nullptr;
    ASSERT_TRUE(
        dynamic.GetChunk(1u << kShaderChannelVertex, quads * 4, 0, DynamicVBO::kDrawQuads, &memory, nullptr));
    float* out = static_cast<float*>(memory);
    for (uint32_t q = 0; q < quads; ++q)
    {
        const float corners[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        // Four corners of three floats make 12 floats per quad, hence the step of q * 12.
        std::memcpy(out + q * 12, corners, sizeof(corners));
    }
    dynamic.ReleaseChunk(quads * 4, 0);
    // The quad drawn from the buffer above is already in the counter, so only the difference
    // belongs to the chunk.
    const int drawsBefore = Device().GetFrameStats().drawCalls;
    dynamic.DrawChunk(positions);
    EXPECT_EQ(Device().GetFrameStats().drawCalls - drawsBefore, 2);
}
