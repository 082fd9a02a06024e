#pragma once
// Told about every change of a clip (with the clip) and its destruction (with null): the legacy
// animation module refreshes or detaches the states of the list. The null form does nothing;
// the animation module's record installs the states' handler.
#include "Runtime/Core/Containers/ListNode.h"

class AnimationClip;
class AnimationState;

class IClipStateListHandler
{
  public:
    virtual ~IClipStateListHandler() = default;
    virtual void HandleStateList(AnimationClip* /*clip*/, List<AnimationState>& /*states*/) {}
};

IClipStateListHandler& GetClipStateListHandler();
// Null puts the null form back; returns the previous one.
IClipStateListHandler* SetClipStateListHandler(IClipStateListHandler* handler);
