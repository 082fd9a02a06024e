#pragma once
// Decoders: frames of an encoded source in the sound's native sample format (interleaved).

#include "Platform/AudioKit/AudioKit.h"

#include <cstddef>
#include <cstdint>

namespace AudioKit
{
class KitByteSource;

struct KitFormatInfo
{
    SoundType type = kSoundTypeUnknown;
    SoundFormat format = kSoundFormatNone;
    int channels = 0;
    int bits = 0;
    float frequency = 0.0f;
    // May be 0 when unknown (a stream that cannot be measured).
    uint64_t lengthFrames = 0;
    // The data stops before the end its own headers promise (a cut download): what plays is the
    // part before the cut.
    bool cutShort = false;
};

class KitDecoder
{
  public:
    virtual ~KitDecoder() = default;
    // Up to frames frames into destination; the frames read, 0 at the end, -1 when the data is bad.
    virtual int64_t Read(void* destination, uint32_t frames) = 0;
    virtual bool Seek(uint64_t frame) = 0;
    const KitFormatInfo& GetInfo() const { return m_Info; }

  protected:
    KitFormatInfo m_Info;
};

// Bytes per sample of a format (PCM24: 3); 0 for none.
int KitBytesPerSample(SoundFormat format);
// Converts count samples of a format into floats in -1..1.
void KitConvertToFloat(const void* source, SoundFormat format, size_t count, float* destination);

// Takes the source in every case. Picks the decoder from the data (RIFF/WAVE, OggS, MPEG audio
// frames or an ID3 tag, a tracker module) unless raw data is asked for (kModeOpenRaw or a
// suggested raw type), whose layout then comes from info. kErrFormat for data of a type decoded
// nowhere here (AIFF, XMA), kErrFileBad for corrupt data.
Result OpenKitDecoder(KitByteSource* source, uint32_t mode, const CreateSoundExInfo* info,
                      KitDecoder** decoder);
void DestroyKitDecoder(KitDecoder* decoder);

// Format readers, each taking its source.
Result OpenKitWavDecoder(KitByteSource* source, KitDecoder** decoder);
Result OpenKitOggDecoder(KitByteSource* source, KitDecoder** decoder);
Result OpenKitMpegDecoder(KitByteSource* source, KitDecoder** decoder);
// suggested names the kind of a module whose own kind the library does not report.
Result OpenKitTrackerDecoder(KitByteSource* source, SoundType suggested, KitDecoder** decoder);
// Whether the bytes start like a module the tracker decoder reads (the source is left at 0).
bool KitLooksLikeTrackerModule(KitByteSource& source);
Result OpenKitRawDecoder(KitByteSource* source, SoundFormat format, int channels, float frequency,
                         KitDecoder** decoder);
} // namespace AudioKit
