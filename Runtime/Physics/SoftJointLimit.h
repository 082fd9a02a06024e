#pragma once

// One end of a joint's motion with some give: the limit (degrees, or a distance), how much it
// bounces back and its spring and damper; in memory in the order the kit takes.

struct SoftJointLimit
{
    float limit = 0.0f;
    float bounciness = 0.0f;
    float spring = 0.0f;
    float damper = 0.0f;

    bool operator==(const SoftJointLimit& other) const = default;

    static const char* GetTypeString() { return "SoftJointLimit"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(limit, "limit", 0x800);
        transfer.Transfer(bounciness, "bounciness", 0x800);
        transfer.Transfer(spring, "spring", 0x800);
        transfer.Transfer(damper, "damper", 0x800);
    }
};
