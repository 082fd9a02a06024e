#pragma once

// The native block behind a VornaEngine.MaterialPropertyBlock wrapper.

#include "Runtime/Mono/ScriptingTypes.h"

class MaterialPropertyBlock;

// The wrapper's block; null for a null wrapper or one already released.
const MaterialPropertyBlock* GetManagedPropertyBlock(ScriptingObjectPtr wrapper);
