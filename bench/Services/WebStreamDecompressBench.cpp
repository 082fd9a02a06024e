// Unpacking a web stream of 32 MiB of payload (LZMA, 8 MiB dictionary) through a WebStream and
// its decompression thread into memory, against the xz program decoding the same LZMA data
// (xz --format=lzma -d) in the same run ("vs_xz": the stream's payload bytes per second over
// xz's).

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Services/Web/WebStream.h"
#include "Tools/WebStreamPack/WebStreamWriter.h"
#include "tests/Support/LoopbackWebServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace
{
constexpr size_t kWebStreamBenchPayload = 32u << 20;

struct WebStreamBenchData
{
    ScopedTempFolder folder{"vorna-webstream-bench"};
    std::string stream;

    WebStreamBenchData()
    {
        AttachCurrentThreadToMemoryManager();
        // Text-like data that packs about four to one.
        std::string level(kWebStreamBenchPayload, '\0');
        uint32_t state = 1;
        for (size_t i = 0; i < level.size(); ++i)
        {
            state = state * 1664525u + 1013904223u;
            level[i] = static_cast<char>('a' + ((state >> 24) % 13));
        }
        WebStreamWriteOptions options;
        options.dictionaryBytes = 8u << 20;
        options.preset = 1;
        stream = BuildWebStream({{"level0", level}}, options);
        // The same LZMA data as a .lzma file for xz.
        folder.Write("payload.lzma", stream.substr(GetWebStreamHeaderSize(stream)));
    }
};

WebStreamBenchData& GetWebStreamBenchData()
{
    static WebStreamBenchData s_WebStreamBenchData;
    return s_WebStreamBenchData;
}

double WebStreamBenchSecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WebStreamDecompressVersusXz(benchmark::State& state)
{
    WebStreamBenchData& data = GetWebStreamBenchData();
    double streamSeconds = 0.0;
    double xzSeconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        WebStream* stream = new WebStream(nullptr, 0, 0);
        stream->Retain();
        stream->Feed(reinterpret_cast<const uint8_t*>(data.stream.data()),
                     static_cast<uint32_t>(data.stream.size()), true);
        while (!stream->IsFinished() && !stream->HasError() && WebStreamBenchSecondsSince(start) < 120.0)
        {
            UpdateWebStreams();
            Thread::SleepSeconds(0.001);
        }
        const double seconds = WebStreamBenchSecondsSince(start);
        const bool good = stream->IsFinished() && !stream->HasError();
        stream->Release();
        if (!good)
        {
            state.SkipWithError("the stream did not unpack");
            break;
        }
        state.SetIterationTime(seconds);
        streamSeconds += seconds;

        const auto xzStart = std::chrono::steady_clock::now();
        if (RunLoopbackProgram({"xz", "--format=lzma", "-d", "-k", "-c", data.folder.File("payload.lzma")},
                               120.0) != 0)
        {
            state.SkipWithError("xz failed");
            break;
        }
        xzSeconds += WebStreamBenchSecondsSince(xzStart);
    }
    // What the player's shutdown frees: the spare blocks and the kept dictionary.
    StopAllWebStreamsForShutdown();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kWebStreamBenchPayload));
    if (streamSeconds > 0.0 && xzSeconds > 0.0)
    {
        state.counters["stream_MBps"] = state.iterations() * (kWebStreamBenchPayload / 1e6) / streamSeconds;
        state.counters["xz_MBps"] = state.iterations() * (kWebStreamBenchPayload / 1e6) / xzSeconds;
        state.counters["vs_xz"] = xzSeconds / streamSeconds;
    }
}
BENCHMARK(BM_WebStreamDecompressVersusXz)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
