// The blitter and mip building in GB/s of the bytes they write, against memcpy writing the same
// bytes in the same run: a same-layout copy should run at memcpy speed; conversions and scaling
// show what their per-pixel work costs on top.

#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/ImageUtilities.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "bench/Textures/Image/ImageBenchPeer.h"

#include <cstring>
#include <vector>

namespace
{
OwnedImage MakeBlitBenchImage(int width, int height, TextureFormat format)
{
    OwnedImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < image.GetRowBytes(); ++i)
            image.GetRowPtr(y)[i] = (uint8_t)(i * 31 + y * 7);
    return image;
}

struct BlitBenchCase
{
    TextureFormat from, to;
    int sourceSide, destinationSide;
    BlitMode mode;
};

const BlitBenchCase kBlitBenchCases[] = {
    {kTexFormatRGBA32, kTexFormatRGBA32, 2048, 2048, kBlitCopy},     // 0 same layout: rows copied
    {kTexFormatRGB565, kTexFormatRGBA32, 1024, 1024, kBlitCopy},     // 1 generic conversion
    {kTexFormatARGB4444, kTexFormatBGRA32, 1024, 1024, kBlitCopy},   // 2 hand-written
    {kTexFormatRGB24, kTexFormatRGBA32, 1024, 1024, kBlitCopy},      // 3 generic, 3-byte source
    {kTexFormatBGRA32, kTexFormatRGBA32, 1024, 1024, kBlitCopy},     // 4 generic swizzle
    {kTexFormatRGB565, kTexFormatARGB4444, 1024, 1024, kBlitCopy},   // 5 hand-written, pixel pairs
    {kTexFormatRGBA32, kTexFormatRGBA32, 2048, 1024, kBlitBilinear}, // 6 generic bilinear halving
    {kTexFormatBGRA32, kTexFormatBGRA32, 2048, 1024, kBlitBilinear}, // 7 hand-written bilinear
    {kTexFormatRGBA32, kTexFormatRGBA32, 512, 2048, kBlitNearest},   // 8 nearest enlarging
};

void BM_Blit(benchmark::State& state)
{
    const BlitBenchCase& c = kBlitBenchCases[state.range(0)];
    const OwnedImage source = MakeBlitBenchImage(c.sourceSide, c.sourceSide, c.from);
    OwnedImage destination = MakeBlitBenchImage(c.destinationSide, c.destinationSide, c.to);
    const size_t written = (size_t)destination.GetRowBytes() * destination.GetHeight();
    std::vector<uint8_t> peerSource(written), peerDestination(written);
    RunImageKernelAgainstPeer(
        state, double(written) * 1e-9, "GBps", "memcpy_GBps", [&] { destination.BlitImage(source, c.mode); },
        [&] { std::memcpy(peerDestination.data(), peerSource.data(), peerSource.size()); });
}

void BM_CreateMipMaps(benchmark::State& state)
{
    const int side = (int)state.range(0);
    const size_t chain = (size_t)CalculateFullMipChainSize(side, side, kTexFormatRGBA32);
    const size_t top = (size_t)side * side * 4;
    std::vector<uint8_t> pixels(chain + 16);
    for (size_t i = 0; i < top; ++i)
        pixels[i] = (uint8_t)(i * 13);
    // The levels below the top are written once.
    const size_t bytes = chain - top;
    std::vector<uint8_t> peerSource(bytes), peerDestination(bytes);
    RunImageKernelAgainstPeer(
        state, double(bytes) * 1e-9, "GBps", "memcpy_GBps",
        [&] { CreateMipMaps(pixels.data(), side, side, 1, kTexFormatRGBA32); },
        [&] { std::memcpy(peerDestination.data(), peerSource.data(), peerSource.size()); });
}

// Mip tails: many narrow rows, where the per-row call dominates.
void BM_CreateMipMapsNarrow(benchmark::State& state)
{
    const int width = 4096, height = 4;
    const size_t chain = (size_t)CalculateFullMipChainSize(width, height, kTexFormatRGBA32);
    std::vector<uint8_t> pixels(chain + 16, 1);
    const size_t bytes = chain - (size_t)width * height * 4;
    std::vector<uint8_t> peerSource(bytes), peerDestination(bytes);
    RunImageKernelAgainstPeer(
        state, double(bytes) * 1e-9, "GBps", "memcpy_GBps",
        [&] { CreateMipMaps(pixels.data(), width, height, 1, kTexFormatRGBA32); },
        [&] { std::memcpy(peerDestination.data(), peerSource.data(), peerSource.size()); });
}
} // namespace

BENCHMARK(BM_Blit)->DenseRange(0, 8)->ArgName("case")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateMipMaps)->Arg(2048)->ArgName("side")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateMipMapsNarrow)->UseManualTime()->Unit(benchmark::kMicrosecond);
