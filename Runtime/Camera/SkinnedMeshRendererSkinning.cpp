// Skinning a renderer's mesh: whether it may go to the device's GPU skinning, its vertex buffer,
// one record of skin sources prepared per renderer, and the frame's pass over every active
// renderer (animator bone jobs first, then the device's batch or the CPU); and the cloth's skin.

#include "Runtime/Camera/SkinnedMeshRenderer.h"

#include "Runtime/Animator/Kinara/SkinMatrices.h"
#include "Runtime/Camera/IAnimation.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Player/PlayerSettings.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Weights at or below this are not applied.
constexpr float kBlendShapeWeightEpsilon = 0.0001f;
// Positions, normals and tangents.
constexpr uint32_t kSkinnedStreamChannels = 0x23u;
// Each bit is a channel index: 1 and 5 are the channels PrepareSkin looks up for normals and
// tangents, and with position at bit 0 they add up to 0x23.
constexpr uint32_t kSkinnedNormalBit = 1u << 1;
constexpr uint32_t kSkinnedTangentBit = 1u << 5;

// Bytes of one vertex as GPU skinning writes it: position, then normal and tangent when present.
int GPUSkinOutputStride(uint32_t channels)
{
    // Mask 0x1 gives 12 bytes, 0x3 gives 24 and 0x23 gives 12 + 12 + 16 = 40.
    return 12 + ((channels & kSkinnedNormalBit) ? 12 : 0) + ((channels & kSkinnedTangentBit) ? 16 : 0);
}

// The index of the last weight above the threshold plus one (0 when none is).
int ActiveBlendShapeCount(const dynamic_array<float>& weights, int channelCount)
{
    // Taking the smaller count keeps the result within both the weights and the mesh's channels,
    // so PrepareSkin can copy that many weights. Searching from the end finds the last active one:
    // weights 0, 50, 0 give 2, and the zero before it is still passed on.
    const int count = std::min(static_cast<int>(weights.size()), channelCount);
    for (int i = count - 1; i >= 0; --i)
        if (weights[static_cast<size_t>(i)] > kBlendShapeWeightEpsilon)
            return i + 1;
    return 0;
}

// One group of the animation module's job over every record with an output; each job writes
// only its own record's matrices. Done before the batch, which reads them.
void RunAnimatorSkinJobs(kinara::SkinMatrixJob* jobs, size_t count, int jobCount)
{
    const SkinningJobFunc function = GetIAnimation().GetSkinningJob();
    if (function == nullptr)
        return;
    JobScheduler* scheduler = GetJobScheduler();
    // A group of -1 means no scheduler. In that case, or when a job can't be queued, the loop runs
    // the job here, so every record with an output is still handled.
    const int group = scheduler != nullptr ? scheduler->OpenGroup(jobCount) : -1;
    for (size_t i = 0; i < count; ++i)
        if (jobs[i].output != nullptr &&
            (group < 0 || !scheduler->EnqueueJob(group, function, &jobs[i], nullptr)))
            function(&jobs[i]);
    if (group >= 0)
        scheduler->CompleteGroup(group);
}
} // namespace

bool SkinnedMeshRenderer::CanSkinOnGPU(bool bones, bool blendShapes, int flags) const
{
    // Skinning on demand and skinning for a cloth don't pass kSkinAllowGPU, so they stay on the
    // processor whatever the settings say.
    if (m_GPUSkinning == nullptr || !bones || blendShapes || (flags & kSkinAllowGPU) == 0 ||
        GetCloth() != nullptr)
        return false;
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    if (settings == nullptr || !settings->gpuSkinning)
        return false;
    // The GPU writes stream 0 packed as position, normal, tangent; any other stream 0 stays on
    // the processor, which reads it at its own offsets.
    const StreamInfo& stream = m_CachedMesh->GetVertexData().GetStream(0);
    // Position must be there, nothing outside the three channels may be, and the stride must have
    // no padding: mask 0x3 with a stride of 28 is refused, because the packed size is 24.
    return (stream.channelMask & ~kSkinnedStreamChannels) == 0 && (stream.channelMask & 1u) != 0 &&
           static_cast<int>(stream.stride) == GPUSkinOutputStride(stream.channelMask);
}

