#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <string>

// Whether the type definition in `row` of `image`'s TypeDef table can be loaded: its base types and
// interfaces that it names through type references resolve. The runtime stops the process on its
// own assertion when asked for a class whose base type is missing, so walks over an image's classes
// ask this first. On failure `missing` says which reference leads nowhere.
bool TypeDefinitionLoads(ScriptingImagePtr image, int row, std::string& missing);
