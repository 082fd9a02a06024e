#pragma once

#include "Runtime/Core/Curves/AnimationCurve.h"

#include <string>

// One position or scale curve of an animation clip: the transform path it animates and its
// keys. Serialized as the curve, then the path.
struct Vector3Curve
{
    std::string path;
    AnimationCurveVec3 curve;

    static const char* GetTypeString() { return "Vector3Curve"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
    }
};
