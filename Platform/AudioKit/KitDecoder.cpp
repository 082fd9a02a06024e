/*
 * Picks the decoder for a byte source and converts raw samples to float. The choice goes from the
 * caller's explicit wish for raw data to signatures in the first bytes, then to the tracker check,
 * and last to MPEG, which may also be tried on the suggested type alone. Each route either passes
 * the source on to an opener or destroys it here, so the caller gives it up with the call. The
 * order of the tests matters, because the later ones rest on weaker evidence.
 */
#include "Platform/AudioKit/Internal/KitDecoder.h"

#include "Platform/AudioKit/Internal/KitByteSource.h"
#include "Platform/AudioKit/Internal/KitMemory.h"

#include <cstring>

namespace AudioKit
{
int KitBytesPerSample(SoundFormat format)
{
    switch (format)
    {
    case kSoundFormatPCM8:
        return 1;
    case kSoundFormatPCM16:
        return 2;
    case kSoundFormatPCM24:
        return 3;
    case kSoundFormatPCM32:
    case kSoundFormatPCMFloat:
        return 4;
    // Zero marks a format without a fixed sample size, so check the result before dividing by it.
    default:
        return 0;
    }
}

void KitConvertToFloat(const void* source, SoundFormat format, size_t count, float* destination)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    switch (format)
    {
    case kSoundFormatPCM8:
        // Eight-bit samples are signed here: byte 0x80 is -128 and becomes -1.0.
        for (size_t i = 0; i < count; ++i)
            destination[i] = static_cast<float>(static_cast<int8_t>(bytes[i])) * (1.0f / 128.0f);
        break;
    case kSoundFormatPCM16:
        for (size_t i = 0; i < count; ++i)
        {
            int16_t value;
            // Copying the bytes avoids an unaligned read, since the source may start at any
            // address.
            std::memcpy(&value, bytes + i * 2, 2);
            destination[i] = static_cast<float>(value) * (1.0f / 32768.0f);
        }
        break;
    case kSoundFormatPCM24:
        for (size_t i = 0; i < count; ++i)
        {
            const uint8_t* p = bytes + i * 3;
            int32_t value =
                static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                     (static_cast<uint32_t>(p[2]) << 16));
            // Extends the sign from bit 23: 0xFFFFFF is 16777215, less 16777216 gives -1.
            if (value & 0x800000)
                value -= 0x1000000;
            destination[i] = static_cast<float>(value) * (1.0f / 8388608.0f);
        }
        break;
    case kSoundFormatPCM32:
        for (size_t i = 0; i < count; ++i)
        {
            int32_t value;
            std::memcpy(&value, bytes + i * 4, 4);
            destination[i] = static_cast<float>(static_cast<double>(value) * (1.0 / 2147483648.0));
        }
        break;
    case kSoundFormatPCMFloat:
        std::memcpy(destination, source, count * sizeof(float));
        break;
    default:
        // An unknown format yields silence, so the destination is filled in either case.
        std::memset(destination, 0, count * sizeof(float));
        break;
    }
}

Result OpenKitDecoder(KitByteSource* source, uint32_t mode, const CreateSoundExInfo* info,
                      KitDecoder** decoder)
{
    *decoder = nullptr;
    const SoundType suggested = info != nullptr ? info->suggestedSoundType : kSoundTypeUnknown;
    // Raw data has no header to recognise, so its format, channels and rate must come from the
    // info.
    if ((mode & kModeOpenRaw) != 0 || suggested == kSoundTypeRaw)
    {
        if (info == nullptr)
        {
            DestroyByteSource(source);
            return kErrInvalidParam;
        }
        return OpenKitRawDecoder(source, info->format, info->numChannels,
                                 static_cast<float>(info->defaultFrequency), decoder);
    }
    uint8_t magic[12] = {};
    const size_t got = source->Read(magic, sizeof(magic));
    // The opener has to see the data from its first byte again.
    source->Seek(0);
    // Bytes 4 to 7 hold the RIFF size and are not compared.
    if (got >= 12 && std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
        return OpenKitWavDecoder(source, decoder);
    if (got >= 4 && std::memcmp(magic, "OggS", 4) == 0)
        return OpenKitOggDecoder(source, decoder);
    const bool tracker = suggested == kSoundTypeIT || suggested == kSoundTypeMOD ||
                         suggested == kSoundTypeS3M || suggested == kSoundTypeXM;
    // Modules first: a module's bytes may happen to hold an MPEG frame sync, not the other way.
    if (got > 0 && KitLooksLikeTrackerModule(*source))
        return OpenKitTrackerDecoder(source, suggested, decoder);
    const bool id3 = got >= 3 && std::memcmp(magic, "ID3", 3) == 0;
    // The sync is eleven set bits: 0xFF 0xFB passes, 0xFF 0x1F does not.
    const bool frameSync = got >= 2 && magic[0] == 0xFF && (magic[1] & 0xE0) == 0xE0;
    // The shell's audio queue decodes what is asked for as MPEG in a stream.
    const bool mpeg = suggested == kSoundTypeMPEG || suggested == kSoundTypeAudioQueue;
    if (id3 || frameSync || (mpeg && got > 0))
    {
        // Data that starts like MPEG audio, or was asked for as such, and does not open is corrupt.
        const Result opened = OpenKitMpegDecoder(source, decoder);
        // Only the "not this format" answer is changed; other errors, such as lack of memory,
        // reach the caller as they are.
        return opened == kErrFormat ? kErrFileBad : opened;
    }
    DestroyByteSource(source);
    // Data that claims a type read here but does not start like it is corrupt; anything else is
    // a format this kit does not decode.
    if (suggested == kSoundTypeWAV || suggested == kSoundTypeOggVorbis || tracker || mpeg)
        return got == 0 ? kErrFileEOF : kErrFileBad;
    return kErrFormat;
}

void DestroyKitDecoder(KitDecoder* decoder)
{
    // The type given here must be the one the decoder was allocated with.
    KitDelete(decoder, kMemoryStreamDecode);
}
} // namespace AudioKit
