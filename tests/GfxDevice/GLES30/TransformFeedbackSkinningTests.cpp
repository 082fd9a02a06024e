/*
 * Skins a small generated strip on the OpenGL ES 3.0 device through transform feedback and
 * compares the captured vertices with the processor's result for the same data. A fixture holds
 * vertices, packed bone influences and poses; a helper hands them to a device skinning record and
 * its destination buffer, the device draws the record, and the destination is mapped for reading.
 * The way bones are uploaded is steered by overwriting the global device capabilities, which has
 * to happen before the poses are sent; teardown puts them back. Further tests watch bone count
 * rounding, program sharing and the draw queue by counting programs and GL calls.
 */
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackProgram.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinningInfo.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning.h"
#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// The bits are the channel indices that SkinDestinationData fills: 0, 1 and 5.
constexpr uint32_t kSkinChannels = (1u << 0) | (1u << 1) | (1u << 5);
// 12 + 12 + 16 bytes. This has to equal sizeof(SkinVertex), because the device steps by the
// constant while the readback copies whole structs.
constexpr int kSkinStride = 40; // position, normal, tangent

// Passed to the device and to the processor's skinning as raw memory, so the member order fixes
// the byte offsets 0, 12 and 24 used below.
struct SkinVertex
{
    float position[3];
    float normal[3];
    // The fourth component is a sign, 1 or -1, that skinning carries through unchanged.
    float tangent[4];
};

// A small skinned strip: positions on a grid, normals and tangents of unit length, and bone
// influences of 1, 2 or 4 bones with weights that sum to 1.
struct SkinFixture
{
    // Six rows of eight vertices, as Build lays them out.
    int vertexCount = 48;
    int boneCount = 30;
    // Bones the influences refer to (all when 0).
    int influenceBones = 0;
    // Build gives any value other than 1 or 2 the four-bone layout.
    int bonesPerVertex = 4;
    std::vector<SkinVertex> vertices;
    // Raw bytes, because the size of an entry depends on bonesPerVertex: one 4-byte index, a
    // BoneInfluence2 or a BoneInfluence.
    std::vector<uint8_t> influences;
    std::vector<Matrix4x4f> poses;

