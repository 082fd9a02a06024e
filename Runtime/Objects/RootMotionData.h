#pragma once

// What the animator offers its game object's built-in components once per evaluation
// ("OnAnimatorMoveBuiltin"): the first component that applies the motion sets `applied`; when
// none does, the animator moves the transform itself.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

struct RootMotionData
{
    Vector3f deltaPosition;
    Quaternionf targetRotation = Quaternionf::identity; // the new world rotation
    float gravityWeight = 0.0f;
    bool applied = false;
};