bool SkinnedMeshRenderer::PrepareVBO(bool bones, bool blendShapes, bool gpu, int flags)
{
    // With nothing to deform there is no skinned buffer, and the false makes PrepareSkin give up
    // before it allocates the record.
    if (!bones && !blendShapes)
        return false;
    // This succeeds without making a buffer, so m_VBO can still be null after a true result.
    if ((flags & kSkinDontTouchVBO) != 0 || !HasGfxDevice())
        return true;
    GfxDevice& device = GetGfxDevice();
    // A buffer made for the other path is made again: GPU output and mapped CPU writes do not mix.
    if (m_VBO != nullptr && m_VBOForGPU != gpu)
    {
        device.DeleteVBO(m_VBO);
        m_VBO = nullptr;
        // The skinning record must not keep a pointer to the deleted buffer. A null destination
        // also makes PrepareSkinGPU set everything up again.
        if (m_GPUSkinning != nullptr)
            m_GPUSkinning->SetDestVBO(nullptr);
    }
    if (m_VBO == nullptr)
    {
        m_VBO = device.CreateVBO();
        // The kind of buffer is chosen before the first copy into it, and m_VBOForGPU remembers it
        // so that a later switch of path is noticed above.
        if (gpu)
            m_VBO->UseAsStreamOutput();
        else
            m_VBO->SetVertexStreamMode(0, kStreamModeDynamic);
        m_VBOForGPU = gpu;
        // A new buffer is empty, so the mark forces the full copy below, not just the skinned
        // stream.
        m_BufferDirty = true;
    }
    if (m_BufferDirty || (!gpu && m_VBO->IsVertexBufferLost()))
    {
        m_CachedMesh->CopyToVBO(m_ChannelMask, *m_VBO);
        // A GPU record still needs the mark: its source goes to the device as well.
        if (!gpu)
            m_BufferDirty = false;
    }
    return true;
}

// Called from PrepareSkin after PrepareVBO, which leaves m_BufferDirty set on the GPU path. If
// PrepareSkin fails between the two, the mark survives and the next frame copies the mesh again.
// The mark is cleared last because the source update takes it as an argument.
void SkinnedMeshRenderer::PrepareSkinGPU(const SkinMeshRecord& record)
{
    if (m_GPUSkinning->GetDestVBO() != nullptr && !m_BufferDirty)
        return;
    const StreamInfo& stream = m_CachedMesh->GetVertexData().GetStream(0);
    m_GPUSkinning->SetVertexCount(record.vertexCount);
    m_GPUSkinning->SetChannelMap(stream.channelMask);
    m_GPUSkinning->SetStride(static_cast<int>(stream.stride));
    m_GPUSkinning->SetDestVBO(m_VBO);
    m_GPUSkinning->SetBonesPerVertex(record.bonesPerVertex);
    GetGfxDevice().UpdateSkinSourceData(m_GPUSkinning, record.source,
                                        static_cast<const BoneInfluence*>(record.influences), m_BufferDirty);
    m_BufferDirty = false;
}

