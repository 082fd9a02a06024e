// The fixed-function generator without a context: the key caches' orders and the generated text.

#include "Runtime/GfxDevice/GLES20/FixedFunctionGLES.h"

#include <gtest/gtest.h>

#include <string>

// Keys that differ only where an object does not look share it: a vertex shader is the same for
// other combiners and alpha tests, a fragment shader for other lights; stages past the count
// never count.
TEST(GLES20FixedFunctionKeys, EachCacheComparesTheFieldsItsObjectReads)
{
    FFProgramKey base;
    ResetFFProgramKey(base);
    base.stageCount = 1;
    base.colorCombiners[0] = base.alphaCombiners[0] = 0x01010103;
    base.texGenModes[0] = 0;
    base.alphaFunc = 8;
    base.fogMode = 0;
    auto equivalent = [](const auto& less, const FFProgramKey& a, const FFProgramKey& b)
    { return !less(a, b) && !less(b, a); };
    struct Row
    {
        const char* name;
        void (*change)(FFProgramKey&);
        bool sameVertex, sameFragment, sameProgram;
    };
    const Row rows[] = {
        {"combiner", [](FFProgramKey& k) { k.colorCombiners[0] = 0x01010200; }, true, false, false},
        {"alpha test", [](FFProgramKey& k) { k.alphaFunc = 5; }, true, false, false},
        {"light count", [](FFProgramKey& k) { k.lightCount = 2; }, false, true, false},
        {"lighting flag", [](FFProgramKey& k) { k.flags |= kFFLighting; }, false, true, false},
        {"texture matrix", [](FFProgramKey& k) { k.texMatrixBits = 1; }, false, true, false},
        {"fog", [](FFProgramKey& k) { k.fogMode = 1; }, false, false, false},
        {"generation", [](FFProgramKey& k) { k.texGenModes[0] = 2; }, false, false, false},
        {"a stage past the count", [](FFProgramKey& k) { k.colorCombiners[3] = 0x01010200; }, true, true,
         true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        FFProgramKey changed = base;
        row.change(changed);
        EXPECT_EQ(equivalent(FFVertexShaderLess(), base, changed), row.sameVertex);
        EXPECT_EQ(equivalent(FFFragmentShaderLess(), base, changed), row.sameFragment);
        EXPECT_EQ(equivalent(FFLinkedProgramLess(), base, changed), row.sameProgram);
    }
    // Fog mode and alpha function order as signed values: -1 (0xFF) comes first.
    FFProgramKey noAlphaTest = base;
    noAlphaTest.alphaFunc = 0xFF;
    EXPECT_TRUE(FFFragmentShaderLess()(noAlphaTest, base));
    FFProgramKey fogUnset = base;
    fogUnset.fogMode = -1;
    EXPECT_TRUE(FFVertexShaderLess()(fogUnset, base));
}

TEST(GLES20FixedFunctionText, CombinersCubeStagesAndAlphaTests)
{
    FFProgramKey key;
    ResetFFProgramKey(key);
    key.stageCount = 2;
    key.colorCombiners[0] = key.alphaCombiners[0] = 0x01010103; // texture * primary
    key.colorCombiners[1] = 0x01010200;                         // texture + previous
    key.alphaCombiners[1] = 0x01010000;                         // texture
    key.cubeMask = 2;
    key.alphaFunc = 5;
    const std::string fragment = GenerateFFFragmentProgram(key, 200);
    EXPECT_NE(fragment.find("        color = (texture).rgba * (v_color).rgba;\n"), std::string::npos)
        << fragment;
    EXPECT_NE(fragment.find("        color.rgb = ((texture).rgb + (prev).rgb);\n"), std::string::npos)
        << fragment;
    EXPECT_NE(fragment.find("        color.a = (texture).a;\n"), std::string::npos) << fragment;
    EXPECT_NE(fragment.find("textureCube(u_sampler1"), std::string::npos);
    EXPECT_NE(fragment.find("if (color.a <=_glesAlphaTestReference)"), std::string::npos);
    // A cube stage without a texture matrix still reads (and so declares) its matrix.
    const std::string vertex = GenerateFFVertexProgram(key, 200);
    EXPECT_NE(vertex.find("uniform highp mat4 glstate_matrix_texture1;"), std::string::npos) << vertex;
    EXPECT_EQ(vertex.find("glstate_matrix_texture0"), std::string::npos);

    key.alphaFunc = 8;
    EXPECT_EQ(GenerateFFFragmentProgram(key, 200).find("_glesAlphaTestReference"), std::string::npos);
    const std::string version300 = GenerateFFFragmentProgram(key, 300);
    EXPECT_EQ(version300.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(version300.find("out lowp vec4 _glesFragColor;"), std::string::npos);
}
