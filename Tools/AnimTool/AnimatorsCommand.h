#pragma once
// `vorna-animtool animators`: count copies of a figure, each with an Animator playing the
// controller on the avatar (a walking speed of its own), updated for a number of frames by the
// animator manager on a job scheduler of the given worker count. Prints one checksum of every
// transform value and animated float written, and the milliseconds per frame; the checksum
// does not depend on the worker count.

class Avatar;
class GameObject;
class RuntimeAnimatorController;

int RunAnimators(GameObject& figure, RuntimeAnimatorController& controller, Avatar* avatar, int count,
                 int workers, int frames);
