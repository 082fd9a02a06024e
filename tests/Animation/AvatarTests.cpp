/*
 * Builds small avatars in memory, writes them to bytes, reads them back and checks what survived.
 * Most tests start from one five-node rig with a four-node human, whose index maps are made when
 * the constant is created. A damage hook can then alter the finished constant before it is handed
 * to the avatar, so a bad value reaches the stream and it is the reading side that must keep,
 * rebuild or refuse it. Log captures are opened just before a read, so that they hold the messages
 * of that read alone.
 */
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/SkeletonIndexMap.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "tests/Animation/AnimatorUserProbe.h"
#include "tests/Animation/ClipTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Objects go through the engine's deletion call and not through delete; the probe's destructor is
// protected, so the default deleter would not even compile for it.
template <class T> using Held = std::unique_ptr<T, ObjectDeleter>;

template <class T> Held<T> MakeObject(const char* name)
{
    Held<T> object(CreateObjectFromCode<T>());
    object->SetName(name);
    return object;
}

// Copies the temporary buffer into a plain vector, which can be kept and compared byte for byte
// with ==.
std::vector<uint8_t> WriteObject(Object& object)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(object, bytes, 0);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

Held<Avatar> ReadAvatar(const std::vector<uint8_t>& bytes)
{
    Held<Avatar> avatar = MakeObject<Avatar>("");
    dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
    buffer.assign(bytes.begin(), bytes.end());
    ReadObjectFromMemory(*avatar, buffer, 0);
    // Run after the read and before anyone looks at the avatar, so each test sees the state that
    // both steps leave behind.
    avatar->CheckConsistency();
    return avatar;
}

// A skeleton of paths (parents by prefix), IDs their path hashes, and a pose of one default
// xform per node with the node index as x.
kinara::Skeleton* MakeSkeleton(kinara::memory::Allocator& allocator,
                               const std::vector<std::pair<std::string, int32_t>>& nodes,
                               kinara::SkeletonPose** pose = nullptr)
{
    kinara::Skeleton* skeleton = kinara::memory::Construct<kinara::Skeleton>(allocator);
    const uint32_t n = uint32_t(nodes.size());
    kinara::Node* records = kinara::memory::ConstructArray<kinara::Node>(allocator, n);
    uint32_t* ids = kinara::memory::ConstructArray<uint32_t>(allocator, n);
    for (uint32_t i = 0; i < n; ++i)
    {
        // The parent is an index into the same list, with -1 for a root. Parents are listed before
        // their children.
        records[i].m_ParentId = nodes[i].second;
        // IDs are hashes of the whole path, so nodes of two skeletons match when their paths
        // match, whatever their indices are.
        ids[i] = kinara::PathHashOf(kinara::AppendPathHash(kinara::kEmptyPathRegister, nodes[i].first));
    }
    skeleton->m_Count = n;
    skeleton->m_Node.Set(records);
    skeleton->m_ID.Set(ids);
    // The pose is optional. Its x values make a node recognisable after a round trip: node 3 must
    // come back with x = 3.
    if (pose != nullptr)
    {
        *pose = kinara::memory::Construct<kinara::SkeletonPose>(allocator);
        kinara::xform* x = kinara::memory::ConstructArray<kinara::xform>(allocator, n);
        for (uint32_t i = 0; i < n; ++i)
            x[i].t.x = float(i);
        (*pose)->m_Count = n;
        (*pose)->m_X.Set(x);
    }
    return skeleton;
}

struct AvatarOptions
{
    bool human = true;
    int32_t rootMotionBone = 1;
    // Called once the constant and its maps are complete, just before SetAsset. Edits are
    // therefore not corrected by the construction and get written as they are.
    std::function<void(kinara::AvatarConstant&, kinara::memory::Allocator&)> damage;
};

