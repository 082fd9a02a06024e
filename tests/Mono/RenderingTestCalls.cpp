// Internal calls through which the C# rendering tests set up and read what scripts cannot: a
// graphics device for shaders to be supported on, and the property values a renderer holds.
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
// Shaders check their passes against the device; the null device stays until the process ends,
// since shaders keep what it made for them.
void RenderingCalls_UseNullGfxDevice()
{
    if (!HasGfxDevice())
        SetGfxDevice(new GfxDeviceNull());
}

// -1 when the renderer holds no values of its own.
int RenderingCalls_RendererPropertyCount(MonoObject* renderer)
{
    const MaterialPropertyBlock* block = ScriptingToObjectChecked<Renderer>(renderer).GetCustomProperties();
    return block != nullptr ? static_cast<int>(block->GetProperties().size()) : -1;
}

// The first float the renderer holds for the ID; NaN when none.
float RenderingCalls_RendererFloat(MonoObject* renderer, int nameID)
{
    const MaterialPropertyBlock* block = ScriptingToObjectChecked<Renderer>(renderer).GetCustomProperties();
    const float* value = block != nullptr ? block->FindFloat(nameID) : nullptr;
    return value != nullptr ? *value : __builtin_nanf("");
}

const InternalCallBindingUnit
    s_RenderingTestCalls("RenderingCalls", {
                                               {"VornaEngine.Tests.RenderingCalls::UseNullGfxDevice",
                                                BindInternalCall<&RenderingCalls_UseNullGfxDevice>()},
                                               {"VornaEngine.Tests.RenderingCalls::RendererPropertyCount",
                                                BindInternalCall<&RenderingCalls_RendererPropertyCount>()},
                                               {"VornaEngine.Tests.RenderingCalls::RendererFloat",
                                                BindInternalCall<&RenderingCalls_RendererFloat>()},
                                           });
} // namespace
