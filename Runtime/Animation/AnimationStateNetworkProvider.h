#pragma once
// The legacy animation module's answer to the network layer (IAnimationStateNetworkProvider):
// the enabled flag, weight and time of each state of an Animation component.
#include "Runtime/Services/IAnimationStateNetworkProvider.h"

class AnimationStateNetworkProvider : public IAnimationStateNetworkProvider
{
  public:
    int GetStateCount(Object& animation) override;
    void ReadStates(Object& animation, AnimationStateNetworkRecord* records, int count) override;
    void WriteStates(Object& animation, const AnimationStateNetworkRecord* records, int count) override;
};
