#pragma once

#include "Runtime/Objects/EngineMessage.h"
#include "Runtime/Objects/ScriptingObjectHost.h"

#include <cstdint>
#include <cstring>

class Object;

// The datum sent with an engine message, passed by address. `data` holds a 32-bit value or an
// object's address; `type` says which (a parameter kind).
struct MessageData
{
    int type = kNoParameter;
    intptr_t data = 0;
    ScriptingObjectPtr scriptingObject = nullptr; // managed object reference, or null

    MessageData() = default;

    static MessageData FromInt(int value) { return MessageData(kIntParameter, value); }
    static MessageData FromBool(bool value) { return MessageData(kBoolParameter, value ? 1 : 0); }
    static MessageData FromFloat(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        return MessageData(kFloatParameter, static_cast<intptr_t>(bits));
    }
    // An object datum: `classID` is the parameter kind it is sent as.
    static MessageData FromObject(Object* object, int classID)
    {
        return MessageData(classID, reinterpret_cast<intptr_t>(object));
    }

    int GetInt() const { return static_cast<int>(data); }
    bool GetBool() const { return data != 0; }
    float GetFloat() const
    {
        const uint32_t bits = static_cast<uint32_t>(data);
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    Object* GetObject() const { return reinterpret_cast<Object*>(data); }

  private:
    MessageData(int inType, intptr_t inData) : type(inType), data(inData) {}
};
