// Feeds arbitrary bytes to the image decoders as a downloaded image: PNG and JPEG decoding into
// an image of their own, LoadMemoryBufferIntoTexture into a texture, and the block decoders with
// a format and size taken from the first bytes. Bad input must be refused (or decoded) without a
// crash, a hang, or a read or write outside the bytes and the images.

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/Image/BlockDecompression.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/JPEGCodec.h"
#include "Runtime/Textures/Image/PNGCodec.h"
#include "Runtime/Textures/ImageLoading.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
void FuzzBlockDecoders(const uint8_t* data, size_t size)
{
    if (size < 3)
        return;
    static const TextureFormat kFuzzBlockFormats[] = {
        kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA2, kTexFormatPVRTC_RGB4, kTexFormatPVRTC_RGBA4,
        kTexFormatETC2_RGB,   kTexFormatETC2_RGBA1,  kTexFormatETC2_RGBA8};
    const TextureFormat format = kFuzzBlockFormats[data[0] % 7];
    const int width = 1 + data[1] % 64, height = 1 + data[2] % 64;
    // The decoders read CalculateImageSize bytes: hand over exactly that many.
    std::vector<uint8_t> blocks((size_t)CalculateImageSize(width, height, format));
    const size_t payload = size - 3;
    for (size_t i = 0; i < blocks.size(); ++i)
        blocks[i] = payload ? data[3 + i % payload] : 0;
    const int outputWidth = (width + 3) / 4 * 4, outputHeight = (height + 3) / 4 * 4;
    std::vector<uint8_t> pixels((size_t)outputWidth * outputHeight * 4);
    DecompressPVRTCAndETC2(format, width, height, blocks.data(), outputWidth, outputHeight, pixels.data());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ToolEngine* s_ImageFuzzEngine = new ToolEngine();
    (void)s_ImageFuzzEngine;
    LogCapture log; // keeps the messages off the console

    std::string message;
    OwnedImageDecodeTarget png, jpeg;
    DecodePNGImage(data, size, png, message);
    DecodeJPEGImage(data, size, jpeg, message);

    Texture2D* texture = CreateTexture2DFromCode(kFinishLoadingFromCode, MemoryLabel::BaseObject);
    LoadMemoryBufferIntoTexture(*texture, data, size, false, false);
    DeleteObjectAndUnpersist(texture);

    FuzzBlockDecoders(data, size);
    return 0;
}
