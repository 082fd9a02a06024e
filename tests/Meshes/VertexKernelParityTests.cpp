// Every vector kernel against the scalar routine that defines its result: bit for bit, since
// both do the same single-precision operations in the same order without fusing them. The skin
// kernels run at every SIMD level the processor has.

#include "Runtime/Core/Math/SimdLevel.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning.h"
#include "Runtime/Meshes/TransformVertices.h"
#include "Runtime/Meshes/VertexKernels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
// Source vertices, bone matrices and the same number of influences in the three forms the kernels
// take: a bare bone index, two weighted bones, or four.
struct ParityInputs
{
    std::vector<float> vertices;
    std::vector<Matrix4x4f> matrices;
    std::vector<int32_t> one;
    std::vector<BoneInfluence2> two;
    std::vector<BoneInfluence> four;
};

// Fills the inputs from a fixed seed, so a failing case fails again in the next run. The numbers
// are arbitrary, not a real pose: weights need not sum to 1 and matrices need not be rigid, which
// is enough because both sides get the same input.
ParityInputs MakeParityInputs(int vertexCount, int floatsPerVertex, int boneCount)
{
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> spread(-3.0f, 3.0f);
    std::uniform_real_distribution<float> weight(0.0f, 1.0f);
    // Both bounds are inclusive, so the highest index is boneCount - 1.
    std::uniform_int_distribution<int> bone(0, boneCount - 1);
    ParityInputs inputs;
    // The four spare floats keep a load of four floats inside the vector when it starts at the
    // last vertex's three-float field.
    inputs.vertices.resize((size_t)vertexCount * floatsPerVertex + 4);
    for (float& f : inputs.vertices)
        f = spread(random);
    for (int b = 0; b < boneCount; ++b)
    {
        Matrix4x4f m;
        for (int e = 0; e < 16; ++e)
            m[e] = spread(random);
        inputs.matrices.push_back(m);
    }
    for (int v = 0; v < vertexCount; ++v)
    {
        inputs.one.push_back(bone(random));
        // Elements of braced lists are evaluated left to right, so the draws come in a fixed
        // order; function arguments would not guarantee that.
        inputs.two.push_back(BoneInfluence2{{weight(random), weight(random)}, {bone(random), bone(random)}});
        inputs.four.push_back(BoneInfluence{{weight(random), weight(random), weight(random), weight(random)},
                                            {bone(random), bone(random), bone(random), bone(random)}});
    }
    return inputs;
}
} // namespace