// Works in a fixed order: refresh the mesh, decide between bones and blend shapes, choose the path
// and buffer, then fill the record. Once the record is allocated, each failing exit releases it,
// so a caller that gets false has nothing to free.
bool SkinnedMeshRenderer::PrepareSkin(uint32_t channels, int flags, SkinMeshRecord& record,
                                      kinara::SkinMatrixJob* animatorJob)
{
    // A destroyed or replaced mesh is noticed before anything reads it; the binding of an
    // unchanged mesh stays.
    if (m_Mesh.Dereference() != m_CachedMesh)
        UpdateCachedMesh();
    m_SkinNeeded = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return false;
    const int activeBlendShapes = ActiveBlendShapeCount(m_BlendShapeWeights, m_BlendShapeCount);
    const int bindPoseCount = static_cast<int>(mesh->GetBindposes().size());
    bool bones = false;
    // Without usable bones, having blend-shape channels is enough to go on, even if all weights
    // are zero; blendCount is then 0. With bones, blend shapes count only when a weight is active,
    // which leaves such a mesh open to GPU skinning.
    bool blendShapes = m_BlendShapeCount != 0;
    if (bindPoseCount >= 1)
    {
        // Influences index the matrix array, which has one entry per bind pose. With 20 bind
        // poses, index 19 is the highest allowed and 20 is refused.
        if (mesh->GetMaxBoneIndex() >= bindPoseCount)
        {
            ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
            return false;
        }
        if (!mesh->GetSkin().empty())
        {
            bones = true;
            blendShapes = activeBlendShapes > 0;
        }
    }
    // This comes before the channel mask and the source pointer are read, since an added colour
    // channel changes the vertex data both depend on.
    mesh->AddColorChannelIfMissing(channels);
    m_ChannelMask = mesh->GetAvailableChannels();
    const bool gpu = CanSkinOnGPU(bones, blendShapes, flags) && (flags & kSkinDontTouchVBO) == 0;
    if (!PrepareVBO(bones, blendShapes, gpu, flags))
        return false;

    record.boneCount = bones ? bindPoseCount : 0;
    record.blendCount = blendShapes ? activeBlendShapes : 0;
    record.vertexCount = static_cast<int>(mesh->GetVertexData().GetVertexCount());
    record.gpu = gpu;
    record.gpuInfo = gpu ? m_GPUSkinning : nullptr;
    // The counts above must be set first, because the matrices and blend weights written below go
    // into the storage made here.
    record.Allocate();
    if (bones)
    {
        record.bonesPerVertex = GetBonesPerVertex();
        record.influences = mesh->GetSkinInfluence(record.bonesPerVertex);
        const Transform* root = GetActualRootBone();
        Matrix4x4f rootMatrix = Matrix4x4f::identity;
        if (root != nullptr)
        {
            // Taking off just the position keeps the world's orientation: with the root at (5, 0,
            // 0), a point at (7, 0, 0) ends up at (2, 0, 0). The other branch removes the root's
            // rotation too.
            if ((flags & kSkinRootIsTranslation) != 0)
                rootMatrix.SetTranslate(-root->GetPosition());
            else
                rootMatrix = root->GetInverseRigidMatrix();
        }
        if (record.influences == nullptr)
        {
            record.Release();
            return false;
        }
        // When the job is filled, record.matrices is still unwritten on return and the caller must
        // run the job before dispatching. Otherwise the matrices are computed here at once.
        if (animatorJob == nullptr ||
            !PrepareAnimatorSkinJob(rootMatrix, bindPoseCount, record.matrices, *animatorJob))
        {
            if (!CalculateSkinningMatrices(rootMatrix, record.matrices, bindPoseCount))
            {
                record.Release();
                return false;
            }
        }
    }
    if (record.blendCount > 0)
    {
        std::copy(m_BlendShapeWeights.begin(), m_BlendShapeWeights.begin() + record.blendCount,
                  record.blendWeights);
        record.blendShapes = &mesh->GetBlendShapeData();
    }
    const VertexData& vertices = mesh->GetVertexData();
    const StreamInfo& stream = vertices.GetStream(0);
    // The source points into the mesh's own vertex memory, not a copy, so that memory must stay in
    // place until the skinning has read it.
    record.source = vertices.GetDataPtr() + stream.offset;
    record.sourceStride = record.destinationStride = stream.stride;
    // The GPU path leaves here because its layout was already checked as packed; the offsets below
    // serve the processor path.
    if (gpu)
    {
        PrepareSkinGPU(record);
        return true;
    }
    // This reports the extra channels but doesn't stop the skinning.
    if ((stream.channelMask & ~kSkinnedStreamChannels) != 0)
        ErrorString(FormatString("Skinned mesh stream should contain only positions, normals and tangents. "
                                 "channelMask was %x",
                                 stream.channelMask));
    const ChannelInfo& normal = vertices.GetChannel(1);
    const ChannelInfo& tangent = vertices.GetChannel(5);
    // Source pointer and stride describe stream 0 alone, so normals or tangents kept in another
    // stream are left unskinned.
    record.skinNormals = normal.IsValid() && normal.stream == 0;
    record.normalOffset = normal.offset;
    record.skinTangents = tangent.IsValid() && tangent.stream == 0;
    record.tangentOffset = tangent.offset;
    return true;
}