    // Regenerates all three arrays from the fields above, so set the counts first and call it
    // again after changing one. The clears keep a second call from appending to the first one's
    // data.
    void Build()
    {
        vertices.clear();
        for (int v = 0; v < vertexCount; ++v)
        {
            // The integer division picks the row: vertex 10 is column 2 of row 1, at x = -0.5 and
            // y = -0.6.
            const float x = (float)(v % 8) * 0.25f - 1.0f, y = (float)(v / 8) * 0.3f - 0.9f;
            // The normal (sin, 0, cos) and the tangent (cos, 0, -sin) both have length 1 and are
            // perpendicular, since their products cancel.
            const float nx = std::sin((float)v), nz = std::cos((float)v);
            vertices.push_back(
                SkinVertex{{x, y, 0.1f * (float)v}, {nx, 0, nz}, {nz, 0, -nx, v % 2 ? 1.0f : -1.0f}});
        }
        influences.clear();
        const int used = influenceBones > 0 ? influenceBones : boneCount;
        for (int v = 0; v < vertexCount; ++v)
        {
            // Steps of seven spread the vertices over the bones, and the remainder keeps each
            // index below the used count. With 30 bones, vertex 4 starts at bone 28.
            const int first = (v * 7) % used;
            // A single bone needs no weight, so the entry is the bare index.
            if (bonesPerVertex == 1)
                Append(&first, 4);
            else if (bonesPerVertex == 2)
            {
                BoneInfluence2 influence{{0.7f, 0.3f}, {first, (first + 3) % used}};
                Append(&influence, sizeof(influence));
            }
            else
            {
                // The wrap applies to each index separately: a first bone of 28 out of 30 gives
                // bones 28, 29, 3 and 7.
                BoneInfluence influence{{0.4f, 0.3f, 0.2f, 0.1f},
                                        {first, (first + 1) % used, (first + 5) % used, (first + 9) % used}};
                Append(&influence, sizeof(influence));
            }
        }
        poses.clear();
        for (int b = 0; b < boneCount; ++b)
        {
            Matrix4x4f pose;
            // Rotation and translation both grow with the bone index, so reading a neighbouring
            // bone's matrix gives a different position. Bone 10, for example, is moved by (0.5,
            // -0.2, 0.5).
            const Quaternionf rotation =
                EulerToQuaternion(Vector3f(0.2f * (float)b, 0.1f * (float)b, 0.05f * (float)b));
            // Unit scale leaves a pure rotation and translation, so a single bone keeps the length
            // of a normal.
            pose.SetTRS(Vector3f(0.05f * (float)b, -0.02f * (float)b, 0.5f), rotation, Vector3f(1, 1, 1));
            poses.push_back(pose);
        }
    }
    void Append(const void* data, size_t bytes)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        influences.insert(influences.end(), p, p + bytes);
    }

    // The processor's skinning of the same data.
    std::vector<SkinVertex> SkinOnCPU() const
    {
        std::vector<SkinVertex> out(vertices.size());
        SkinMeshRecord record;
        record.bonesPerVertex = bonesPerVertex;
        record.influences = influences.data();
        record.boneCount = boneCount;
        record.source = vertices.data();
        record.destination = out.data();
        record.sourceStride = record.destinationStride = kSkinStride;
        record.normalOffset = 12;
        record.tangentOffset = 24;
        record.skinNormals = record.skinTangents = true;
        record.vertexCount = vertexCount;
        // The bone count is set before this call, and the matrices can be filled only after it.
        // The copy below writes exactly boneCount poses, as Build made them.
        record.Allocate();
        std::memcpy(record.matrices, poses.data(), poses.size() * sizeof(Matrix4x4f));
        DeformSkinnedMesh(record);
        record.Release();
        return out;
    }
};

// Describes one interleaved stream with the layout of SkinVertex, which lets the readback copy the
// buffer straight into an array of them. It gives a layout and a vertex count but sets no vertex
// contents; those come from the skinning draw.
VertexBufferData SkinDestinationData(int vertexCount)
{
    VertexBufferData data;
    data.channels[0] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.channels[1] = ChannelInfo{0, 12, kChannelFormatFloat, 3};
    data.channels[5] = ChannelInfo{0, 24, kChannelFormatFloat, 4};
    data.streams[0] = StreamInfo{kSkinChannels, 0, 0, kSkinStride, 0};
    data.vertexCount = (uint32_t)vertexCount;
    return data;
}

// Maps stream 0 and copies it out. A failed map leaves the vertices zeroed, and the array buffer
// binding ends at 0 rather than at what was bound before.
std::vector<SkinVertex> ReadSkinnedVertices(const GLES3VBO& buffer, int vertexCount)
{
    std::vector<SkinVertex> out((size_t)vertexCount);
    const size_t bytes = out.size() * sizeof(SkinVertex);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.GetStreamBuffer(0)->GetName());
    const void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, (GLsizeiptr)bytes, GL_MAP_READ_BIT);
    if (mapped)
        std::memcpy(out.data(), mapped, bytes);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return out;
}

// The texture upload's sampler has the vertex stage's default low precision, so bones read
// from it carry about three decimal digits; the uniform uploads are exact.
float SkinTolerance(int kind, float value)
{
    // For the texture the tolerance is relative above 1 and absolute below it: a value of 2.5 may
    // differ by 0.005, a value of 0.3 by 0.002.
    return kind == kTFBonesTexture ? 2e-3f * std::max(1.0f, std::fabs(value)) : 1e-4f;
}

// Takes the first three floats, so a tangent's sign stays out of the normalisation.
Vector3f Direction(const float* v)
{
    return Normalize(Vector3f(v[0], v[1], v[2]));
}

