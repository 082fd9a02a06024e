// Parsing and building the built-in shader set on the null device, per shader and per byte of
// source, against the scanner alone over the same texts in the same run (the floor of reading
// them). us_per_shader and MB_per_s for each of: scan, parse (scan + grammar + parse objects),
// build (parse + runtime shader); ratio_build_vs_scan is how many times slower the whole is.

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ParserShader.h"
#include "Runtime/Shaders/RuntimeShaderBuilder.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShadelineParser.h"
#include "Runtime/Shaders/ShadelineRuntime.h"
#include "Runtime/Shaders/Shader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
const char* const kShadelineBenchFiles[] = {"Internal-ErrorShader.shader", "VertexLit.shader",
                                            "Diffuse.shader", "Unlit-Texture.shader",
                                            "Particle-AlphaBlended.shader"};

void BM_Shadeline_BuiltinShaderSet(benchmark::State& state)
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    SetGfxDevice(new GfxDeviceNull());
    Shadeline::InitializeShadeline();

    std::vector<std::string> texts;
    size_t bytes = 0;
    for (const char* file : kShadelineBenchFiles)
    {
        std::string text;
        ReadFileToString(JoinPaths(VORNA_SAMPLE_SHADER_DIR, file), text);
        bytes += text.size();
        texts.push_back(std::move(text));
    }
    // Diffuse falls back to VertexLit: the mapper finds it, as in the player.
    ScriptMapper* mapper = CreateObjectFromCode<ScriptMapper>(MemoryLabel::BaseObject);
    SetManagerInTable(kScriptMapperSlot, mapper);
    Shader* vertexLit = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
    vertexLit->SetScriptDefault(texts[1]);
    mapper->GetShaders().GetObjectToName()[PPtr<Shader>(vertexLit)] = "VertexLit";
    mapper->GetShaders().RebuildNameIndex();

    double scanSeconds = 0, parseSeconds = 0, buildSeconds = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        for (const std::string& text : texts)
        {
            ShaderErrors errors;
            benchmark::DoNotOptimize(Shadeline::CountShadelineTokens(text.data(), text.size(), errors));
        }
        auto scanned = std::chrono::steady_clock::now();
        for (const std::string& text : texts)
        {
            ShaderErrors errors;
            delete Shadeline::ParseShaderSource(text.data(), text.size(), kGfxRendererNull, errors);
        }
        auto parsed = std::chrono::steady_clock::now();
        for (const std::string& text : texts)
        {
            ShaderErrors errors;
            std::vector<PPtr<Shader>> dependencies;
            ShaderDependencyLookup lookup(dependencies, false);
            Shadeline::ParsedShader* built = Shadeline::ParseShaderText(
                text.data(), text.size(), lookup, nullptr, errors, kGfxRendererNull, nullptr);
            // Handed over as a value: GCC 12 with ASan and UBSan together drops the write-back
            // of DoNotOptimize's in-out operand for pointer-sized lvalues, and the pointer
            // deleted below would be a stale stack slot instead of the built shader.
            benchmark::DoNotOptimize(static_cast<const void*>(built));
            delete built;
        }
        auto end = std::chrono::steady_clock::now();
        scanSeconds += std::chrono::duration<double>(scanned - start).count();
        parseSeconds += std::chrono::duration<double>(parsed - scanned).count();
        buildSeconds += std::chrono::duration<double>(end - parsed).count();
    }
    const double shaders = double(texts.size()) * double(state.iterations());
    const double megabytes = double(bytes) * double(state.iterations()) / 1e6;
    state.counters["scan_us_per_shader"] = scanSeconds / shaders * 1e6;
    state.counters["parse_us_per_shader"] = parseSeconds / shaders * 1e6;
    state.counters["build_us_per_shader"] = buildSeconds / shaders * 1e6;
    state.counters["scan_MB_per_s"] = megabytes / scanSeconds;
    state.counters["parse_MB_per_s"] = megabytes / parseSeconds;
    state.counters["build_MB_per_s"] = megabytes / buildSeconds;
    state.counters["ratio_build_vs_scan"] = buildSeconds / scanSeconds;

    SetManagerInTable(kScriptMapperSlot, nullptr);
    DeleteObjectAndUnpersist(vertexLit);
    DeleteObjectAndUnpersist(mapper);
    DestroyGfxDevice();
    Shadeline::ShutdownShadeline();
}
BENCHMARK(BM_Shadeline_BuiltinShaderSet)->Unit(benchmark::kMicrosecond);
} // namespace
