/*
 * Builds and frees the tree of records that a controller keeps between frames, with every block
 * taken from the caller's allocator. Creation returns null only when the top record itself fails;
 * a failed array instead leaves its count at 0. The destroy functions walk the tree by those
 * counts, so a count may be set only once its array exists. They must be given the allocator that
 * built the tree.
 */
#include "Runtime/Animator/Kinara/ControllerMemory.h"

#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/ValueArray.h"

namespace kinara
{
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant,
                                             memory::Allocator& allocator)
{
    StateMachineMemory* memory = memory::Construct<StateMachineMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_CurrentStateIndex = constant.m_DefaultState;
    // The count is raised only together with the array. If the array fails, the count stays 0 and
    // the layer blend reads the auto weight of any set as 0.
    if (float* weights = memory::ConstructArray<float>(allocator, constant.m_MotionSetCount))
    {
        memory->m_MotionSetCount = constant.m_MotionSetCount;
        memory->m_MotionSetAutoWeightArray.Set(weights);
    }
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // Freed ahead of the record, because the record holds the only link to it.
    if (float* weights = memory->m_MotionSetAutoWeightArray.Get())
        allocator.Deallocate(weights);
    allocator.Deallocate(memory);
}

ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const ValueArrayConstant& animatedValues,
                                         memory::Allocator& allocator)
{
    ControllerMemory* memory = memory::Construct<ControllerMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    const uint32_t machines = controller.m_StateMachineCount;
    // Count and list are set together, before the machines are made, so the destroy loop covers
    // each slot.
    if (auto* list = memory::ConstructArray<OffsetPtr<StateMachineMemory>>(allocator, machines))
    {
        memory->m_StateMachineCount = machines;
        memory->m_StateMachineMemory.Set(list);
        for (uint32_t i = 0; i < machines; ++i)
            list[i].Set(CreateStateMachineMemory(controller.StateMachine(i), allocator));
    }

    const uint32_t layers = controller.m_LayerCount;
    BlendingState* blending = memory::ConstructArray<BlendingState>(allocator, layers);
    float* weights = memory::ConstructArray<float>(allocator, layers);
    // Both arrays share m_LayerCount, so they are kept or dropped as a pair. With 3 layers and
    // only the weights failing, the blending array is given back and the count stays 0.
    if (layers > 0 && (blending == nullptr || weights == nullptr))
    {
        if (blending != nullptr)
            allocator.Deallocate(blending);
        if (weights != nullptr)
            allocator.Deallocate(weights);
        blending = nullptr;
        weights = nullptr;
    }
    if (blending != nullptr)
    {
        memory->m_LayerCount = layers;
        memory->m_InteruptedTransitionsBlendingStateArray.Set(blending);
        memory->m_LayerWeights.Set(weights);
        const bool human = avatar.IsHuman();
        // A human avatar gets a motion record even without a root motion bone. An avatar with
        // neither keeps both the motion and the pose link null.
        const bool motion = human || avatar.HasRootMotion();
        for (uint32_t l = 0; l < layers; ++l)
        {
            weights[l] = controller.Layer(l).m_DefaultWeight;
            BlendingState& state = blending[l];
            state.m_DynamicValuesBlending.Set(CreateValueArray(animatedValues, allocator));
            state.m_DynamicValuesBlendingMask.Set(CreateValueArrayMask(animatedValues, allocator));
            if (motion)
                state.m_MotionBlending.Set(CreateMotionOutput(allocator));
            if (human)
                state.m_HumanPoseBlending.Set(memory::Construct<HumanPose>(allocator));
        }
    }

    if (const ValueArrayConstant* parameters = controller.m_Values.Get())
    {
        ValueArray* values = CreateValueArray(*parameters, allocator);
        memory->m_Values.Set(values);
        // The defaults can be copied straight over because both arrays follow the controller's
        // value constant. Without defaults the values stay as CreateValueArray made them.
        if (values != nullptr && !controller.m_DefaultValues.IsNull())
            ValueArrayCopy(*controller.m_DefaultValues, *values);
    }
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // What the blending states link to goes first; the array holding those links is freed further
    // down.
    for (uint32_t l = 0; l < memory->m_LayerCount; ++l)
    {
        BlendingState& state = memory->m_InteruptedTransitionsBlendingStateArray[l];
        DestroyValueArray(state.m_DynamicValuesBlending.Get(), allocator);
        DestroyValueArrayMask(state.m_DynamicValuesBlendingMask.Get(), allocator);
        DestroyMotionOutput(state.m_MotionBlending.Get(), allocator);
        // The pose is a single block from memory::Construct, so it is handed straight back to the
        // allocator, and only for human avatars is there one.
        if (HumanPose* pose = state.m_HumanPoseBlending.Get())
            allocator.Deallocate(pose);
    }
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
        DestroyStateMachineMemory(memory->m_StateMachineMemory[i].Get(), allocator);
    DestroyValueArray(memory->m_Values.Get(), allocator);
    if (float* weights = memory->m_LayerWeights.Get())
        allocator.Deallocate(weights);
    if (BlendingState* blending = memory->m_InteruptedTransitionsBlendingStateArray.Get())
        allocator.Deallocate(blending);
    // Comes after the machine loop above, which reads its links from this list.
    if (OffsetPtr<StateMachineMemory>* list = memory->m_StateMachineMemory.Get())
        allocator.Deallocate(list);
    allocator.Deallocate(memory);
}
} // namespace kinara
