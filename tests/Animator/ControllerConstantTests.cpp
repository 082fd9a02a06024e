#include "Runtime/Animator/Kinara/BlendTreeClips.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/PortIDTable.h"
#include "tests/Animator/BlobTestSupport.h"
#include "tests/Animator/ControllerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>
#include <zlib.h>

using namespace kinara;
using namespace controllerfixture;

namespace
{
uint32_t Crc(const std::string& text)
{
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

StateConstant& MutableState(ControllerConstant& constant, uint32_t machine, uint32_t state)
{
    return *constant.m_StateMachineArray[machine]->m_StateConstantArray[state];
}
} // namespace

TEST(ControllerConstant, FreshRecordsHaveTheirDefaults)
{
    EXPECT_TRUE(TransitionConstant().m_Atomic);
    EXPECT_FALSE(TransitionConstant().m_CanTransitionToSelf);
    EXPECT_EQ(StateConstant().m_Speed, 1.0f);
    EXPECT_TRUE(StateConstant().m_IKOnFeet);
    EXPECT_FALSE(StateConstant().m_Loop || StateConstant().m_Mirror);
    const BlendTreeNodeConstant node;
    EXPECT_EQ(node.m_ClipID, kNoIndex);
    EXPECT_EQ(node.m_ClipIndex, kNoIndex);
    EXPECT_EQ(node.m_BlendEventID, kNoIndex);
    EXPECT_EQ(node.m_BlendEventYID, kNoIndex);
    EXPECT_EQ(ConditionConstant().m_ConditionMode, uint32_t(kConditionIf));
    const LayerConstant layer;
    EXPECT_TRUE(layer.m_IKPass);
    EXPECT_FALSE(layer.m_SyncedLayerAffectsTiming);
    EXPECT_EQ(layer.m_BodyMask.word0, 0u);
    EXPECT_TRUE(layer.m_SkeletonMask.IsNull());

    memory::ChainedAllocator allocator(4096);
    const BlendTreeConstant* single = CreateSingleClipBlendTree(42, allocator);
    ASSERT_EQ(single->m_NodeCount, 1u);
    EXPECT_EQ(single->Node(0).m_ClipID, 42u);
    EXPECT_EQ(single->Node(0).m_Duration, 1.0f);
    EXPECT_EQ(single->Node(0).m_ChildCount, 0u);
}

TEST(ControllerConstant, StatesListTheirTreesAndLeaves)
{
    memory::ChainedAllocator allocator(4096);
    BlendTreeConstant* trees[] = {nullptr, LeafTree(allocator, 3, 5), LeafTree(allocator, 1, 9)};
    StateConstant* state =
        CreateStateConstant(nullptr, 0, 2.0f, false, true, 0.5f, trees, 3, 1, 2, 3, true, allocator);
    ASSERT_EQ(state->m_MotionSetCount, 3u);
    EXPECT_EQ(state->m_BlendTreeConstantIndexArray[0], -1);
    EXPECT_EQ(state->m_BlendTreeConstantIndexArray[1], 0);
    EXPECT_EQ(state->m_BlendTreeConstantIndexArray[2], 1);
    EXPECT_EQ(state->m_BlendTreeCount, 2u);
    EXPECT_EQ(state->m_LeafInfoArray[0].m_Count, 0u);
    ASSERT_EQ(state->m_LeafInfoArray[1].m_Count, 3u);
    EXPECT_EQ(state->m_LeafInfoArray[1].m_IDArray[0], 5u);
    EXPECT_EQ(state->m_LeafInfoArray[1].m_IDArray[2], 7u);
    EXPECT_EQ(state->m_LeafInfoArray[2].m_IDArray[0], 9u);
    EXPECT_EQ(state->BlendTree(0), nullptr);
    EXPECT_EQ(state->BlendTree(2), trees[2]);
    EXPECT_EQ(state->m_Speed, 2.0f);
    EXPECT_FALSE(state->m_IKOnFeet);
    EXPECT_TRUE(state->m_Mirror && state->m_Loop);
}

TEST(ControllerConstant, LeafIndexOffsetsRunOverLayers)
{
    memory::ChainedAllocator allocator(4096);
    // Two layers on one machine (motion sets 0 and 1), states of 2 and 3 leaves in each set.
    BlendTreeConstant* first[] = {LeafTree(allocator, 2, 0), LeafTree(allocator, 2, 10)};
    BlendTreeConstant* second[] = {LeafTree(allocator, 3, 2), LeafTree(allocator, 3, 12)};
    StateConstant* states[] = {
        CreateStateConstant(nullptr, 0, 1, true, false, 0, first, 2, 1, 1, 0, false, allocator),
        CreateStateConstant(nullptr, 0, 1, true, false, 0, second, 2, 2, 2, 0, false, allocator),
    };
    StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 2, allocator);
    LayerConstant* layers[] = {CreateLayerConstant(0, 0, allocator), CreateLayerConstant(0, 1, allocator)};
    ControllerConstant* constant =
        CreateControllerConstant(2, layers, 1, &machine, nullptr, nullptr, allocator);
    EXPECT_EQ(states[0]->m_LeafInfoArray[0].m_IndexOffset, 0u);
    EXPECT_EQ(states[1]->m_LeafInfoArray[0].m_IndexOffset, 2u);
    EXPECT_EQ(states[0]->m_LeafInfoArray[1].m_IndexOffset, 5u);
    EXPECT_EQ(states[1]->m_LeafInfoArray[1].m_IndexOffset, 7u);
    EXPECT_EQ(AssignLeafIndexOffsets(*constant), 10u);
    std::string reason;
    EXPECT_TRUE(CheckControllerConstant(*constant, reason)) << reason;