// Keeps a copy of the global capabilities around each test, because the tests write to them
// through the reference that GetDeviceCapabilities returns.
class GLES30SkinningTest : public GLES30DeviceTest
{
  protected:
    void TearDown() override
    {
        // Restored ahead of the base teardown, which then sees the capabilities its own set-up
        // left.
        if (!IsSkipped())
            GetDeviceCapabilities() = m_SavedCaps;
        GLES30DeviceTest::TearDown();
    }
    void SetUp() override
    {
        GLES30DeviceTest::SetUp();
        // Copied after the base set-up, so whatever that step changes in the capabilities is part
        // of the copy.
        m_SavedCaps = GetDeviceCapabilities();
    }
    // sentBones: how many poses the first upload sends (all by default).
    TransformFeedbackSkinningInfo* MakeRecord(const SkinFixture& skin, GLES3VBO*& destination,
                                              int sentBones = 0)
    {
        // Both the buffer and the record belong to the caller, who deletes them through the
        // device. The buffer gets its vertex layout before the record is pointed at it.
        destination = static_cast<GLES3VBO*>(Device().CreateVBO());
        destination->UpdateVertexData(SkinDestinationData(skin.vertexCount));
        // Needs the skinning capability switched on; with it off this call returns null, as the
        // last test expects.
        auto* info = static_cast<TransformFeedbackSkinningInfo*>(Device().CreateGPUSkinningInfo());
        info->SetVertexCount(skin.vertexCount);
        info->SetChannelMap(kSkinChannels);
        info->SetStride(kSkinStride);
        info->SetDestVBO(destination);
        info->SetBonesPerVertex(skin.bonesPerVertex);
        // The cast fits the parameter type only. The bytes may hold one-bone or two-bone entries,
        // and the bones per vertex set just above tells the record which.
        Device().UpdateSkinSourceData(info, skin.vertices.data(),
                                      reinterpret_cast<const BoneInfluence*>(skin.influences.data()), true);
        // Sending poses settles the rounded bone count, the upload kind and the program from the
        // capabilities in force now, so a test changes its limits before calling this helper.
        Device().UpdateSkinBonePoses(info, sentBones > 0 ? sentBones : skin.boneCount, skin.poses.data());
        return info;
    }
    DeviceCapabilities m_SavedCaps;
};
} // namespace

