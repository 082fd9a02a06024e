/*
 * Builds the linked records of an animator controller and checks that such records are consistent
 * before they are used. The Create functions work from the bottom up: conditions go into
 * transitions, nodes into blend trees, both into states, states into machines, and machines with
 * layers into the controller, whose creation ends by numbering the clip slots. Memory comes from
 * the caller's allocator. Indices are stored as given; CheckControllerConstant is where they are
 * compared with the counts, and it stops at the first mismatch with a text in `reason`.
 */
#include "Runtime/Animator/Kinara/ControllerConstant.h"

#include "Runtime/Animator/Kinara/BlendTreeClips.h"

#include <cmath>
#include <vector>

namespace kinara
{
namespace
{
// Copies a caller's plain pointer array into an allocated array of OffsetPtr, so the caller's
// array may go away afterwards while the records it points to must stay. Returns null for a zero
// count, a null array or a failed allocation. Callers set their count only when this succeeds,
// which keeps a count from standing beside an array that doesn't exist.
template <class T> OffsetPtr<T>* LinkRecords(T** records, uint32_t count, memory::Allocator& allocator)
{
    if (count == 0 || records == nullptr)
        return nullptr;
    void* storage = allocator.Allocate(sizeof(OffsetPtr<T>) * count, alignof(OffsetPtr<T>));
    if (storage == nullptr)
        return nullptr;
    OffsetPtr<T>* pointers = static_cast<OffsetPtr<T>*>(storage);
    for (uint32_t i = 0; i < count; ++i)
    {
        // The allocator hands back raw storage, so each pointer has to be constructed in place
        // before Set is called on it.
        new (pointers + i) OffsetPtr<T>();
        pointers[i].Set(records[i]);
    }
    return pointers;
}

// Returns false so that a check can store its message and leave in one statement.
bool Fail(std::string& reason, std::string text)
{
    reason = std::move(text);
    return false;
}

std::string At(const char* what, uint32_t index)
{
    return std::string(what) + " " + std::to_string(index);
}

// Checks one node and the tables its blend type reads. The caller must already know that the node
// array exists and that `index` is below the node count; CheckState ensures both. A node that
// passes has child indices inside the tree and tables sized to its children.
bool CheckBlendNode(const BlendTreeConstant& tree, uint32_t index, const std::string& where,
                    std::string& reason)
{
    const BlendTreeNodeConstant* node = tree.m_NodeArray[index].Get();
    if (node == nullptr)
        return Fail(reason, where + " lacks node " + std::to_string(index));
    const uint32_t children = node->m_ChildCount;
    if (children != 0 && node->m_ChildIndices.IsNull())
        return Fail(reason, where + " node " + std::to_string(index) + " lacks its children");
    for (uint32_t c = 0; c < children; ++c)
    {
        // In a tree of five nodes, node 2 may name 3 or 4, while 0, 1, 2 and 5 are refused.
        const uint32_t child = node->m_ChildIndices[c];
        // Children after their parent keep the one-pass walk sound and the tree free of cycles.
        if (child <= index || child >= tree.m_NodeCount)
            return Fail(reason, where + " node " + std::to_string(index) + " names child " +
                                    std::to_string(child) + " of " + std::to_string(tree.m_NodeCount));
    }
    // A node without children has nothing to blend, and types numbered above the last one named
    // here use neither the threshold nor the position tables checked below.
    if (children == 0 || node->m_BlendType > kBlendFreeformCartesian2d)
        return true;
    if (node->m_BlendType == kBlend1d)
    {
        const Blend1dDataConstant* data = node->m_Blend1dData.Get();
        if (data == nullptr || data->m_ChildThresholdCount != children ||
            data->m_ChildThresholdArray.IsNull())
            return Fail(reason,
                        where + " node " + std::to_string(index) + " has thresholds not one per child");
        return true;
    }
    const Blend2dDataConstant* data = node->m_Blend2dData.Get();
    // Widened before multiplying: 65536 children would give a 32-bit product of 0, and empty pair
    // tables would then appear to match.
    const uint64_t pairs = uint64_t(children) * children;
    if (data == nullptr || data->m_ChildCount != children || data->m_ChildMagnitudeCount != children ||
        data->m_ChildNeighborListCount != children || data->m_ChildPositionArray.IsNull() ||
        data->m_ChildMagnitudeArray.IsNull() || data->m_ChildNeighborListArray.IsNull())
        return Fail(reason,
                    where + " node " + std::to_string(index) + " has blend positions not one per child");
    // The simple directional type passes without pair tables; the other 2D types need one entry
    // for each ordered pair of children, including a child with itself.
    if (node->m_BlendType != kBlendSimpleDirectional2d &&
        (data->m_ChildPairVectorCount != pairs || data->m_ChildPairAvgMagInvCount != pairs ||
         data->m_ChildPairVectorArray.IsNull() || data->m_ChildPairAvgMagInvArray.IsNull()))
        return Fail(reason,
                    where + " node " + std::to_string(index) + " has pair data not one per child pair");
    for (uint32_t c = 0; c < children; ++c)
    {
        const MotionNeighborList& list = data->m_ChildNeighborListArray[c];
        if (list.m_Count != 0 && list.m_NeighborArray.IsNull())
            return Fail(reason, where + " node " + std::to_string(index) + " lacks a neighbour list");
        // Neighbours are positions in this node's child list, not node indices of the tree, so the
        // limit is the child count.
        for (uint32_t k = 0; k < list.m_Count; ++k)
            if (list.m_NeighborArray[k] >= children)
                return Fail(reason, where + " node " + std::to_string(index) + " names neighbour " +
                                        std::to_string(list.m_NeighborArray[k]) + " of " +
                                        std::to_string(children));
    }
    return true;
}

// Serves both a state's own transitions and a machine's any-state transitions. Destinations are
// limited by the state count of the same machine. Conditions are tested for presence only, not for
// what they contain.
bool CheckTransitions(const OffsetPtr<OffsetPtr<TransitionConstant>>& array, uint32_t count,
                      uint32_t stateCount, const std::string& where, std::string& reason)
{
    if (count != 0 && array.IsNull())
        return Fail(reason, where + " lacks its transitions");
    for (uint32_t t = 0; t < count; ++t)
    {
        const TransitionConstant* transition = array[t].Get();
        if (transition == nullptr)
            return Fail(reason, where + " lacks transition " + std::to_string(t));
        if (transition->m_DestinationState >= stateCount)
            return Fail(reason, where + " transition " + std::to_string(t) + " leads to state " +
                                    std::to_string(transition->m_DestinationState) + " of " +
                                    std::to_string(stateCount));
        if (transition->m_ConditionConstantCount != 0 && transition->m_ConditionConstantArray.IsNull())
            return Fail(reason, where + " transition " + std::to_string(t) + " lacks its conditions");
        for (uint32_t c = 0; c < transition->m_ConditionConstantCount; ++c)
            if (transition->m_ConditionConstantArray[c].IsNull())
                return Fail(reason, where + " transition " + std::to_string(t) + " lacks a condition");
    }
    return true;
}

// Checks one state against the machine that holds it. The order matters: the trees and their nodes
// are checked first, because the motion set loop at the end walks those trees to count their
// clips.
bool CheckState(const StateConstant& state, uint32_t stateCount, uint32_t motionSetCount,
                const std::string& where, std::string& reason)
{
    if (!CheckTransitions(state.m_TransitionConstantArray, state.m_TransitionConstantCount, stateCount, where,
                          reason))
        return false;
    // Later code loops up to the machine's motion set count while indexing this state's arrays, so
    // the two counts must be equal and not merely large enough.
    if (state.m_MotionSetCount != motionSetCount)
        return Fail(reason, where + " has " + std::to_string(state.m_MotionSetCount) +
                                " motion sets, its machine " + std::to_string(motionSetCount));
    if (motionSetCount != 0 &&
        (state.m_BlendTreeConstantIndexArray.IsNull() || state.m_LeafInfoArray.IsNull()))
        return Fail(reason, where + " lacks its motion sets");
    if (state.m_BlendTreeCount != 0 && state.m_BlendTreeConstantArray.IsNull())
        return Fail(reason, where + " lacks its blend trees");
    for (uint32_t t = 0; t < state.m_BlendTreeCount; ++t)
    {
        const BlendTreeConstant* tree = state.m_BlendTreeConstantArray[t].Get();
        if (tree == nullptr || (tree->m_NodeCount != 0 && tree->m_NodeArray.IsNull()))
            return Fail(reason, where + " lacks blend tree " + std::to_string(t));
        const std::string treeWhere = where + " tree " + std::to_string(t);
        // Nodes are tested one by one before anything follows child links; once all have passed, a
        // walk from any node moves to higher indices and must end.
        for (uint32_t n = 0; n < tree->m_NodeCount; ++n)
            if (!CheckBlendNode(*tree, n, treeWhere, reason))
                return false;
    }
    for (uint32_t m = 0; m < motionSetCount; ++m)
    {
        const int32_t index = state.m_BlendTreeConstantIndexArray[m];
        const LeafInfoConstant& leaves = state.m_LeafInfoArray[m];
        // -1 marks a motion set without a tree. With two trees, -1, 0 and 1 are accepted, and -2
        // and 2 are refused.
        if (index < -1 || (index >= 0 && static_cast<uint32_t>(index) >= state.m_BlendTreeCount))
            return Fail(reason, where + " motion set " + std::to_string(m) + " names tree " +
                                    std::to_string(index) + " of " + std::to_string(state.m_BlendTreeCount));
        // A motion set without a tree has to list no leaves. Otherwise the list must match the
        // tree's clip count exactly, since clip slots are handed out by the length of this list.
        const uint32_t clips =
            index >= 0 ? CountBlendTreeClips(*state.m_BlendTreeConstantArray[static_cast<uint32_t>(index)])
                       : 0;
        if (leaves.m_Count != clips || (clips != 0 && leaves.m_IDArray.IsNull()))
            return Fail(reason, where + " motion set " + std::to_string(m) + " lists " +
                                    std::to_string(leaves.m_Count) + " leaves for " + std::to_string(clips) +
                                    " clips");
    }
    return true;
}

// Counts per typed array: bools, ints, floats, positions, rotations, scales.
bool IndexFits(const ValueConstant& value, const ValueArray& defaults)
{
    // Triggers are stored among the bools and share their count. A type not listed here has no
    // array to compare with and is accepted.
    switch (value.m_Type)
    {
    case kBoolType:
    case kTriggerType:
        return value.m_Index < defaults.m_BoolCount;
    case kIntType:
        return value.m_Index < defaults.m_IntCount;
    case kFloatType:
        return value.m_Index < defaults.m_FloatCount;
    case kPositionType:
        return value.m_Index < defaults.m_PositionCount;
    case kQuaternionType:
        return value.m_Index < defaults.m_QuaternionCount;
    case kScaleType:
        return value.m_Index < defaults.m_ScaleCount;
    default:
        return true;
    }
}
} // namespace

// Goes from motion set to tree through the index array. Null stands for a motion set out of range,
// a set without a tree (-1) or an index past the trees, so callers have to test the result.
const BlendTreeConstant* StateConstant::BlendTree(uint32_t motionSet) const
{
    if (motionSet >= m_MotionSetCount)
        return nullptr;
    const int32_t index = m_BlendTreeConstantIndexArray[motionSet];
    if (index < 0 || static_cast<uint32_t>(index) >= m_BlendTreeCount)
        return nullptr;
    return m_BlendTreeConstantArray[static_cast<uint32_t>(index)].Get();
}

ControllerConstant* CreateControllerConstant(uint32_t layerCount, LayerConstant** layers,
                                             uint32_t stateMachineCount, StateMachineConstant** stateMachines,
                                             ValueArrayConstant* values, ValueArray* defaultValues,
                                             memory::Allocator& allocator)
{
    ControllerConstant* constant = memory::Construct<ControllerConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    // The count is set together with its array. If linking fails, the controller is still
    // returned, with this pair left at its defaults.
    if (OffsetPtr<LayerConstant>* pointers = LinkRecords(layers, layerCount, allocator))
    {
        constant->m_LayerCount = layerCount;
        constant->m_LayerArray.Set(pointers);
    }
    if (OffsetPtr<StateMachineConstant>* pointers = LinkRecords(stateMachines, stateMachineCount, allocator))
    {
        constant->m_StateMachineCount = stateMachineCount;
        constant->m_StateMachineArray.Set(pointers);
    }
    constant->m_Values.Set(values);
    constant->m_DefaultValues.Set(defaultValues);
    // Has to come after the layers and machines are linked, because the numbering finds the leaf
    // lists through them.
    AssignLeafIndexOffsets(*constant);
    return constant;
}

// Neither index is compared with anything here, since the machines may not exist yet;
// CheckControllerConstant does that on the finished controller. The layer's other fields keep
// their defaults.
LayerConstant* CreateLayerConstant(uint32_t stateMachineIndex, uint32_t motionSetIndex,
                                   memory::Allocator& allocator)
{
    LayerConstant* layer = memory::Construct<LayerConstant>(allocator);
    if (layer != nullptr)
    {
        layer->m_StateMachineIndex = stateMachineIndex;
        layer->m_StateMachineMotionSetIndex = motionSetIndex;
    }
    return layer;
}

LayerConstant* CreateDefaultLayerConstant(memory::Allocator& allocator)
{
    return memory::Construct<LayerConstant>(allocator);
}

// `defaultState` and `motionSetCount` are stored unchecked. For the machine to pass
// CheckControllerConstant, the default state must be below the state count, and each state must
// have been created with the same motion set count.
StateMachineConstant* CreateStateMachineConstant(StateConstant** states, uint32_t stateCount,
                                                 uint32_t defaultState,
                                                 TransitionConstant** anyStateTransitions,
                                                 uint32_t anyStateTransitionCount, uint32_t motionSetCount,
                                                 memory::Allocator& allocator)
{
    StateMachineConstant* machine = memory::Construct<StateMachineConstant>(allocator);
    if (machine == nullptr)
        return nullptr;
    if (OffsetPtr<StateConstant>* pointers = LinkRecords(states, stateCount, allocator))
    {
        machine->m_StateConstantCount = stateCount;
        machine->m_StateConstantArray.Set(pointers);
    }
    if (OffsetPtr<TransitionConstant>* pointers =
            LinkRecords(anyStateTransitions, anyStateTransitionCount, allocator))
    {
        machine->m_AnyStateTransitionConstantCount = anyStateTransitionCount;
        machine->m_AnyStateTransitionConstantArray.Set(pointers);
    }
    machine->m_DefaultState = defaultState;
    machine->m_MotionSetCount = motionSetCount;
    return machine;
}

// `blendTrees` holds one entry per motion set. The array itself or single entries may be null,
// which gives those sets no tree. The clip IDs of each tree are gathered here into the set's leaf
// list, so the trees must be complete before the state is created.
StateConstant* CreateStateConstant(TransitionConstant** transitions, uint32_t transitionCount, float speed,
                                   bool ikOnFeet, bool mirror, float cycleOffset,
                                   BlendTreeConstant** blendTrees, uint32_t motionSetCount, uint32_t nameID,
                                   uint32_t pathID, uint32_t tagID, bool loop, memory::Allocator& allocator)
{
    StateConstant* state = memory::Construct<StateConstant>(allocator);
    if (state == nullptr)
        return nullptr;
    if (OffsetPtr<TransitionConstant>* pointers = LinkRecords(transitions, transitionCount, allocator))
    {
        state->m_TransitionConstantCount = transitionCount;
        state->m_TransitionConstantArray.Set(pointers);
    }
    state->m_Speed = speed;
    state->m_IKOnFeet = ikOnFeet;
    state->m_Mirror = mirror;
    state->m_CycleOffset = cycleOffset;
    state->m_NameID = nameID;
    state->m_PathID = pathID;
    state->m_TagID = tagID;
    state->m_Loop = loop;

    int32_t* indices = memory::ConstructArray<int32_t>(allocator, motionSetCount);
    LeafInfoConstant* leaves = memory::ConstructArray<LeafInfoConstant>(allocator, motionSetCount);
    // Leaves before the motion set count is written, so the state doesn't announce sets whose
    // arrays are missing.
    if (indices == nullptr || leaves == nullptr)
        return state;
    std::vector<BlendTreeConstant*> trees;
    // Null trees are squeezed out of the stored list: trees {A, null, B} give the indices 0, -1, 1
    // and two stored trees. A tree's index can therefore be lower than its motion set's number.
    for (uint32_t m = 0; m < motionSetCount; ++m)
    {
        BlendTreeConstant* tree = blendTrees != nullptr ? blendTrees[m] : nullptr;
        if (tree == nullptr)
        {
            indices[m] = -1;
            continue;
        }
        indices[m] = static_cast<int32_t>(trees.size());
        trees.push_back(tree);
        const uint32_t clips = CountBlendTreeClips(*tree);
        // The leaf count is written only beside its ID array; if the allocation fails, the entry
        // stays as it was constructed.
        if (uint32_t* ids = memory::ConstructArray<uint32_t>(allocator, clips))
        {
            CollectBlendTreeClipIDs(*tree, ids);
            leaves[m].m_Count = clips;
            leaves[m].m_IDArray.Set(ids);
        }
    }
    state->m_MotionSetCount = motionSetCount;
    state->m_BlendTreeConstantIndexArray.Set(indices);
    state->m_LeafInfoArray.Set(leaves);
    // `trees` is a local vector, so its pointers have to be copied into allocator memory before
    // the function returns.
    if (OffsetPtr<BlendTreeConstant>* pointers =
            LinkRecords(trees.data(), static_cast<uint32_t>(trees.size()), allocator))
    {
        state->m_BlendTreeCount = static_cast<uint32_t>(trees.size());
        state->m_BlendTreeConstantArray.Set(pointers);
    }
    return state;
}

// `destinationState` is an index into the states of the machine that will hold the transition.
// That machine isn't known here, so the range is tested later by CheckTransitions.
TransitionConstant* CreateTransitionConstant(ConditionConstant** conditions, uint32_t conditionCount,
                                             uint32_t destinationState, float duration, float offset,
                                             bool atomic, memory::Allocator& allocator)
{
    TransitionConstant* transition = memory::Construct<TransitionConstant>(allocator);
    if (transition == nullptr)
        return nullptr;
    if (OffsetPtr<ConditionConstant>* pointers = LinkRecords(conditions, conditionCount, allocator))
    {
        transition->m_ConditionConstantCount = conditionCount;
        transition->m_ConditionConstantArray.Set(pointers);
    }
    transition->m_DestinationState = destinationState;
    transition->m_TransitionDuration = duration;
    transition->m_TransitionOffset = offset;
    transition->m_Atomic = atomic;
    return transition;
}

// The order of `nodes` is kept and becomes the index space for child links, so callers must place
// a parent before its children for the tree to pass CheckBlendNode.
BlendTreeConstant* CreateBlendTreeConstant(BlendTreeNodeConstant** nodes, uint32_t nodeCount,
                                           memory::Allocator& allocator)
{
    BlendTreeConstant* tree = memory::Construct<BlendTreeConstant>(allocator);
    if (tree == nullptr)
        return nullptr;
    if (OffsetPtr<BlendTreeNodeConstant>* pointers = LinkRecords(nodes, nodeCount, allocator))
    {
        tree->m_NodeCount = nodeCount;
        tree->m_NodeArray.Set(pointers);
    }
    return tree;
}

BlendTreeConstant* CreateSingleClipBlendTree(uint32_t clipID, memory::Allocator& allocator)
{
    BlendTreeNodeConstant* node = memory::Construct<BlendTreeNodeConstant>(allocator);
    if (node == nullptr)
        return nullptr;
    node->m_ClipID = clipID;
    node->m_Duration = 1.0f;
    // The address of the local pointer serves as an array of one. That is enough because the
    // pointer is copied during the call and the array isn't kept.
    return CreateBlendTreeConstant(&node, 1, allocator);
}

namespace
{
// The angle from `a` to `b` in radians, positive when `b` lies counter-clockwise of `a` with x to
// the right and y up. From (1, 0) to (0, 1) it is +pi/2, and the other way round -pi/2. Opposite
// vectors give +pi. A zero vector has no direction and yields 0, which also avoids a division by
// zero.
float SignedAngle(float2 a, float2 b)
{
    const float la = std::sqrt(a.x * a.x + a.y * a.y), lb = std::sqrt(b.x * b.x + b.y * b.y);
    if (la == 0.0f || lb == 0.0f)
        return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN, so
    // it is clamped first.
    const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, (a.x * b.x + a.y * b.y) / (la * lb))));
    return a.x * b.y - a.y * b.x < 0.0f ? -angle : angle;
}
} // namespace

