/*
 * Passes shader programs and fixed-function state, whose parameters may depend on a property
 * sheet, to the graphics device. SetShaders fills the value buffers itself when the device is
 * threadable and leaves the work to the device otherwise. The other functions share one pattern:
 * while the device records and a sheet is given, the unevaluated parameters are recorded together
 * with the sheet; in all other cases they are evaluated at once and set directly.
 */
#include "Runtime/Shaders/GraphicsHelper.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/SubProgram.h"

#include <cstring>

namespace Shadeline
{
namespace GraphicsHelper
{
namespace
{
// Value buffers of one SetShaders call come from here while they fit, so a steady frame
// allocates nothing; larger ones from temporary memory.
constexpr size_t kSetShadersScratchBytes = 4096;

// Renderers for which SetShaders picks the parameter set by the current fog mode; for others it
// asks for mode 0.
bool UsesFogVariants(int renderer)
{
    return renderer == 0 || renderer == kGfxRendererOpenGLES20 ||
           renderer == kGfxRendererOpenGLES20Alternate || renderer == kGfxRendererOpenGLES30;
}
} // namespace

void SetShaders(GfxDevice& device, SubProgram* const subPrograms[kShaderTypeCount],
                const PropertySheet* sheet)
{
    if (!device.IsThreadable())
    {
        device.SetShadersMainThread(subPrograms, sheet);
        return;
    }
    GfxThreadableDevice& threadable = static_cast<GfxThreadableDevice&>(device);
    int fogMode = UsesFogVariants(device.GetRenderer()) ? device.GetFogParams().mode : 0;
    if (fogMode < 0)
        fogMode = 0;

    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParamSet* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    uint8_t* heapValues[kShaderTypeCount] = {};
    alignas(16) uint8_t scratch[kSetShadersScratchBytes];
    size_t scratchUsed = 0;
    for (int slot = 0; slot < kShaderTypeCount; ++slot)
    {
        SubProgram* subProgram = subPrograms[slot];
        if (!subProgram)
            continue;
        GpuProgramParamSet& set = subProgram->GetParams(fogMode);
        // A set that is not final yet first gets its parameters from the device. Its size is read
        // only after FinalizeIfNeeded below.
        if (set.GetStatus() != GpuProgramParamSet::kFinalized)
            threadable.CreateShaderParameters(subProgram, fogMode);
        set.FinalizeIfNeeded();
        programs[slot] = subProgram->GetGpuProgram();
        params[slot] = &set;
        const size_t size = (size_t)set.GetValuesSize();
        // Without values the program and its set are still passed on, with a null value pointer.
        if (size == 0)
            continue;
        // Rounding up to 16 keeps each buffer in scratch aligned. Sizes 20 and 100 take 32 and 112
        // bytes, so the second starts at 32 and scratchUsed ends at 144.
        const size_t aligned = (size + 15) & ~size_t(15);
        uint8_t* buffer;
        if (scratchUsed + aligned <= sizeof(scratch))
        {
            buffer = scratch + scratchUsed;
            scratchUsed += aligned;
        }
        else
        {
            // scratchUsed stays as it is, so a smaller set in a later slot can still fit.
            // heapValues remembers the buffer for the free at the end.
            buffer = heapValues[slot] = (uint8_t*)AllocateWithLabel(size, 16, MemoryLabel::TempAlloc);
        }
        std::memset(buffer, 0, size);
        set.PrepareValues(sheet, buffer, buffer, nullptr, nullptr);
        values[slot] = buffer;
    }
    // The device must be done with the value buffers when this returns: the heap ones are freed
    // next, and scratch ends with the function.
    threadable.SetShadersThreadable(programs, params, values);
    for (uint8_t* buffer : heapValues)
        if (buffer)
            FreeWithLabel(buffer, MemoryLabel::TempAlloc);
}

void SetBlendState(const DeviceBlendState* state, const FloatParam& alphaRef, const PropertySheet* sheet)
{
    GfxDevice& device = GetGfxDevice();
    // Recording needs a sheet to go with the parameter, so without one the value is evaluated now
    // even while the device records.
    if (device.IsRecording() && sheet)
        device.RecordSetBlendState(state, alphaRef, *sheet);
    else
        device.SetBlendState(state, alphaRef.Evaluate(sheet));
}

void SetMaterial(const VectorParam& ambient, const VectorParam& diffuse, const VectorParam& specular,
                 const VectorParam& emission, const FloatParam& shininess, const PropertySheet* sheet)
{
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording() && sheet)
    {
        device.RecordSetMaterial(ambient, diffuse, specular, emission, shininess, *sheet);
        return;
    }
    const Vector4f a = ambient.Evaluate(sheet);
    const Vector4f d = diffuse.Evaluate(sheet);
    const Vector4f s = specular.Evaluate(sheet);
    const Vector4f e = emission.Evaluate(sheet);
    device.SetMaterial(&a.x, &d.x, &s.x, &e.x, shininess.Evaluate(sheet));
}

void SetColor(const VectorParam& color, const PropertySheet* sheet)
{
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording() && sheet)
    {
        device.RecordSetColor(color, *sheet);
        return;
    }
    const Vector4f value = color.Evaluate(sheet);
    device.SetColor(&value.x);
}

// The mode is a plain number and is passed as it is on both paths; only the range, density and
// colour can depend on the sheet.
void EnableFog(int fogMode, const FloatParam& start, const FloatParam& end, const FloatParam& density,
               const VectorParam& color, const PropertySheet* sheet)
{
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording() && sheet)
    {
        device.RecordEnableFog(fogMode, start, end, density, color, *sheet);
        return;
    }
    DeviceFogParams fog;
    fog.mode = fogMode;
    fog.color = color.Evaluate(sheet);
    fog.start = start.Evaluate(sheet);
    fog.end = end.Evaluate(sheet);
    fog.density = density.Evaluate(sheet);
    device.EnableFog(fog);
}
} // namespace GraphicsHelper
} // namespace Shadeline