TEST_F(GLES30SkinningTest, MatchesTheProcessorSkinningForEachBoneCountAndUpload)
{
    // Uniforms as the limits give them; then limits that push the bones into a uniform buffer
    // and into a float texture.
    struct Case
    {
        int bonesPerVertex;
        int kind;
    };
    const Case cases[] = {{1, kTFBonesUniforms},      {2, kTFBonesUniforms},      {4, kTFBonesUniforms},
                          {1, kTFBonesUniformBuffer}, {2, kTFBonesUniformBuffer}, {4, kTFBonesUniformBuffer},
                          {1, kTFBonesTexture},       {2, kTFBonesTexture},       {4, kTFBonesTexture}};
    for (const Case& c : cases)
    {
        // Each case starts from the saved limits; otherwise the reduced ones of an earlier case
        // would carry over.
        GetDeviceCapabilities() = m_SavedCaps;
        // 64 components are 16 vectors; less the 10 reserved, the remaining 6 hold two bones of
        // three rows, far fewer than the 32 that 30 bones round to.
        if (c.kind != kTFBonesUniforms)
            GetDeviceCapabilities().maxVertexUniformComponents = 64;
        // With the uniforms too small and the block switched off, the texture is what remains.
        if (c.kind == kTFBonesTexture)
            GetDeviceCapabilities().hasUniformBufferSkinning = false;
        SkinFixture skin;
        skin.bonesPerVertex = c.bonesPerVertex;
        skin.Build();
        GLES3VBO* destination = nullptr;
        TransformFeedbackSkinningInfo* info = MakeRecord(skin, destination);
        ASSERT_NE(info->GetProgram(), nullptr);
        EXPECT_EQ(info->GetBoneMethodKind(), c.kind);
        // The true marks the last skin of the frame, which draws the queue at once, hence the
        // count of zero below.
        Device().SkinOnGPU(info, true);
        EXPECT_EQ(TransformFeedbackSkinningInfo::GetQueuedCount(), 0u);
        EXPECT_EQ(destination->GetStreamBuffer(0)->GetUsage(), kDataBufferFeedbackOutput);

        const std::vector<SkinVertex> gpu = ReadSkinnedVertices(*destination, skin.vertexCount);
        const std::vector<SkinVertex> cpu = skin.SkinOnCPU();
        for (int v = 0; v < skin.vertexCount; ++v)
        {
            SCOPED_TRACE(testing::Message()
                         << c.bonesPerVertex << " bones, kind " << c.kind << ", vertex " << v);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(gpu[v].position[i], cpu[v].position[i],
                            SkinTolerance(c.kind, cpu[v].position[i]));
            // The shader normalises directions; the processor keeps the blended length.
            const Vector3f gpuNormal = Direction(gpu[v].normal), cpuNormal = Direction(cpu[v].normal);
            const Vector3f gpuTangent = Direction(gpu[v].tangent), cpuTangent = Direction(cpu[v].tangent);
            for (int i = 0; i < 3; ++i)
            {
                // Components of a unit vector do not exceed 1, so the tolerance is taken at 1:
                // 0.002 for the texture, 0.0001 otherwise.
                EXPECT_NEAR(gpuNormal[i], cpuNormal[i], SkinTolerance(c.kind, 1.0f));
                EXPECT_NEAR(gpuTangent[i], cpuTangent[i], SkinTolerance(c.kind, 1.0f));
            }
            // Compared exactly, since the sign is copied and not blended.
            EXPECT_EQ(gpu[v].tangent[3], cpu[v].tangent[3]);
        }
        // The record was given the destination buffer, so it goes first.
        Device().DeleteGPUSkinningInfo(info);
        Device().DeleteVBO(destination);
    }
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
}

TEST_F(GLES30SkinningTest, BoneCountsRoundToEightAndChooseTheirUpload)
{
    SkinFixture skin;
    // 96 poses exist, but the influences stay below bone 80, so the last draw, which sends 81,
    // still covers each index used.
    skin.boneCount = 96;
    skin.influenceBones = 80;
    skin.Build();
    GLES3VBO* destination = nullptr;
    // Has to precede MakeRecord, whose pose upload reads this limit.
    GetDeviceCapabilities().maxVertexUniformComponents = 1024;
    // 30 of the 96 bones sent: 32 rows; (1024 / 4 - 10) / 3 = 82 uniform bones fit.
    TransformFeedbackSkinningInfo* info = MakeRecord(skin, destination, 30);
    EXPECT_EQ(info->GetRoundedBoneCount(), 32);
    EXPECT_EQ(info->GetBoneMethodKind(), kTFBonesUniforms);
    const TransformFeedbackProgram* program32 = info->GetProgram();

    // 33 bones: 40 rows, a new vertex array and another program.
    Device().UpdateSkinBonePoses(info, 33, skin.poses.data());
    EXPECT_EQ(info->GetRoundedBoneCount(), 40);
    EXPECT_NE(info->GetProgram(), program32);
    EXPECT_NE(info->GetVertexArray(), 0u);

    // 81 bones: 88 rows no longer fit the uniforms; the block does.
    Device().UpdateSkinBonePoses(info, 81, skin.poses.data());
    EXPECT_EQ(info->GetRoundedBoneCount(), 88);
    EXPECT_EQ(info->GetBoneMethodKind(), kTFBonesUniformBuffer);
    GetDeviceCapabilities().hasUniformBufferSkinning = false;
    // 90 bones round to 96, above the 82 that fit the uniforms, and the block has just been
    // switched off.
    Device().UpdateSkinBonePoses(info, 90, skin.poses.data());
    EXPECT_EQ(info->GetBoneMethodKind(), kTFBonesTexture);

    // A second record of the same key shares the program.
    GLES3VBO* otherDestination = nullptr;
    TransformFeedbackSkinningInfo* other = MakeRecord(skin, otherDestination, 90);
    EXPECT_EQ(other->GetProgram(), info->GetProgram());
    const size_t programs = GetTransformFeedbackProgramCount();
    // 89 rounds to 96 just as 90 does, so the key is unchanged and no program is added.
    Device().UpdateSkinBonePoses(other, 89, skin.poses.data());
    EXPECT_EQ(GetTransformFeedbackProgramCount(), programs);

    // Fewer bones on the texture upload (96 rows, then 88): its rows still match what the shader
    // addresses.
    Device().UpdateSkinBonePoses(other, 81, skin.poses.data());
    EXPECT_EQ(other->GetBoneMethodKind(), kTFBonesTexture);
    Device().SkinOnGPU(other, true);
    // The processor is given all 96 poses and the device 81. The results are comparable because no
    // influence goes past bone 79.
    const std::vector<SkinVertex> cpu = skin.SkinOnCPU();
    const std::vector<SkinVertex> gpu = ReadSkinnedVertices(*otherDestination, skin.vertexCount);
    for (int v = 0; v < skin.vertexCount; ++v)
        EXPECT_NEAR(gpu[v].position[0], cpu[v].position[0],
                    SkinTolerance(kTFBonesTexture, cpu[v].position[0]))
            << v;
    Device().DeleteGPUSkinningInfo(other);
    Device().DeleteVBO(otherDestination);
    Device().DeleteGPUSkinningInfo(info);
    Device().DeleteVBO(destination);
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
}

