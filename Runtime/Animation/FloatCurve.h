#pragma once
// A float property of a component or script animated by a clip: addressed by the transform path,
// the property name (attribute), the component's class and, for class 114, the script.
// Serialized as curve, attribute, path, classID, script.

#include "Runtime/Core/Curves/AnimationCurve.h"

#include <cstdint>
#include <string>

struct FloatCurve
{
    std::string path;
    std::string attribute;
    int32_t classID = 0;
    // The MonoScript's instance ID (class 114), else 0.
    int32_t script = 0;
    AnimationCurve curve;
    // The legacy binder's hash of this curve's identifier (0: not computed yet); not serialized.
    int32_t hash = 0;

    static const char* GetTypeString() { return "FloatCurve"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        if constexpr (!TransferFunction::kIsRemapping)
        {
            transfer.Transfer(curve, "curve");
            transfer.Transfer(attribute, "attribute");
            transfer.Transfer(path, "path");
            transfer.Transfer(classID, "classID");
        }
        transfer.TransferInstanceID(script, "PPtr<MonoScript>", "script");
        if constexpr (TransferFunction::kIsReading)
            hash = 0;
    }
};
