#pragma once
// Managed strings from and to the engine's UTF-8 text. Call on a thread attached to the runtime.
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A new managed string of UTF-8 text in the current domain; text the runtime rejects (not
// UTF-8) gives the empty managed string, never null. A null pointer gives the empty string.
ScriptingStringPtr NewScriptingStringUtf8(const char* text);
ScriptingStringPtr NewScriptingStringWithLength(const char* text, size_t byteCount);
ScriptingStringPtr NewScriptingStringUtf16(const uint16_t* text);
ScriptingStringPtr CreateScriptingString(const char* text);
ScriptingStringPtr CreateScriptingStringFromStdString(std::string_view text);

// UTF-8 of a managed string; "" for null. Short ASCII strings are copied without a conversion.
// A string with unpaired surrogates keeps its other characters; each unpaired one becomes U+FFFD.
std::string ConvertScriptingStringToUtf8(ScriptingStringPtr string);
std::string ScriptingStringToUtf8(ScriptingStringPtr string);
std::string ScriptingStringArgumentToString(ScriptingStringPtr string);
int GetScriptingStringLength(ScriptingStringPtr string);
