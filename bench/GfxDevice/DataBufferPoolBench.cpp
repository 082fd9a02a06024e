// The OpenGL ES 3.0 buffer pool's steady state: a frame's worth of acquire, use and release of
// pooled buffers, against the allocator doing the same number of allocations and frees.

#include "BenchGLContext.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
constexpr int kBuffersPerFrame = 64;

void BM_PoolAcquireRelease(benchmark::State& state)
{
    if (!GetBenchGLContext(3, 16, 16))
    {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    DataBufferPoolGLES30 pool;
    DataBufferGLES30* buffers[kBuffersPerFrame];
    for (auto _ : state)
    {
        for (int i = 0; i < kBuffersPerFrame; ++i)
        {
            buffers[i] = pool.AcquireBuffer(1024 + 64 * (i % 8), kDataBufferDynamicVertices);
            buffers[i]->RecordUse();
        }
        for (DataBufferGLES30* buffer : buffers)
            pool.ReleaseBuffer(buffer);
        pool.AdvanceFrame();
    }
    state.SetItemsProcessed(state.iterations() * kBuffersPerFrame);
}
BENCHMARK(BM_PoolAcquireRelease);

// The peer: the same number of heap allocations of the same sizes.
void BM_MallocFree(benchmark::State& state)
{
    void* blocks[kBuffersPerFrame];
    for (auto _ : state)
    {
        for (int i = 0; i < kBuffersPerFrame; ++i)
        {
            blocks[i] = std::malloc((size_t)(1024 + 64 * (i % 8)));
            benchmark::DoNotOptimize(blocks[i]);
        }
        for (void* block : blocks)
            std::free(block);
    }
    state.SetItemsProcessed(state.iterations() * kBuffersPerFrame);
}
BENCHMARK(BM_MallocFree);
} // namespace
