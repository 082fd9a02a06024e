#pragma once
// Poses a game object's hierarchy from one clip at one time, without an Animation component:
// the time wraps by the clip's own wrap mode, no time passes, no event fires and nothing is
// blended. Each curve of at least two keys whose target resolves below the game object is
// written; the others are skipped. A game object with an Animator samples an animator clip
// through it (at the unwrapped time) instead; the answer is then true. Main thread only.

class AnimationClip;
class GameObject;

bool SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time);