// Precomputes what 2D blending needs from the child positions: their lengths, a table over ordered
// pairs and neighbour lists. `positions` must hold `count` entries and is copied. A count of 0
// returns a record without tables, and so does a failed allocation of one of the main arrays,
// because nothing is attached until the end.
Blend2dDataConstant* CreateBlend2dDataConstant(uint32_t blendType, const float2* positions, uint32_t count,
                                               memory::Allocator& allocator)
{
    Blend2dDataConstant* data = memory::Construct<Blend2dDataConstant>(allocator);
    if (data == nullptr || count == 0)
        return data;
    const uint32_t n = count;
    float2* stored = memory::ConstructArray<float2>(allocator, n);
    float* magnitudes = memory::ConstructArray<float>(allocator, n);
    // The multiplication is done in size_t so that, where that has 64 bits, a large child count
    // doesn't wrap to a small table.
    float2* pairs = memory::ConstructArray<float2>(allocator, size_t(n) * n);
    float* scales = memory::ConstructArray<float>(allocator, size_t(n) * n);
    MotionNeighborList* lists = memory::ConstructArray<MotionNeighborList>(allocator, n);
    if (stored == nullptr || magnitudes == nullptr || pairs == nullptr || scales == nullptr ||
        lists == nullptr)
        return data;
    for (uint32_t i = 0; i < n; ++i)
    {
        stored[i] = positions[i];
        magnitudes[i] = std::sqrt(positions[i].x * positions[i].x + positions[i].y * positions[i].y);
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        // Every other child counts as a neighbour, in ascending order: with three children, child
        // 1 gets 0 and 2. A single child keeps an empty list, as does one whose list can't be
        // allocated.
        if (n > 1)
            if (uint32_t* neighbours = memory::ConstructArray<uint32_t>(allocator, n - 1))
            {
                uint32_t k = 0;
                for (uint32_t j = 0; j < n; ++j)
                    if (j != i)
                        neighbours[k++] = j;
                lists[i].m_Count = n - 1;
                lists[i].m_NeighborArray.Set(neighbours);
            }
        for (uint32_t j = 0; j < n; ++j)
        {
            const float2 pi = positions[i], pj = positions[j];
            // The entry at i + j * n describes the step from child i to child j. With three
            // children, the step from 1 to 2 is at 7 and the reverse at 5, so a reader that swaps
            // the indices gets the opposite sign.
            float2& v = pairs[i + j * n];
            float& s = scales[i + j * n];
            if (blendType == kBlendFreeformCartesian2d)
            {
                // Stores the difference and the inverse of its squared length: from (0, 0) to (3,
                // 4) that is (3, 4) and 1/25 = 0.04. Coinciding points, among them a child paired
                // with itself, get 0 instead of a division by zero.
                v = {pj.x - pi.x, pj.y - pi.y};
                const float q = v.x * v.x + v.y * v.y;
                s = q > 0.0f ? 1.0f / q : 0.0f;
            }
            else
            {
                // For the other types the pair is measured in angle and relative length. Lengths 1
                // and 3 average 2, so the scale is 0.5 and the length part is (3 - 1) * 0.5 = 1.
                // Two children at the origin get a scale of 0. The scale has to be computed before
                // the vector that uses it.
                const float average = (magnitudes[i] + magnitudes[j]) / 2.0f;
                s = average > 0.0f ? 1.0f / average : 0.0f;
                v = {SignedAngle(pi, pj), (magnitudes[j] - magnitudes[i]) * s};
            }
        }
    }
    // Counts and arrays are set together once all tables are filled, so a reader never finds a
    // count without its table.
    data->m_ChildCount = data->m_ChildMagnitudeCount = data->m_ChildNeighborListCount = n;
    data->m_ChildPairVectorCount = data->m_ChildPairAvgMagInvCount = n * n;
    data->m_ChildPositionArray.Set(stored);
    data->m_ChildMagnitudeArray.Set(magnitudes);
    data->m_ChildPairVectorArray.Set(pairs);
    data->m_ChildPairAvgMagInvArray.Set(scales);
    data->m_ChildNeighborListArray.Set(lists);
    return data;
}

