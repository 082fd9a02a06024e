// PNG decoding through the engine's decoder (transforms, bottom-first row pointers) against
// libpng's own simplified reader of the same file into the same ARGB layout, in the same run:
// kernel_over_peer is the glue's cost (1.0: none).

#include "Runtime/Textures/Image/PNGCodec.h"
#include "bench/Textures/Image/ImageBenchPeer.h"

#include <png.h>

#include <vector>

namespace
{
std::vector<uint8_t> MakeCodecBenchPNG(int width, int height, bool alpha)
{
    OwnedImage image(width, height, alpha ? kTexFormatRGBA32 : kTexFormatRGB24);
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < image.GetRowBytes(); ++i)
            image.GetRowPtr(y)[i] = (uint8_t)((i / 3) ^ (y * 5) ^ (i * i >> 6));
    dynamic_array<uint8_t> bytes;
    EncodeImageToPNG(image, bytes);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void BM_PNGDecode(benchmark::State& state)
{
    const int width = 1024, height = 768;
    const std::vector<uint8_t> png = MakeCodecBenchPNG(width, height, state.range(0) != 0);
    OwnedImageDecodeTarget target;
    std::vector<uint8_t> peerPixels((size_t)width * height * 4);
    bool decoded = true;
    RunImageKernelAgainstPeer(
        state, double(width) * height * 1e-6, "Mpix_per_s", "libpng_Mpix_per_s",
        [&]
        {
            std::string message;
            decoded &= DecodePNGImage(png.data(), png.size(), target, message);
        },
        [&]
        {
            png_image image = {};
            image.version = PNG_IMAGE_VERSION;
            decoded &= png_image_begin_read_from_memory(&image, png.data(), png.size()) != 0;
            image.format = PNG_FORMAT_ARGB;
            decoded &= png_image_finish_read(&image, nullptr, peerPixels.data(), 0, nullptr) != 0;
        });
    if (!decoded)
        state.SkipWithError("decoding failed");
}
} // namespace

BENCHMARK(BM_PNGDecode)->Arg(0)->Arg(1)->ArgName("alpha")->UseManualTime()->Unit(benchmark::kMillisecond);
