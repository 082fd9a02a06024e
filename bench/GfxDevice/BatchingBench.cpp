// Batching 10,000 small draws (4-vertex quads of position and UV, 6 indices) through
// BatchRenderer into the device's dynamic batching: per draw the device-model work of Add,
// the batched path and DynamicBatchMesh (vertex transform into the chunk, index shift). On the
// null device that is the device model alone; on the recording device each batched mesh also
// writes its trace line. The peer in the same run copies the same vertex and index bytes with
// memcpy. ns_per_draw against peer_ns_per_draw.

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kBatchBenchDraws = 10000;
constexpr int kBatchBenchPerBatch = 100;

// data.buffer points into this object's own vertex array, so a copied mesh would still refer to
// the original's floats and depend on its lifetime.
struct BatchBenchMesh
{
    float vertices[4 * 5] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1};
    uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    VertexBufferData data;
    BatchBenchMesh()
    {
        data.channels[0] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        data.channels[3] = ChannelInfo{0, 12, kChannelFormatFloat, 2};
        // Mask 0x9 sets bits 0 and 3, the two channels filled above; the 20-byte stride is three
        // position floats followed by two UV floats.
        data.streams[0] = StreamInfo{0x9, 0, 0, 20, 0};
        data.buffer = (const uint8_t*)vertices;
        data.bufferSize = sizeof(vertices);
        data.vertexCount = 4;
    }
};

// Holds references only, so the device and the mesh must outlive it. Every item of a batch draws
// the same quad; only its matrix differs.
class BatchBenchRenderer : public IBatchRenderable
{
  public:
    BatchBenchRenderer(GfxDevice& device, const BatchBenchMesh& mesh) : m_Device(device), m_Mesh(mesh) {}
    uint8_t GetBatchRendererType() const override { return kBatchRendererMesh; }
    void Render(int, const VertexChannelBindings&) override {}
    void RenderBatch(const BatchInstance* items, size_t count, const VertexChannelBindings& channels) override
    {
        // The counts must match the loop below: each quad passes 4 vertices and 6 indices, so 100
        // items ask for 400 and 600. On refusal the batch is dropped, with no matching end call.
        if (!m_Device.BeginDynamicBatching(channels, 0x9, (uint32_t)count * 4, (uint32_t)count * 6,
                                           kPrimitiveTriangles))
            return;
        for (size_t i = 0; i < count; ++i)
            m_Device.DynamicBatchMesh(items[i].xform, m_Mesh.data, 0, 4, m_Mesh.indices, 0, 6);
        m_Device.EndDynamicBatching(0);
    }

  private:
    GfxDevice& m_Device;
    const BatchBenchMesh& m_Mesh;
};

// Times the batched path and the copy separately with a steady clock, since the benchmark's own
// time covers both. The matrices and peer buffers are built before the loop, so their allocation
// is not measured.
template <class Device> void RunBatchingBench(benchmark::State& state)
{
    AttachCurrentThreadToMemoryManager();
    Device device;
    BatchBenchMesh mesh;
    BatchBenchRenderer renderer(device, mesh);
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    std::vector<Matrix4x4f> matrices(kBatchBenchDraws);
    for (int i = 0; i < kBatchBenchDraws; ++i)
        matrices[(size_t)i].SetTranslate(Vector3f((float)i, 0, 0));
    std::vector<uint8_t> peerVertices(kBatchBenchDraws * 80);
    std::vector<uint16_t> peerIndices(kBatchBenchDraws * 6);

    double seconds = 0, peerSeconds = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        {
            // The inner scope ends the renderer's life before the middle time is taken, so
            // whatever its destructor does counts as batching.
            BatchRenderer batch(device);
            for (int i = 0; i < kBatchBenchDraws; ++i)
            {
                // A pass change every hundred objects, as render loops switch materials.
                const VertexChannelBindings* channels = &bindings;
                batch.Add(renderer, 0, channels, matrices[(size_t)i], 0);
                // Flushes fall after i = 99, 199 and so on up to 9999: 100 per iteration, with no
                // draw left over.
                if ((i + 1) % kBatchBenchPerBatch == 0)
                    batch.Flush();
            }
        }
        auto middle = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatchBenchDraws; ++i)
        {
            std::memcpy(peerVertices.data() + (size_t)i * 80, mesh.vertices, 80);
            std::memcpy(peerIndices.data() + (size_t)i * 6, mesh.indices, 12);
        }
        // Makes the copied bytes count as used; otherwise the optimiser could drop the copies.
        benchmark::DoNotOptimize(peerVertices.data());
        benchmark::DoNotOptimize(peerIndices.data());
        auto end = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(middle - start).count();
        peerSeconds += std::chrono::duration<double>(end - middle).count();
        // Runs after the last clock reading, so clearing enters neither sum, and keeps the trace
        // from piling up over the iterations.
        if constexpr (std::is_same_v<Device, RecordingGfxDevice>)
            device.ClearTrace();
    }
    const double draws = double(kBatchBenchDraws) * double(state.iterations());
    // Both sums run over all iterations: 0.002 s for one iteration of 10,000 draws gives 200 ns
    // per draw.
    state.counters["ns_per_draw"] = seconds / draws * 1e9;
    state.counters["peer_ns_per_draw"] = peerSeconds / draws * 1e9;
    state.counters["ratio_vs_copy"] = seconds / peerSeconds;
    state.counters["batches"] = (double)device.GetFrameStats().batches / (double)state.iterations();
}

void BM_Batching_10000Draws_NullDevice(benchmark::State& state)
{
    RunBatchingBench<GfxDeviceNull>(state);
}
void BM_Batching_10000Draws_RecordingDevice(benchmark::State& state)
{
    RunBatchingBench<RecordingGfxDevice>(state);
}
BENCHMARK(BM_Batching_10000Draws_NullDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Batching_10000Draws_RecordingDevice)->Unit(benchmark::kMillisecond);
} // namespace