// The source vertex may hold more than the skinned channels (here a tangent that is not
// skinned): the bone data is read after the whole vertex, where the upload puts it.
TEST_F(GLES30SkinningTest, BonesAreReadAfterTheWholeSourceVertex)
{
    SkinFixture skin;
    skin.Build();
    const uint32_t channels = (1u << 0) | (1u << 1);
    GLES3VBO* destination = static_cast<GLES3VBO*>(Device().CreateVBO());
    VertexBufferData data;
    data.channels[0] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.channels[1] = ChannelInfo{0, 12, kChannelFormatFloat, 3};
    // The destination holds 24 bytes per vertex, position and normal, while the source keeps its
    // stride of 40.
    data.streams[0] = StreamInfo{channels, 0, 0, 24, 0};
    data.vertexCount = (uint32_t)skin.vertexCount;
    destination->UpdateVertexData(data);
    auto* info = static_cast<TransformFeedbackSkinningInfo*>(Device().CreateGPUSkinningInfo());
    info->SetVertexCount(skin.vertexCount);
    info->SetChannelMap(channels);
    // Bone data therefore begins at byte 40 of a source vertex. An offset summed from the skinned
    // channels would be 24, and the tangent's floats would be read as weights.
    info->SetStride(kSkinStride);
    info->SetDestVBO(destination);
    info->SetBonesPerVertex(4);
    Device().UpdateSkinSourceData(info, skin.vertices.data(),
                                  reinterpret_cast<const BoneInfluence*>(skin.influences.data()), true);
    Device().UpdateSkinBonePoses(info, skin.boneCount, skin.poses.data());
    ASSERT_NE(info->GetProgram(), nullptr);
    Device().SkinOnGPU(info, true);

    // Six floats per vertex, three of position and three of normal, as in the 24-byte destination.
    std::vector<float> gpu((size_t)skin.vertexCount * 6);
    glBindBuffer(GL_ARRAY_BUFFER, destination->GetStreamBuffer(0)->GetName());
    const void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, (GLsizeiptr)(gpu.size() * 4), GL_MAP_READ_BIT);
    ASSERT_NE(mapped, nullptr);
    std::memcpy(gpu.data(), mapped, gpu.size() * 4);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const std::vector<SkinVertex> cpu = skin.SkinOnCPU();
    // Vertex v begins at float v * 6, so the position of vertex 5 is in floats 30 to 32.
    for (int v = 0; v < skin.vertexCount; ++v)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(gpu[(size_t)v * 6 + i], cpu[v].position[i], SkinTolerance(kTFBonesUniforms, 1.0f))
                << v;
    Device().DeleteGPUSkinningInfo(info);
    Device().DeleteVBO(destination);
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
}

