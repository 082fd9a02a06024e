// Writes the image fuzzer's seed corpus into the folder given: small PNG and JPEG files made by
// the engine's own encoders, so that no binary seed is kept in the tree.

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Textures/Image/JPEGCodec.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "Runtime/Textures/Image/PNGCodec.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: vorna_image_fuzz_seeds <folder>\n");
        return 1;
    }
    AttachCurrentThreadToMemoryManager();
    const std::string folder = argv[1];
    const TextureFormat formats[] = {kTexFormatRGBA32, kTexFormatRGB24, kTexFormatAlpha8};
    int written = 0;
    for (TextureFormat format : formats)
    {
        OwnedImage image(13, 7, format);
        for (int i = 0; i < image.GetRowBytes() * 7; ++i)
            image.GetImageData()[i] = (uint8_t)(i * 37);
        dynamic_array<uint8_t> png, jpeg;
        if (EncodeImageToPNG(image, png))
            written +=
                WriteBufferToFile(png.data(), png.size(), folder + "/seed" + std::to_string(format) + ".png");
        if (EncodeImageToJPEG(image, jpeg, 50))
            written += WriteBufferToFile(jpeg.data(), jpeg.size(),
                                         folder + "/seed" + std::to_string(format) + ".jpg");
    }
    return written == 6 ? 0 : 1;
}
