// Downloading a 64 MiB file from a loopback server of our own through the engine's download
// (the libcurl transport, reports handed over on the main thread as the player does each frame)
// against the curl program fetching the same file from the same server in the same run
// ("vs_curl": the engine's bytes per second over curl's; "ratio" the engine's time over curl's,
// aim 1.5). Both are bound by the server, so the figure shows what the engine's own path costs
// on top.

#include "Platform/Http/CurlWWWTransport.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Services/Web/WWW.h"
#include "bench/AimCounters.h"
#include "tests/Support/LoopbackWebServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace
{
constexpr size_t kDownloadBenchBytes = 64u << 20;

struct DownloadBenchServer
{
    ScopedTempFolder root{"vorna-download-bench"};
    std::unique_ptr<LoopbackWebServer> server;
    std::string url;

    DownloadBenchServer()
    {
        AttachCurrentThreadToMemoryManager();
        std::string bytes(kDownloadBenchBytes, '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 2654435761u) >> 24);
        root.Write("payload.bin", bytes);
        server = std::make_unique<LoopbackWebServer>(root.Path());
        url = server->URL("/files/payload.bin");
    }
};

DownloadBenchServer& GetDownloadBenchServer()
{
    static DownloadBenchServer s_DownloadBenchServer;
    return s_DownloadBenchServer;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DownloadVersusCurl(benchmark::State& state)
{
    DownloadBenchServer& bench = GetDownloadBenchServer();
    if (!bench.server->IsRunning())
    {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    CurlWWWTransport transport;
    IWWWTransport* previous = SetWWWTransport(&transport);
    double engineSeconds = 0.0;
    double curlSeconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        WWW* download = CreateWWW(bench.url.c_str(), nullptr, 0, WWWHeaders(), false, 0, 0);
        while (!download->IsDoneOrStreamReady() && SecondsSince(start) < 120.0)
        {
            transport.WaitForReports(0.01);
            DeliverWWWConnectionReports();
        }
        const double seconds = SecondsSince(start);
        const bool complete = download->GetSize() == kDownloadBenchBytes && download->GetError() == nullptr;
        download->Release();
        if (!complete)
        {
            state.SkipWithError("the download did not complete");
            break;
        }
        state.SetIterationTime(seconds);
        engineSeconds += seconds;

        const auto curlStart = std::chrono::steady_clock::now();
        if (RunLoopbackProgram({"curl", "-s", "-f", "-o", "/dev/null", bench.url}, 120.0) != 0)
        {
            state.SkipWithError("curl failed");
            break;
        }
        curlSeconds += SecondsSince(curlStart);
    }
    SetWWWTransport(previous);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBenchBytes));
    if (engineSeconds > 0.0 && curlSeconds > 0.0)
    {
        state.counters["engine_MBps"] = state.iterations() * (kDownloadBenchBytes / 1e6) / engineSeconds;
        state.counters["curl_MBps"] = state.iterations() * (kDownloadBenchBytes / 1e6) / curlSeconds;
        state.counters["vs_curl"] = curlSeconds / engineSeconds;
        ReportRatioAndAim(state, engineSeconds / curlSeconds, 1.5);
    }
}
BENCHMARK(BM_DownloadVersusCurl)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