TEST_F(GLES30SkinningTest, TheQueueDrawsEachRecordOnceAndForgetsDeletedOnes)
{
    SkinFixture skin;
    skin.Build();
    GLES3VBO* destination = nullptr;
    TransformFeedbackSkinningInfo* info = MakeRecord(skin, destination);
    // Made after the record, so the calls that set it up stay out of the counts.
    GLES30CallLog log;
    // Queued twice in a frame: drawn once, when the last skin of the frame arrives.
    Device().SkinOnGPU(info, false);
    Device().SkinOnGPU(info, false);
    EXPECT_EQ(log.Count("glBeginTransformFeedback"), 0);
    // A null record adds nothing to the queue; the true still draws what waits there.
    Device().SkinOnGPU(nullptr, true);
    EXPECT_EQ(log.Count("glBeginTransformFeedback"), 1);

    // No last skin: the frame's end draws what waits.
    log.Clear();
    Device().SkinOnGPU(info, false);
    Device().BeginFrame();
    Device().EndFrame();
    EXPECT_EQ(log.Count("glBeginTransformFeedback"), 1);
    EXPECT_EQ(TransformFeedbackSkinningInfo::GetQueuedCount(), 0u);

    // A record deleted while queued leaves the queue with it.
    log.Clear();
    Device().SkinOnGPU(info, false);
    Device().DeleteGPUSkinningInfo(info);
    // If the queue still held the deleted record, this call would draw from freed memory.
    Device().SkinOnGPU(nullptr, true);
    EXPECT_EQ(log.Count("glBeginTransformFeedback"), 0);
    Device().DeleteVBO(destination);
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
}

TEST_F(GLES30SkinningTest, OneBoneSourcesCarryOneIndexWord)
{
    // With one bone the matrix is fetched directly by the index, so the shader has no blend and
    // declares no weights.
    const std::string text = BuildTransformFeedbackVertexShader(8, 1u, 1, kTFBonesUniforms);
    EXPECT_NE(text.find("in int in_boneIndices;\n"), std::string::npos);
    EXPECT_NE(text.find(" mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n"), std::string::npos);
    EXPECT_EQ(text.find("in_boneWeights"), std::string::npos);
    SkinFixture skin;
    skin.bonesPerVertex = 1;
    skin.Build();
    GLES3VBO* destination = nullptr;
    TransformFeedbackSkinningInfo* info = MakeRecord(skin, destination);
    // 40 / 4 = 10 words of vertex and one index word: 11.
    EXPECT_EQ(info->GetWordsPerVertex(), kSkinStride / 4 + 1);
    // The channel mask fills the low bits, the bones per vertex start at bit 16 and the rounded
    // bone count at bit 25; the uniform kind adds nothing. The sum is 35 + 65536 + 1073741824. The
    // 64-bit literal matters for larger counts, as 128 << 25 no longer fits 32 bits.
    EXPECT_EQ(MakeTransformFeedbackProgramKey(kSkinChannels, 1, kTFBonesUniforms, 32),
              (uint64_t)kSkinChannels + (1u << 16) + (32ull << 25));
    Device().DeleteGPUSkinningInfo(info);
    Device().DeleteVBO(destination);
}

TEST_F(GLES30SkinningTest, NoRecordWithoutTheCapability)
{
    // Changed after set-up has taken its copy, so teardown turns the capability back on for the
    // tests that follow.
    GetDeviceCapabilities().hasTransformFeedbackSkinning = false;
    EXPECT_EQ(Device().CreateGPUSkinningInfo(), nullptr);
}
