/*
 * Checks the fixed tables of the human model and the records built on them: names, curve hashes,
 * muscle axes, bone masses, and how poses, hands, skeletons and humans travel through a byte
 * stream. The stream tests write a record with WriteBlob or assemble its words by hand, read it
 * back with ReadBlob, then compare values and byte offsets. Reading and validating are separate
 * steps: ReadBlob reports whether the stream held together, while CheckSkeleton and CheckHuman
 * judge the indices inside a record and explain a failure in a string. SkeletonStream supplies
 * both well-formed and broken skeletons from the same layout.
 */
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/HumanTraits.h"
#include "Runtime/Animator/Kinara/MuscleCurveNames.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "tests/Animator/BlobTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace kinara;

// Mostly the first and last entries of each name list are read, where an offset wrong by one would
// show. The last trait name equals muscle 51, so the body muscles close the trait list.
TEST(HumanTraits, EveryAccessorReadsItsPartOfTheTable)
{
    EXPECT_STREQ(human::FingerName(0), "Thumb");
    EXPECT_STREQ(human::FingerName(4), "Little");
    EXPECT_STREQ(human::PhalanxName(2), "Distal");
    EXPECT_STREQ(human::FingerMuscleName(1), "Spread");
    EXPECT_STREQ(human::BoneName(human::kHips), "Hips");
    EXPECT_STREQ(human::BoneName(human::kJaw), "Jaw");
    EXPECT_STREQ(human::MuscleName(0), "Spine Front-Back");
    EXPECT_STREQ(human::MuscleName(51), "Right Hand In-Out");
    EXPECT_STREQ(human::TraitName(human::kTraitNameCount - 1), "Right Hand In-Out");
}

TEST(MuscleCurveNames, TheFixedIndexSpaceAndItsHashOrder)
{
    struct Case
    {
        int index;
        const char* name;
    };
    // The rows sit at the edges of the index blocks. Each goal takes seven curves, three for T and
    // four for Q, so goal 3 with offset 6 is RightHandQ.w. Index 93 is body muscle 51 counted from
    // curve 42, after 7 motion, 7 root and 4 x 7 goal curves.
    const Case cases[] = {
        {muscleclip::kMotionT, "MotionT.x"},
        {6, "MotionQ.w"},
        {muscleclip::kRootT, "RootT.x"},
        {muscleclip::kGoalCurves, "LeftFootT.x"},
        {muscleclip::kGoalCurves + 7 * 3 + 6, "RightHandQ.w"},
        {muscleclip::kMuscleCurves, "Spine Front-Back"},
        {93, "Right Hand In-Out"},
        {muscleclip::kLeftFingerCurves, "LeftHand.Thumb.1 Stretched"},
        {muscleclip::kRightFingerCurves - 1, "LeftHand.Little.3 Stretched"},
        {muscleclip::kCurveCount - 1, "RightHand.Little.3 Stretched"},
    };
    // Each row is followed both ways, from index to name and hash and from hash back to index, so
    // the two orders of the table must agree.
    for (const Case& row : cases)
    {
        EXPECT_STREQ(muscleclip::GetCurveName(row.index), row.name);
        EXPECT_EQ(muscleclip::GetCurveNameHash(row.index), NameHash(row.name));
        EXPECT_EQ(muscleclip::FindCurveByHash(NameHash(row.name)), row.index);
    }
    // A hash that belongs to no curve gives -1, not a neighbouring entry.
    EXPECT_EQ(muscleclip::FindCurveByHash(NameHash("Tail")), -1);

    // From tests/Animation/Reference/animation_reference.py: the first and last three by hash,
    // and every hash folded together.
    const muscleclip::CurveName* byHash = muscleclip::GetCurveNamesByHash();
    const std::pair<int, uint32_t> firstAndLast[] = {{92, 0x03538307u}, {0, 0x0934FEA1u},   {34, 0x096A7519u},
                                                     {96, 0xFC1BA6E8u}, {108, 0xFF092972u}, {9, 0xFFD95A5Au}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(byHash[i].index, firstAndLast[i].first);
        EXPECT_EQ(byHash[i].hash, firstAndLast[i].second);
        EXPECT_EQ(byHash[muscleclip::kCurveCount - 3 + i].index, firstAndLast[3 + i].first);
        EXPECT_EQ(byHash[muscleclip::kCurveCount - 3 + i].hash, firstAndLast[3 + i].second);
    }
    // XOR does not depend on order, so the fold catches a changed hash anywhere in the table,
    // while the strict comparison in the loop covers the sorting and rules out two curves with one
    // hash.
    uint32_t folded = 0;
    for (int i = 0; i < muscleclip::kCurveCount; ++i)
    {
        folded ^= byHash[i].hash;
        if (i > 0)
        {
            EXPECT_LT(byHash[i - 1].hash, byHash[i].hash);
        }
        EXPECT_LT(std::string(byHash[i].name).size(), size_t(muscleclip::kMaxNameLength));
    }
    EXPECT_EQ(folded, 0x5270826Eu);
}

