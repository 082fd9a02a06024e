#include "Tools/BundleBuilder/Builder/TextAvatar.h"

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animator/Kinara/HumanTraits.h"
#include "Runtime/Core/Strings/FormatString.h"

using nlohmann::ordered_json;

namespace avatartext
{
std::string PathOf(const Avatar& avatar, uint32_t id)
{
    const std::string& path = avatar.StringFromID(id);
    if (!path.empty() || id == 0)
        return path.empty() ? "(root)" : path;
    return FormatString("%08x", id);
}
} // namespace avatartext

ordered_json DescribeAvatarAsText(const Avatar& avatar)
{
    using avatartext::PathOf;
    ordered_json view = ordered_json::object();
    const kinara::AvatarConstant* constant = avatar.GetAsset();
    if (constant == nullptr)
        return view;
    ordered_json nodes = ordered_json::array();
    const kinara::Skeleton* rig = constant->m_AvatarSkeleton.Get();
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
            if (node >= 0 && uint32_t(node) < human.m_Skeleton->m_Count)
                bones.push_back(std::string(kinara::human::BoneName(bone)) + " " +
                                PathOf(avatar, human.m_Skeleton->m_ID[uint32_t(node)]));
        }
    }
    view["humanBones"] = std::move(bones);
    const int32_t root = constant->m_RootMotionBoneIndex;
    view["rootMotionBone"] = root >= 0 && rig != nullptr && uint32_t(root) < rig->m_Count
                                 ? PathOf(avatar, rig->m_ID[uint32_t(root)])
                                 : std::string("none");
    return view;
}
