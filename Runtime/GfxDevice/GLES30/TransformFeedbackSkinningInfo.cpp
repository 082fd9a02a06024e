/*
 * Packs source vertices and bone data into one GL buffer, uploads bone matrices as 3x4 rows, and
 * runs a captured point draw that writes skinned vertices into the destination buffer.
 * UpdateSourceData has to come first, because UpdateSourceBones builds the program and vertex
 * array only once a source buffer exists. SkinOnGPU then puts the record in a set shared by the
 * whole process, and RunQueue draws that set under a single rasteriser-discard state. A record
 * whose program could not be built is never queued.
 */
#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinningInfo.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackBoneMethods.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackProgram.h"
#include "Runtime/GfxDevice/GLES30/VertexAttributeLayoutGLES30.h"

#include <cstring>
#include <set>
#include <tuple>
#include <vector>

namespace
{
constexpr uint32_t kSkinNormalBit = 1u << 1;
constexpr uint32_t kSkinTangentBit = 1u << 5;

// Ordered by program, then feedback object, so each program is made current once per group.
using QueuedSkin = std::tuple<unsigned, unsigned, TransformFeedbackSkinningInfo*>;
// Holds raw pointers to records, so the destructor has to take its own entries out. Being a set,
// it keeps one entry for a record queued twice under the same program and feedback object.
std::set<QueuedSkin>& PendingSkins()
{
    static std::set<QueuedSkin> s_Pending;
    return s_Pending;
}
// Raised by every SkinOnGPU call that queues and set back to 0 by RunQueue.
size_t s_QueuedCount = 0;

int SkinBoneWords(int bonesPerVertex)
{
    // Counted in 4-byte words: one index for 1 bone, two weights and two indices for 2, four
    // weights and four indices for 4.
    return bonesPerVertex == 1 ? 1 : bonesPerVertex == 2 ? 4 : 8;
}

// Bytes of one vertex as transform feedback writes it.
int SkinOutputStride(uint32_t channelMap)
{
    // Position and normal take 12 bytes each, the tangent 16: all three give 40, position alone
    // 12. Draw compares this with the stride of the destination's stream 0.
    return 12 + ((channelMap & kSkinNormalBit) ? 12 : 0) + ((channelMap & kSkinTangentBit) ? 16 : 0);
}
} // namespace

TransformFeedbackSkinningInfo::TransformFeedbackSkinningInfo(GfxDeviceGLES30& device) : m_Device(device) {}

TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo()
{
    // Nothing queued may point at a record that is gone.
    std::set<QueuedSkin>& pending = PendingSkins();
    // The set is ordered by program first, and a record can sit under more than one program, so
    // the whole set is scanned. erase returns the next entry, which keeps the loop valid while it
    // removes.
    for (auto entry = pending.begin(); entry != pending.end();)
        entry = std::get<2>(*entry) == this ? pending.erase(entry) : std::next(entry);
    if (m_SourceBuffer)
        GLES_CALL(glDeleteBuffers)(1, &m_SourceBuffer);
    DeleteVertexArray();
    if (m_FeedbackObject)
        GLES3_CALL(glDeleteTransformFeedbacks)(1, &m_FeedbackObject);
}

int TransformFeedbackSkinningInfo::GetBoneMethodKind() const
{
    return m_BoneMethod ? m_BoneMethod->GetKind() : -1;
}

int TransformFeedbackSkinningInfo::GetWordsPerVertex() const
{
    // With a stride of 40 and 4 bones per vertex this is 10 + 8 = 18 words, a 72-byte step in the
    // source buffer.
    return m_Stride / 4 + SkinBoneWords(m_BonesPerVertex);
}

// Leaves m_VertexArray at 0, which is what makes UpdateSourceBones build the program and array
// again.
void TransformFeedbackSkinningInfo::DeleteVertexArray()
{
    if (m_VertexArray)
    {
        ForgetVertexArrayGLES3(m_VertexArray);
        GLES3_CALL(glDeleteVertexArrays)(1, &m_VertexArray);
    }
    m_VertexArray = 0;
}

