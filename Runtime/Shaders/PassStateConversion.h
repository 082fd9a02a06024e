#pragma once

// The runtime shader's builder's conversion of a parsed pass's state record into the run-time
// state of its pass, and the registration of the properties that state and the pass's texture
// stages read. Main thread, one build at a time.

#include "Runtime/GfxDevice/ShaderPropertyParams.h"

#include <vector>

struct GpuProgramPropertyUsage;

namespace Shadeline
{
class PassRenderState;
struct PassStateRecord;

// The pass's property usage gets each registered ID once, with the bytes its value supplies; the
// sub-shader's list gets each ID once. Unset (-1) and built-in (tagged) IDs are not registered.
void RegisterStateProperty(std::vector<int>& subShaderProperties, GpuProgramPropertyUsage& usage, int id,
                           int byteSize);
void RegisterStateProperty(std::vector<int>& subShaderProperties, GpuProgramPropertyUsage& usage,
                           const FloatParam& param, int byteSize);
// A whole-vector property with 16 bytes, else each component with 4.
void RegisterVectorParam(std::vector<int>& subShaderProperties, GpuProgramPropertyUsage& usage,
                         const VectorParam& param);
// A whole-vector ID copies only the ID (components literal 0); else each component.
VectorParam CopyVectorParam(const VectorParam& param);
// A literal keeps its value; a property-bound parameter becomes {0, ID}.
FloatParam CopyFloatParam(const FloatParam& param);

// Copies every field into the run-time state, registering the properties that supply values
// (the device-state parameters are not registered here), then creates the state set of key 0
// with the global sheet.
void ConvertPassState(const PassStateRecord& record, std::vector<int>& subShaderProperties,
                      GpuProgramPropertyUsage& usage, PassRenderState& state);
} // namespace Shadeline