    // A layer without a machine gives out no slots and touches no offset.
    states[0]->m_LeafInfoArray[0].m_IndexOffset = 77;
    LayerConstant* none = CreateLayerConstant(kNoIndex, 0, allocator);
    ControllerConstant* empty = CreateControllerConstant(1, &none, 1, &machine, nullptr, nullptr, allocator);
    EXPECT_EQ(AssignLeafIndexOffsets(*empty), 0u);
    EXPECT_EQ(states[0]->m_LeafInfoArray[0].m_IndexOffset, 77u);
}

TEST(ControllerConstant, RoundTripsByteIdentically)
{
    memory::ChainedAllocator allocator(4096);
    ControllerConstant* constant = Locomotion(allocator);
    std::string reason;
    ASSERT_TRUE(CheckControllerConstant(*constant, reason)) << reason;
    const std::vector<uint8_t> bytes = WriteBlob(*constant, allocator);
    EXPECT_EQ(bytes.size() % 4, 0u);

    memory::ChainedAllocator readAllocator(4096);
    ControllerConstant read;
    const BlobReadResult result = ReadBlob(bytes, read, readAllocator);
    ASSERT_TRUE(result.streamIntact);
    EXPECT_EQ(result.refusal, nullptr);
    EXPECT_EQ(result.consumed, bytes.size());
    EXPECT_TRUE(CheckControllerConstant(read, reason)) << reason;
    EXPECT_EQ(WriteBlob(read, readAllocator), bytes);

    ASSERT_EQ(read.m_LayerCount, 2u);
    EXPECT_EQ(read.Layer(1).m_LayerBlendingMode, kLayerAdditive);
    EXPECT_EQ(read.Layer(0).m_BodyMask.word1, 0x07FFFFFFu);
    EXPECT_EQ(read.Layer(0).m_SkeletonMask->m_Data[1].m_Weight, 0.5f);
    const StateMachineConstant& machine = read.StateMachine(0);
    ASSERT_EQ(machine.m_StateConstantCount, 2u);
    const StateConstant& walk = machine.State(1);
    EXPECT_EQ(walk.m_NameID, NameHash("Walk"));
    EXPECT_EQ(walk.m_LeafInfoArray[0].m_Count, 3u);
    EXPECT_EQ(walk.m_LeafInfoArray[0].m_IndexOffset, 1u);
    EXPECT_EQ(machine.State(0).m_LeafInfoArray[1].m_IndexOffset, 4u);
    EXPECT_EQ(walk.BlendTree(0)->Node(0).m_Blend1dData->m_ChildThresholdArray[2], 2.0f);
    const TransitionConstant& toWalk = *machine.State(0).m_TransitionConstantArray[0];
    EXPECT_EQ(toWalk.m_DestinationState, 1u);
    EXPECT_EQ(toWalk.m_ConditionConstantArray[0]->m_EventThreshold, 0.1f);
    EXPECT_EQ(read.m_DefaultValues->m_FloatValues[0], 0.5f);

    // A null record pointer is written as its default record.
    LayerConstant* layer = CreateDefaultLayerConstant(allocator);
    ControllerConstant* sparse = CreateControllerConstant(1, &layer, 0, nullptr, nullptr, nullptr, allocator);
    sparse->m_LayerArray[0].Reset();
    const std::vector<uint8_t> sparseBytes = WriteBlob(*sparse, allocator);
    LayerConstant* fresh = CreateDefaultLayerConstant(allocator);
    ControllerConstant* filled = CreateControllerConstant(1, &fresh, 0, nullptr, nullptr, nullptr, allocator);
    EXPECT_EQ(WriteBlob(*filled, allocator), sparseBytes);
}

