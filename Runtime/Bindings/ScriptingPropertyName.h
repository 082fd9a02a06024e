#pragma once
// Shader property IDs of names that scripts pass as managed strings.
#include "Runtime/Mono/ScriptingTypes.h"

// The ID of the name, registered when new; -1 for a null string.
int ScriptingStringToPropertyID(ScriptingStringPtr name);
