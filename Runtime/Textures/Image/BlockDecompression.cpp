/*
 * Checks a request to decode PVRTC or ETC2 data and hands it to the decoder for that format,
 * passing on both the coded size and the output size. No pixel is decoded here. The result tells
 * the caller whether a decoder ran: on false the output has not been touched.
 */
#include "Runtime/Textures/Image/BlockDecompression.h"

#include "Runtime/Textures/Image/ETC2Decoder.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/PVRTCDecoder.h"

bool DecompressPVRTCAndETC2(TextureFormat format, int width, int height, const void* source, int outputWidth,
                            int outputHeight, void* destination)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    const uint8_t* in = static_cast<const uint8_t*>(source);
    // One test ahead of the switch, so no decoder starts with an empty side or a null buffer.
    if (width <= 0 || height <= 0 || outputWidth <= 0 || outputHeight <= 0 || !source || !destination)
        return false;
    switch (format)
    {
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        // The block order and the wrap-around need power-of-two sides.
        if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))
            return false;
        // Relies on the enum order: the 2-bit formats 30 and 31 come before the 4-bit ones, so
        // format 31 gives 2 and format 32 gives 4.
        DecompressPVRTC(out, in, width, height, format <= kTexFormatPVRTC_RGBA2 ? 2 : 4, outputWidth,
                        outputHeight);
        return true;
    case kTexFormatETC2_RGB:
        DecompressETC2RGB(out, in, width, height, outputWidth, outputHeight);
        return true;
    case kTexFormatETC2_RGBA1:
        DecompressETC2RGBA1(out, in, width, height, outputWidth, outputHeight);
        return true;
    case kTexFormatETC2_RGBA8:
        DecompressETC2RGBA8(out, in, width, height, outputWidth, outputHeight);
        return true;
    default:
        return false;
    }
}

bool DecompressPVRTCAndETC2Thunk(TextureFormat format, int width, int height, const void* source,
                                 int outputWidth, int outputHeight, void* destination, int)
{
    return DecompressPVRTCAndETC2(format, width, height, source, outputWidth, outputHeight, destination);
}
