#pragma once

// The thin layer through which passes talk to the device: program binding with prepared
// parameter values, and the blend, material, colour and fog setters with their parameters
// resolved in a property sheet (or handed over unresolved to a recording device). Main thread.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ShaderPropertyParams.h"

class GfxDevice;

namespace Shadeline
{
class PropertySheet;
class SubProgram;

namespace GraphicsHelper
{
// A threadable device gets the programs, the parameter sets of its current fog mode (prepared
// on first use) and the values gathered from the sheet; another device binds them itself.
void SetShaders(GfxDevice& device, SubProgram* const subPrograms[kShaderTypeCount],
                const PropertySheet* sheet);
void SetBlendState(const DeviceBlendState* state, const FloatParam& alphaRef, const PropertySheet* sheet);
void SetMaterial(const VectorParam& ambient, const VectorParam& diffuse, const VectorParam& specular,
                 const VectorParam& emission, const FloatParam& shininess, const PropertySheet* sheet);
void SetColor(const VectorParam& color, const PropertySheet* sheet);
void EnableFog(int fogMode, const FloatParam& start, const FloatParam& end, const FloatParam& density,
               const VectorParam& color, const PropertySheet* sheet);
} // namespace GraphicsHelper
} // namespace Shadeline