bool SkinnedMeshRenderer::DispatchSkin(SkinMeshRecord& record, bool lastGPU, uint32_t fence)
{
    GfxDevice& device = GetGfxDevice();
    if (record.gpu)
    {
        // The matrices live in the record's storage, so they are handed to the device before the
        // release. The processor path doesn't release here, as its record has to last until the
        // batch ends.
        device.UpdateSkinBonePoses(record.gpuInfo, record.boneCount, record.matrices);
        record.Release();
        device.SkinOnGPU(record.gpuInfo, lastGPU);
        return true;
    }
    // The fence is set on the mesh before the work is submitted, so the mesh is already marked
    // when the batch starts reading it.
    m_CachedMesh->SetSkinningFence(fence);
    return device.SkinMesh(record, m_VBO);
}

bool SkinnedMeshRenderer::SkinOnDemand(uint32_t channels)
{
    if (!HasGfxDevice())
        return false;
    // Declared before the batch begins, so it outlives EndSkinning.
    SkinMeshRecord record;
    GfxDevice& device = GetGfxDevice();
    // The device's fence order: the next value before the batch, the fence put in after it.
    const uint32_t fence = device.GetNextCPUFence();
    device.BeginSkinning(1);
    // A failed prepare skips the dispatch, but the batch is still closed and the fence still
    // inserted, which keeps each begin paired with its end.
    const bool skinned = PrepareSkin(channels, 0, record) && DispatchSkin(record, false, fence);
    device.EndSkinning();
    device.InsertCPUFence();
    return skinned;
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes()
{
    if (!HasGfxDevice())
        return;
    List<SkinnedMeshRenderer>& active = ActiveRenderers();
    size_t count = 0;
    // Counted first because the records can't move once prepared; the count is an upper limit, as
    // some renderers may be skipped.
    active.ForEach([&count](ListNode<SkinnedMeshRenderer>&) { ++count; });
    if (count == 0)
        return;
    dynamic_array<SkinnedMeshRenderer*> renderers(MemoryLabel::TempAlloc);
    // Records stay where they are until the batch ends: sized once.
    std::vector<SkinMeshRecord, StlLabelledAllocator<SkinMeshRecord, MemoryLabel::TempAlloc>> records(count);
    std::vector<kinara::SkinMatrixJob, StlLabelledAllocator<kinara::SkinMatrixJob, MemoryLabel::TempAlloc>>
        jobs(count);
    int animatorJobs = 0;
    active.ForEach(
        [&](ListNode<SkinnedMeshRenderer>& node)
        {
            // A cloth's renderer is skinned for it in the physics' cloth step.
            SkinnedMeshRenderer* renderer = node.GetOwner();
            kinara::SkinMatrixJob& job = jobs[renderers.size()];
            // The slot index grows only on success, so renderers, records and jobs share one
            // index. A renderer that fails leaves its slot to the next one, and the reset drops
            // any output left there.
            job = kinara::SkinMatrixJob();
            if (renderer->GetCloth() == nullptr &&
                renderer->PrepareSkin(renderer->m_ChannelMask, kSkinAllowGPU, records[renderers.size()],
                                      &job))
            {
                renderers.push_back(renderer);
                animatorJobs += job.output != nullptr ? 1 : 0;
            }
        });
    if (renderers.empty())
        return;
    // Both the GPU upload and the processor batch read these matrices, so the jobs finish before
    // the first dispatch.
    if (animatorJobs > 0)
        RunAnimatorSkinJobs(jobs.data(), renderers.size(), animatorJobs);
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = device.GetNextCPUFence();
    // The starting value matches no index, so without GPU records none is flagged as last. With
    // GPU records at 0 and 2 out of four, index 2 is.
    size_t lastGPU = renderers.size();
    for (size_t i = 0; i < renderers.size(); ++i)
        if (records[i].gpu)
            lastGPU = i;
    device.BeginSkinning(static_cast<int>(renderers.size()));
    for (size_t i = 0; i < renderers.size(); ++i)
        renderers[i]->DispatchSkin(records[i], i == lastGPU, fence);
    device.EndSkinning();
    device.InsertCPUFence();
}

void SkinnedMeshRenderer::SkinForCloth(dynamic_array<SkinnedMeshRenderer*>& prepared)
{
    // Cleared before the physics check, so without physics the caller gets an empty list rather
    // than the previous step's.
    prepared.clear();
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    ActiveRenderers().ForEach(
        [&](ListNode<SkinnedMeshRenderer>& node)
        {
            SkinnedMeshRenderer* renderer = node.GetOwner();
            Object* cloth = renderer->GetCloth();
            SkinMeshRecord record;
            if (cloth == nullptr || !renderer->PrepareSkin(renderer->m_ChannelMask,
                                                           kSkinToCPUBuffer | kSkinRootIsTranslation, record))
                return;
            // The stream's other bytes stay the mesh's, so the whole stream can go to the buffer.
            const size_t bytes = (size_t)record.destinationStride * (size_t)record.vertexCount;
            dynamic_array<uint8_t>& skin = renderer->m_CPUSkin;
            skin.resize_uninitialized(bytes);
            std::memcpy(skin.data(), record.source, bytes);
            // Skins straight into the renderer's memory with no device batch, so the result is
            // ready for the cloth on the next lines.
            record.Skin(skin.data(), (unsigned)record.destinationStride, (unsigned)record.vertexCount);
            record.Release();
            uint8_t* base = skin.data();
            const int positionOffset = renderer->m_CachedMesh->GetVertexData().GetChannel(0).offset;
            // The cloth gets pointers into m_CPUSkin, so that array must not be resized until
            // CopyCPUSkinToVBO has read what the cloth wrote. Normals and tangents are null when
            // the stream lacks them.
            physics->SetSkinnedClothInput(
                cloth, reinterpret_cast<Vector3f*>(base + positionOffset),
                record.skinNormals ? reinterpret_cast<Vector3f*>(base + record.normalOffset) : nullptr,
                record.skinTangents ? reinterpret_cast<Vector4f*>(base + record.tangentOffset) : nullptr,
                record.destinationStride);
            prepared.push_back(renderer);
        });
}

// Runs after SkinForCloth and the cloth step, on the same list. The list holds plain pointers, so
// its renderers must still exist.
void SkinnedMeshRenderer::CopyCPUSkinToVBO(const dynamic_array<SkinnedMeshRenderer*>& prepared)
{
    for (SkinnedMeshRenderer* renderer : prepared)
    {
        VertexStreamMapping mapping;
        if (renderer->m_CPUSkin.empty() || renderer->m_VBO == nullptr ||
            !renderer->m_VBO->MapVertexStream(mapping, 0))
            continue;
        // The smaller size wins, so neither side is overrun: 40000 skinned bytes into a mapping of
        // 40 x 900 copies 36000.
        std::memcpy(mapping.buffer, renderer->m_CPUSkin.data(),
                    std::min(renderer->m_CPUSkin.size(), (size_t)mapping.stride * mapping.vertexCount));
        renderer->m_VBO->UnmapVertexStream(0);
        // Cleared only after a successful copy; a renderer skipped above keeps its mark as it was.
        renderer->m_SkinNeeded = false;
    }
}
