// Writes the avatar fuzzer's seeds into the folder given: a rig of five nodes with a human of
// four bones and a root-motion bone, a generic rig with a root-motion skeleton, and an empty
// avatar, as the engine writes them.

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Builds a skeleton from two parallel lists: entry i of parents is the index of node i's parent in
// the same list, or -1 for the root. The lists must have equal length and parents come first.
// Everything, the pose included, is taken from the given allocator; a null pose argument skips the
// pose.
kinara::Skeleton* MakeSkeleton(kinara::memory::Allocator& allocator, const std::vector<const char*>& paths,
                               const std::vector<int32_t>& parents, kinara::SkeletonPose** pose)
{
    kinara::Skeleton* skeleton = kinara::memory::Construct<kinara::Skeleton>(allocator);
    const uint32_t n = uint32_t(paths.size());
    kinara::Node* nodes = kinara::memory::ConstructArray<kinara::Node>(allocator, n);
    uint32_t* ids = kinara::memory::ConstructArray<uint32_t>(allocator, n);
    for (uint32_t i = 0; i < n; ++i)
    {
        nodes[i].m_ParentId = parents[i];
        // The ID hashes the full path from an empty register, not the node's own name.
        // "Hips/Spine" therefore gets the same ID in the rig, the human and the motion skeleton,
        // though its index differs: 2 in the rig, 1 in the others.
        ids[i] = kinara::PathHashOf(kinara::AppendPathHash(kinara::kEmptyPathRegister, paths[i]));
    }
    skeleton->m_Count = n;
    skeleton->m_Node.Set(nodes);
    skeleton->m_ID.Set(ids);
    if (pose != nullptr)
        *pose = kinara::CreateSkeletonPose(*skeleton, allocator);
    return skeleton;
}

Avatar* MakeAvatar(int kind)
{
    Avatar* avatar = CreateObjectFromCode<Avatar>();
    avatar->SetName(kind == 0 ? "Human" : kind == 1 ? "Generic" : "Empty");
    // The empty avatar keeps its name but gets no asset, which seeds the case of a record without
    // a constant.
    if (kind == 2)
        return avatar;
    kinara::memory::Allocator& allocator = avatar->GetAllocator();
    kinara::SkeletonPose* pose = nullptr;
    kinara::Skeleton* rig = MakeSkeleton(allocator, {"", "Hips", "Hips/Spine", "Hips/Spine/Head", "Prop"},
                                         {-1, 0, 1, 2, 0}, &pose);
    kinara::Human* human = nullptr;
    kinara::Skeleton* motion = nullptr;
    if (kind == 0)
    {
        human = kinara::memory::Construct<kinara::Human>(allocator);
        kinara::SkeletonPose* humanPose = nullptr;
        human->m_Skeleton.Set(MakeSkeleton(allocator,
                                           {"Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/LeftUpperLeg"},
                                           {-1, 0, 1, 0}, &humanPose));
        human->m_SkeletonPose.Set(humanPose);
        // The values index the human's own skeleton, not the rig: slot 10 holds 2, the head there,
        // while the rig has it at 3. Slots not set here keep what construction gave them.
        human->m_HumanBoneIndex[0] = 0;
        human->m_HumanBoneIndex[7] = 1;
        human->m_HumanBoneIndex[10] = 2;
        human->m_HumanBoneIndex[1] = 3;
    }
    else
        motion = MakeSkeleton(allocator, {"Hips", "Hips/Spine"}, {-1, 0}, nullptr);
    // The rig's one pose serves for both pose arguments. A human comes without a motion skeleton
    // and a generic rig without a human, so one of the two is null.
    avatar->SetAsset(
        kinara::CreateAvatarConstant(rig, pose, pose, human, motion, 1, kinara::xform(), allocator));
    return avatar;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: vorna_avatar_fuzz_seeds <folder>\n");
        return 1;
    }
    // Has to exist before the first avatar is created and outlive the last one deleted.
    ToolEngine engine;
    const std::string folder = argv[1];
    bool written = true;
    for (int kind = 0; kind < 3; ++kind)
    {
        Avatar* avatar = MakeAvatar(kind);
        dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
        WriteObjectToMemory(*avatar, bytes, 0);
        // After a failed write the later files are skipped, but each avatar is still built and
        // deleted; the exit code is then 1. The avatar's name is the file name.
        written = written && WriteBufferToFile(bytes.data(), bytes.size(), folder + "/" + avatar->GetName());
        DeleteObjectAndUnpersist(avatar);
    }
    return written ? 0 : 1;
}