// A rig of five nodes (the human lacks the left leg; the rig has an extra prop) with a human
// of four and a root-motion bone.
Held<Avatar> MakeAvatar(const AvatarOptions& options = AvatarOptions())
{
    Held<Avatar> avatar = MakeObject<Avatar>("Figure");
    kinara::memory::Allocator& allocator = avatar->GetAllocator();
    kinara::SkeletonPose* rigPose = nullptr;
    // Rig indices, which the expected maps below rely on: the root is 0, Hips 1, Spine 2, Head 3
    // and Prop 4.
    kinara::Skeleton* rig = MakeSkeleton(
        allocator, {{"", -1}, {"Hips", 0}, {"Hips/Spine", 1}, {"Hips/Spine/Head", 2}, {"Prop", 0}}, &rigPose);
    kinara::SkeletonPose* defaultPose = nullptr;
    // Only the pose is wanted here, so the returned skeleton is ignored and the node names do not
    // matter. What counts is five nodes, the same number as in the rig.
    MakeSkeleton(allocator, {{"", -1}, {"a", 0}, {"b", 1}, {"c", 2}, {"d", 0}}, &defaultPose);
    kinara::Human* human = nullptr;
    if (options.human)
    {
        human = kinara::memory::Construct<kinara::Human>(allocator);
        kinara::SkeletonPose* humanPose = nullptr;
        // Human indices differ from the rig's: Hips 0, Spine 1, Head 2, LeftUpperLeg 3. The last
        // has no counterpart in the rig, which gives the maps an entry of -1 to show.
        human->m_Skeleton.Set(MakeSkeleton(
            allocator, {{"Hips", -1}, {"Hips/Spine", 0}, {"Hips/Spine/Head", 1}, {"Hips/LeftUpperLeg", 0}},
            &humanPose));
        human->m_SkeletonPose.Set(humanPose);
        // The values are nodes of the human's own skeleton and must stay below its four nodes; the
        // "human bone" case further down breaks this with a 9.
        human->m_HumanBoneIndex[0] = 0;
        human->m_HumanBoneIndex[7] = 1;
        human->m_HumanBoneIndex[10] = 2;
        human->m_HumanBoneIndex[1] = 3;
    }
    kinara::xform bone;
    // A height of 1 differs from the default, so the round trip can tell a stored transform from a
    // lost one.
    bone.t = kinara::float4(0, 1, 0, 0);
    kinara::AvatarConstant* constant = kinara::CreateAvatarConstant(rig, rigPose, defaultPose, human, nullptr,
                                                                    options.rootMotionBone, bone, allocator);
    if (options.damage)
        options.damage(*constant, allocator);
    avatar->SetAsset(constant);
    // The table from hash back to path, for the rig's paths. Without it StringFromID could not
    // turn a node's ID into "Hips/Spine".
    for (const char* path : {"", "Hips", "Hips/Spine", "Hips/Spine/Head", "Prop"})
        avatar->GetTOS()[kinara::PathHashOf(kinara::AppendPathHash(kinara::kEmptyPathRegister, path))] = path;
    return avatar;
}
} // namespace

TEST(Avatar, RoundTripsByteIdentically)
{
    Held<Avatar> avatar = MakeAvatar();
    const kinara::AvatarConstant* constant = avatar->GetAsset();
    // The human's maps; no root-motion map beside a human.
    ASSERT_EQ(constant->m_HumanSkeletonIndexCount, 4u);
    // From human to rig: Hips 0 is found at 1, Head 2 at 3, and the left leg at no node, hence -1.
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray[0], 1);
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray[2], 3);
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray[3], -1);
    ASSERT_EQ(constant->m_HumanSkeletonReverseIndexCount, 5u);
    // The other direction, with one entry per rig node: the root and Prop have no human node,
    // while Head 3 leads back to 2.
    EXPECT_EQ(constant->m_HumanSkeletonReverseIndexArray[0], -1);
    EXPECT_EQ(constant->m_HumanSkeletonReverseIndexArray[3], 2);
    EXPECT_EQ(constant->m_HumanSkeletonReverseIndexArray[4], -1);
    EXPECT_EQ(constant->m_RootMotionSkeletonIndexCount, 0u);
    EXPECT_TRUE(avatar->IsHuman());

    const std::vector<uint8_t> bytes = WriteObject(*avatar);
    LogCapture log;
    Held<Avatar> read = ReadAvatar(bytes);
    EXPECT_TRUE(log.Entries().empty()) << log.ConsoleText();
    ASSERT_NE(read->GetAsset(), nullptr);
    EXPECT_TRUE(read->IsHuman());
    EXPECT_EQ(read->GetAsset()->m_RootMotionBoneIndex, 1);
    EXPECT_EQ(read->GetAsset()->m_RootMotionBoneX.t.y, 1.0f);
    EXPECT_EQ(read->GetAsset()->m_DefaultPose->m_X[3].t.x, 3.0f);
    EXPECT_EQ(read->StringFromID(read->GetAsset()->m_AvatarSkeleton->m_ID[2]), "Hips/Spine");
    // Writing the copy again must give the same bytes, which also covers the fields that are not
    // checked one by one above.
    EXPECT_EQ(WriteObject(*read), bytes);

    // An avatar without a constant writes the default one and reads back without a human.
    Held<Avatar> empty = MakeObject<Avatar>("Empty");
    const std::vector<uint8_t> emptyBytes = WriteObject(*empty);
    Held<Avatar> emptyRead = ReadAvatar(emptyBytes);
    // No asset was ever set on this avatar, yet the read leaves one, with no human and a
    // root-motion bone of -1.
    ASSERT_NE(emptyRead->GetAsset(), nullptr);
    EXPECT_FALSE(emptyRead->IsHuman());
    EXPECT_EQ(emptyRead->GetAsset()->m_RootMotionBoneIndex, -1);
    EXPECT_EQ(WriteObject(*emptyRead), emptyBytes);
}