TEST(ControllerConstant, StreamLayoutOfAState)
{
    memory::ChainedAllocator allocator(4096);
    // No transitions and no motion sets: the shared count 0 twice, nothing else before the IDs.
    StateConstant* state =
        CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, nullptr, 0, 0xA, 0xB, 0xC, false, allocator);
    const std::vector<uint8_t> bytes = WriteBlob(*state, allocator);
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(WordAt(bytes, 0), 0u);  // transitions
    EXPECT_EQ(WordAt(bytes, 4), 0u);  // tree indices
    EXPECT_EQ(WordAt(bytes, 8), 0u);  // leaf lists, the same count again
    EXPECT_EQ(WordAt(bytes, 12), 0u); // trees
    EXPECT_EQ(WordAt(bytes, 16), 0xAu);
    EXPECT_EQ(WordAt(bytes, 24), 0xCu);
    EXPECT_EQ(bytes[36], 1u); // foot IK on, then loop and mirror off and the padding byte
    EXPECT_EQ(WordAt(bytes, 36) >> 8, 0u);

    const TypeTree tree = BlobTypeTree<BlendTreeNodeConstant>(allocator);
    const TypeTree* oneD = TypeTree::FindChildByPath(tree, "m_Blend1dData.data");
    ASSERT_NE(oneD, nullptr);
    EXPECT_EQ(oneD->m_Type, "Blend2dDataConstant");
    const TypeTree layerTree = BlobTypeTree<LayerConstant>(allocator);
    EXPECT_NE(TypeTree::FindChildByPath(layerTree, "(int&)m_LayerBlendingMode"), nullptr);
    EXPECT_NE(TypeTree::FindChildByPath(layerTree, "m_BodyMask.word1"), nullptr);
}

TEST(ControllerConstant, DamagedStreamsStopWithoutACrash)
{
    memory::ChainedAllocator allocator(4096);
    const std::vector<uint8_t> bytes = WriteBlob(*Locomotion(allocator), allocator);
    // Every truncation stops the stream.
    for (size_t length = 0; length < bytes.size(); length += 3)
    {
        memory::ChainedAllocator readAllocator(4096);
        ControllerConstant read;
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(length));
        EXPECT_FALSE(ReadBlob(cut, read, readAllocator).streamIntact) << length;
    }
    // A huge or negative layer count is refused before anything is allocated for it.
    for (uint32_t count : {0x7FFFFFFFu, 0x80000000u, 1000u})
    {
        std::vector<uint8_t> damaged = bytes;
        std::memcpy(damaged.data(), &count, 4);
        memory::ChainedAllocator readAllocator(4096);
        ControllerConstant read;
        EXPECT_FALSE(ReadBlob(damaged, read, readAllocator).streamIntact) << count;
    }
    // A state whose tree indices and leaf lists differ in count.
    std::vector<uint8_t> mismatched;
    AppendWord(mismatched, 0); // transitions
    AppendWord(mismatched, 1); // one tree index
    AppendWord(mismatched, 0xFFFFFFFFu);
    AppendWord(mismatched, 0); // no leaf list
    AppendWord(mismatched, 0); // no trees
    for (int i = 0; i < 5; ++i)
        AppendWord(mismatched, 0);
    AppendWord(mismatched, 1);
    StateConstant state;
    memory::ChainedAllocator readAllocator(4096);
    const BlobReadResult result = ReadBlob(mismatched, state, readAllocator);
    EXPECT_TRUE(result.streamIntact);
    ASSERT_NE(result.refusal, nullptr);
    EXPECT_NE(std::string(result.refusal).find("differ in count"), std::string::npos);
}

