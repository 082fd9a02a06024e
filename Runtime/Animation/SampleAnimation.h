#pragma once
// Poses a game object's hierarchy from one clip at one time, without an Animation component:
// the time wraps by the clip's own wrap mode, no time passes, no event fires and nothing is
// blended. Each curve of at least two keys whose target resolves below the game object is
// written; the others are skipped. Main thread only.

class AnimationClip;
class GameObject;

void SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time);
