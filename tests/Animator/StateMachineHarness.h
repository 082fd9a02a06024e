/*
 * Turns short descriptions into a complete controller constant with one layer and one state
 * machine, then evaluates that machine directly, one call per frame. Building runs bottom-up,
 * because each creation call takes the finished parts below it: conditions, transitions, blend
 * trees, states, machine, layer and controller. Clip slots are numbered only once the controller
 * exists, and the clip set is sized from that count. A test then writes parameters through
 * references into the live values and calls Step. Memory, workspace, output and values are the
 * same objects in every step, so a transition begun in one frame goes on in the next.
 */
#pragma once
// One state machine of one layer built from short descriptions, stepped frame by frame, for the
// state machine's timeline tests.

#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/StateMachineEvaluation.h"
#include "tests/Animator/ControllerFixture.h"

#include <vector>

namespace statemachineharness
{
using namespace kinara;
using namespace controllerfixture;
// Parameters of the machines below: Speed (float), Jump (trigger), Count (int), Flag (bool).
enum Parameter
{
    // The enumerators index m_ValueArray, so their order must match both the types and the names
    // array in the MachineHarness constructor: kCount is 2, the third type (int) and the third
    // name.
    kSpeed,
    kJump,
    kCount,
    kFlag,
};

// The name is hashed just as the harness hashes its parameter IDs, which is how the two meet. A
// name the harness lacks is accepted here and gives a condition on an ID that no parameter has.
inline ConditionConstant* If(memory::Allocator& a, uint32_t mode, const char* parameter,
                             float threshold = 0.0f)
{
    return Condition(a, mode, NameHash(parameter), threshold);
}

// Holds pointers to conditions it does not own. They are made before the harness and its allocator
// exist, so tests take them from an allocator declared ahead of the harness, which is then
// destroyed after it.
struct TransitionDesc
{
    std::vector<ConditionConstant*> conditions;
    uint32_t to = 0;
    float duration = 0.25f;
    bool atomic = true;
    bool toSelf = false;

    TransitionDesc(std::vector<ConditionConstant*> c, uint32_t t, float d, bool a = true, bool self = false)
        : conditions(std::move(c)), to(t), duration(d), atomic(a), toSelf(self)
    {
    }
};

inline TransitionConstant* MakeTransition(memory::Allocator& a, TransitionDesc desc)
{
    TransitionConstant* t = CreateTransitionConstant(desc.conditions.data(), uint32_t(desc.conditions.size()),
                                                     desc.to, desc.duration, 0.0f, desc.atomic, a);
    t->m_CanTransitionToSelf = desc.toSelf;
    return t;
}

// Transitions address a state by its position in the vector given to MachineHarness, while a goto
// request uses the hash of its name. Reordering the states therefore changes what every target
// index means.
struct StateDesc
{
    const char* name;
    std::vector<TransitionDesc> transitions;
    float speed = 1.0f;
    // A 1D tree of three clips over Speed instead of the state's one clip.
    bool tree = false;

    StateDesc(const char* n, std::vector<TransitionDesc> t = {}, float s = 1.0f, bool withTree = false)
        : name(n), transitions(std::move(t)), speed(s), tree(withTree)
    {
    }
};

// One machine, one layer; every state plays clip slots of one second each (the slot with index
// `zeroLength` lasts no time at all).
struct MachineHarness
{
    // Everything the pointers below refer to is allocated here; the harness frees none of it piece
    // by piece.
    memory::ChainedAllocator allocator{4096};
    ControllerConstant* controller = nullptr;
    ClipSet* clips = nullptr;
    std::vector<ClipMuscleConstant*> muscles;
    StateMachineMemory* memory = nullptr;
    StateMachineWorkspace* workspace = nullptr;
    StateMachineOutput* output = nullptr;
    ValueArray* values = nullptr;
    GotoStateInfo gotoInfo;
    float weights[1] = {1.0f};

