#pragma once
// What one animated curve of a clip drives: the transform path and property it names, as
// hashes, with the component class, the script (class 114) and the custom binding type. Twenty
// bytes in a stream: path, attribute, script (file and path ID), class ID (2 bytes), custom type
// and reference-curve flag (a byte each). In memory the script is its instance ID.

#include <cstdint>

struct GenericBinding
{
    // CRC-32 of the transform path relative to the animated root (0 for the root itself).
    uint32_t path = 0;
    // For Transform (class 4): 1 local position, 2 local rotation, 3 local scale; else the hash
    // of the animated property.
    uint32_t attribute = 0;
    int32_t script = 0;
    uint16_t classID = 0;
    // 0 for a plain property, else the custom binding type (CustomBindingRegistry.h).
    uint8_t customType = 0;
    // 1 when the curve animates an object reference.
    uint8_t isPPtrCurve = 0;

    static const char* GetTypeString() { return "GenericBinding"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(path, "path");
        transfer.Transfer(attribute, "attribute");
        transfer.TransferInstanceID(script, "PPtr<Object>", "script");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(customType, "customType");
        transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    }
};

constexpr uint16_t kTransformBindingClassID = 4;
enum TransformBindingAttribute : uint32_t
{
    kBindTransformPosition = 1,
    kBindTransformRotation = 2,
    kBindTransformScale = 3,
};
// A curve of the Animator (class 95) with this custom type drives a human muscle or goal: it
// takes curves but no value. Animator curves without one drive the controller's parameters.
constexpr uint16_t kAnimatorBindingClassID = 95;
constexpr uint8_t kMuscleCurveCustomType = 8;

// How many consecutive curves the binding takes: 4 for a Transform rotation, 3 for a Transform
// position or scale, 1 for any other (the class ID alone says Transform).
inline int GetBindingCurveCount(const GenericBinding& binding)
{
    if (binding.classID != kTransformBindingClassID)
        return 1;
    if (binding.attribute == kBindTransformRotation)
        return 4;
    if (binding.attribute == kBindTransformPosition || binding.attribute == kBindTransformScale)
        return 3;
    return 1;
}