TEST(VertexKernelParity, SkinKernelsEqualTheScalarRoutinesBitForBit)
{
    // Pairs a kernel with its scalar counterpart. The bone count picks the influence array and the
    // two flags give the vertex width: 3 floats, 6 with normals, 10 with tangents as well.
    struct KernelCase
    {
        const char* name;
        SkinKernel kernel;
        void (*scalar)(const SkinMeshRecord&);
        int bones;
        bool normals, tangents;
    };
    const KernelCase cases[] = {
        {"1P", &SkinKernel1P, &SkinVerticesScalar1P, 1, false, false},
        {"1PN", &SkinKernel1PN, &SkinVerticesScalar1PN, 1, true, false},
        {"1PNT", &SkinKernel1PNT, &SkinVerticesScalar1PNT, 1, true, true},
        {"2P", &SkinKernel2P, &SkinVerticesScalar2P, 2, false, false},
        {"2PN", &SkinKernel2PN, &SkinVerticesScalar2PN, 2, true, false},
        {"2PNT", &SkinKernel2PNT, &SkinVerticesScalar2PNT, 2, true, true},
        {"4P", &SkinKernel4P, &SkinVerticesScalar4P, 4, false, false},
        {"4PN", &SkinKernel4PN, &SkinVerticesScalar4PN, 4, true, false},
        {"4PNT", &SkinKernel4PNT, &SkinVerticesScalar4PNT, 4, true, true},
    };
    // One vertex (only the last-vertex form), two, counts that leave a tail after the blocks of
    // two and four vertices, and many.
    for (SimdLevel level : {SimdLevel::SSE2, SimdLevel::SSE41, SimdLevel::AVX2})
    {
        // Running instructions the processor lacks would crash the test, so higher levels are
        // skipped. The comparison relies on the levels being ordered from lowest to highest.
        if (level > GetSupportedSimdLevel())
            continue;
        // Lives for one pass of the loop, so each level is set and released before the next one is
        // tried.
        const ScopedSimdLevel scoped(level);
        SCOPED_TRACE(GetSimdLevelName(level));
        // 3 leaves one vertex after a block of two, 6 leaves two after a block of four, and 257 is
        // 64 blocks of four plus one.
        for (int count : {1, 2, 3, 6, 257})
        {
            SCOPED_TRACE(count);
            for (const KernelCase& row : cases)
            {
                SCOPED_TRACE(row.name);
                const int floats = 3 + (row.normals ? 3 : 0) + (row.tangents ? 4 : 0);
                ParityInputs inputs = MakeParityInputs(count, floats, 9);
                const void* influences = row.bones == 1   ? (const void*)inputs.one.data()
                                         : row.bones == 2 ? (const void*)inputs.two.data()
                                                          : (const void*)inputs.four.data();
                // The fill value marks unwritten floats, and the scalar buffer starts as a copy of
                // it, so the tails can be compared along with the results.
                std::vector<float> vector((size_t)count * floats + 4, 12345.0f);
                std::vector<float> scalar = vector;
                // The source is passed as a begin and end pointer; the kernel gets no vertex
                // count.
                row.kernel(inputs.matrices.data(), inputs.vertices.data(),
                           inputs.vertices.data() + (size_t)count * floats, influences, vector.data());
                SkinMeshRecord record;
                record.bonesPerVertex = row.bones;
                record.influences = influences;
                record.boneCount = 9;
                record.matrices = inputs.matrices.data();
                record.source = inputs.vertices.data();
                record.destination = scalar.data();
                // Source and destination share one tightly packed layout, so a single stride in
                // bytes serves both.
                record.sourceStride = record.destinationStride = floats * 4;
                // The offsets are set even for position-only rows, where the two skin flags below
                // are false.
                record.normalOffset = 12;
                record.tangentOffset = 24;
                record.skinNormals = row.normals;
                record.skinTangents = row.tangents;
                record.vertexCount = count;
                row.scalar(record);
                // Comparing bytes is stricter than comparing floats: it tells -0 from 0 and lets
                // identical NaN bits match.
                ASSERT_EQ(std::memcmp(vector.data(), scalar.data(), vector.size() * sizeof(float)), 0);
                // Nothing past the last vertex was written.
                EXPECT_EQ(vector[(size_t)count * floats], 12345.0f);

                // In place: no vertex is overwritten before it is read.
                std::vector<float> inPlace = inputs.vertices;
                // Source and destination are the same buffer here, so a store that reached into
                // the next vertex too early would corrupt its input.
                row.kernel(inputs.matrices.data(), inPlace.data(), inPlace.data() + (size_t)count * floats,
                           influences, inPlace.data());
                // The spare floats are left out: they hold random input in one buffer and the fill
                // value in the other.
                EXPECT_EQ(std::memcmp(inPlace.data(), vector.data(), (size_t)count * floats * sizeof(float)),
                          0);
            }
        }
    }
}

TEST(VertexKernelParity, TransformKernelsEqualTheGenericLoop)
{
    // One interleaved source: position, normal, colour, UV0, UV1, tangent (60 bytes).
    const int count = 33;
    ParityInputs inputs = MakeParityInputs(count, 15, 1);
    const uint8_t* base = reinterpret_cast<const uint8_t*>(inputs.vertices.data());
    Matrix4x4f matrix = inputs.matrices[0];
    // Elements 3, 7, 11 and 15 are the bottom row of this column-major matrix. Setting them to 0,
    // 0, 0, 1 makes it affine, so no perspective term is involved.
    matrix[3] = matrix[7] = matrix[11] = 0.0f;
    matrix[15] = 1.0f;
    struct ChannelSetCase
    {
        const char* name;
        uint32_t mask;
    };
    // Position is in each of the masks, also where a name does not mention it: 0x19 is position,
    // UV0 and UV1, and 0x23 is position, normal and tangent.
    const ChannelSetCase cases[] = {
        {"positions", 0x01},
        {"positions and normals", 0x03},
        {"with colour", 0x07},
        {"with colour and UV0", 0x0F},
        {"every channel", 0x3F},
        {"UV0 and UV1 only", 0x19},
        {"normals and tangents", 0x23},
        {"colour and UV1 (generic only)", 0x15},
    };
    const int offsets[6] = {0, 12, 24, 28, 36, 44};
    for (const ChannelSetCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        VertexChannelSource sources[kShaderChannelCount];
        for (int c = 0; c < kShaderChannelCount; ++c)
            if (row.mask & (1u << c))
                sources[c] = VertexChannelSource{base + offsets[c], 60};
        // Sized for the widest packed vertex plus 16 bytes, so the byte just after the output
        // exists for each mask, including 0x3F with its 33 x 60 bytes.
        std::vector<uint8_t> kernel(count * 60 + 16, 0xAB), generic = kernel;
        const uint32_t a = TransformVerticesStrided(sources, kernel.data(), matrix, count, false);
        // The last argument forces the generic loop; the call before leaves the choice of kernel
        // open. The returned byte count must agree too, as it locates the end of the output.
        const uint32_t b = TransformVerticesStrided(sources, generic.data(), matrix, count, true);
        ASSERT_EQ(a, b);
        EXPECT_EQ(std::memcmp(kernel.data(), generic.data(), kernel.size()), 0);
        EXPECT_EQ(kernel[a], 0xAB); // nothing written past the packed vertices
    }
}

