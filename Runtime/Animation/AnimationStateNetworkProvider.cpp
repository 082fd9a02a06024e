/*
 * Copies enabled flag, weight and play time between an Animation's states and an array of network
 * records, in both directions. Records match states by index alone, so sender and receiver need
 * the same state order. Objects of other classes count as having no states, and reads and writes
 * on them do nothing.
 */
#include "Runtime/Animation/AnimationStateNetworkProvider.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"

#include <algorithm>

namespace
{
Animation* AsAnimation(Object& object)
{
    return object.IsDerivedFrom(Animation::kClassID) ? static_cast<Animation*>(&object) : nullptr;
}
} // namespace

int AnimationStateNetworkProvider::GetStateCount(Object& object)
{
    Animation* animation = AsAnimation(object);
    return animation != nullptr ? animation->GetStateCount() : 0;
}

void AnimationStateNetworkProvider::ReadStates(Object& object, AnimationStateNetworkRecord* records,
                                               int count)
{
    Animation* animation = AsAnimation(object);
    if (animation == nullptr)
        return;
    // Records beyond the state count are left untouched.
    count = std::min(count, animation->GetStateCount());
    for (int i = 0; i < count; ++i)
    {
        const AnimationState& state = *animation->GetStateAtIndex(i);
        // Resetting first gives any field not filled below its default value.
        records[i] = AnimationStateNetworkRecord();
        records[i].enabled = state.IsEnabled() ? 1 : 0;
        records[i].weight = state.GetWeight();
        records[i].time = static_cast<float>(state.GetTime());
    }
}

void AnimationStateNetworkProvider::WriteStates(Object& object, const AnimationStateNetworkRecord* records,
                                                int count)
{
    Animation* animation = AsAnimation(object);
    if (animation == nullptr)
        return;
    count = std::min(count, animation->GetStateCount());
    for (int i = 0; i < count; ++i)
    {
        AnimationState& state = *animation->GetStateAtIndex(i);
        state.SetEnabled(records[i].enabled != 0);
        // A running fade isn't cancelled; it continues from the written weight.
        state.SetWeight(records[i].weight);
        // Also wraps the time anew and requests an event search.
        state.SetTime(records[i].time);
    }
}
