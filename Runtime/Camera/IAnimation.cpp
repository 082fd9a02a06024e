/*
 * Forwards the getter and the setter to one process-wide seam holding the current animation
 * implementation.
 */
#include "Runtime/Camera/IAnimation.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IAnimation> s_AnimationSeam;
}

IAnimation& GetIAnimation()
{
    return s_AnimationSeam.Get();
}

IAnimation* SetIAnimation(IAnimation* animation)
{
    return s_AnimationSeam.Set(animation);
}