TEST(VertexKernelParity, TransformKernelsLeaveNormalsUnnormalisedUnderScale)
{
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 2));
    // Position (1, 0, 0), normal (0, 1, 0), five extra words copied as they are.
    float vertex[11] = {1, 0, 0, 0, 1, 0, 1, 2, 3, 4, 5};
    float out[11] = {};
    const uint8_t* source = reinterpret_cast<const uint8_t*>(vertex);
    // The table is two-dimensional in one array: a row for normals or none, then the number of
    // extra words from 0 to the maximum, hence the + 1. Row 1 and column 5 are used. The end
    // pointer is one 44-byte vertex on, and the extra words start at byte 24, after position and
    // normal.
    kTransformKernels[1 * (kTransformKernelMaxWords + 1) + 5](source, source + 44, source + 24, scale, scale,
                                                              reinterpret_cast<uint8_t*>(out), 44, source);
    EXPECT_EQ(out[0], 2.0f);
    EXPECT_EQ(out[4], 2.0f); // not renormalised
    EXPECT_EQ(std::memcmp(out + 6, vertex + 6, 20), 0);
}

TEST(VertexKernelParity, SpriteKernelsWriteTheirLayouts)
{
    // Diagonal and translation differ per axis, so a swapped axis would show: x is 2 x 1 + 10 = 12
    // and z is 3 x 1 + 30 = 33.
    Matrix4x4f m;
    m.SetTranslate(Vector3f(10, 20, 30));
    m[0] = 2.0f;  // x scaled
    m[10] = 3.0f; // z scaled
    const float source[5] = {1, 1, 1, 0.25f, 0.75f};
    const uint8_t* in = reinterpret_cast<const uint8_t*>(source);
    const uint32_t color = 0x11223344;
    // Output sizes in floats: position 3, colour 1 and UV 2 make 6; a normal adds 3 and a tangent
    // 4. The source has no colour, since it comes in as an argument.
    float p[6], pn[9], pnt[13];
    TransformSpriteVertices(in, 1, m, reinterpret_cast<uint8_t*>(p), color, false, false);
    TransformSpriteVertices(in, 1, m, reinterpret_cast<uint8_t*>(pn), color, true, false);
    TransformSpriteVertices(in, 1, m, reinterpret_cast<uint8_t*>(pnt), color, true, true);
    EXPECT_EQ(p[0], 12.0f);
    EXPECT_EQ(p[2], 33.0f);
    uint32_t stored;
    // The colour occupies a float slot as raw bits, so it is copied out; converting the float
    // would change it.
    std::memcpy(&stored, &p[3], 4);
    EXPECT_EQ(stored, color);
    EXPECT_EQ(p[4], 0.25f);
    EXPECT_EQ(p[5], 0.75f);
    // The normal follows the position and is not rescaled to unit length, so the z scale of 3
    // shows. It also moves the UV from slot 4 to slot 7.
    EXPECT_EQ(pn[5], -3.0f); // normal = -c2
    EXPECT_EQ(pn[7], 0.25f);
    // Tangent: the first column as a direction, w -1.
    EXPECT_EQ(pnt[9], 2.0f);
    EXPECT_EQ(pnt[10], 0.0f);
    EXPECT_EQ(pnt[12], -1.0f);
}
