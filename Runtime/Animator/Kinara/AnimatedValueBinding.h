#pragma once
// What the controller evaluation reads of an animator's binding to its controller: the layout
// and defaults of the animated values, where the root-motion skeleton's transforms lie among
// them, which layers drive the root bone, and the avatar, controller and clip set. Built when
// the controller is bound; the evaluation only reads it. Pointers are the binder's.

#include "Runtime/Animator/Kinara/ValueArray.h"

#include <cstdint>

namespace kinara
{
struct AvatarConstant;
struct ClipSet;
struct ControllerConstant;

struct AnimatedValueBinding
{
    const ValueArrayConstant* m_ValueLayout = nullptr;
    const ValueArray* m_DefaultValues = nullptr;
    // Per node of the avatar's root-motion skeleton; null when it has none.
    const SkeletonNodeValueIndices* m_RootMotionNodeIndices = nullptr;
    // Per controller layer: nonzero when the layer drives the root bone.
    const uint8_t* m_LayerRootFlags = nullptr;
    const AvatarConstant* m_Avatar = nullptr;
    const ControllerConstant* m_Controller = nullptr;
    const ClipSet* m_ClipSet = nullptr;
};
} // namespace kinara
