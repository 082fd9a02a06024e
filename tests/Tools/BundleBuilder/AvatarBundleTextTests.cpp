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

// Hashes the whole path, starting from the empty register. Skeleton IDs and the keys of the
// avatar's path table both come from here, so they match.
uint32_t PathID(const char* path)
{
    return kinara::PathHashOf(kinara::AppendPathHash(kinara::kEmptyPathRegister, path));
}

// Builds a skeleton and a pose of the same node count, both in the given allocator. The two
// vectors run in parallel: parents[i] is the index of the parent of paths[i], or -1 for the root.
// The pose comes back through the reference, with its transforms as ConstructArray leaves them.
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
    // Everything the avatar's constant is built from comes from the avatar's own allocator, so
    // nothing is freed one by one here.
    kinara::memory::Allocator& allocator = avatar->GetAllocator();
    kinara::SkeletonPose* rigPose = nullptr;
    kinara::SkeletonPose* humanPose = nullptr;
    kinara::Skeleton* rig =
        MakeSkeleton(allocator, {"", "Hips", "Hips/Spine", "Hips/Spine/Head"}, {-1, 0, 1, 2}, rigPose);
    kinara::Human* human = kinara::memory::Construct<kinara::Human>(allocator);
    human->m_Skeleton.Set(
        MakeSkeleton(allocator, {"Hips", "Hips/Spine", "Hips/Spine/Head"}, {-1, 0, 1}, humanPose));
    human->m_SkeletonPose.Set(humanPose);
    // The slot is the number of the human bone and the value is a node of the human's own
    // skeleton, not of the rig. The head is node 2 here but node 3 in the rig, which has the empty
    // root path in front. The inspector prints these three slots as Hips, Spine and Head.
    human->m_HumanBoneIndex[0] = 0;
    human->m_HumanBoneIndex[7] = 1;
    human->m_HumanBoneIndex[10] = 2;
    avatar->SetAsset(
        kinara::CreateAvatarConstant(rig, rigPose, rigPose, human, nullptr, 1, kinara::xform(), allocator));
    // The skeletons hold only path hashes. This table leads from a hash back to its path, for all
    // four nodes of the rig.
    for (const char* path : {"", "Hips", "Hips/Spine", "Hips/Spine/Head"})
        avatar->GetTOS()[PathID(path)] = path;
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*avatar, bytes, 0);
    // The bytes are already written out, so the object can go before they are turned into hex.
    DeleteObjectAndUnpersist(avatar);
    std::string hex;
    // Two digits for each byte, with a leading zero: 10 becomes "0a".
    for (uint8_t byte : bytes)
        hex += FormatString("%02x", byte);
    return hex;
}

class AvatarBundleTextTest : public ToolBundleTest
{
};
} // namespace

// Goes through both ways of giving an object: first as raw bytes in hex, then as the fields the
// inspector printed for those bytes. Equal output shows that the printed fields lose nothing.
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
    // Refers into the inspected object, so it is valid only until avatarView is erased below.
    const ordered_json& view = object["avatarView"];
    EXPECT_EQ(view["nodes"], ordered_json::parse(R"(["0 (root) parent -1", "1 Hips parent 0",
                                                    "2 Hips/Spine parent 1", "3 Hips/Spine/Head parent 2"])"));
    EXPECT_EQ(view["human"], "IsHuman yes");
    // Each entry is the human bone's name followed by the path of its node.
    EXPECT_EQ(view["humanBones"],
              ordered_json::parse(R"(["Hips Hips", "Spine Hips/Spine", "Head Hips/Spine/Head"])"));
    EXPECT_EQ(view["rootMotionBone"], "Hips");

    // From the printed fields: the same bytes.
    object.erase("avatarView");
    std::vector<uint8_t> rebuilt;
    ASSERT_TRUE(BuildFileFromText(Manager(), kAvatarFile, inspected, rebuilt, error)) << error;
    EXPECT_EQ(rebuilt, bytes);
}

