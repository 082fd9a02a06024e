#pragma once
// An object-reference property animated by a clip (a sprite, for one): keys of (time, object),
// each holding until the next; addressed as a FloatCurve is. Serialized as curve, attribute,
// path, classID, script.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/PPtr.h"

#include <cstdint>
#include <string>

struct PPtrKeyframe
{
    float time = 0.0f;
    PPtr<Object> value;

    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        if constexpr (!TransferFunction::kIsRemapping)
            transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
    }
};

struct PPtrCurve
{
    std::string path;
    std::string attribute;
    int32_t classID = 0;
    int32_t script = 0;
    dynamic_array<PPtrKeyframe> curve{MemoryLabel::Animation};

    static const char* GetTypeString() { return "PPtrCurve"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        if constexpr (!TransferFunction::kIsRemapping)
        {
            transfer.Transfer(attribute, "attribute");
            transfer.Transfer(path, "path");
            transfer.Transfer(classID, "classID");
        }
        transfer.TransferInstanceID(script, "PPtr<MonoScript>", "script");
    }
};
