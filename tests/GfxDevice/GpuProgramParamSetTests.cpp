/*
 * Checks how a parameter set turns named shader parameters into one packed byte buffer. Parameters
 * are added by name, PrepareValues sorts them by name ID and copies in the property sheet's
 * values, and the tests read the bytes back at computed offsets. FakeShaderProperties supplies the
 * names' IDs and the sheet, so it is set up before parameters are added. Other cases cover
 * overriding prepared bytes from a property block, lookups inside constant buffers, usage totals
 * shared by several sets, and the recording of values the sheet did not supply.
 */
#include "GfxDeviceTestSupport.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Copies the bytes out instead of casting the pointer, since a byte buffer holds no float object
// and the offset need not be aligned for one.
float ReadParamSetFloat(const std::vector<uint8_t>& buffer, size_t offset)
{
    float value;
    std::memcpy(&value, buffer.data() + offset, sizeof(value));
    return value;
}

int ReadParamSetInt(const std::vector<uint8_t>& buffer, size_t offset)
{
    int value;
    std::memcpy(&value, buffer.data() + offset, sizeof(value));
    return value;
}
} // namespace

// Parameters go in with IDs 9, 3, 7 and must come out as 3, 7, 9. The sort follows the numeric ID,
// not the spelling or the order of adding.
TEST(GpuProgramParamSet, VectorsAreWrittenInNameOrder)
{
    FakeShaderProperties properties;
    properties.Name("_Nine", 9);
    properties.Name("_Three", 3);
    properties.Name("_Seven", 7);
    // x holds the ID and y the ID plus one half, so each 16-byte slot shows whose value landed
    // there.
    for (int id : {9, 3, 7})
        properties.SetVector(id, Vector4f((float)id, (float)id + 0.5f, 0, 1));

    GpuProgramParamSet params;
    params.AddVectorParam(0, 0, 4, "_Nine", -1, nullptr);
    params.AddVectorParam(1, 0, 4, "_Three", -1, nullptr);
    params.AddVectorParam(2, 0, 4, "_Seven", -1, nullptr);
    // Adding leaves the set dirty. The size is already known at this point, so the buffer can be
    // allocated before PrepareValues finalizes the order.
    EXPECT_EQ(params.GetStatus(), GpuProgramParamSet::kDirty);
    EXPECT_EQ(params.GetValuesSize(), 48);

    std::vector<uint8_t> buffer((size_t)params.GetValuesSize());
    uint8_t* end = params.PrepareValues(nullptr, buffer.data(), buffer.data(), nullptr, nullptr);
    // The returned pointer is one past the last byte written, here 3 vectors * 16 bytes.
    EXPECT_EQ(end - buffer.data(), 48);
    EXPECT_EQ(params.GetStatus(), GpuProgramParamSet::kFinalized);
    const float expected[] = {3, 7, 9};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadParamSetFloat(buffer, (size_t)i * 16), expected[i]);
        EXPECT_EQ(ReadParamSetFloat(buffer, (size_t)i * 16 + 4), expected[i] + 0.5f);
    }
}