TEST(ControllerConstant, ImpossibleIndicesAreRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(ControllerConstant&, memory::Allocator&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"default state",
         [](ControllerConstant& c, memory::Allocator&) { c.m_StateMachineArray[0]->m_DefaultState = 2; },
         "starts in state 2 of 2"},
        {"destination",
         [](ControllerConstant& c, memory::Allocator&)
         { MutableState(c, 0, 0).m_TransitionConstantArray[0]->m_DestinationState = 9; },
         "leads to state 9"},
        {"any-state destination",
         [](ControllerConstant& c, memory::Allocator&)
         { c.m_StateMachineArray[0]->m_AnyStateTransitionConstantArray[0]->m_DestinationState = 2; },
         "any state transition 0 leads to state 2"},
        {"child before parent",
         [](ControllerConstant& c, memory::Allocator&)
         { MutableState(c, 0, 1).m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ChildIndices[1] = 0; },
         "names child 0"},
        {"child past the tree",
         [](ControllerConstant& c, memory::Allocator&)
         { MutableState(c, 0, 1).m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ChildIndices[2] = 4; },
         "names child 4 of 4"},
        {"thresholds",
         [](ControllerConstant& c, memory::Allocator&)
         {
             MutableState(c, 0, 1)
                 .m_BlendTreeConstantArray[0]
                 ->m_NodeArray[0]
                 ->m_Blend1dData->m_ChildThresholdCount = 2;
         },
         "thresholds not one per child"},
        {"neighbour",
         [](ControllerConstant& c, memory::Allocator& a)
         {
             BlendTreeNodeConstant* nodes[] = {
                 Blend2dNode(a, kBlendFreeformCartesian2d, 1, 2, {{1, 0}, {0, 1}}), ClipNode(a, 20),
                 ClipNode(a, 21)};
             nodes[0]->m_Blend2dData->m_ChildNeighborListArray[1].m_NeighborArray[0] = 2;
             MutableState(c, 0, 1).m_BlendTreeConstantArray[0].Set(Tree(a, {nodes[0], nodes[1], nodes[2]}));
         },
         "names neighbour 2 of 2"},
        {"pair data",
         [](ControllerConstant& c, memory::Allocator& a)
         {
             BlendTreeNodeConstant* nodes[] = {
                 Blend2dNode(a, kBlendFreeformDirectional2d, 1, 2, {{1, 0}, {0, 1}}), ClipNode(a, 20),
                 ClipNode(a, 21)};
             nodes[0]->m_Blend2dData->m_ChildPairVectorCount = 2;
             MutableState(c, 0, 1).m_BlendTreeConstantArray[0].Set(Tree(a, {nodes[0], nodes[1], nodes[2]}));
         },
         "pair data not one per child pair"},
        {"tree index",
         [](ControllerConstant& c, memory::Allocator&)
         { MutableState(c, 0, 0).m_BlendTreeConstantIndexArray[1] = 3; },
         "names tree 3 of 2"},
        {"leaf list",
         [](ControllerConstant& c, memory::Allocator&)
         { MutableState(c, 0, 1).m_LeafInfoArray[0].m_Count = 2; },
         "lists 2 leaves for 3 clips"},
        {"clip slots",
         [](ControllerConstant& c, memory::Allocator&)
         { MutableState(c, 0, 1).m_LeafInfoArray[0].m_IndexOffset = 3; },
         "clip slots from 3 past the controller's 5"},
        {"machine of a layer",
         [](ControllerConstant& c, memory::Allocator&) { c.m_LayerArray[1]->m_StateMachineIndex = 1; },
         "layer 1 plays state machine 1 of 1"},
        {"motion set of a layer",
         [](ControllerConstant& c, memory::Allocator&)
         { c.m_LayerArray[1]->m_StateMachineMotionSetIndex = 2; },
         "plays motion set 2 of 2"},
        {"motion sets of a state",
         [](ControllerConstant& c, memory::Allocator&) { MutableState(c, 0, 0).m_MotionSetCount = 1; },
         "has 1 motion sets, its machine 2"},
        {"parameter index",
         [](ControllerConstant& c, memory::Allocator&) { c.m_Values->m_ValueArray[0].m_Index = 1; },
         "parameter 0 has no default value at index 1"},
    };
    for (const Case& test : cases)
    {
        memory::ChainedAllocator allocator(4096);
        ControllerConstant* constant = Locomotion(allocator);
        test.damage(*constant, allocator);
        std::string reason;
        EXPECT_FALSE(CheckControllerConstant(*constant, reason)) << test.name;
        EXPECT_NE(reason.find(test.reason), std::string::npos) << test.name << ": " << reason;
    }
}