TEST(HumanData, EveryBodyMuscleBelongsToOneBoneAxis)
{
    // An insert that reports false means two bone axes claim the same muscle. The size check after
    // the loops then catches a muscle that no axis claims.
    std::set<int> seen;
    for (int bone = 0; bone < human::kBoneCount; ++bone)
        for (int axis = human::kAxisX; axis <= human::kAxisZ; ++axis)
        {
            const int muscle = human::GetBoneMuscle(bone, axis);
            if (muscle >= 0)
            {
                EXPECT_TRUE(seen.insert(muscle).second) << muscle;
            }
        }
    EXPECT_EQ(seen.size(), size_t(human::kMuscleCount));
    // An axis without a muscle is -1, which is why the loop above filters on muscle >= 0 before it
    // inserts.
    EXPECT_EQ(human::GetBoneMuscle(human::kHips, human::kAxisZ), -1);
    EXPECT_EQ(human::GetBoneMuscle(human::kLeftUpperLeg, human::kAxisX), 20);
    EXPECT_EQ(human::GetGoalChain(human::kRightHandGoal).middle, human::kRightLowerArm);

    // The masses are fractions of the whole body, so they sum to one within float rounding; the
    // chest, for instance, is 24 parts of 82.5.
    float total = 0.0f;
    for (int bone = 0; bone < human::kBoneCount; ++bone)
        total += GetDefaultHumanBoneMass(bone);
    EXPECT_NEAR(total, 1.0f, 1e-6f);
    EXPECT_NEAR(GetDefaultHumanBoneMass(human::kChest), 24.0f / 82.5f, 1e-7f);
    // Default records matter beyond construction, because null parts of a human are streamed as
    // such records. An unmapped bone has to be -1, since 0 is a valid node index.
    const Human defaults;
    EXPECT_EQ(defaults.m_HumanBoneIndex[0], -1);
    EXPECT_EQ(defaults.m_ArmStretch, 0.05f);
    const Axes axes;
    EXPECT_EQ(axes.m_Type, 3u);
    EXPECT_EQ(axes.m_Limit.m_Max, float4(-1, -1, -1, -1));
}

