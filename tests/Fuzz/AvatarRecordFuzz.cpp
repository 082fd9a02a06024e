// Feeds arbitrary bytes to the avatar reader, then, for a constant that passed its checks,
// every access the animator makes: the default pose to global and each node's chain back to
// local, the human and root-motion maps into the rig, the human's bones into its skeleton,
// and skin matrices of every node. Writes it back. Bad input must be refused with a message,
// never crash or touch memory outside the input and the avatar.

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "Runtime/Animator/Kinara/SkinMatrices.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
float WalkAvatar(const kinara::AvatarConstant& constant)
{
    float sum = 0.0f;
    const kinara::Skeleton* rig = constant.m_AvatarSkeleton.Get();
    const kinara::SkeletonPose* pose = constant.m_DefaultPose.Get();
    if (rig == nullptr || pose == nullptr || pose->m_Count != rig->m_Count)
        return sum;
    const uint32_t n = rig->m_Count;
    std::vector<kinara::xform> globals(n), locals(n);
    kinara::SkeletonPose global, local;
    global.m_Count = local.m_Count = n;
    global.m_X.Set(globals.data());
    local.m_X.Set(locals.data());
    kinara::PoseToGlobal(*rig, *pose, global);
    for (uint32_t i = 0; i < n; ++i)
        kinara::NodeToLocal(*rig, global, local, int32_t(i), 0);
    for (uint32_t i = 0; i < constant.m_HumanSkeletonIndexCount; ++i)
        if (constant.m_HumanSkeletonIndexArray[i] >= 0)
            sum += globals[uint32_t(constant.m_HumanSkeletonIndexArray[i])].t.x;
    for (uint32_t i = 0; i < constant.m_HumanSkeletonReverseIndexCount; ++i)
        sum += float(constant.m_HumanSkeletonReverseIndexArray[i]);
    for (uint32_t i = 0; i < constant.m_RootMotionSkeletonIndexCount; ++i)
        if (constant.m_RootMotionSkeletonIndexArray[i] >= 0)
            sum += globals[uint32_t(constant.m_RootMotionSkeletonIndexArray[i])].t.y;
    if (constant.m_RootMotionBoneIndex >= 0)
        sum += globals[uint32_t(constant.m_RootMotionBoneIndex)].t.z;
    if (constant.IsHuman())
    {
        const kinara::Human& human = *constant.m_Human;
        for (int32_t bone : human.m_HumanBoneIndex)
            if (bone >= 0)
                sum += float(human.m_Skeleton->m_ID[uint32_t(bone)] & 0xFF);
    }
    std::vector<uint16_t> nodes;
    for (uint32_t i = 0; i < n && i < 0xFFFF; ++i)
        nodes.push_back(uint16_t(i));
    std::vector<Matrix4x4f> binds(nodes.size()), output(nodes.size());
    for (Matrix4x4f& bind : binds)
        bind.SetIdentity();
    kinara::SkinMatrixJob job;
    job.pose = &global;
    job.boneNodeIndices = nodes.data();
    job.rootMatrix.SetIdentity();
    job.boneCount = int32_t(nodes.size());
    job.bindPoses = binds.data();
    job.output = output.data();
    kinara::ComputeSkinMatricesJob(&job);
    return sum + (output.empty() ? 0.0f : output[0][12]);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ToolEngine* s_AvatarFuzzEngine = new ToolEngine();
    (void)s_AvatarFuzzEngine;
    LogCapture log;
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    bytes.assign(data, data + size);
    Avatar* avatar = CreateObjectFromCode<Avatar>();
    ReadObjectFromMemory(*avatar, bytes, 0);
    avatar->CheckConsistency();
    avatar->FinishLoading(0);
    if (const kinara::AvatarConstant* constant = avatar->GetAsset())
    {
        volatile float sink = WalkAvatar(*constant);
        (void)sink;
    }
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*avatar, written, 0);
    DeleteObjectAndUnpersist(avatar);
    return 0;
}
