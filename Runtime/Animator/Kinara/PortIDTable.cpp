/*
 * Hashes a fixed list of port names once and hands out the resulting table of ID and name pairs. A
 * port is addressed by its place in the list, so the order of the names is the index space that
 * callers rely on.
 */
#include "Runtime/Animator/Kinara/PortIDTable.h"

#include "Runtime/Animator/Kinara/NameHash.h"

namespace kinara
{
namespace
{
// Place 43, counted from 0, must stay "GravityWeight" to agree with kGravityWeightPort; a name
// inserted earlier would shift it. A removed name needs a smaller kPortIDCount too, since the
// array would otherwise end in a null pointer that cannot be hashed.
constexpr const char* kPortNames[kPortIDCount] = {
    "T",
    "Q",
    "S",
    "A",
    "B",
    "C",
    "D",
    "E",
    "X",
    "Y",
    "Z",
    "W",
    "Result",
    "Min",
    "Max",
    "Value",
    "MinMin",
    "MinMax",
    "MaxMin",
    "MaxMax",
    "In",
    "Out",
    "RangeA",
    "RangeB",
    "RangeC",
    "RangeD",
    "RangeE",
    "WeightA",
    "WeightB",
    "WeightC",
    "WeightD",
    "WeightE",
    "OutA",
    "OutB",
    "OutC",
    "OutD",
    "OutE",
    "Num",
    "Den",
    "Rem",
    "DampTime",
    "DeltaTime",
    "PreviousValue",
    "GravityWeight",
    "SrcRefX",
    "DstRefX",
    "SrcPivotX",
    "DstPivotX",
    "RefWeight",
    "PivotWeight",
    "XI",
    "XO",
    "Condition",
    "StateTime",
    "StateSpeed",
    "StateExitTime",
    "DoTransition",
    "NextStateStartTime",
    "TransitionDuration",
    "TransitionOffset",
    "TransitionStartTime",
    "StateMachineWeight",
    "TransitionTime",
    "BlendWeight",
    "StateWeight",
    "StabilizeFeet",
    "RootX",
    "LeftFoot.WeightT",
    "LeftFoot.WeightR",
    "RightFoot.WeightT",
    "RightFoot.WeightR",
    "ComputeSource",
    "LookAt",
    "LeftFootX",
    "RightFootX",
    "LeftFootSpeedT",
    "LeftFootSpeedQ",
    "RightFootSpeedT",
    "RightFootSpeedQ",
    "LeftFootStableT",
    "LeftFootStableQ",
    "RightFootStableT",
    "RightFootStableQ",
    "RootSpeedT",
    "RootSpeedQ",
    "RootStableT",
    "RootStableQ",
    "LeftFootProjX",
    "RightFootProjX",
    "PlantFeet",
    "LeftFootSafeX",
    "RightFootSafeX",
    "PositionX",
    "PositionY",
    "PositionZ",
    "QuaternionX",
    "QuaternionY",
    "QuaternionZ",
    "QuaternionW",
    "ScaleX",
    "ScaleY",
    "ScaleZ",
    "DynamicCurve",
};

struct PortIDs
{
    PortID entries[kPortIDCount];
    PortIDs()
    {
        // The names are string literals, so the stored pointers stay valid for the whole run.
        for (uint32_t i = 0; i < kPortIDCount; ++i)
            entries[i] = {NameHash(kPortNames[i]), kPortNames[i]};
    }
};
} // namespace

const PortID* GetPortIDTable()
{
    // A function-local static: concurrent first calls build it once.
    static const PortIDs s_Table;
    return s_Table.entries;
}

// Takes a place in the list, not a hash: 43 gives the CRC-32 of "GravityWeight".
uint32_t GetPortID(uint32_t index)
{
    return GetPortIDTable()[index].id;
}
} // namespace kinara