TEST(HumanData, AHumanPoseRoundTripsWithItsFixedCounts)
{
    memory::ChainedAllocator allocator(4096);
    HumanPose pose;
    // Values go into the last goal and the last finger entry, so that a count or stride that is
    // off shows up as a wrong value near the end of its array.
    pose.m_RootX.t = float4(1, 2, 3, 0);
    pose.m_LookAtWeight = float4(0.1f, 0.2f, 0.3f, 0.4f);
    pose.m_GoalArray[3].m_WeightR = 0.75f;
    pose.m_RightHandPose.m_DoFArray[19] = -0.5f;
    pose.m_RightHandPose.m_Grab = 0.25f;
    for (int i = 0; i < human::kMuscleCount; ++i)
        pose.m_DoFArray[i] = float(i) / 100.0f;
    const std::vector<uint8_t> bytes = WriteBlob(pose, allocator);
    // root 12 floats, look-at 8, goals: count 4 then 4 x 14 floats, two hands of 12 + (count 20
    // and 20) + 4, muscles: count 52 then 52 floats.
    const size_t hand = 48 + 4 + 80 + 16;
    EXPECT_EQ(bytes.size(), 48u + 32u + 4u + 4u * 56u + 2u * hand + 4u + 208u);
    // The goal count follows the root and look-at lanes: 48 + 32 = 80.
    EXPECT_EQ(WordAt(bytes, 80), 4u);
    // The first hand begins at 80 + 4 + 224 = 308, and its first count comes after 48 bytes of
    // transform, at 356.
    EXPECT_EQ(WordAt(bytes, 80 + 4 + 224 + 48), 20u);
    // The muscle block closes the stream: 4 bytes of count and 52 x 4 = 208 of values make 212
    // from the end.
    EXPECT_EQ(WordAt(bytes, bytes.size() - 212), 52u);

    HumanPose read;
    const BlobReadResult result = ReadBlob(bytes, read, allocator);
    EXPECT_TRUE(result.streamIntact);
    EXPECT_EQ(result.consumed, bytes.size());
    EXPECT_EQ(read.m_RootX, pose.m_RootX);
    EXPECT_EQ(read.m_LookAtWeight, pose.m_LookAtWeight);
    for (int g = 0; g < human::kGoalCount; ++g)
        EXPECT_EQ(read.m_GoalArray[g].m_WeightR, pose.m_GoalArray[g].m_WeightR);
    EXPECT_EQ(read.m_RightHandPose.m_DoFArray[19], -0.5f);
    EXPECT_EQ(read.m_RightHandPose.m_Grab, 0.25f);
    for (int i = 0; i < human::kMuscleCount; ++i)
        EXPECT_EQ(read.m_DoFArray[i], pose.m_DoFArray[i]);
}

TEST(HumanData, AStoredCountAboveACapacityKeepsTheCapacityAndSkipsTheRest)
{
    memory::ChainedAllocator allocator(4096);
    Hand hand;
    // Distinct values per entry make a shift visible: entry 14 has to come back as 14.
    for (int i = 0; i < human::kHandBoneCount; ++i)
        hand.m_HandBoneIndex[i] = i;
    std::vector<uint8_t> bytes = WriteBlob(hand, allocator);
    // 16 stored entries: the 16th is skipped, the stream stays in step.
    bytes[0] = 16;
    // 99 is the surplus 16th entry and must never reach the hand. The word after it is a marker:
    // if the reader stopped after 15 entries, the marker read would return 99 instead.
    AppendWord(bytes, 99);
    AppendWord(bytes, 0xABCDu);
    Hand read;
    dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
    buffer.assign(bytes.begin(), bytes.end());
    // The reader is set up by hand here because the marker has to be read from the same
    // serializer, right where the hand's data ended.
    MemoryCacheReader reader(buffer);
    BinaryReadSerializer serializer(0);
    serializer.GetStream().InitRead(reader, 0, buffer.size());
    kinara::BlobTransfer<BinaryReadSerializer> blob(serializer, allocator);
    blob.Transfer(read, "hand");
    uint32_t after = 0;
    serializer.Transfer(after, "after");
    serializer.GetStream().End();
    EXPECT_FALSE(serializer.GetStream().IsOutOfRange());
    EXPECT_EQ(read.m_HandBoneIndex[14], 14);
    EXPECT_EQ(after, 0xABCDu);
}