void TransformFeedbackSkinningInfo::UpdateSourceData(const void* vertices, const void* boneData, bool dirty)
{
    if (m_VertexCount <= 0)
        return;
    if (!vertices || !boneData || m_Stride < 12 ||
        (m_BonesPerVertex != 1 && m_BonesPerVertex != 2 && m_BonesPerVertex != 4))
    {
        ErrorString("GPU skinning needs source vertices with a position and 1, 2 or 4 bones per vertex");
        return;
    }
    bool changed = false;
    if (!m_SourceBuffer)
    {
        GLES_CALL(glGenBuffers)(1, &m_SourceBuffer);
        changed = true;
    }
    const int words = GetWordsPerVertex();
    const int required = words * m_VertexCount * 4;
    // The buffer only grows. Reallocating keeps the same GL name, so a vertex array that already
    // points at it stays usable, but the old contents are gone and the upload below must run even
    // when dirty is false.
    if (m_SourceBufferSize < required)
    {
        // A GL buffer is not tied to the target it is filled through; the vertex array later reads
        // this one as GL_ARRAY_BUFFER.
        GLES_CALL(glBindBuffer)(GL_UNIFORM_BUFFER, m_SourceBuffer);
        GLES_CALL(glBufferData)(GL_UNIFORM_BUFFER, required, nullptr, GL_STATIC_DRAW);
        GLES_CALL(glBindBuffer)(GL_UNIFORM_BUFFER, 0);
        m_SourceBufferSize = required;
        changed = true;
    }
    if (!changed && !dirty)
        return;
    const size_t vertexBytes = (size_t)(m_Stride / 4) * 4;
    const size_t boneBytes = (size_t)SkinBoneWords(m_BonesPerVertex) * 4;
    std::vector<uint8_t> words8((size_t)required);
    const uint8_t* source = static_cast<const uint8_t*>(vertices);
    const uint8_t* bones = static_cast<const uint8_t*>(boneData);
    for (int v = 0; v < m_VertexCount; ++v)
    {
        // Interleaves the two inputs: each output vertex is the source vertex followed directly by
        // its bone data, so one stride serves all attributes.
        uint8_t* out = words8.data() + (size_t)v * (size_t)words * 4;
        std::memcpy(out, source + (size_t)v * (size_t)m_Stride, vertexBytes);
        std::memcpy(out + vertexBytes, bones + (size_t)v * boneBytes, boneBytes);
    }
    GLES_CALL(glBindBuffer)(GL_UNIFORM_BUFFER, m_SourceBuffer);
    GLES_CALL(glBufferSubData)(GL_UNIFORM_BUFFER, 0, required, words8.data());
    GLES_CALL(glBindBuffer)(GL_UNIFORM_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::UpdateSourceBones(int boneCount, const Matrix4x4f* poses)
{
    if (boneCount <= 0 || !poses)
        return;
    // Rounds up to a multiple of 8, so 21 bones become 24 and renderers with nearby counts share a
    // cached program.
    const int rounded = (boneCount + 7) & ~7;
    if (rounded != m_BoneCount && m_BoneMethod)
    {
        if (!m_BoneMethod->Supports(rounded))
            m_BoneMethod.reset();
        // The bone count is part of the program key, so a new count needs another program even
        // when the upload method can stay.
        DeleteVertexArray();
    }
    m_BoneCount = rounded;
    if (!m_BoneMethod)
    {
        // Tried in order: plain uniforms, then a uniform buffer, and the texture when the rounded
        // count fits neither.
        if (UniformTFMethod::FitsUniforms(rounded))
            m_BoneMethod = std::make_unique<UniformTFMethod>();
        else if (UniformBufferTFMethod::FitsUniformBuffer(rounded))
            m_BoneMethod = std::make_unique<UniformBufferTFMethod>();
        else
            m_BoneMethod = std::make_unique<TextureTFMethod>(m_Device);
        DeleteVertexArray();
    }
    // 12 floats per bone, so 24 bones map 288. A null result skips the copy, and the unmap with
    // it.
    float* out = m_BoneMethod->MapBones(m_BoneCount * 12);
    if (out)
    {
        for (int bone = 0; bone < std::min(m_BoneCount, boneCount); ++bone)
        {
            const float* m = poses[bone].GetPtr();
            for (int row = 0; row < 3; ++row)
            {
                // Turns column-major storage into three rows of four floats: row 0 takes elements
                // 0, 4, 8 and 12, which puts the translation in the fourth component. The matrix's
                // last row is not uploaded.
                float* dst = out + bone * 12 + row * 4;
                dst[0] = m[row];
                dst[1] = m[row + 4];
                dst[2] = m[row + 8];
                dst[3] = m[row + 12];
            }
        }
        m_BoneMethod->UnmapBones();
    }
    // The packed value must match the one stored at the end of BuildProgramAndVertexArray. Bones
    // per vertex is at most 4 and fits the three bits below the channel map.
    if (!m_VertexArray || m_ArrayLayout != ((uint64_t)m_Stride << 32 | (uint64_t)m_ChannelMap << 3 |
                                            (uint64_t)m_BonesPerVertex))
        BuildProgramAndVertexArray();
}

void TransformFeedbackSkinningInfo::BuildProgramAndVertexArray()
{
    DeleteVertexArray();
    m_Program = nullptr;
    if (!m_SourceBuffer || !m_BoneMethod)
        return;
    const int kind = m_BoneMethod->GetKind();
    const uint64_t key = MakeTransformFeedbackProgramKey(m_ChannelMap, m_BonesPerVertex, kind, m_BoneCount);
    // After a failure there is no vertex array, so this method is entered again on every bone
    // update; the stored key ends it here until channels, bones, kind or count change.
    if (key == m_FailedKey)
        return;
    m_Program = GetTransformFeedbackProgram(m_ChannelMap, m_BonesPerVertex, kind, m_BoneCount);
    if (!m_Program)
    {
        m_FailedKey = key;
        return;
    }
    const GLsizei stride = (GLsizei)(GetWordsPerVertex() * 4);
    GLES3_CALL(glGenVertexArrays)(1, &m_VertexArray);
    BindVertexArrayGLES3(m_VertexArray);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding must
    // precede the pointers and can be dropped after them.
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, m_SourceBuffer);
    auto pointFloats = [stride](int location, int components, uintptr_t offset)
    {
        if (location < 0)
            return;
        GLES_CALL(glEnableVertexAttribArray)((GLuint)location);
        GLES_CALL(glVertexAttribPointer)
        ((GLuint)location, components, GL_FLOAT, GL_FALSE, stride, (const void*)offset);
    };
    // With normal, tangent and 4 bones on a 40-byte source vertex, the offsets are position 0,
    // normal 12, tangent 24, weights 40 and indices 56.
    pointFloats(m_Program->vertexAttribute, 3, 0);
    uintptr_t offset = 12;
    if (m_ChannelMap & kSkinNormalBit)
    {
        pointFloats(m_Program->normalAttribute, 3, offset);
        offset += 12;
    }
    if (m_ChannelMap & kSkinTangentBit)
        pointFloats(m_Program->tangentAttribute, 4, offset);
    // The bone data follows the whole source vertex.
    offset = (uintptr_t)(m_Stride / 4) * 4;
    if (m_BonesPerVertex != 1)
    {
        pointFloats(m_Program->boneWeightsAttribute, m_BonesPerVertex, offset);
        offset += (uintptr_t)m_BonesPerVertex * 4;
    }
    if (m_Program->boneIndicesAttribute >= 0)
    {
        GLES_CALL(glEnableVertexAttribArray)((GLuint)m_Program->boneIndicesAttribute);
        GLES3_CALL(glVertexAttribIPointer)
        ((GLuint)m_Program->boneIndicesAttribute, m_BonesPerVertex, GL_INT, stride, (const void*)offset);
    }
    BindVertexArrayGLES3(0);
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    m_ArrayLayout = (uint64_t)m_Stride << 32 | (uint64_t)m_ChannelMap << 3 | (uint64_t)m_BonesPerVertex;
}

void TransformFeedbackSkinningInfo::SkinOnGPU(bool lastThisFrame)
{
    // Without a program (texts that failed) nothing is drawn for this record.
    if (m_Program && m_VertexArray && m_DestVBO)
    {
        // The object's name is part of the queue key, so it has to exist before the record is
        // added.
        if (!m_FeedbackObject)
            GLES3_CALL(glGenTransformFeedbacks)(1, &m_FeedbackObject);
        PendingSkins().emplace(m_Program->program, m_FeedbackObject, this);
        ++s_QueuedCount;
    }
    // Runs even when this record queued nothing, since others may be waiting.
    if (lastThisFrame)
        RunQueue();
}

size_t TransformFeedbackSkinningInfo::GetQueuedCount()
{
    return s_QueuedCount;
}

void TransformFeedbackSkinningInfo::Draw()
{
    GLES3VBO* destination = dynamic_cast<GLES3VBO*>(m_DestVBO);
    // Checked before any GL state is touched. The stride must match exactly, while a destination
    // with spare vertices is accepted.
    if (!destination || destination->GetStream(0).stride != SkinOutputStride(m_ChannelMap) ||
        (int)destination->GetVertexCount() < m_VertexCount)
    {
        ErrorString("GPU skinning output does not fit the destination buffer");
        return;
    }
    if (GetDeviceCapabilities().isMaliEmulator)
        GLES_CALL(glFlush)();
    GLES3_CALL(glBindTransformFeedback)(GL_TRANSFORM_FEEDBACK, m_FeedbackObject);
    // The indexed capture binding belongs to the bound feedback object, so that object is bound
    // first.
    GLES3_CALL(glBindBufferBase)(GL_TRANSFORM_FEEDBACK_BUFFER, 0, destination->GetTransformFeedbackTarget());
    UseGlslProgram(m_Program->program);
    m_BoneMethod->Bind(m_Program->bonesLocation);
    BindVertexArrayGLES3(m_VertexArray);
    GLES3_CALL(glBeginTransformFeedback)(GL_POINTS);
    // Drawn as points, each source vertex is shaded once and captured in order, so output vertex i
    // comes from source vertex i.
    GLES_CALL(glDrawArrays)(GL_POINTS, 0, m_VertexCount);
    GLES3_CALL(glEndTransformFeedback)();
    GLES3_CALL(glBindTransformFeedback)(GL_TRANSFORM_FEEDBACK, 0);
    m_BoneMethod->AfterDraw();
    GLES3_CALL(glBindBufferBase)(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
}

void TransformFeedbackSkinningInfo::RunQueue()
{
    std::set<QueuedSkin>& pending = PendingSkins();
    if (pending.empty())
    {
        // The count can be above zero with an empty set, when the queued records were destroyed
        // before the run.
        s_QueuedCount = 0;
        return;
    }
    GLES_CALL(glEnable)(GL_RASTERIZER_DISCARD);
    for (const QueuedSkin& entry : pending)
        std::get<2>(entry)->Draw();
    pending.clear();
    s_QueuedCount = 0;
    // Left enabled, the discard would suppress every later draw of the frame.
    GLES_CALL(glDisable)(GL_RASTERIZER_DISCARD);
    GLES3_CALL(glBindBufferBase)(GL_UNIFORM_BUFFER, 0, 0);
    BindVertexArrayGLES3(0);
    GLES3_CALL(glBindBufferBase)(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    GLES3_CALL(glBindTransformFeedback)(GL_TRANSFORM_FEEDBACK, 0);
}
