/*
 * Turns a managed name into a shader property ID by way of UTF-8.
 */
#include "Runtime/Bindings/ScriptingPropertyName.h"

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Shaders/FastPropertyName.h"

int ScriptingStringToPropertyID(ScriptingStringPtr name)
{
    if (name == nullptr)
        return -1;
    // The temporary string lives until the index has been read.
    return FastPropertyName(ScriptingStringToUtf8(name).c_str()).index;
}
