/*
 * Parses a RIFF/WAVE file and hands out its samples frame by frame. OpenKitWavDecoder walks the
 * chunks until it has a format and then the data chunk, and builds a KitWavDecoder that stays
 * within that chunk. The opener takes over the source, which must stand at its first byte: on
 * success the decoder owns it, on failure it is destroyed. A break out of the chunk loop means a
 * damaged file and ends in kErrFileBad.
 */
#include "Platform/AudioKit/Internal/KitByteSource.h"
#include "Platform/AudioKit/Internal/KitDecoder.h"
#include "Platform/AudioKit/Internal/KitMemory.h"

#include <cstring>

namespace AudioKit
{
namespace
{
// RIFF/WAVE: integer PCM of 8 (unsigned, handed out signed), 16, 24 or 32 bits, or 32-bit float,
// plain or in the extensible header. The data chunk is clipped to the bytes the file has.
constexpr uint16_t kWavFormatPCM = 1;
constexpr uint16_t kWavFormatFloat = 3;
constexpr uint16_t kWavFormatExtensible = 0xFFFE;
constexpr int kWavMaxChannels = 8;

uint16_t ReadWavU16(const uint8_t* p)
{
    // Little-endian: the bytes 0x44 0xAC give 0xAC44, or 44100.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ReadWavU32(const uint8_t* p)
{
    // Widened before shifting, since a top byte of 0x80 or more would overflow a signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

class KitWavDecoder final : public KitDecoder
{
  public:
    KitWavDecoder(KitByteSource* source, const KitFormatInfo& info, uint64_t dataOffset, bool unsigned8)
        : m_Source(source), m_DataOffset(dataOffset), m_Unsigned8(unsigned8)
    {
        m_Info = info;
        m_FrameBytes = static_cast<uint32_t>(info.channels * KitBytesPerSample(info.format));
        // Leaves the source at the first sample, so Read works without a Seek before it.
        m_Source->Seek(m_DataOffset);
    }
    ~KitWavDecoder() override { DestroyByteSource(m_Source); }

    int64_t Read(void* destination, uint32_t frames) override
    {
        // Cannot wrap: Read and Seek both keep m_Frame at or below lengthFrames.
        const uint64_t left = m_Info.lengthFrames - m_Frame;
        const uint32_t wanted = frames < left ? frames : static_cast<uint32_t>(left);
        if (wanted == 0)
            return 0;
        const size_t bytes = static_cast<size_t>(wanted) * m_FrameBytes;
        const size_t got = m_Source->Read(destination, bytes);
        // Whole frames only; the bytes of a partial frame at the end are not counted.
        const uint32_t read = static_cast<uint32_t>(got / m_FrameBytes);
        if (m_Unsigned8)
        {
            uint8_t* samples = static_cast<uint8_t*>(destination);
            // Flipping the top bit turns unsigned into signed samples: 128 (silence) becomes 0, 0
            // becomes -128 and 255 becomes 127.
            for (size_t i = 0; i < static_cast<size_t>(read) * m_FrameBytes; ++i)
                samples[i] ^= 0x80;
        }
        m_Frame += read;
        // Shortening the length makes later reads return 0 and seeks past the real end fail.
        if (read < wanted)
            m_Info.lengthFrames = m_Frame; // the file ended early
        return read;
    }

    bool Seek(uint64_t frame) override
    {
        // The range is checked before the source moves, and m_Frame changes only once the move has
        // succeeded.
        if (frame > m_Info.lengthFrames || !m_Source->Seek(m_DataOffset + frame * m_FrameBytes))
            return false;
        m_Frame = frame;
        return true;
    }

  private:
    KitByteSource* m_Source;
    uint64_t m_DataOffset;
    uint64_t m_Frame = 0;
    uint32_t m_FrameBytes = 0;
    bool m_Unsigned8;
};
} // namespace

Result OpenKitWavDecoder(KitByteSource* source, KitDecoder** decoder)
{
    *decoder = nullptr;
    uint8_t header[12];
    // The RIFF size in bytes 4 to 7 is ignored; the source's own size sets the limit.
    if (source->Read(header, 12) != 12 || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
    {
        DestroyByteSource(source);
        return kErrFileBad;
    }
    KitFormatInfo info;
    info.type = kSoundTypeWAV;
    bool haveFormat = false;
    bool unsigned8 = false;
    const uint64_t total = source->Size();
    uint64_t position = 12;
    while (position + 8 <= total)
    {
        uint8_t chunk[8];
        source->Seek(position);
        if (source->Read(chunk, 8) != 8)
            break;
        const uint32_t size = ReadWavU32(chunk + 4);
        const uint64_t body = position + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            // Zeroed because a plain format chunk may fill only 16 of these bytes.
            uint8_t fmt[40] = {};
            if (size < 16)
                break;
            const size_t want = size < sizeof(fmt) ? size : sizeof(fmt);
            if (source->Read(fmt, want) != want)
                break;
            uint16_t tag = ReadWavU16(fmt);
            const int channels = ReadWavU16(fmt + 2);
            const uint32_t rate = ReadWavU32(fmt + 4);
            const uint16_t blockAlign = ReadWavU16(fmt + 12);
            const int bits = ReadWavU16(fmt + 14);
            if (tag == kWavFormatExtensible)
            {
                if (size < 40)
                    break;
                tag = ReadWavU16(fmt + 24); // the sub-format GUID's first two bytes
            }
            if (channels < 1 || channels > kWavMaxChannels || rate == 0 || rate > 384000)
                break;
            if (tag == kWavFormatPCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32))
                info.format = bits == 8    ? kSoundFormatPCM8
                              : bits == 16 ? kSoundFormatPCM16
                              : bits == 24 ? kSoundFormatPCM24
                                           : kSoundFormatPCM32;
            else if (tag == kWavFormatFloat && bits == 32)
                info.format = kSoundFormatPCMFloat;
            else
            {
                // An intact file with an unsupported encoding gets its own error, distinct from a
                // damaged one.
                DestroyByteSource(source);
                return kErrFormat;
            }
            // Frames must be packed without padding, as 16-bit stereo is at 4 bytes, because the
            // decoder steps by channels times sample size.
            if (blockAlign != channels * bits / 8)
                break;
            info.channels = channels;
            info.bits = bits;
            info.frequency = static_cast<float>(rate);
            unsigned8 = bits == 8;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            // The format has to come first: the frame count below divides by its channels and
            // bits.
            if (!haveFormat)
                break;
            // The loop condition guarantees body <= total, so this cannot wrap.
            const uint64_t available = total - body;
            const uint64_t bytes = size < available ? size : available;
            info.cutShort = size > available;
            // Rounds down: 10 bytes of 16-bit stereo make 2 frames.
            info.lengthFrames = bytes / static_cast<uint64_t>(info.channels * (info.bits / 8));
            *decoder = KitNew<KitWavDecoder>(kMemoryStreamDecode, source, info, body, unsigned8);
            if (*decoder == nullptr)
            {
                DestroyByteSource(source);
                return kErrMemory;
            }
            return kOK;
        }
        // Chunks are padded to an even length, and the padding is not part of size: a 5-byte chunk
        // at 12 is followed by one at 26. The 64-bit sum cannot overflow from a 32-bit size.
        position = body + size + (size & 1);
    }
    DestroyByteSource(source);
    return kErrFileBad;
}
} // namespace AudioKit
