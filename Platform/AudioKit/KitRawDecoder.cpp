/*
 * Serves headerless samples straight from a byte source. The opener checks the stated layout,
 * works out the length from the source's size and wraps the source in a decoder that only converts
 * between frames and bytes. The source changes hands on every call: the decoder destroys it at the
 * end of its life, and the opener destroys it when it fails.
 */
#include "Platform/AudioKit/Internal/KitByteSource.h"
#include "Platform/AudioKit/Internal/KitDecoder.h"
#include "Platform/AudioKit/Internal/KitMemory.h"

namespace AudioKit
{
namespace
{
// Headerless interleaved samples whose layout the caller states.
class KitRawDecoder final : public KitDecoder
{
  public:
    KitRawDecoder(KitByteSource* source, const KitFormatInfo& info) : m_Source(source)
    {
        m_Info = info;
        m_FrameBytes = static_cast<uint32_t>(info.channels * KitBytesPerSample(info.format));
    }
    ~KitRawDecoder() override { DestroyByteSource(m_Source); }

    int64_t Read(void* destination, uint32_t frames) override
    {
        const size_t got = m_Source->Read(destination, static_cast<size_t>(frames) * m_FrameBytes);
        // A partial frame is left out of the count: 10 bytes of 4-byte frames count as 2.
        return static_cast<int64_t>(got / m_FrameBytes);
    }
    bool Seek(uint64_t frame) override { return m_Source->Seek(frame * m_FrameBytes); }

  private:
    KitByteSource* m_Source;
    uint32_t m_FrameBytes;
};
} // namespace

Result OpenKitRawDecoder(KitByteSource* source, SoundFormat format, int channels, float frequency,
                         KitDecoder** decoder)
{
    *decoder = nullptr;
    const int bytes = KitBytesPerSample(format);
    // The negated comparison also refuses a NaN frequency, which frequency <= 0 would let through.
    if (bytes == 0 || channels < 1 || channels > 8 || !(frequency > 0.0f) || frequency > 384000.0f)
    {
        DestroyByteSource(source);
        return kErrInvalidParam;
    }
    KitFormatInfo info;
    info.type = kSoundTypeRaw;
    info.format = format;
    info.channels = channels;
    info.bits = bytes * 8;
    info.frequency = frequency;
    info.lengthFrames = source->Size() / static_cast<uint64_t>(bytes * channels);
    *decoder = KitNew<KitRawDecoder>(kMemoryStreamDecode, source, info);
    if (*decoder == nullptr)
    {
        DestroyByteSource(source);
        return kErrMemory;
    }
    return kOK;
}
} // namespace AudioKit
