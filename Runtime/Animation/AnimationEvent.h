#pragma once
// An animation event: a script method to call, with its arguments, when playback passes a time
// of a clip. Kept in the clip's list in time order; delivering one belongs to the players of
// clips (the legacy component, the animator).

#include "Runtime/Objects/PPtr.h"

#include <cstdint>
#include <string>

class AnimationState;

struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    // Stored and serialized; delivery does not depend on it.
    int32_t messageOptions = 0;
    // The state whose advance fires the event, only for the duration of the call; not stored.
    AnimationState* state = nullptr;

    static const char* GetTypeString() { return "AnimationEvent"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName");
        transfer.Transfer(data, "data");
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};