namespace
{
// A three-node skeleton with one muscle frame, as a stream.
std::vector<uint8_t> SkeletonStream(int32_t parent1, int32_t parent2, uint32_t idCount, int32_t axes2)
{
    std::vector<uint8_t> bytes;
    // The node count comes first, then a parent and an axes index for each node. Node 0 has -1 for
    // both: no parent and no axes.
    AppendWord(bytes, 3);
    for (int32_t word : {-1, -1, parent1, -1, parent2, axes2})
        AppendWord(bytes, uint32_t(word));
    // This second count sits at byte 4 + 3 x 8 = 28 and is independent of the node count, so a
    // caller can make the two disagree.
    AppendWord(bytes, idCount);
    for (uint32_t i = 0; i < idCount; ++i)
        AppendWord(bytes, 100 + i);
    // A single axes record follows, so 0 is the only index that names one.
    AppendWord(bytes, 1);
    Axes axes;
    for (const float4* lane :
         {&axes.m_PreQ, &axes.m_PostQ, &axes.m_Sgn, &axes.m_Limit.m_Min, &axes.m_Limit.m_Max})
        for (int i = 0; i < 4; ++i)
            AppendFloat(bytes, (*lane)[i]);
    AppendFloat(bytes, axes.m_Length);
    AppendWord(bytes, axes.m_Type);
    return bytes;
}
} // namespace

TEST(HumanData, SkeletonsStreamTheirNodeCountTwiceAndAreCheckedWhenRead)
{
    memory::ChainedAllocator allocator(4096);
    {
        SCOPED_TRACE("a well-formed skeleton");
        Skeleton read;
        const std::vector<uint8_t> bytes = SkeletonStream(0, 1, 3, 0);
        const BlobReadResult result = ReadBlob(bytes, read, allocator);
        ASSERT_TRUE(result.streamIntact);
        EXPECT_EQ(result.refusal, nullptr);
        EXPECT_EQ(read.m_Count, 3u);
        EXPECT_EQ(read.m_ID[2], 102u);
        EXPECT_EQ(read.m_AxesArray[0].m_Type, 3u);
        std::string reason;
        EXPECT_TRUE(CheckSkeleton(read, reason)) << reason;
        // Written again, the same bytes: the count twice, an Axes of 88 bytes.
        EXPECT_EQ(WriteBlob(read, allocator), bytes);
        EXPECT_EQ(bytes.size(), 4u + 24u + 4u + 12u + 4u + 88u);
    }
    struct Case
    {
        const char* name;
        int32_t parent1;
        int32_t parent2;
        uint32_t idCount;
        int32_t axes2;
        bool refusedByStream;
        const char* reason;
    };
    // Parents have to come before their children, so the cycle is already caught at node 1, whose
    // parent 2 lies after it.
    const Case cases[] = {
        {"a parent cycle", 2, 1, 3, 0, false, "skeleton node 1 has parent 2"},
        {"a node that is its own parent", 0, 2, 3, 0, false, "skeleton node 2 has parent 2"},
        {"a parent out of range", 0, -7, 3, 0, false, "skeleton node 2 has parent -7"},
        {"axes that do not exist", 0, 1, 3, 4, false, "skeleton node 2 names axes 4 of 1"},
        {"identifier and node counts that differ", 0, 1, 2, 0, false, "identifier counts differ"},
        {"an identifier count beyond the stream", 0, 1, 0x40000000u, 0, true, ""},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Skeleton read;
        // The huge count is not passed to SkeletonStream, which would append that many words. A
        // stream with no identifiers is built instead and its count overwritten at byte 28. At 4
        // bytes each, 0x40000000 entries need 2^32 bytes, a size that wraps to 0 in 32 bits.
        std::vector<uint8_t> bytes =
            SkeletonStream(row.parent1, row.parent2, row.idCount == 0x40000000u ? 0 : row.idCount, row.axes2);
        if (row.refusedByStream)
            std::memcpy(bytes.data() + 28, &row.idCount, 4);
        const BlobReadResult result = ReadBlob(bytes, read, allocator);
        if (row.refusedByStream)
        {
            // Once the stream is broken the record's contents mean nothing, so no further check is
            // made on them.
            EXPECT_FALSE(result.streamIntact);
            continue;
        }
        // A refusal may come from the read itself or from CheckSkeleton afterwards. Either is
        // accepted, as long as the text names the expected problem.
        std::string reason = result.refusal != nullptr ? result.refusal : "";
        if (reason.empty())
        {
            EXPECT_FALSE(CheckSkeleton(read, reason));
        }
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
    }
}

