#pragma once
// What one clip, a layer or the whole controller contributes to root motion: the frame's
// delta, the current, start and stop motion transforms, the previous root and feet of a
// humanoid clip, the target, and the gravity weight. A memory record (copied as one block).

#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Animator/Kinara/Float4.h"

namespace kinara
{
struct alignas(16) MotionOutput
{
    xform m_DX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight = 0.0f;
};

MotionOutput* CreateMotionOutput(memory::Allocator& allocator);
void DestroyMotionOutput(MotionOutput* output, memory::Allocator& allocator);
} // namespace kinara
