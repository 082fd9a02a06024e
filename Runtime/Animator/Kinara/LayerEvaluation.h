#pragma once
// One layer's state machine turned into the layer's result for the frame: its values, its
// root motion and its human pose in the controller workspace's layer records, with the mask of
// the values it wrote. A transition blends the current and the next state; an interrupted one
// blends a frozen copy of the blend that was running in place of the current state. Human
// avatars also raise the workspace's foot speeds.

#include <cstdint>

namespace kinara
{
struct AnimatedValueBinding;
struct AnimationSetMemory;
struct AvatarInput;
struct AvatarMemory;
struct AvatarWorkspace;
struct ValueArray;

// Returns the number of blend slots filled; directWrite tells whether the values went straight
// into directOutput (layer 0 passes the avatar output's values).
uint32_t EvaluateLayer(const AnimatedValueBinding& binding, const AvatarInput& input, uint32_t layerIndex,
                       ValueArray& layerValues, AvatarMemory& memory, AvatarWorkspace& workspace,
                       ValueArray* directOutput, AnimationSetMemory& setMemory, bool& directWrite);
} // namespace kinara
