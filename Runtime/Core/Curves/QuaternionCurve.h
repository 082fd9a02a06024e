#pragma once

#include "Runtime/Core/Curves/AnimationCurve.h"

#include <string>

// One rotation curve of an animation clip: the transform path it animates and its keys.
struct QuaternionCurve
{
    std::string path;
    AnimationCurveQuat curve;
};
