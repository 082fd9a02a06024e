#pragma once

// Drives one motion of a configurable joint: mode bits 1 towards the target position, 2 towards
// the target velocity; in memory in the order the kit takes.

#include <cstdint>
#include <limits>

struct JointDrive
{
    int32_t mode = 0;
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();

    bool operator==(const JointDrive& other) const = default;

    static const char* GetTypeString() { return "JointDrive"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(mode, "mode");
        transfer.Transfer(positionSpring, "positionSpring");
        transfer.Transfer(positionDamper, "positionDamper");
        transfer.Transfer(maximumForce, "maximumForce");
    }
};
