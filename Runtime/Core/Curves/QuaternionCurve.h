#pragma once

#include "Runtime/Core/Curves/AnimationCurve.h"

#include <cstdint>
#include <string>

// One rotation curve of an animation clip: the transform path it animates and its keys.
// Serialized as the curve, then the path.
struct QuaternionCurve
{
    std::string path;
    AnimationCurveQuat curve;
    // The legacy binder's hash of this curve's identifier (0: not computed yet); not serialized.
    int32_t hash = 0;

    static const char* GetTypeString() { return "QuaternionCurve"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
        if constexpr (TransferFunction::kIsReading)
            hash = 0;
    }
};
