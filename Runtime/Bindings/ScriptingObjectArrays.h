#pragma once
// Managed arrays for the bindings that hand lists of engine objects or value records to scripts.
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstddef>

// A new array of the wrapper class of the class ID; a VornaException when the engine assembly
// has no wrapper class for it.
ScriptingArrayPtr NewEngineObjectArray(int classID, size_t length);

// A new array of the engine's value type, whose elements must be elementSize bytes (the native
// record they are copied from); a VornaException when the class is missing or laid out otherwise.
ScriptingArrayPtr NewEngineValueArray(CommonScriptingClassIndex index, size_t length, int elementSize);

// The first element of an array of elementSize-byte values and the array's length (0 and null
// for a null or empty array); an ArgumentException for an array of other elements.
const void* EngineValueArrayData(ScriptingArrayPtr array, int elementSize, int& length);
