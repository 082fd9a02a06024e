#pragma once
// How an animation event reaches scripts: every script component of the target's game object
// with a method of the event's name receives it, in component order. The method may take
// nothing, or one float (floatParameter), int or enumeration (intParameter), string (data),
// AnimationEvent (the record itself, only during the call) or engine object
// (objectReferenceParameter); other signatures are logged and skipped. A handler that returns
// an IEnumerator runs as a coroutine of its behaviour. Objects cannot be destroyed immediately
// while a handler runs. Main thread only.

class AnimationState;
class Component;
struct AnimationEvent;

// False, delivering nothing, when the target's game object is not active in the hierarchy.
// state: the state whose advance fires the event, or null (a clip's own range firing).
bool FireAnimationEvent(AnimationEvent& event, AnimationState* state, Component& target);

// The delivery states use when they fire events: FireAnimationEvent unless a test installed
// its own (IAnimationEventDelivery.h).
bool DeliverAnimationEvent(AnimationEvent& event, AnimationState* state, Component& target);
