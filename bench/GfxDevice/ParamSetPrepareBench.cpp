// Setting and preparing a parameter set of 16 values per draw: per draw, 16 sheet values change
// (SetVector) and PrepareValues gathers them into the value buffer. The peer in the same run
// writes the same 16 values into the sheet and copies 256 bytes with memcpy, the floor of moving
// those values. ns_per_draw against peer_ns_per_draw; ratio_vs_copy is how many times slower.

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShadelineRuntime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Measures what gathering shader values from a property sheet costs next to a plain copy of as
// many values. One iteration runs two blocks of draws back to back, split by three clock readings,
// and their seconds add up separately. The counters are worked out by hand from those sums, since
// the library's own time covers both blocks.
constexpr int kParamSetBenchValues = 16;
constexpr int kParamSetBenchDraws = 1000;

void BM_ParamSet_SetAndPrepare16Values(benchmark::State& state)
{
    AttachCurrentThreadToMemoryManager();
    Shadeline::InitializeShadelineProperties();
    SetGfxDevice(new GfxDeviceNull());
    Shadeline::PropertySheet* sheet = new Shadeline::PropertySheet();
    GpuProgramParamSet params;
    int ids[kParamSetBenchValues];
    for (int i = 0; i < kParamSetBenchValues; ++i)
    {
        const std::string name = "_BenchParam" + std::to_string(i);
        ids[i] = FastPropertyName::GetID(name.c_str());
        sheet->SetVector(ids[i], Vector4f((float)i, 0, 0, 1));
        // Registered under the same name whose ID the sheet was filled with, which is how a
        // parameter and its sheet value meet.
        params.AddVectorParam(i, 0, 4, name.c_str(), -1, nullptr);
    }
    // Comes after the last parameter is added and before GetValuesSize, which sizes both buffers.
    params.Finalize();
    std::vector<uint8_t> buffer((size_t)params.GetValuesSize());
    std::vector<uint8_t> peer((size_t)params.GetValuesSize());
    std::vector<Vector4f> source(kParamSetBenchValues);

    double seconds = 0, peerSeconds = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        for (int draw = 0; draw < kParamSetBenchDraws; ++draw)
        {
            for (int i = 0; i < kParamSetBenchValues; ++i)
                sheet->SetVector(ids[i], Vector4f((float)draw, (float)i, 0, 1));
            // The same buffer is passed twice, so the values are prepared in place.
            params.PrepareValues(sheet, buffer.data(), buffer.data(), nullptr, nullptr);
            benchmark::DoNotOptimize(buffer.data());
        }
        auto middle = std::chrono::steady_clock::now();
        for (int draw = 0; draw < kParamSetBenchDraws; ++draw)
        {
            for (int i = 0; i < kParamSetBenchValues; ++i)
                source[(size_t)i] = Vector4f((float)draw, (float)i, 0, 1);
            // Makes the compiler treat the source as used, so the writes and the copy cannot be
            // folded away.
            benchmark::DoNotOptimize(source.data());
            std::memcpy(peer.data(), source.data(), peer.size());
            benchmark::DoNotOptimize(peer.data());
        }
        auto end = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(middle - start).count();
        peerSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double draws = double(kParamSetBenchDraws) * double(state.iterations());
    // 5 iterations are 5000 draws, so 0.001 s in total gives 200 ns per draw.
    state.counters["ns_per_draw"] = seconds / draws * 1e9;
    state.counters["peer_ns_per_draw"] = peerSeconds / draws * 1e9;
    state.counters["ratio_vs_copy"] = seconds / peerSeconds;
    // The sheet goes first, then the device, then the shader properties, the reverse of their
    // creation.
    sheet->Release();
    DestroyGfxDevice();
    Shadeline::ShutdownShadeline();
}
BENCHMARK(BM_ParamSet_SetAndPrepare16Values)->Unit(benchmark::kMicrosecond);
} // namespace
