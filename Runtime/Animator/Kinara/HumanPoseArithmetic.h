#pragma once
// Whole human poses: the mirror image (a clip played mirrored), the composition of two poses
// (adding a pose delta) and a pose scaled by a weight (a fraction of a delta). A default
// HumanPose is the default pose.

#include "Runtime/Animator/Kinara/Human.h"

namespace kinara
{
// Reflects x to -x in place: side muscles, goals, hands and the root change sides, the
// sideways muscles change sign.
void HumanPoseMirror(HumanPose& pose);
// result = a o b: root and goal transforms composed, muscles added; result may be a. Goal
// weights, look-at and the other hand fields of the result are not written.
void HumanPoseCompose(HumanPose& result, const HumanPose& a, const HumanPose& b);
// result = w x pose: translations and muscles scaled, rotations shortened towards the identity,
// scales raised to the power w with their signs. What Compose leaves, this leaves too.
void HumanPoseWeight(HumanPose& result, const HumanPose& pose, float w);
// One transform so weighted: translation w t, rotation normalise(w x, w y, w z, q.w), scale
// sign(s) |s|^w per lane.
xform XformWeight(const xform& x, float w);
} // namespace kinara