TEST(HumanData, AHumanIsCheckedAgainstItsSkeleton)
{
    memory::ChainedAllocator allocator(4096);
    // The skeleton, pose and human point at locals of this test, which must stay alive through
    // every check.
    Skeleton skeleton;
    Node nodes[2];
    nodes[1].m_ParentId = 0;
    uint32_t ids[2] = {1, 2};
    skeleton.m_Count = 2;
    skeleton.m_Node.Set(nodes);
    skeleton.m_ID.Set(ids);
    xform reference[2];
    SkeletonPose pose;
    pose.m_Count = 2;
    pose.m_X.Set(reference);
    Human human;
    human.m_Skeleton.Set(&skeleton);
    human.m_SkeletonPose.Set(&pose);
    human.m_HumanBoneIndex[human::kHips] = 0;
    human.m_HumanBoneIndex[human::kSpine] = 1;
    std::string reason;
    EXPECT_TRUE(CheckHuman(human, reason)) << reason;
    // Two nodes allow the indices 0 and 1, so 2 is the first one out of range.
    human.m_HumanBoneIndex[human::kHead] = 2;
    EXPECT_FALSE(CheckHuman(human, reason));
    EXPECT_NE(reason.find("human bone 10 names 2 of 2"), std::string::npos) << reason;
    human.m_HumanBoneIndex[human::kHead] = -1;
    // Hand bones are held to the same node range, and 5 lies beyond it.
    Hand left;
    left.m_HandBoneIndex[3] = 5;
    human.m_LeftHand.Set(&left);
    EXPECT_FALSE(CheckHuman(human, reason));
    // With the hand repaired, the only mismatch left is a pose of one transform for a skeleton of
    // two nodes.
    pose.m_Count = 1;
    left.m_HandBoneIndex[3] = -1;
    EXPECT_FALSE(CheckHuman(human, reason));
}

TEST(HumanData, AHumanStreamEndsAligned)
{
    memory::ChainedAllocator allocator(4096);
    Human human;
    human.m_HasRightHand = true;
    const std::vector<uint8_t> bytes = WriteBlob(human, allocator);
    // A null skeleton, pose and hands are written as default records.
    EXPECT_EQ(bytes.size() % 4, 0u);
    // This is the second byte of the last four-byte word, so two more bytes follow the flag and
    // bring the stream to its aligned end.
    EXPECT_EQ(bytes[bytes.size() - 3], 1u);
    // Writing changes the source as well: its null skeleton pointer has been filled in.
    EXPECT_NE(human.m_Skeleton.Get(), nullptr);
    Human read;
    const BlobReadResult result = ReadBlob(bytes, read, allocator);
    EXPECT_TRUE(result.streamIntact);
    EXPECT_EQ(result.consumed, bytes.size());
    EXPECT_TRUE(read.m_HasRightHand);
    EXPECT_EQ(read.m_LeftHand->m_HandBoneIndex[0], -1);
    EXPECT_NEAR(read.m_HumanBoneMass[human::kHips], 12.0f / 82.5f, 1e-7f);
    std::string reason;
    // A human with nothing mapped and an empty skeleton is still valid.
    EXPECT_TRUE(CheckHuman(read, reason)) << reason;

    const TypeTree tree = BlobTypeTree<Human>(allocator);
    // The pointer has a node of its own in the type tree, and the record it points to is that
    // node's data child.
    const TypeTree* skeletonNode = TypeTree::FindChildByPath(tree, "m_Skeleton.data");
    ASSERT_NE(skeletonNode, nullptr);
    EXPECT_EQ(skeletonNode->m_Type, "Skeleton");
    const TypeTree* hasRight = TypeTree::FindChildByPath(tree, "m_HasRightHand");
    ASSERT_NE(hasRight, nullptr);
    // The alignment belongs to the flag's own entry in the tree, so a reader that follows the tree
    // skips the same padding.
    EXPECT_NE(hasRight->m_MetaFlag & kAlignBytesMetaFlag, 0u);
}
