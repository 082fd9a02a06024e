#pragma once
// A clip cut to a time range, for sub-clips: every rotation, position, scale and float curve
// of the source cropped to [start, end] (swapped when start > end; CropCurve) with times
// relative to start, appended to the destination's curves of the same kind with the source's
// path, attribute, class and script, both wrap modes clamp. A curve with nothing in the range is
// dropped; with addLoopFrame each curve closes its loop one frame (of the source's sample rate)
// after the range (AddLoopFrame). Object-reference curves are not cropped. The destination then
// runs its change protocol, muscle data dropped.

class AnimationClip;

void CropClip(AnimationClip& source, AnimationClip& destination, float start, float end, bool addLoopFrame);
