/*
 * Builds an avatar's constant from a JSON description and a transform hierarchy, and renders a
 * finished avatar as JSON for viewing. Building first flattens the hierarchy into a list whose
 * indices then stand for parents, human bones and the root-motion bone. Once the description has
 * been read, the avatar's allocator is reset, and the skeleton, human, root-motion chain and name
 * hashes are laid into it through an allocator that counts their size. Errors found before that
 * reset leave the avatar as it was, later ones leave it without a constant.
 */
#include "Tools/BundleBuilder/Builder/TextAvatar.h"

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animator/Kinara/HumanBuilder.h"
#include "Runtime/Animator/Kinara/HumanTraits.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/Transform.h"
#include "Tools/BundleBuilder/Builder/SizingAllocator.h"
#include "Tools/BundleBuilder/Builder/TextReference.h"

#include <map>
#include <set>
#include <vector>

using nlohmann::ordered_json;

namespace avatartext
{
// An empty string for ID 0 is shown as the root. Any other ID whose string is empty is shown as
// eight hex digits, so 0x1a2b appears as 00001a2b.
std::string PathOf(const Avatar& avatar, uint32_t id)
{
    const std::string& path = avatar.StringFromID(id);
    if (!path.empty() || id == 0)
        return path.empty() ? "(root)" : path;
    return FormatString("%08x", id);
}

// One transform of the flattened rig. The parent is an index into the same list, -1 for the root,
// and is smaller than the node's own index because a parent is appended before its children. The
// transform is borrowed, not owned.
struct RigNode
{
    Transform* transform;
    int32_t parent;
    std::string path;
    std::string name;
};

// The root and, in depth-first child order, every transform below it that is kept (all of them
// without a skin, else the bones and the transforms between them and the root).
void CollectRig(Transform& transform, int32_t parent, const std::string& path,
                const std::set<Transform*>* keep, std::vector<RigNode>& nodes)
{
    // Taken before the append, so it is the position this node is about to get and the parent
    // index handed to its children.
    const int32_t index = int32_t(nodes.size());
    // The root gets an empty name whatever its transform is called, so its name hash does not
    // depend on that name.
    nodes.push_back(
        {&transform, parent, path, parent < 0 ? std::string() : std::string(transform.GetName())});
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
    {
        Transform* child = transform.GetChild(c);
        // Skipping a child skips its whole subtree. No kept transform is lost that way, because
        // the set also holds the ancestors of each bone up to the root.
        if (child == nullptr || (keep != nullptr && keep->count(child) == 0))
            continue;
        const std::string name = child->GetName();
        // A child of the root has its bare name as path, without a leading slash: "Hips", then
        // "Hips/Spine".
        CollectRig(*child, index, path.empty() ? name : path + "/" + name, keep, nodes);
    }
}

// Human bone and finger names as the description gives them: "Hips", "Left Thumb Proximal".
bool FindHumanSlot(const std::string& name, kinara::HumanBoneMap& map, int32_t*& slot)
{
    using namespace kinara::human;
    for (int b = 0; b < kBoneCount; ++b)
        if (name == BoneName(b))
        {
            // The slot points into the caller's map, so writing through it assigns the bone. It is
            // valid as long as that map lives.
            slot = &map.m_Bone[b];
            return true;
        }
    // The hand slots are ordered finger by finger: the quotient picks the finger and the remainder
    // the phalanx. With three phalanges to a finger, slot 4 would be phalanx 1 of finger 1. The
    // composed name must match exactly, case and spaces included.
    for (int side = 0; side < 2; ++side)
        for (int f = 0; f < kHandBoneCount; ++f)
            if (name == std::string(side == 0 ? "Left " : "Right ") + FingerName(f / kPhalanxCount) + " " +
                            PhalanxName(f % kPhalanxCount))
            {
                slot = side == 0 ? &map.m_LeftHand[f] : &map.m_RightHand[f];
                return true;
            }
    return false;
}
} // namespace avatartext