TEST(Avatar, HumanMapsAndConsistency)
{
    // Without a human but with a root-motion bone and skeleton: the root-motion map.
    {
        Held<Avatar> avatar = MakeObject<Avatar>("Generic");
        kinara::memory::Allocator& allocator = avatar->GetAllocator();
        kinara::Skeleton* rig = MakeSkeleton(allocator, {{"", -1}, {"Root", 0}, {"Root/Tip", 1}});
        // "Root" is node 1 of the rig and "Nope" is not in it, so the map has to be {1, -1}.
        kinara::Skeleton* motion = MakeSkeleton(allocator, {{"Root", -1}, {"Nope", 0}});
        const kinara::AvatarConstant* constant = kinara::CreateAvatarConstant(
            rig, nullptr, nullptr, nullptr, motion, 1, kinara::xform(), allocator);
        ASSERT_EQ(constant->m_RootMotionSkeletonIndexCount, 2u);
        EXPECT_EQ(constant->m_RootMotionSkeletonIndexArray[0], 1);
        EXPECT_EQ(constant->m_RootMotionSkeletonIndexArray[1], -1);
        EXPECT_FALSE(constant->IsHuman());
    }
    // A human whose skeleton has no node is not human.
    {
        AvatarOptions options;
        // The human object itself stays in place; only its node count becomes 0. IsHuman must
        // therefore look at the skeleton and not just at the pointer.
        options.damage = [](kinara::AvatarConstant& c, kinara::memory::Allocator&)
        { c.m_Human->m_Skeleton->m_Count = 0; };
        EXPECT_FALSE(MakeAvatar(options)->IsHuman());
    }
    // A stored map of the right length stays, stale or not; one of a wrong length is rebuilt.
    AvatarOptions stale;
    // Node 3, the left leg, would map to -1 if the map were computed again. The 4 is wrong but
    // within the five rig nodes, so finding it after the read proves that the stored map was kept.
    stale.damage = [](kinara::AvatarConstant& c, kinara::memory::Allocator&)
    { c.m_HumanSkeletonIndexArray[3] = 4; };
    Held<Avatar> kept = ReadAvatar(WriteObject(*MakeAvatar(stale)));
    EXPECT_EQ(kept->GetAsset()->m_HumanSkeletonIndexArray[3], 4);
    AvatarOptions shortMap;
    // A count of 2 does not fit the four human nodes. Entries 2 and 3 can then only come from a
    // new computation, which gives 3 and -1 as at first.
    shortMap.damage = [](kinara::AvatarConstant& c, kinara::memory::Allocator&)
    { c.m_HumanSkeletonIndexCount = 2; };
    Held<Avatar> rebuilt = ReadAvatar(WriteObject(*MakeAvatar(shortMap)));
    ASSERT_EQ(rebuilt->GetAsset()->m_HumanSkeletonIndexCount, 4u);
    EXPECT_EQ(rebuilt->GetAsset()->m_HumanSkeletonIndexArray[2], 3);
    EXPECT_EQ(rebuilt->GetAsset()->m_HumanSkeletonIndexArray[3], -1);

    // Entry 0 holds 2, so reverse[2] is 0; entry 2 holds 0, so reverse[0] is 2. The -1 and the
    // out-of-range 9 are skipped. The output array starts uninitialised, so the function itself
    // must put -1 into slots 1 and 3.
    const int32_t map[] = {2, -1, 0, 9};
    int32_t reverse[4];
    kinara::ReverseSkeletonIndexMap(reverse, map, 4, 4);
    EXPECT_EQ(reverse[0], 2);
    EXPECT_EQ(reverse[1], -1);
    EXPECT_EQ(reverse[2], 0);
    EXPECT_EQ(reverse[3], -1);
    EXPECT_EQ(kinara::GetGoalAxisRotation(3), kinara::float4(0, 0.707107f, 0, 0.707107f));
}

TEST(Avatar, UsersHearOfLoadsAndDestruction)
{
    Held<Avatar> avatar = MakeAvatar();
    Held<AnimatorUserProbe> first = MakeObject<AnimatorUserProbe>("A"),
                            second = MakeObject<AnimatorUserProbe>("B");
    avatar->AddObjectUser(first->users);
    avatar->AddObjectUser(second->users);
    // Each linked user gets exactly one message per load.
    avatar->FinishLoading(0);
    EXPECT_EQ(first->avatarModified, 1);
    EXPECT_EQ(second->avatarModified, 1);
    // A plain pointer is needed because unique_ptr::reset clears the holder before it calls the
    // deleter; inside the callback, avatar would already be null.
    Avatar* raw = avatar.get();
    bool linkedAndLoaded = true;
    // Set only after the load above, so it runs for the destruction alone. The flag is combined
    // with its old value, so a later good delivery cannot hide a bad one.
    second->onModified = [&] { linkedAndLoaded = linkedAndLoaded && raw->GetAsset() != nullptr; };
    avatar.reset();
    EXPECT_EQ(first->avatarModified, 2);
    EXPECT_EQ(second->avatarModified, 2);
    EXPECT_TRUE(linkedAndLoaded);
    // Destroying the avatar must also take it out of the probe's list, or the probe would keep a
    // link to a dead object.
    EXPECT_EQ(first->users.GetCount(), 0u);
}