// Pins the byte layout that readers of the prepared buffer depend on. Values come first in name-ID
// order, then textures, then buffers.
TEST(GpuProgramParamSet, LayoutOfEveryKind)
{
    FakeShaderProperties properties;
    properties.Name("_Float", 1);
    properties.Name("_Matrix", 2);
    properties.Name("_MainTex", 3);
    properties.Name("_Buffer", 4);
    properties.SetFloat(1, 0.75f);
    std::vector<float> matrix(16);
    for (int i = 0; i < 16; ++i)
        matrix[(size_t)i] = (float)i;
    properties.SetMatrix(2, matrix);
    properties.SetTexture(3, 77);

    GpuProgramParamSet params;
    params.AddVectorParam(5, 0, 1, "_Float", -1, nullptr);
    params.AddMatrixParam(6, "_Matrix", 4, 4, -1, nullptr);
    params.AddTextureParam(0, 0, "_MainTex", kTexDim2D, nullptr);
    params.AddBufferParam(1, "_Buffer", nullptr);
    params.AddMatrixParam(7, "glstate_matrix_mvp", 4, 4, -1, nullptr); // per object: no bytes
    // The entries start at 0 (float), 16 (matrix), 84 (texture) and 164 (buffer), for 168 bytes in
    // all. A matrix takes 68: a 4-byte count and 16 floats.
    EXPECT_EQ(params.GetValuesSize(), 16 + 68 + 80 + 4);
    // The built-in matrix is kept in a separate table with its program index 7, which is why it
    // adds nothing to the size above.
    EXPECT_EQ(params.GetBuiltinParams()[0].index, 7);

    std::vector<uint8_t> buffer((size_t)params.GetValuesSize());
    uint8_t* end = params.PrepareValues(nullptr, buffer.data(), buffer.data(), nullptr, nullptr);
    EXPECT_EQ(end - buffer.data(), params.GetValuesSize());
    EXPECT_EQ(ReadParamSetFloat(buffer, 0), 0.75f);
    // A one-component parameter still fills a whole 16-byte slot, and the component after its
    // value reads as zero.
    EXPECT_EQ(ReadParamSetFloat(buffer, 4), 0.0f);
    // The matrix entry opens with the number of floats that follow, so the last element sits at 16
    // + 4 + 15 * 4 = 80, just before the texture.
    EXPECT_EQ(ReadParamSetInt(buffer, 16), 16);
    EXPECT_EQ(ReadParamSetFloat(buffer, 20 + 15 * 4), 15.0f);
    TexEnvBinding binding;
    std::memcpy(&binding, buffer.data() + 84, sizeof(binding));
    EXPECT_EQ(binding.texture, 77);
    EXPECT_EQ(binding.property, 3);
    // No buffer was set under ID 4, and its entry is written as 0.
    EXPECT_EQ(ReadParamSetInt(buffer, 164), 0);
}

// A renderer's block overrides floats, vectors, 4x4 matrices and textures in the prepared
// values; what it does not name, and shapes it does not match, stay the sheet's.
TEST(GpuProgramParamSet, APropertyBlockOverridesItsEntriesInThePreparedValues)
{
    FakeShaderProperties properties;
    properties.Name("_Float", 1);
    properties.Name("_Matrix", 2);
    properties.Name("_MainTex", 3);
    properties.Name("_Other", 4);
    properties.SetFloat(1, 0.75f);
    // _Other has ID 4, so it lands after the matrix although its parameter is added before it.
    properties.SetFloat(4, 0.5f);
    properties.SetMatrix(2, std::vector<float>(16, 1.0f));
    properties.SetTexture(3, 77);
    GpuProgramParamSet params;
    params.AddVectorParam(0, 0, 1, "_Float", -1, nullptr);
    params.AddVectorParam(1, 0, 1, "_Other", -1, nullptr);
    params.AddMatrixParam(2, "_Matrix", 4, 4, -1, nullptr);
    params.AddTextureParam(0, 0, "_MainTex", kTexDim2D, nullptr);
    std::vector<uint8_t> buffer((size_t)params.GetValuesSize());
    // The sheet's values have to be in the buffer first: OverrideValues patches matching entries
    // in place and leaves the remaining bytes as they are.
    params.PrepareValues(nullptr, buffer.data(), buffer.data(), nullptr, nullptr);

    MaterialPropertyBlock block;
    block.AddFloat(1, 0.25f);
    block.AddVector(4, Vector4f(9, 9, 9, 9)); // a vector where the program has a float: stays
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = (float)i;
    block.AddMatrix(2, matrix);
    block.AddTexture(3, kTexDim2D, 99);
    params.OverrideValues(block, buffer.data());
    // In name-ID order: _Float, _Matrix, _Other, then the texture.
    EXPECT_EQ(ReadParamSetFloat(buffer, 0), 0.25f);
    EXPECT_EQ(ReadParamSetInt(buffer, 16), 16);
    EXPECT_EQ(ReadParamSetFloat(buffer, 20 + 15 * 4), 15.0f);
    // _Other starts at 16 + 68 = 84 and keeps 0.5, because the block's four-component vector does
    // not match a single float. The texture follows at 84 + 16 = 100.
    EXPECT_EQ(ReadParamSetFloat(buffer, 84), 0.5f);
    TexEnvBinding binding;
    std::memcpy(&binding, buffer.data() + 100, sizeof(binding));
    EXPECT_EQ(binding.texture, 99);
    // The override swaps the texture but keeps the property ID in the binding.
    EXPECT_EQ(binding.property, 3);
}