TEST(BlendTreeClips, CountsAndMaximumBlend)
{
    memory::ChainedAllocator allocator(4096);
    const BlendTreeConstant* oneD = LeafTree(allocator, 3, 4);
    EXPECT_EQ(CountBlendTreeClips(*oneD), 3u);
    uint32_t ids[3] = {};
    CollectBlendTreeClipIDs(*oneD, ids);
    EXPECT_EQ(ids[0], 4u);
    EXPECT_EQ(ids[2], 6u);
    EXPECT_EQ(GetBlendTreeMaxBlendCount(*oneD), 2u);
    const BlendTreeConstant* twoD =
        Tree(allocator, {Blend2dNode(allocator, kBlendFreeformCartesian2d, 1, 2, {{1, 0}, {0, 1}, {-1, 0}}),
                         ClipNode(allocator, 1), ClipNode(allocator, 2), ClipNode(allocator, 3)});
    EXPECT_EQ(GetBlendTreeMaxBlendCount(*twoD), 3u);
    EXPECT_EQ(GetBlendTreeMaxBlendCount(*CreateSingleClipBlendTree(1, allocator)), 1u);
    EXPECT_EQ(GetBlendTreeMaxBlendCount(BlendTreeConstant()), 0u);
    // A 1D node over a 2D child of three clips and a clip: the pair gives 4.
    const BlendTreeConstant* nested =
        Tree(allocator, {Blend1dNode(allocator, 1, {1, 2}, {0, 1}), ClipNode(allocator, 9),
                         Blend2dNode(allocator, kBlendSimpleDirectional2d, 1, 2, {{1, 0}, {0, 1}, {-1, 0}}),
                         ClipNode(allocator, 1), ClipNode(allocator, 2), ClipNode(allocator, 3)});
    // The 2D node's children are nodes 1..3 by the fixture; point them past itself.
    for (uint32_t c = 0; c < 3; ++c)
        nested->m_NodeArray[2]->m_ChildIndices[c] = 3 + c;
    EXPECT_EQ(GetBlendTreeMaxBlendCount(*nested), 4u);
}

TEST(PortIDTable, IdsAreTheNamesHashes)
{
    // The first call builds the table.
    EXPECT_EQ(GetPortID(0), Crc("T"));
    EXPECT_EQ(GetPortID(kGravityWeightPort), Crc("GravityWeight"));
    const PortID* table = GetPortIDTable();
    EXPECT_STREQ(table[12].name, "Result");
    EXPECT_STREQ(table[67].name, "LeftFoot.WeightT");
    EXPECT_STREQ(table[kPortIDCount - 1].name, "DynamicCurve");
    std::set<uint32_t> distinct;
    for (uint32_t i = 0; i < kPortIDCount; ++i)
    {
        EXPECT_EQ(table[i].id, Crc(table[i].name)) << i;
        distinct.insert(table[i].id);
    }
    EXPECT_EQ(distinct.size(), size_t(kPortIDCount));
}