// Gives each state's leaf list a start in one run of clip slots, going by layer and then by state,
// and returns the number of slots. If layer 0 plays states with 2 and 1 clips and layer 1 one
// state with 3, the offsets are 0, 2 and 3 and the result is 6. Running it again on an unchanged
// controller gives the same offsets.
uint32_t AssignLeafIndexOffsets(ControllerConstant& constant)
{
    uint32_t counter = 0;
    for (uint32_t l = 0; l < constant.m_LayerCount; ++l)
    {
        const LayerConstant* layer = constant.m_LayerArray[l].Get();
        // Layers without a usable machine take no slots, so the numbering continues unbroken with
        // the next layer.
        if (layer == nullptr || !layer->HasStateMachine() ||
            layer->m_StateMachineIndex >= constant.m_StateMachineCount)
            continue;
        const StateMachineConstant* machine = constant.m_StateMachineArray[layer->m_StateMachineIndex].Get();
        if (machine == nullptr)
            continue;
        const uint32_t set = layer->m_StateMachineMotionSetIndex;
        for (uint32_t s = 0; s < machine->m_StateConstantCount; ++s)
        {
            StateConstant* state = machine->m_StateConstantArray[s].Get();
            // Lists of motion sets that no layer plays aren't reached and keep the offset they
            // had.
            if (state == nullptr || set >= state->m_MotionSetCount || state->m_LeafInfoArray.IsNull())
                continue;
            LeafInfoConstant& leaves = state->m_LeafInfoArray[set];
            leaves.m_IndexOffset = counter;
            counter += leaves.m_Count;
        }
    }
    return counter;
}

