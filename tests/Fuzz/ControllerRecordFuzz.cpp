// Feeds arbitrary bytes to the controller readers: as an animator controller, then, for a
// constant that passed its checks, every walk evaluation makes over it (layers to state
// machines and motion sets, default and destination states, each state's trees through the
// blend-tree evaluation with the default parameters, the leaf lists' clip slots, the largest
// blend); then as an override controller over it (its clip lists). Writes both back. Bad input
// must be refused with a message, never crash or touch memory outside the input and the assets.

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animator/Kinara/BlendTreeClips.h"
#include "Runtime/Animator/Kinara/BlendTreeEvaluation.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
float WalkConstant(const kinara::ControllerConstant& constant)
{
    float sum = 0.0f;
    kinara::BlendTreeInput input{constant.m_Values.Get(), constant.m_DefaultValues.Get()};
    for (uint32_t l = 0; l < constant.m_LayerCount; ++l)
    {
        const kinara::LayerConstant& layer = constant.Layer(l);
        if (!layer.HasStateMachine())
            continue;
        const kinara::StateMachineConstant& machine = constant.StateMachine(layer.m_StateMachineIndex);
        const uint32_t set = layer.m_StateMachineMotionSetIndex;
        if (machine.m_StateConstantCount != 0)
            sum += machine.State(machine.m_DefaultState).m_Speed;
        for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
        {
            const kinara::StateConstant& state = machine.State(s);
            for (uint32_t t = 0; t < state.m_TransitionConstantCount; ++t)
                sum += machine.State(state.m_TransitionConstantArray[t]->m_DestinationState).m_CycleOffset;
            const kinara::BlendTreeConstant* tree = state.BlendTree(set);
            if (tree == nullptr)
                continue;
            const kinara::LeafInfoConstant& leaves = state.m_LeafInfoArray[set];
            std::vector<const kinara::ClipMuscleConstant*> slots(leaves.m_IndexOffset + leaves.m_Count,
                                                                 nullptr);
            kinara::memory::ChainedAllocator scratch(4096);
            kinara::BlendTreeOutput* output = kinara::CreateBlendTreeOutput(leaves.m_Count, scratch);
            kinara::BlendTreeWorkspace* workspace =
                kinara::CreateBlendTreeWorkspace(tree->m_NodeCount, scratch);
            kinara::EvaluateBlendTree(*tree, input, *output, *workspace,
                                      {slots.data(), uint32_t(slots.size())}, leaves.m_IndexOffset);
            sum += output->m_Duration + float(kinara::GetBlendTreeMaxBlendCount(*tree));
        }
    }
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ToolEngine* s_ControllerFuzzEngine = new ToolEngine();
    (void)s_ControllerFuzzEngine;
    LogCapture log;
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    bytes.assign(data, data + size);
    AnimatorController* controller = CreateObjectFromCode<AnimatorController>();
    ReadObjectFromMemory(*controller, bytes, 0);
    controller->FinishLoading(0);
    if (const kinara::ControllerConstant* constant = controller->GetControllerConstant())
    {
        volatile float sink = WalkConstant(*constant);
        (void)sink;
    }
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*controller, written, 0);

    AnimatorOverrideController* over = CreateObjectFromCode<AnimatorOverrideController>();
    ReadObjectFromMemory(*over, bytes, 0);
    over->SetController(controller);
    volatile size_t clips = over->GetAnimationClips().size() + over->GetDependencyClips().size();
    (void)clips;
    WriteObjectToMemory(*over, written, 0);
    DeleteObjectAndUnpersist(over);
    DeleteObjectAndUnpersist(controller);
    return 0;
}