namespace
{
// One row of the figure: the parent is an index into the table (-1 for the top), and x, y, z are
// the offset from that parent, not a world position.
struct FigureBone
{
    const char* name;
    int parent;
    float x, y, z;
};
// A T-posed figure facing +z (its right at +x) under the animator's "Figure", and a prop in
// its hand that is no bone of the skin.
const FigureBone kFigure[] = {
    {"Figure", -1, 0, 0, 0},
    {"Hips", 0, 0, 1, 0},
    {"Spine", 1, 0, 0.15f, 0},
    {"Chest", 2, 0, 0.2f, 0},
    {"Neck", 3, 0, 0.25f, 0},
    {"Head", 4, 0, 0.1f, 0},
    {"LeftUpperArm", 3, -0.2f, 0.2f, 0},
    {"LeftLowerArm", 6, -0.3f, 0, 0},
    {"LeftHand", 7, -0.25f, 0, 0},
    {"RightUpperArm", 3, 0.2f, 0.2f, 0},
    {"RightLowerArm", 9, 0.3f, 0, 0},
    {"RightHand", 10, 0.25f, 0, 0},
    {"LeftUpperLeg", 1, -0.1f, -0.05f, 0},
    {"LeftLowerLeg", 12, 0, -0.45f, 0},
    {"LeftFoot", 13, 0, -0.45f, 0},
    {"RightUpperLeg", 1, 0.1f, -0.05f, 0},
    {"RightLowerLeg", 15, 0, -0.45f, 0},
    {"RightFoot", 16, 0, -0.45f, 0},
    {"Prop", 11, 0.1f, 0, 0},
};
// 19 rows. The loops from 1 to kFigureBones - 1 count on the animator's row being first and the
// prop being last, which leaves the 17 human bones; a new bone must go between them, and the
// parent indices after it must be moved along.
constexpr int kFigureBones = int(sizeof(kFigure) / sizeof(kFigure[0]));

// A reference to an object of the same file, which is what file ID 0 says.
ordered_json Ref(int pathID)
{
    return {{"m_FileID", 0}, {"m_PathID", pathID}};
}
// Game objects take the even IDs from 100 and transforms the odd ones from 101, so bone 11 has 122
// and 123. The highest is 137, and none meets the avatar's 1 or the skin's 50.
int GameObjectID(int bone)
{
    return 100 + 2 * bone;
}
int TransformID(int bone)
{
    return 101 + 2 * bone;
}

// The path is relative to the animator's object, whose own path is empty. The recursion stops at a
// child of row 0, so "Figure" is never part of a path: row 3 gives "Hips/Spine/Chest".
std::string FigurePath(int bone)
{
    if (kFigure[bone].parent <= 0)
        return bone == 0 ? "" : kFigure[bone].name;
    return FigurePath(kFigure[bone].parent) + "/" + kFigure[bone].name;
}

// The figure's objects, a skin over every bone but the prop, and the avatar (pathID 1).
ordered_json FigureFileText(const ordered_json& avatar)
{
    ordered_json objects = ordered_json::array();
    for (int b = 0; b < kFigureBones; ++b)
    {
        // Each component is a pair of class number and reference: 4 goes with the Transform, 137
        // with the SkinnedMeshRenderer.
        ordered_json components = ordered_json::array({{{"first", 4}, {"second", Ref(TransformID(b))}}});
        // The skin hangs on the top object only, and its m_GameObject below points back to the
        // same one.
        if (b == 0)
            components.push_back({{"first", 137}, {"second", Ref(50)}});
        objects.push_back({{"pathID", GameObjectID(b)},
                           {"class", "GameObject"},
                           {"fields", {{"m_Component", components}, {"m_Name", kFigure[b].name}}}});
        // The children are listed in table order, which sets the order of the avatar's nodes.
        // m_Children and m_Father are both derived from the parent index, so the two directions
        // agree.
        ordered_json children = ordered_json::array();
        for (int c = 0; c < kFigureBones; ++c)
            if (kFigure[c].parent == b)
                children.push_back(Ref(TransformID(c)));
        ordered_json fields = {
            {"m_GameObject", Ref(GameObjectID(b))},
            {"m_LocalPosition", {{"x", kFigure[b].x}, {"y", kFigure[b].y}, {"z", kFigure[b].z}}},
            {"m_Children", children}};
        // The top transform has no father, so the field is left out instead of being given an
        // empty reference.
        if (kFigure[b].parent >= 0)
            fields["m_Father"] = Ref(TransformID(kFigure[b].parent));
        objects.push_back({{"pathID", TransformID(b)}, {"class", "Transform"}, {"fields", fields}});
    }
    ordered_json bones = ordered_json::array();
    // Leaves out the animator's row at the start and the prop at the end.
    for (int b = 1; b < kFigureBones - 1; ++b)
        bones.push_back(Ref(TransformID(b)));
    objects.push_back({{"pathID", 50},
                       {"class", "SkinnedMeshRenderer"},
                       {"fields", {{"m_GameObject", Ref(GameObjectID(0))}, {"m_Bones", bones}}}});
    // The avatar carries only a name in its fields; the rest is to be built from the description,
    // which refers to the objects above by path ID.
    objects.push_back(
        {{"pathID", 1}, {"class", "Avatar"}, {"fields", {{"m_Name", "Figure"}}}, {"avatar", avatar}});
    return {{"objects", objects}};
}

// Maps each human bone to its path. This works because the table's names are themselves the names
// of human bones; the prop and the top row are left out.
ordered_json HumanMap()
{
    ordered_json human = ordered_json::object();
    for (int b = 1; b < kFigureBones - 1; ++b)
        human[kFigure[b].name] = FigurePath(b);
    return human;
}

// The result points into the given text, so it must not outlive it; null when no object has the
// ID.
const ordered_json* FindObject(const ordered_json& text, int pathID)
{
    for (const ordered_json& item : text["objects"])
        if (item["pathID"] == pathID)
            return &item;
    return nullptr;
}
} // namespace

