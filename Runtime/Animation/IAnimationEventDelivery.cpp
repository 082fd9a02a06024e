/*
 * Routes fired animation events through one replaceable handler; while none is installed, the base
 * class's Deliver answers and passes the event, its state and its target on to FireAnimationEvent.
 */
#include "Runtime/Animation/IAnimationEventDelivery.h"

#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IAnimationEventDelivery> s_AnimationEventDeliverySeam;
}

bool IAnimationEventDelivery::Deliver(AnimationEvent& event, AnimationState* state, Component& target)
{
    return FireAnimationEvent(event, state, target);
}

IAnimationEventDelivery& GetAnimationEventDelivery()
{
    return s_AnimationEventDeliverySeam.Get();
}

IAnimationEventDelivery* SetAnimationEventDelivery(IAnimationEventDelivery* delivery)
{
    return s_AnimationEventDeliverySeam.Set(delivery);
}
