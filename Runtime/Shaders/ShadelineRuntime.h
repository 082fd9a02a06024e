#pragma once

// The shader runtime's start-up and shutdown: the global maximum shader LOD, the process-wide
// values of the property system (the global sheet in PropertySheet.h, the default and built-in
// texture environments in TexEnvState.h) and the device layer's access to sheet lookups; shutdown
// also empties the registries and the parser's and the grab passes' process-wide state. Main
// thread only.

namespace Shadeline
{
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
} // namespace Shadeline
