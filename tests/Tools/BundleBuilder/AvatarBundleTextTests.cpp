// Avatars printed by the inspector, and rebuilt from the fields it prints.
#include "tests/Tools/BundleBuilder/ToolBundleTest.h"

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Tools/BundleBuilder/Builder/FileText.h"

using nlohmann::ordered_json;

namespace
{
const char* const kAvatarFile = "sharedassets9.assets";

uint32_t PathID(const char* path)
{
    return kinara::PathHashOf(kinara::AppendPathHash(kinara::kEmptyPathRegister, path));
}

kinara::Skeleton* MakeSkeleton(kinara::memory::Allocator& allocator, const std::vector<const char*>& paths,
                               const std::vector<int32_t>& parents, kinara::SkeletonPose*& pose)
{
    kinara::Skeleton* skeleton = kinara::memory::Construct<kinara::Skeleton>(allocator);
    const uint32_t n = uint32_t(paths.size());
    kinara::Node* nodes = kinara::memory::ConstructArray<kinara::Node>(allocator, n);
    uint32_t* ids = kinara::memory::ConstructArray<uint32_t>(allocator, n);
    for (uint32_t i = 0; i < n; ++i)
    {
        nodes[i].m_ParentId = parents[i];
        ids[i] = PathID(paths[i]);
    }
    skeleton->m_Count = n;
    skeleton->m_Node.Set(nodes);
    skeleton->m_ID.Set(ids);
    pose = kinara::memory::Construct<kinara::SkeletonPose>(allocator);
    pose->m_Count = n;
    pose->m_X.Set(kinara::memory::ConstructArray<kinara::xform>(allocator, n));
    return skeleton;
}

// A rig of four nodes with a human of three bones and the hips as the root-motion bone.
std::string AvatarHex()
{
    Avatar* avatar = CreateObjectFromCode<Avatar>();
    avatar->SetName("Figure");
    kinara::memory::Allocator& allocator = avatar->GetAllocator();
    kinara::SkeletonPose* rigPose = nullptr;
    kinara::SkeletonPose* humanPose = nullptr;
    kinara::Skeleton* rig =
        MakeSkeleton(allocator, {"", "Hips", "Hips/Spine", "Hips/Spine/Head"}, {-1, 0, 1, 2}, rigPose);
    kinara::Human* human = kinara::memory::Construct<kinara::Human>(allocator);
    human->m_Skeleton.Set(
        MakeSkeleton(allocator, {"Hips", "Hips/Spine", "Hips/Spine/Head"}, {-1, 0, 1}, humanPose));
    human->m_SkeletonPose.Set(humanPose);
    human->m_HumanBoneIndex[0] = 0;
    human->m_HumanBoneIndex[7] = 1;
    human->m_HumanBoneIndex[10] = 2;
    avatar->SetAsset(
        kinara::CreateAvatarConstant(rig, rigPose, rigPose, human, nullptr, 1, kinara::xform(), allocator));
    for (const char* path : {"", "Hips", "Hips/Spine", "Hips/Spine/Head"})
        avatar->GetTOS()[PathID(path)] = path;
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*avatar, bytes, 0);
    DeleteObjectAndUnpersist(avatar);
    std::string hex;
    for (uint8_t byte : bytes)
        hex += FormatString("%02x", byte);
    return hex;
}

class AvatarBundleTextTest : public ToolBundleTest
{
};
} // namespace

TEST_F(AvatarBundleTextTest, AnAvatarIsPrintedAndRebuildsFromItsFields)
{
    const ordered_json text = {{"objects", {{{"pathID", 1}, {"class", "Avatar"}, {"bytes", AvatarHex()}}}}};
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildFileFromText(Manager(), kAvatarFile, text, bytes, error)) << error;
    ordered_json inspected;
    ASSERT_TRUE(InspectFileBytes(Manager(), kAvatarFile, bytes, inspected, error)) << error;
    EXPECT_FALSE(inspected.contains("warnings")) << inspected["warnings"].dump();
    ordered_json& object = inspected["objects"][0];
    ASSERT_TRUE(object.contains("fields"));
    ASSERT_TRUE(object.contains("avatarView"));
    const ordered_json& view = object["avatarView"];
    EXPECT_EQ(view["nodes"], ordered_json::parse(R"(["0 (root) parent -1", "1 Hips parent 0",
                                                    "2 Hips/Spine parent 1", "3 Hips/Spine/Head parent 2"])"));
    EXPECT_EQ(view["human"], "IsHuman yes");
    EXPECT_EQ(view["humanBones"],
              ordered_json::parse(R"(["Hips Hips", "Spine Hips/Spine", "Head Hips/Spine/Head"])"));
    EXPECT_EQ(view["rootMotionBone"], "Hips");

    // From the printed fields: the same bytes.
    object.erase("avatarView");
    std::vector<uint8_t> rebuilt;
    ASSERT_TRUE(BuildFileFromText(Manager(), kAvatarFile, inspected, rebuilt, error)) << error;
    EXPECT_EQ(rebuilt, bytes);
}
