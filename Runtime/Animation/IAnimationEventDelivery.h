#pragma once
// How the states deliver the animation events they fire: to scripts (FireAnimationEvent), which
// is the null form; a test installs a recorder in its place.

class AnimationState;
class Component;
struct AnimationEvent;

class IAnimationEventDelivery
{
  public:
    virtual ~IAnimationEventDelivery() = default;
    // As FireAnimationEvent: false when nothing could be delivered.
    virtual bool Deliver(AnimationEvent& event, AnimationState* state, Component& target);
};

IAnimationEventDelivery& GetAnimationEventDelivery();
// Null puts the scripts' delivery back; returns the previous one.
IAnimationEventDelivery* SetAnimationEventDelivery(IAnimationEventDelivery* delivery);