// A lookup covers the set's own values and those in its constant buffers, and reports where the
// match was found: the buffer's index, or -1 for the set's own values.
TEST(GpuProgramParamSet, FindsParametersInConstantBuffers)
{
    FakeShaderProperties properties;
    GpuProgramParamSet params;
    const int own = properties.PropertyIDFromName("_Own");
    params.AddConstantBuffer(100, 64);
    params.AddConstantBuffer(101, 64);
    // The returned value is what later Add calls take to place a parameter in this buffer. It is
    // not the buffer's ID, 102.
    const int b2 = params.AddConstantBuffer(102, 64);
    params.AddVectorParam(0, 0, 4, "_Own", -1, nullptr);
    params.AddVectorParam(0, 0, 4, "_InBufferTwo", b2, nullptr);
    params.AddVectorParam(16, 0, 4, "vorna_Scale", b2, nullptr);
    // PrepareValues is not called here, so the set is finalized by hand before the lookups.
    params.Finalize();
    const int inBuffer = properties.PropertyIDFromName("_InBufferTwo");

    // Starts at a value that is no valid answer, so both 2 and -1 below must really have been
    // written.
    int buffer = 99;
    ASSERT_NE(params.FindValueParam(inBuffer, &buffer), nullptr);
    EXPECT_EQ(buffer, 2);
    ASSERT_NE(params.FindValueParam(own, &buffer), nullptr);
    EXPECT_EQ(buffer, -1);
    EXPECT_EQ(params.FindValueParam(12345, &buffer), nullptr);
    EXPECT_EQ(params.GetBuiltinParams()[15].index, 16);
    // A built-in parameter records the constant buffer's ID (102), whereas FindValueParam reports
    // its index (2).
    EXPECT_EQ(params.GetBuiltinParams()[15].constantBufferID, 102);
    // Two plain vectors of 16 bytes count, one of them inside a constant buffer. The built-in
    // vector adds nothing.
    EXPECT_EQ(params.GetValuesSize(), 32);

    params.AddTextureParam(3, 1, "_Cube", kTexDimCUBE, nullptr);
    const int cube = properties.PropertyIDFromName("_Cube");
    EXPECT_NE(params.FindTextureParam(cube, kTexDimCUBE), nullptr);
    // The dimension is part of the match: the same name ID asked for as a 2D texture finds
    // nothing.
    EXPECT_EQ(params.FindTextureParam(cube, kTexDim2D), nullptr);
}