TEST(Avatar, UnusableAssetsAreRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(kinara::AvatarConstant&, kinara::memory::Allocator&)> damage;
        // A part of the expected message, searched for as a substring.
        const char* reason;
    };
    // Many cases use the first index past the end, such as 5 of 5 or 4 of 4, to catch a limit that
    // is off by one. In "parent", node 3 does exist, but it comes after node 2 and is its child.
    const Case cases[] = {
        {"parent",
         [](kinara::AvatarConstant& c, kinara::memory::Allocator&)
         { c.m_AvatarSkeleton->m_Node[2].m_ParentId = 3; },
         "the avatar skeleton: skeleton node 2 has parent 3"},
        {"pose", [](kinara::AvatarConstant& c, kinara::memory::Allocator&) { c.m_DefaultPose->m_Count = 3; },
         "has 5 nodes and a pose of 3"},
        {"names",
         [](kinara::AvatarConstant& c, kinara::memory::Allocator& a)
         {
             // Two is neither none nor one name per node. The array is replaced along with the
             // count, so that the writer has two real elements to write.
             c.m_SkeletonNameIDCount = 2;
             c.m_SkeletonNameIDArray.Set(kinara::memory::ConstructArray<uint32_t>(a, 2));
         },
         "2 node names for 5 nodes"},
        {"human map",
         [](kinara::AvatarConstant& c, kinara::memory::Allocator&) { c.m_HumanSkeletonIndexArray[1] = 5; },
         "the human skeleton map maps node 1 to 5 of 5"},
        {"human map without a human",
         [](kinara::AvatarConstant& c, kinara::memory::Allocator&)
         {
             // The map outlives the human it belonged to, and its entries must still be checked
             // against the rig's five nodes.
             c.m_Human.Set(nullptr);
             c.m_HumanSkeletonIndexArray[1] = 7;
         },
         "the human skeleton map maps node 1 to 7 of 5"},
        {"reverse map",
         [](kinara::AvatarConstant& c, kinara::memory::Allocator&)
         { c.m_HumanSkeletonReverseIndexArray[0] = 4; },
         "maps node 0 to 4 of 4"},
        {"human bone",
         [](kinara::AvatarConstant& c, kinara::memory::Allocator&) { c.m_Human->m_HumanBoneIndex[3] = 9; },
         "the human: "},
        {"root-motion bone",
         [](kinara::AvatarConstant& c, kinara::memory::Allocator&) { c.m_RootMotionBoneIndex = 5; },
         "the root-motion bone is node 5 of 5"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        AvatarOptions options;
        options.damage = test.damage;
        // Writing does not stop at the damage, and it happens before the capture opens, so the
        // single entry expected below belongs to the read.
        const std::vector<uint8_t> bytes = WriteObject(*MakeAvatar(options));
        LogCapture log;
        Held<Avatar> read = ReadAvatar(bytes);
        EXPECT_EQ(read->GetAsset(), nullptr);
        EXPECT_FALSE(read->IsHuman());
        // An assertion that ends the test, because the next lines index entry 0.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].message.find("The Avatar 'Figure' could not be read: "),
                  std::string::npos);
        EXPECT_NE(log.Entries()[0].message.find(test.reason), std::string::npos) << log.Entries()[0].message;
    }
    // Cut short anywhere, or a count no stream could hold: refused, never a crash.
    const std::vector<uint8_t> bytes = WriteObject(*MakeAvatar());
    // Steps of 5 also cut inside four-byte values, not just between them. The length stays below
    // the full size, so every cut loses at least one byte.
    for (size_t length = 0; length < bytes.size(); length += 5)
    {
        LogCapture log;
        Held<Avatar> read = ReadAvatar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        EXPECT_EQ(read->GetAsset(), nullptr) << length;
    }
    // Each aligned four-byte word in turn gets a value that is huge yet positive when read as
    // signed. The result is not checked, since a word may be plain data for which the value is
    // acceptable; coming through the read is the test.
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
    {
        std::vector<uint8_t> damaged = bytes;
        const uint32_t huge = 0x7FFFFFF0u;
        std::memcpy(damaged.data() + at, &huge, 4);
        LogCapture log;
        ReadAvatar(damaged);
    }
}