bool ApplyAvatarText(const ordered_json& text, Avatar& avatar, PersistentManager& manager, std::string& error)
{
    using namespace avatartext;
    if (!text.is_object())
    {
        error = "'avatar' must be an object";
        return false;
    }
    for (auto it = text.begin(); it != text.end(); ++it)
        if (it.key() != "root" && it.key() != "skin" && it.key() != "human" && it.key() != "rootMotionBone")
        {
            error =
                "avatar: unknown key '" + it.key() + "' (an avatar takes root, skin, human, rootMotionBone)";
            return false;
        }
    int32_t rootID = 0;
    if (!text.contains("root") || !ReadTextReference(text["root"], manager, rootID, "avatar: root", error))
    {
        // Whether error holds text tells an unreadable reference from a missing key, so it has to
        // be empty when this function is called.
        error = error.empty() ? "avatar: needs the 'root' transform" : error;
        return false;
    }
    Transform* root = PPtr<Transform>(rootID).Dereference();
    if (root == nullptr)
    {
        error = "avatar: 'root' names no Transform";
        return false;
    }

    // Without a skin every transform below the root; with one its bones and what lies between.
    std::set<Transform*> keep;
    const bool skinned = text.contains("skin");
    if (skinned)
    {
        int32_t skinID = 0;
        if (!ReadTextReference(text["skin"], manager, skinID, "avatar: skin", error))
            return false;
        SkinnedMeshRenderer* skin = PPtr<SkinnedMeshRenderer>(skinID).Dereference();
        if (skin == nullptr)
        {
            error = "avatar: 'skin' names no SkinnedMeshRenderer";
            return false;
        }
        // Climbs from each bone to the root and keeps what it passes: a bone at A/B/Hand adds
        // Hand, B and A. The set absorbs ancestors shared by several bones. The root is not
        // inserted, since CollectRig adds its starting transform without asking the set.
        for (size_t b = 0; b < skin->GetBones().size(); ++b)
        {
            Transform* bone = skin->GetBones()[b];
            Transform* at = bone;
            while (at != nullptr && at != root)
            {
                keep.insert(at);
                at = at->GetParent();
            }
            // The climb ends at null when the root is not an ancestor. A bone that is the root
            // itself passes and adds nothing.
            if (bone == nullptr || at != root)
            {
                error = "avatar: bone " + std::to_string(b) + " of the skin is not below the root";
                return false;
            }
        }
    }
    std::vector<RigNode> rig;
    CollectRig(*root, -1, std::string(), skinned ? &keep : nullptr, rig);
    std::map<std::string, int32_t> byPath;
    // Siblings with the same name end up with the same path. That path could then no longer pick
    // one transform, and the node IDs, being hashes of the paths, would collide too.
    for (size_t i = 0; i < rig.size(); ++i)
        if (!byPath.emplace(rig[i].path, int32_t(i)).second)
        {
            error = "avatar: two transforms have the path '" + rig[i].path + "'";
            return false;
        }

    kinara::HumanBoneMap map;
    const bool human = text.contains("human");
    if (human)
    {
        const ordered_json& bones = text["human"];
        if (!bones.is_object())
        {
            error = "avatar: 'human' maps human bone names to transform paths";
            return false;
        }
        for (auto it = bones.begin(); it != bones.end(); ++it)
        {
            int32_t* slot = nullptr;
            if (!FindHumanSlot(it.key(), map, slot))
            {
                error = "avatar: human: '" + it.key() + "' is no human bone";
                return false;
            }
            // A value that is not a string is treated like an unknown path, so both cases share
            // one message, which prints the value as it was given.
            const auto found = it->is_string() ? byPath.find(it->get<std::string>()) : byPath.end();
            if (found == byPath.end())
            {
                error = "avatar: human: " + it.key() + " names no transform of the rig (" + it->dump() + ")";
                return false;
            }
            *slot = found->second;
        }
    }
    int32_t rootMotionBone = -1;
    if (text.contains("rootMotionBone"))
    {
        const ordered_json& bone = text["rootMotionBone"];
        const auto found = bone.is_string() ? byPath.find(bone.get<std::string>()) : byPath.end();
        // Index 0 is the root, which is refused here. An accepted bone therefore has a parent, and
        // the chain built from it below has at least two nodes.
        if (human || found == byPath.end() || found->second == 0)
        {
            error = human ? "avatar: a human avatar takes its root motion from the body"
                          : "avatar: 'rootMotionBone' names no transform below the root";
            return false;
        }
        rootMotionBone = found->second;
    }

    // A constant built here lives in this allocator, so after the reset the avatar must not keep
    // pointing at the old one. The strings go as well, because they are filled again from the new
    // rig.
    avatar.GetAllocator().Reset();
    avatar.SetAsset(nullptr);
    avatar.GetTOS().clear();
    // Whatever becomes part of the constant has to be allocated through this wrapper. Memory taken
    // straight from the avatar's allocator would be missing from the size given to SetAsset at the
    // end.
    SizingAllocator allocator(avatar.GetAllocator());
    const uint32_t n = uint32_t(rig.size());
    // Builds a skeleton and its local pose from a selection of rig indices, used for the whole rig
    // and for the root-motion chain. A member's parent must come earlier in the selection.
    const auto makeSkeleton = [&](const std::vector<int32_t>& members, kinara::SkeletonPose*& pose)
    {
        kinara::Skeleton* skeleton = kinara::memory::Construct<kinara::Skeleton>(allocator);
        const uint32_t count = uint32_t(members.size());
        kinara::Node* nodes = kinara::memory::ConstructArray<kinara::Node>(allocator, count);
        uint32_t* ids = kinara::memory::ConstructArray<uint32_t>(allocator, count);
        pose = kinara::memory::Construct<kinara::SkeletonPose>(allocator);
        kinara::xform* x = kinara::memory::ConstructArray<kinara::xform>(allocator, count);
        std::map<int32_t, int32_t> position;
        for (uint32_t i = 0; i < count; ++i)
        {
            const RigNode& node = rig[members[i]];
            position[members[i]] = int32_t(i);
            // Translates the parent from a rig index to an index in this skeleton: for members 0,
            // 2, 5, where 5 hangs under 2, node 5 lands at 2 with parent 1. A parent not yet
            // placed would silently read as 0, hence the order required of the members.
            nodes[i].m_ParentId = node.parent < 0 ? -1 : position[node.parent];
            // The hash covers the full path, so a bone has the same ID in the whole skeleton and
            // in the root-motion chain.
            ids[i] = kinara::PathHashOf(kinara::AppendPathHash(kinara::kEmptyPathRegister, node.path));
            // The root stands for the animator's own transform: its pose is the identity.
            if (node.parent >= 0)
            {
                const Vector3f& t = node.transform->GetLocalPosition();
                const Quaternionf& q = node.transform->GetLocalRotation();
                const Vector3f& scale = node.transform->GetLocalScale();
                x[i].t = kinara::float4(t.x, t.y, t.z, 0.0f);
                x[i].q = kinara::float4(q.x, q.y, q.z, q.w);
                x[i].s = kinara::float4(scale.x, scale.y, scale.z, 1.0f);
            }
        }
        skeleton->m_Count = count;
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(ids);
        pose->m_Count = count;
        pose->m_X.Set(x);
        return skeleton;
    };
    std::vector<int32_t> all(n);
    for (uint32_t i = 0; i < n; ++i)
        all[i] = int32_t(i);
    kinara::SkeletonPose* pose = nullptr;
    kinara::Skeleton* skeleton = makeSkeleton(all, pose);

    kinara::Human* built = nullptr;
    if (human)
    {
        std::string reason;
        built = kinara::CreateHumanFromRig(*skeleton, *pose, map, allocator, reason);
        if (built == nullptr)
        {
            // Discards the half-built skeleton and pose. The asset pointer and the strings were
            // already cleared above.
            avatar.GetAllocator().Reset();
            error = "avatar: human: " + reason;
            return false;
        }
    }
    kinara::Skeleton* rootMotion = nullptr;
    kinara::xform rootMotionX;
    if (rootMotionBone >= 0)
    {
        std::vector<int32_t> chain;
        // Walks upward but inserts at the front, which yields the root-first order makeSkeleton
        // needs: 5, 2, 0 becomes 0, 2, 5.
        for (int32_t at = rootMotionBone; at >= 0; at = rig[at].parent)
            chain.insert(chain.begin(), at);
        kinara::SkeletonPose* chainPose = nullptr;
        rootMotion = makeSkeleton(chain, chainPose);
        // Scratch memory outside the counting allocator, because of the global pose just the last
        // entry, the bone's own transform, is carried into the constant.
        std::vector<kinara::xform> global(chain.size());
        kinara::SkeletonPose globalPose;
        globalPose.m_Count = uint32_t(chain.size());
        globalPose.m_X.Set(global.data());
        kinara::PoseToGlobal(*rootMotion, *chainPose, globalPose);
        rootMotionX = global.back();
    }
    // The bone index passed here counts in the whole rig, not in the chain, and stays -1 when none
    // was given. The same pose object serves both pose arguments.
    kinara::AvatarConstant* constant = kinara::CreateAvatarConstant(skeleton, pose, pose, built, rootMotion,
                                                                    rootMotionBone, rootMotionX, allocator);
    uint32_t* names = kinara::memory::ConstructArray<uint32_t>(allocator, n);
    for (uint32_t i = 0; i < n; ++i)
    {
        // Names are hashed without their path, unlike the skeleton's IDs. Rig and skeleton indices
        // agree here, because the whole rig was passed in its own order.
        names[i] = kinara::NameHash(rig[i].name);
        avatar.GetTOS()[skeleton->m_ID[i]] = rig[i].path;
    }
    constant->m_SkeletonNameIDCount = n;
    constant->m_SkeletonNameIDArray.Set(names);
    std::string reason;
    // The strings were filled just above, so a failure has to clear them again together with the
    // memory.
    if (!kinara::CheckAvatarConstant(*constant, reason))
    {
        avatar.GetAllocator().Reset();
        avatar.GetTOS().clear();
        error = "avatar: the built avatar is unusable: " + reason;
        return false;
    }
    // The byte count is final at this point, as no allocation follows.
    avatar.SetAsset(constant, uint32_t(allocator.GetBytes()));
    return true;
}