// A matrix parameter reserves 4 + 16 floats whatever shape the program text gives it.
TEST(GpuProgramParamSet, OversizedMatricesStayInsideTheirRoom)
{
    struct Row
    {
        const char* name;
        int rows;
        int columns;
        int stored; // floats the property holds
        int written;
    };
    // The written count is the smaller of the stored floats and 16. The declared shape does not
    // change it: 3x3 with 16 stored floats still writes 16, and 4x4 with 9 stored writes 9.
    const Row rows[] = {
        {"4x4 from 16", 4, 4, 16, 16},    {"3x3 from 16", 3, 3, 16, 16},
        {"8 rows from 32", 8, 4, 32, 16}, {"255 rows from 1024", 255, 255, 1024, 16},
        {"4x4 from 9", 4, 4, 9, 9},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        FakeShaderProperties properties;
        properties.Name("_M", 0);
        properties.SetMatrix(0, std::vector<float>((size_t)row.stored, 2.0f));
        GpuProgramParamSet params;
        params.AddMatrixParam(0, "_M", row.rows, row.columns, -1, nullptr);
        EXPECT_EQ(params.GetValuesSize(), 68);
        // Exactly the reported size: the sanitizers catch any write past it.
        std::vector<uint8_t> buffer((size_t)params.GetValuesSize());
        uint8_t* end = params.PrepareValues(nullptr, buffer.data(), buffer.data(), nullptr, nullptr);
        // Only the upper bound is fixed here; the count checked next tells how many floats are
        // valid.
        EXPECT_LE(end - buffer.data(), params.GetValuesSize());
        EXPECT_EQ(ReadParamSetInt(buffer, 0), row.written);
    }
}

// The total is meant for sizing storage by distinct properties, so neither a repeated name nor a
// built-in may add to it.
TEST(GpuProgramParamSet, UsageCountsEachPlainPropertyOnce)
{
    FakeShaderProperties properties;
    // An ID carrying the built-in vector tag makes the name a built-in, so _Tagged is left out
    // just like glstate_matrix_mvp.
    properties.Name("_Tagged", (int)(kShaderPropBuiltinVectorTag | 63));
    // Both sets report into this one object, so _Color in the second set is recognised as already
    // counted.
    GpuProgramPropertyUsage usage;
    GpuProgramParamSet first;
    first.AddVectorParam(0, 0, 4, "_Color", -1, &usage);
    first.AddMatrixParam(1, "_Matrix", 4, 4, -1, &usage);
    first.AddVectorParam(2, 0, 4, "_Tagged", -1, &usage);
    first.AddMatrixParam(3, "glstate_matrix_mvp", 4, 4, -1, &usage);
    GpuProgramParamSet second;
    second.AddVectorParam(0, 0, 4, "_Color", -1, &usage);
    second.AddTextureParam(0, 0, "_MainTex", 2, &usage);
    EXPECT_EQ(usage.propertyIDs.size(), 3u);
    // One vector, one matrix and one texture remain: _Color, _Matrix and _MainTex.
    EXPECT_EQ(usage.valueBytes, 16 + 68 + 80);
}

// Only _Present has a value in the sheet. The recording lists the other two with their byte
// offsets, so those places in the buffer can be found again.
TEST(GpuProgramParamSet, RecordingNotesValuesNotFromTheSheet)
{
    FakeShaderProperties properties;
    properties.Name("_Present", 1);
    properties.Name("_Missing", 2);
    properties.Name("_Tex", 3);
    properties.SetVector(1, Vector4f(1, 2, 3, 4));
    GpuProgramParamSet params;
    params.AddVectorParam(0, 0, 4, "_Present", -1, nullptr);
    params.AddVectorParam(1, 0, 4, "_Missing", -1, nullptr);
    params.AddTextureParam(0, 0, "_Tex", 2, nullptr);
    std::vector<uint8_t> buffer((size_t)params.GetValuesSize());
    GpuProgramParamRecording recording;
    bool textureDefaulted = false;
    params.PrepareValues(nullptr, buffer.data(), buffer.data(), &recording, &textureDefaulted);
    ASSERT_EQ(recording.vectors.size(), 1u);
    EXPECT_EQ(recording.vectors[0].nameID, 2);
    // _Present fills bytes 0 to 15, so _Missing starts at 16 and the texture at 32.
    EXPECT_EQ(recording.vectors[0].offset, 16);
    EXPECT_EQ(recording.vectors[0].source, nullptr);
    // The flag starts false and is raised because the sheet has no texture for _Tex.
    EXPECT_TRUE(textureDefaulted);
    ASSERT_EQ(recording.textures.size(), 1u);
    EXPECT_EQ(recording.textures[0].offset, 32);
    EXPECT_EQ(recording.textures[0].flags, 2);
}
