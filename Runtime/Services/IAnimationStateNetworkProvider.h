#pragma once
// What a network layer asks of the legacy animation module to send and receive the states of an
// Animation component: one 12-byte record per state, in the component's state order. The
// animation module installs the working form; nothing in this player asks it yet (there is no
// game-server layer). The interface is its own null form: no states.
#include <cstdint>

class Object;

struct AnimationStateNetworkRecord
{
    uint8_t enabled = 0;
    uint8_t padding[3] = {};
    float weight = 0.0f;
    float time = 0.0f;
};
static_assert(sizeof(AnimationStateNetworkRecord) == 12, "the record crosses the network as 12 bytes");

class IAnimationStateNetworkProvider
{
  public:
    virtual ~IAnimationStateNetworkProvider() = default;

    // The component's states (built first when needed).
    virtual int GetStateCount(Object& /*animation*/) { return 0; }
    // Fills the records of the first `count` states.
    virtual void ReadStates(Object& /*animation*/, AnimationStateNetworkRecord* /*records*/, int /*count*/) {}
    // Sets enabled, weight and time of the first `count` states from the records.
    virtual void WriteStates(Object& /*animation*/, const AnimationStateNetworkRecord* /*records*/,
                             int /*count*/)
    {
    }
};

// The installed provider, or the null form.
IAnimationStateNetworkProvider& GetIAnimationStateNetworkProvider();
// Installs a provider (null: the null form again); returns the previous one.
IAnimationStateNetworkProvider* SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
