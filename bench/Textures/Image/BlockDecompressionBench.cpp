// The software block decoders in megapixels per second at 1024 x 1024, against the output's
// write bandwidth (memset of the same 4 bytes per pixel) in the same run.

#include "Runtime/Textures/Image/BlockDecompression.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "bench/Textures/Image/ImageBenchPeer.h"

#include <cstring>
#include <random>
#include <vector>

namespace
{
// The benchmark argument named "format" is an index into this table, so its four entries must
// match the DenseRange(0, 3) of the registration. The label chain below names formats by value,
// with ETC2 RGBA8 as its fallback.
const TextureFormat kBlockBenchFormats[] = {kTexFormatPVRTC_RGBA4, kTexFormatPVRTC_RGBA2, kTexFormatETC2_RGB,
                                            kTexFormatETC2_RGBA8};

void BM_BlockDecompression(benchmark::State& state)
{
    const TextureFormat format = kBlockBenchFormats[state.range(0)];
    const int side = 1024;
    std::vector<uint8_t> blocks((size_t)CalculateImageSize(side, side, format));
    // The fixed seed gives the decoders the same random blocks in every run, so rates can be
    // compared between runs.
    std::mt19937 random(17);
    for (uint8_t& b : blocks)
        b = (uint8_t)random();
    std::vector<uint8_t> pixels((size_t)side * side * 4), peer(pixels.size());
    bool decoded = true;
    // One run counts 1024 * 1024 * 1e-6 = 1.048576 megapixels for kernel and peer alike.
    RunImageKernelAgainstPeer(
        state, double(side) * side * 1e-6, "Mpix_per_s", "write_bound_Mpix_per_s",
        [&]
        { decoded &= DecompressPVRTCAndETC2(format, side, side, blocks.data(), side, side, pixels.data()); },
        [&] { std::memset(peer.data(), 0x5A, peer.size()); });
    // The flag gathers every iteration with &=, so one failed decode is enough to mark the result
    // as an error.
    if (!decoded)
        state.SkipWithError("decoding failed");
    state.SetLabel(format == kTexFormatPVRTC_RGBA4   ? "PVRTC 4 bpp"
                   : format == kTexFormatPVRTC_RGBA2 ? "PVRTC 2 bpp"
                   : format == kTexFormatETC2_RGB    ? "ETC2 RGB"
                                                     : "ETC2 RGBA8");
}
} // namespace

BENCHMARK(BM_BlockDecompression)
    ->DenseRange(0, 3)
    ->ArgName("format")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
