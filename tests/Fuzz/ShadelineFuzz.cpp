// Feeds arbitrary bytes to the Shadeline front end and the runtime shader's builder on the null
// device, as a shader asset's text would reach them. Bad text must be refused with messages,
// never crash, hang, leak or read outside the bytes.

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ParserShader.h"
#include "Runtime/Shaders/RuntimeShaderBuilder.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShadelineParser.h"
#include "Runtime/Shaders/ShadelineRuntime.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// The registries of names grow with every new name a text brings: start them afresh now and then.
constexpr int kShadelineFuzzInputsPerRuntime = 2000;

void StartShadelineFuzzEngine()
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    SetGfxDevice(new GfxDeviceNull());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool s_Started = (StartShadelineFuzzEngine(), true);
    static int s_Inputs = 0;
    (void)s_Started;
    if (s_Inputs++ % kShadelineFuzzInputsPerRuntime == 0)
    {
        Shadeline::ShutdownShadeline();
        Shadeline::InitializeShadeline();
    }

    LogCapture log; // keeps the messages off the console
    const char* text = reinterpret_cast<const char*>(data);
    ShaderErrors errors;
    Shadeline::CountShadelineTokens(text, size, errors);
    errors.Clear();
    std::vector<PPtr<Shader>> dependencies;
    ShaderDependencyLookup lookup(dependencies, false);
    Shadeline::ParserShader* parsed = nullptr;
    Shadeline::ParsedShader* built =
        Shadeline::ParseShaderText(text, size, lookup, &parsed, errors, kGfxRendererNull, nullptr);
    delete built;
    delete parsed;
    return 0;
}