    // Slot s lasts lengths[s] seconds (1 when not given).
    MachineHarness(std::vector<StateDesc> states, std::vector<TransitionDesc> any = {}, int zeroLength = -1,
                   std::vector<float> lengths = {})
    {
        memory::Allocator& a = allocator;
        std::vector<StateConstant*> built;
        uint32_t clip = 0;
        for (const StateDesc& desc : states)
        {
            std::vector<TransitionConstant*> transitions;
            for (const TransitionDesc& t : desc.transitions)
                transitions.push_back(MakeTransition(a, t));
            BlendTreeConstant* trees[] = {desc.tree ? LeafTree(a, 3, clip)
                                                    : CreateSingleClipBlendTree(clip, a)};
            // Must advance by the number of leaves just built, or two states would share clips. A
            // tree state followed by a plain one takes clips 0 to 2 and then 3.
            clip += desc.tree ? 3 : 1;
            built.push_back(CreateStateConstant(transitions.data(), uint32_t(transitions.size()), desc.speed,
                                                true, false, 0.0f, trees, 1, NameHash(desc.name), 0, 0, true,
                                                a));
        }
        std::vector<TransitionConstant*> anyState;
        for (const TransitionDesc& t : any)
            anyState.push_back(MakeTransition(a, t));
        StateMachineConstant* machine = CreateStateMachineConstant(
            built.data(), uint32_t(built.size()), 0, anyState.data(), uint32_t(anyState.size()), 1, a);
        LayerConstant* layer = CreateLayerConstant(0, 0, a);
        const uint32_t types[] = {kFloatType, kTriggerType, kIntType, kBoolType};
        ValueArrayConstant* parameters = CreateValueArrayConstant(types, 4, a);
        const char* names[] = {"Speed", "Jump", "Count", "Flag"};
        for (int i = 0; i < 4; ++i)
            parameters->m_ValueArray[i].m_ID = NameHash(names[i]);
        ValueArray* defaults = CreateValueArray(*parameters, a);
        controller = CreateControllerConstant(1, &layer, 1, &machine, parameters, defaults, a);
        // Has to run before the clip set is made, as it returns the number of slots to create.
        const uint32_t slots = AssignLeafIndexOffsets(*controller);
        clips = CreateClipSet(*controller, slots, a);
        for (uint32_t s = 0; s < slots; ++s)
        {
            ClipMuscleConstant* muscle = memory::Construct<ClipMuscleConstant>(a);
            // zeroLength wins over lengths, and 1 fills the rest: with zeroLength 0 and no
            // lengths, slot 0 lasts 0 and slot 1 lasts 1. The default -1 matches no slot.
            muscle->m_StopTime = int(s) == zeroLength ? 0.0f : (s < lengths.size() ? lengths[s] : 1.0f);
            clips->m_Slots[s].m_Clip = muscle;
            clips->m_Slots[s].m_SlotIndex = int32_t(s);
        }
        memory = CreateStateMachineMemory(*machine, a);
        workspace = CreateStateMachineWorkspace(*machine, 4, a);
        // The step input carries only the values; their IDs and types reach the evaluation through
        // the workspace.
        workspace->m_ValuesConstant = parameters;
        output = CreateStateMachineOutput(*machine, 4, a);
        values = CreateValueArray(*parameters, a);
    }

    const StateMachineConstant& Machine() const { return controller->StateMachine(0); }
    float& Float(Parameter p) { return values->m_FloatValues[controller->m_Values->m_ValueArray[p].m_Index]; }
    // Serves triggers too: Jump is read and written here. The accessor has to fit the parameter's
    // type, since m_Index counts within that type's array.
    bool& Bool(Parameter p) { return values->m_BoolValues[controller->m_Values->m_ValueArray[p].m_Index]; }
    int32_t& Int(Parameter p) { return values->m_IntValues[controller->m_Values->m_ValueArray[p].m_Index]; }

    // The default step of 1/8 is exact in binary, so eight steps make exactly one second and times
    // add up without rounding.
    void Step(float dt = 0.125f)
    {
        StateMachineInput input;
        input.m_DeltaTime = dt;
        input.m_Values = values;
        input.m_MotionSetWeights = weights;
        input.m_GotoStateInfo = &gotoInfo;
        EvaluateStateMachine(Machine(), input, *output, *memory, *workspace, *clips);
    }
};
} // namespace statemachineharness