// The avatar is built from a description first, then from the fields printed for it, and both
// files must be equal. The skin and the human map are given together here.
TEST_F(AvatarBundleTextTest, AFigureBecomesAHumanAvatarThatRebuildsByteForByte)
{
    ordered_json description = {{"root", Ref(TransformID(0))}, {"skin", Ref(50)}, {"human", HumanMap()}};
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildFileFromText(Manager(), kAvatarFile, FigureFileText(description), bytes, error))
        << error;
    ordered_json inspected;
    ASSERT_TRUE(InspectFileBytes(Manager(), kAvatarFile, bytes, inspected, error)) << error;
    EXPECT_FALSE(inspected.contains("warnings")) << inspected["warnings"].dump();
    const ordered_json* object = FindObject(inspected, 1);
    ASSERT_NE(object, nullptr);
    const ordered_json& view = (*object)["avatarView"];
    // The skin leaves the prop out; the root stands for the animator's transform.
    ASSERT_EQ(view["nodes"].size(), size_t(kFigureBones - 1));
    EXPECT_EQ(view["nodes"][0], "0 (root) parent -1");
    // The top row is node 0, so the spine, row 2 of the table, is also node 2.
    EXPECT_EQ(view["nodes"][2], "2 Hips/Spine parent 1");
    EXPECT_EQ(view["human"], "IsHuman yes");
    ASSERT_EQ(view["humanBones"].size(), 17u);
    EXPECT_EQ(view["humanBones"][0], "Hips Hips");
    // The bones come back in the order of human bone numbers, not in that of the map, where the
    // entry at index 4 is the head.
    EXPECT_EQ(view["humanBones"][4], "RightLowerLeg Hips/RightUpperLeg/RightLowerLeg");
    // The hips stand 1 unit above the root, and the scale is only held to a lower bound.
    EXPECT_GT(view["humanScale"].get<double>(), 0.9);
    // A human has no root-motion bone; asking for one is refused in the test of bad descriptions.
    EXPECT_EQ(view["rootMotionBone"], "none");
    EXPECT_GT((*object)["fields"]["m_AvatarSize"].get<uint32_t>(), 0u);

    // A copy is stripped, so object and view keep pointing into an unchanged text.
    ordered_json again = inspected;
    for (ordered_json& item : again["objects"])
        item.erase("avatarView");
    std::vector<uint8_t> rebuilt;
    ASSERT_TRUE(BuildFileFromText(Manager(), kAvatarFile, again, rebuilt, error)) << error;
    EXPECT_EQ(rebuilt, bytes);
}

// Without a skin or a human map the rig takes in the whole hierarchy below the root, the prop
// included: 19 nodes, against 18 with the skin.
TEST_F(AvatarBundleTextTest, AGenericAvatarTakesEveryTransformAndItsRootMotionBone)
{
    ordered_json description = {{"root", Ref(TransformID(0))}, {"rootMotionBone", "Hips"}};
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildFileFromText(Manager(), kAvatarFile, FigureFileText(description), bytes, error))
        << error;
    ordered_json inspected;
    ASSERT_TRUE(InspectFileBytes(Manager(), kAvatarFile, bytes, inspected, error)) << error;
    const ordered_json& view = (*FindObject(inspected, 1))["avatarView"];
    ASSERT_EQ(view["nodes"].size(), size_t(kFigureBones));
    // Depth first in child order: the prop follows the hand it is in.
    EXPECT_EQ(view["nodes"][12], "12 Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/Prop parent 11");
    EXPECT_EQ(view["human"], "IsHuman no");
    EXPECT_EQ(view["rootMotionBone"], "Hips");
}

// Each case changes one key of a description that is otherwise good, so the error can only come
// from that key.
TEST_F(AvatarBundleTextTest, DescriptionsThatDescribeNoAvatarAreRefused)
{
    struct Case
    {
        const char* name;
        const char* key;
        ordered_json value;
        const char* error;
    };
    ordered_json noFoot = HumanMap();
    noFoot.erase("LeftFoot");
    ordered_json wrongPath = HumanMap();
    // The head hangs below the neck, so its real path is "Hips/Spine/Chest/Neck/Head" and nothing
    // is found at this one.
    wrongPath["Head"] = "Hips/Head";
    const Case cases[] = {
        {"an unknown key", "mirror", true, "avatar: unknown key 'mirror'"},
        {"a root that is no transform", "root", Ref(GameObjectID(0)), "'root' names no Transform"},
        {"a skin that is none", "skin", Ref(TransformID(1)), "'skin' names no SkinnedMeshRenderer"},
        {"an unknown human bone", "human", {{"Tail", "Hips"}}, "'Tail' is no human bone"},
        {"a bone path that is not there", "human", wrongPath, "Head names no transform of the rig"},
        {"a required bone missing", "human", noFoot, "a human needs the bone LeftFoot"},
        {"root motion on a human", "rootMotionBone", "Hips", "takes its root motion from the body"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        ordered_json description = {{"root", Ref(TransformID(0))}, {"human", HumanMap()}};
        // Replaces the key when the description has it, as for 'root' and 'human', and adds it
        // otherwise. The root-motion case thus keeps its human map, which is what makes the bone
        // wrong.
        description[row.key] = row.value;
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(BuildFileFromText(Manager(), kAvatarFile, FigureFileText(description), bytes, error));
        // The expected text is only a part of the message; the whole message is shown on failure.
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
}