ordered_json DescribeAvatarAsText(const Avatar& avatar)
{
    using avatartext::PathOf;
    ordered_json view = ordered_json::object();
    const kinara::AvatarConstant* constant = avatar.GetAsset();
    if (constant == nullptr)
        return view;
    ordered_json nodes = ordered_json::array();
    const kinara::Skeleton* rig = constant->m_AvatarSkeleton.Get();
    // A constant without a skeleton gives an empty node list rather than an error. An entry reads
    // like "2 Hips/Spine parent 1".
    for (uint32_t i = 0; rig != nullptr && i < rig->m_Count; ++i)
        nodes.push_back(FormatString("%u %s parent %d", i, PathOf(avatar, rig->m_ID[i]).c_str(),
                                     rig->m_Node[i].m_ParentId));
    view["nodes"] = std::move(nodes);
    view["human"] = avatar.IsHuman() ? "IsHuman yes" : "IsHuman no";
    ordered_json bones = ordered_json::array();
    if (avatar.IsHuman())
    {
        const kinara::Human& human = *constant->m_Human;
        for (int bone = 0; bone < kinara::human::kBoneCount; ++bone)
        {
            const int32_t node = human.m_HumanBoneIndex[bone];
            // The index counts in the human's own skeleton, not the avatar's, so both the bound
            // and the ID come from there. Bones with a negative or too large index are left out of
            // the list.
            if (node >= 0 && uint32_t(node) < human.m_Skeleton->m_Count)
                bones.push_back(std::string(kinara::human::BoneName(bone)) + " " +
                                PathOf(avatar, human.m_Skeleton->m_ID[uint32_t(node)]));
        }
    }
    view["humanBones"] = std::move(bones);
    if (avatar.IsHuman())
        view["humanScale"] = constant->m_Human->m_Scale;
    const int32_t root = constant->m_RootMotionBoneIndex;
    // An index that is negative or beyond the skeleton is shown as "none", the same as an avatar
    // without a root-motion bone.
    view["rootMotionBone"] = root >= 0 && rig != nullptr && uint32_t(root) < rig->m_Count
                                 ? PathOf(avatar, rig->m_ID[uint32_t(root)])
                                 : std::string("none");
    return view;
}
