#pragma once

// Process-wide state of the shader runtime's property system: the global property sheet, the six
// default texture environments (one per dimension), the texture environments of the built-in
// texture properties, and the device layer's access to sheet lookups. Main thread only.

#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"

namespace Shadeline
{
class PropertySheet;
class TexEnvState;

// The shader runtime's start-up: the global maximum shader LOD, then the property system below.
// Only the first call after start (or after ShutdownShadeline) does anything; the engine's
// graphics initialisation runs it, and so does the first shader made before that.
void InitializeShadeline();
// Creates the global sheet and the default and built-in environments and installs the sheet
// lookups for the device layer (IShaderProperties). Once per process; InitializeShadeline runs it.
void InitializeShadelineProperties();
// Releases the global sheet, destroys the default and built-in environments (last first), empties
// the property-name, shader-tag and keyword registries, forgets the grab textures, the current
// shader name and the parser's scope stack, and restores the device layer's null lookups.
void ShutdownShadeline();
bool IsShadelinePropertiesInitialized();

// Null before InitializeShadelineProperties.
PropertySheet* GetGlobalPropertySheet();
// dimension 0..5; others give the "any" environment.
TexEnvState& GetDefaultTexEnv(int dimension);
// index 0..13; null outside.
TexEnvState* GetBuiltinTexEnv(int index);
// The device's built-in values, or a process-wide block while no device exists.
BuiltinShaderParamValues& GetBuiltinParamValuesForLookup();
} // namespace Shadeline
