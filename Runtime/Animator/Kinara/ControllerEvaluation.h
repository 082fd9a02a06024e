#pragma once
// A controller evaluated against its avatar for one frame, in three calls made in this order:
// the state machines step (times, transitions, clip lists), the layers are evaluated and
// blended into the avatar output (values, root motion, human poses; curve-driven parameters
// copied back; the feet pivot and this frame's avatar root of a human), and once the animator
// has used the frame's root motion, its delta is folded into the avatar root. Plain functions
// over preallocated records: nothing is allocated, nothing is reported.

namespace kinara
{
struct AnimatedValueBinding;
struct AnimationSetMemory;
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;
struct ClipSet;
struct ControllerConstant;

// Nothing without a controller.
void EvaluateControllerStateMachines(const AvatarConstant& avatar, const AvatarInput& input,
                                     AvatarMemory& memory, AvatarWorkspace& workspace,
                                     const ControllerConstant* controller, const ClipSet& clips);
void EvaluateControllerLayers(const AnimatedValueBinding& binding, const AvatarInput& input,
                              AvatarOutput& output, AvatarMemory& memory, AvatarWorkspace& workspace,
                              AnimationSetMemory& setMemory);
void CommitAvatarRootMotion(const AvatarConstant& avatar, const AvatarInput& input,
                            const AvatarOutput& output, AvatarMemory& memory, AvatarWorkspace& workspace);
} // namespace kinara
