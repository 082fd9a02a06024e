#pragma once

#include "Runtime/Core/Curves/AnimationCurve.h"

#include <string>

// One rotation curve of an animation clip: the transform path it animates and its keys.
// Serialized as the curve, then the path.
struct QuaternionCurve
{
    std::string path;
    AnimationCurveQuat curve;

    static const char* GetTypeString() { return "QuaternionCurve"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
    }
};