// Works in stages that build on each other: first the machines and their states, then the layers
// that refer to them, then the clip slots, and last the parameters. The later stages index arrays
// directly because the earlier ones have shown them to exist and to be long enough, so the stages
// can't be reordered.
bool CheckControllerConstant(const ControllerConstant& constant, std::string& reason)
{
    if ((constant.m_LayerCount != 0 && constant.m_LayerArray.IsNull()) ||
        (constant.m_StateMachineCount != 0 && constant.m_StateMachineArray.IsNull()))
        return Fail(reason, "a controller lacks its layers or state machines");
    for (uint32_t s = 0; s < constant.m_StateMachineCount; ++s)
    {
        const StateMachineConstant* machine = constant.m_StateMachineArray[s].Get();
        const std::string where = At("state machine", s);
        if (machine == nullptr ||
            (machine->m_StateConstantCount != 0 && machine->m_StateConstantArray.IsNull()))
            return Fail(reason, where + " lacks its states");
        // A machine without states has no valid default state, so its index isn't tested.
        if (machine->m_StateConstantCount != 0 && machine->m_DefaultState >= machine->m_StateConstantCount)
            return Fail(reason, where + " starts in state " + std::to_string(machine->m_DefaultState) +
                                    " of " + std::to_string(machine->m_StateConstantCount));
        if (!CheckTransitions(machine->m_AnyStateTransitionConstantArray,
                              machine->m_AnyStateTransitionConstantCount, machine->m_StateConstantCount,
                              where + " any state", reason))
            return false;
        for (uint32_t i = 0; i < machine->m_StateConstantCount; ++i)
        {
            const StateConstant* state = machine->m_StateConstantArray[i].Get();
            const std::string stateWhere = where + " state " + std::to_string(i);
            if (state == nullptr)
                return Fail(reason, stateWhere + " is absent");
            if (!CheckState(*state, machine->m_StateConstantCount, machine->m_MotionSetCount, stateWhere,
                            reason))
                return false;
        }
    }

    // Clip slots: each leaf list's range inside the slots the layers give out together.
    uint32_t slots = 0;
    for (uint32_t l = 0; l < constant.m_LayerCount; ++l)
    {
        const LayerConstant* layer = constant.m_LayerArray[l].Get();
        const std::string where = At("layer", l);
        if (layer == nullptr)
            return Fail(reason, where + " is absent");
        if (!layer->HasStateMachine())
            continue;
        if (layer->m_StateMachineIndex >= constant.m_StateMachineCount)
            return Fail(reason, where + " plays state machine " + std::to_string(layer->m_StateMachineIndex) +
                                    " of " + std::to_string(constant.m_StateMachineCount));
        const StateMachineConstant& machine = constant.StateMachine(layer->m_StateMachineIndex);
        // The machine pass has shown that each state has as many leaf lists as its machine has
        // motion sets, so this one test covers the indexing in the loop below.
        if (layer->m_StateMachineMotionSetIndex >= machine.m_MotionSetCount)
            return Fail(reason, where + " plays motion set " +
                                    std::to_string(layer->m_StateMachineMotionSetIndex) + " of " +
                                    std::to_string(machine.m_MotionSetCount));
        // Adds up the slots over the same layers, states and motion sets that
        // AssignLeafIndexOffsets walks, so the sum matches the number it returns for a controller
        // that passes.
        for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
            slots += machine.State(s).m_LeafInfoArray[layer->m_StateMachineMotionSetIndex].m_Count;
    }
    for (uint32_t s = 0; s < constant.m_StateMachineCount; ++s)
    {
        const StateMachineConstant& machine = constant.StateMachine(s);
        for (uint32_t i = 0; i < machine.m_StateConstantCount; ++i)
            for (uint32_t m = 0; m < machine.m_MotionSetCount; ++m)
            {
                const LeafInfoConstant& leaves = machine.State(i).m_LeafInfoArray[m];
                // With 6 slots, a list of 3 may start at 3 but not at 4. The sum is widened so
                // that an offset near the 32-bit limit can't wrap into range. An empty list uses
                // no slot, so its offset doesn't matter.
                if (uint64_t(leaves.m_IndexOffset) + leaves.m_Count > slots && leaves.m_Count != 0)
                    return Fail(reason, At("state machine", s) + " state " + std::to_string(i) +
                                            " has clip slots from " + std::to_string(leaves.m_IndexOffset) +
                                            " past the controller's " + std::to_string(slots));
            }
    }

    const ValueArrayConstant* values = constant.m_Values.Get();
    const ValueArray* defaults = constant.m_DefaultValues.Get();
    // A controller without parameters needs no default values, so both pointers may be null in
    // that case.
    if (values != nullptr && values->m_Count != 0)
    {
        if (values->m_ValueArray.IsNull() || defaults == nullptr)
            return Fail(reason, "a controller lacks its parameters' values");
        // Each parameter's index counts within the default array of its own type, so a bool and a
        // float may both have index 0.
        for (uint32_t v = 0; v < values->m_Count; ++v)
            if (!IndexFits(values->m_ValueArray[v], *defaults))
                return Fail(reason, "parameter " + std::to_string(v) + " has no default value at index " +
                                        std::to_string(values->m_ValueArray[v].m_Index));
    }
    return true;
}
} // namespace kinara
