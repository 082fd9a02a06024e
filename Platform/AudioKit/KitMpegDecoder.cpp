/*
 * Decodes MPEG audio from a KitByteSource into interleaved float samples, with FFmpeg reading
 * through the two callbacks below. Open sets up the demuxer and codec, decodes the whole stream
 * once to count its frames, then rewinds. Read and Seek both draw on m_Pending, which DecodeMore
 * refills one decoded frame at a time and m_PendingFrame marks off as it is used. The decoder owns
 * its source, and OpenKitMpegDecoder takes the source over even when it fails.
 */
#include "Platform/AudioKit/Internal/KitByteSource.h"
#include "Platform/AudioKit/Internal/KitDecoder.h"
#include "Platform/AudioKit/Internal/KitMemory.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace AudioKit
{
namespace
{
// MPEG audio (layers I to III) through FFmpeg's demuxer and decoders, handed out as 32-bit float
// samples. The length is counted from the packets when the sound opens, and a seek decodes from
// the frame before the target and drops the samples short of it, so positions are exact.
constexpr int kMpegIOBufferBytes = 16384;
constexpr int kMpegMaxChannels = 8;

// A short read is passed on as it is; zero bytes must become AVERROR_EOF, as FFmpeg does not take
// 0 for the end.
int MpegReadPacket(void* opaque, uint8_t* buffer, int size)
{
    const size_t got = static_cast<KitByteSource*>(opaque)->Read(buffer, static_cast<size_t>(size));
    return got > 0 ? static_cast<int>(got) : AVERROR_EOF;
}

// A size query answers without moving the source. Masking with 3 drops FFmpeg's extra flag bits
// from whence. With SEEK_END, offset -128 and a size of 10000, the target is 9872; a negative
// target is refused before the unsigned cast could make it huge.
int64_t MpegSeek(void* opaque, int64_t offset, int whence)
{
    KitByteSource* bytes = static_cast<KitByteSource*>(opaque);
    if ((whence & AVSEEK_SIZE) != 0)
        return static_cast<int64_t>(bytes->Size());
    int64_t base = 0;
    if ((whence & 3) == SEEK_CUR)
        base = static_cast<int64_t>(bytes->Tell());
    else if ((whence & 3) == SEEK_END)
        base = static_cast<int64_t>(bytes->Size());
    const int64_t target = base + offset;
    if (target < 0 || !bytes->Seek(static_cast<uint64_t>(target)))
        return -1;
    return target;
}

class KitMpegDecoder final : public KitDecoder
{
  public:
    explicit KitMpegDecoder(KitByteSource* source) : m_Source(source) {}
    // Also cleans up after an Open that stopped halfway, since FFmpeg's free calls accept null.
    // The I/O buffer is freed through m_IO because FFmpeg may have replaced the one Open
    // allocated, and avio_context_free leaves it alone. The source goes last, as the I/O context
    // points at it.
    ~KitMpegDecoder() override
    {
        av_frame_free(&m_Frame);
        av_packet_free(&m_Packet);
        avcodec_free_context(&m_Codec);
        avformat_close_input(&m_Format);
        if (m_IO != nullptr)
            av_freep(&m_IO->buffer);
        avio_context_free(&m_IO);
        DestroyByteSource(m_Source);
    }

    Result Open()
    {
        uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kMpegIOBufferBytes));
        m_IO = buffer != nullptr ? avio_alloc_context(buffer, kMpegIOBufferBytes, 0, m_Source,
                                                      &MpegReadPacket, nullptr, &MpegSeek)
                                 : nullptr;
        m_Format = avformat_alloc_context();
        m_Packet = av_packet_alloc();
        m_Frame = av_frame_alloc();
        // Without an I/O context nothing owns the buffer yet, so the destructor would not find it.
        if (m_IO == nullptr)
            av_free(buffer);
        if (m_IO == nullptr || m_Format == nullptr || m_Packet == nullptr || m_Frame == nullptr)
            return kErrMemory;
        m_Format->pb = m_IO;
        // Only the MPEG audio reader: other data is not this decoder's to take.
        const AVInputFormat* mp3 = av_find_input_format("mp3");
        // On failure this call frees the context and nulls m_Format, so the destructor does not
        // close it again.
        if (avformat_open_input(&m_Format, nullptr, mp3, nullptr) < 0)
            return kErrFormat;
        if (avformat_find_stream_info(m_Format, nullptr) < 0)
            return kErrFileBad;
        m_Stream = av_find_best_stream(m_Format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (m_Stream < 0)
            return kErrFormat;
        const AVCodecParameters* parameters = m_Format->streams[m_Stream]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        if (codec == nullptr)
            return kErrFormat;
        m_Codec = avcodec_alloc_context3(codec);
        if (m_Codec == nullptr)
            return kErrMemory;
        if (avcodec_parameters_to_context(m_Codec, parameters) < 0 ||
            avcodec_open2(m_Codec, codec, nullptr) < 0)
            return kErrFileBad;
        const int channels = m_Codec->ch_layout.nb_channels;
        if (channels < 1 || channels > kMpegMaxChannels || m_Codec->sample_rate <= 0)
            return kErrFileBad;
        m_Info.type = kSoundTypeMPEG;
        m_Info.format = kSoundFormatPCMFloat;
        m_Info.bits = 32;
        m_Info.channels = channels;
        m_Info.frequency = static_cast<float>(m_Codec->sample_rate);
        // Needs m_Info.channels set, as Interleave checks against it. This decodes everything, so
        // opening takes longer the longer the sound is, and leaves the stream at its end, hence
        // the Rewind.
        m_Info.lengthFrames = CountFrames();
        if (m_Info.lengthFrames == 0)
            return kErrFileBad;
        return Rewind() ? kOK : kErrFileBad;
    }

    int64_t Read(void* destination, uint32_t frames) override
    {
        float* out = static_cast<float*>(destination);
        const int channels = m_Info.channels;
        int64_t done = 0;
        while (done < frames)
        {
            if (m_Pending.empty() && !DecodeMore())
                break;
            // Frames not yet handed out: 2304 floats in stereo are 1152 frames, and with
            // m_PendingFrame at 1000 there are 152 left.
            const size_t available = m_Pending.size() / static_cast<size_t>(channels) - m_PendingFrame;
            const size_t take = std::min<size_t>(available, static_cast<size_t>(frames - done));
            std::memcpy(out + done * channels, m_Pending.data() + m_PendingFrame * channels,
                        take * channels * sizeof(float));
            m_PendingFrame += take;
            done += static_cast<int64_t>(take);
            if (m_PendingFrame * channels >= m_Pending.size())
            {
                m_Pending.clear();
                m_PendingFrame = 0;
            }
        }
        // Frames decoded before an error are delivered first; -1 comes only from a call that has
        // none to give.
        if (done == 0 && m_Broken)
            return -1;
        return done;
    }

    // Takes time in proportion to the target. For frame 3000 with 1152 frames per packet it drops
    // 1152, 1152 and 696, leaving 456 pending for Read. A target equal to the length is allowed
    // and leaves nothing to read; a failure after the rewind does not restore the old position.
    bool Seek(uint64_t frame) override
    {
        if (frame > m_Info.lengthFrames || !Rewind())
            return false;
        // Decoding runs from the start so the target frame comes out exactly as a play reaches it
        // (a layer III frame leans on the one before).
        uint64_t skipped = 0;
        while (skipped < frame)
        {
            if (m_Pending.empty() && !DecodeMore())
                return false;
            const size_t available = m_Pending.size() / static_cast<size_t>(m_Info.channels) - m_PendingFrame;
            const size_t drop = static_cast<size_t>(std::min<uint64_t>(available, frame - skipped));
            m_PendingFrame += drop;
            skipped += drop;
            if (m_PendingFrame * static_cast<size_t>(m_Info.channels) >= m_Pending.size())
            {
                m_Pending.clear();
                m_PendingFrame = 0;
            }
        }
        return true;
    }

  private:
    // Decoded frames of the whole stream; the packets' own durations can be estimates.
    uint64_t CountFrames()
    {
        uint64_t total = 0;
        while (DecodeMore())
        {
            total += m_Pending.size() / static_cast<size_t>(m_Info.channels);
            // DecodeMore tells success by m_Pending not being empty, so it must be emptied before
            // each call or old samples would count again.
            m_Pending.clear();
        }
        return m_Broken && total == 0 ? 0 : total;
    }

    bool Rewind()
    {
        m_Pending.clear();
        m_PendingFrame = 0;
        m_Ended = m_Broken = false;
        // If the seek by timestamp is refused, going to byte 0 serves as well.
        if (av_seek_frame(m_Format, m_Stream, 0, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0 &&
            avformat_seek_file(m_Format, m_Stream, 0, 0, 0, AVSEEK_FLAG_BYTE) < 0)
            return false;
        // Drops frames held from the old position and lets a codec that was drained to its end
        // accept packets again.
        avcodec_flush_buffers(m_Codec);
        return true;
    }

    // The next decoded frame's samples, interleaved, into m_Pending; false at the end.
    bool DecodeMore()
    {
        while (!m_Ended)
        {
            // Frames are taken out before a packet goes in, because one packet may give none or
            // several; only EAGAIN leads on to reading more input.
            const int received = avcodec_receive_frame(m_Codec, m_Frame);
            if (received == 0)
            {
                Interleave();
                av_frame_unref(m_Frame);
                if (!m_Pending.empty())
                    return true;
                continue;
            }
            if (received == AVERROR_EOF)
            {
                m_Ended = true;
                break;
            }
            if (received != AVERROR(EAGAIN))
            {
                m_Broken = true;
                m_Ended = true;
                break;
            }
            const int read = av_read_frame(m_Format, m_Packet);
            if (read < 0)
            {
                // A null packet starts draining: the codec gives up the frames it still holds and
                // then reports AVERROR_EOF, which ends the loop.
                avcodec_send_packet(m_Codec, nullptr);
                continue;
            }
            if (m_Packet->stream_index == m_Stream)
            {
                // A damaged frame is skipped; the decoder goes on with the next one.
                const int sent = avcodec_send_packet(m_Codec, m_Packet);
                if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA)
                    m_Broken = true;
            }
            av_packet_unref(m_Packet);
        }
        return false;
    }

    void Interleave()
    {
        const int channels = m_Info.channels;
        const int count = m_Frame->nb_samples;
        // A frame whose channel count differs from the one found at opening is left out, as m_Info
        // promises one layout throughout.
        if (count <= 0 || m_Frame->ch_layout.nb_channels != channels)
            return;
        m_Pending.resize(static_cast<size_t>(count) * channels);
        const AVSampleFormat format = static_cast<AVSampleFormat>(m_Frame->format);
        // Planar formats keep one plane per channel, packed ones keep everything in plane 0.
        // 16-bit samples are scaled so that -32768 becomes -1.0 and 16384 becomes 0.5. Any other
        // format gives silence of the same length, so the frame count still holds.
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < count; ++i)
            {
                float value = 0.0f;
                switch (format)
                {
                case AV_SAMPLE_FMT_FLTP:
                    value = reinterpret_cast<const float*>(m_Frame->extended_data[c])[i];
                    break;
                case AV_SAMPLE_FMT_FLT:
                    value = reinterpret_cast<const float*>(m_Frame->extended_data[0])[i * channels + c];
                    break;
                case AV_SAMPLE_FMT_S16P:
                    value =
                        reinterpret_cast<const int16_t*>(m_Frame->extended_data[c])[i] * (1.0f / 32768.0f);
                    break;
                case AV_SAMPLE_FMT_S16:
                    value = reinterpret_cast<const int16_t*>(m_Frame->extended_data[0])[i * channels + c] *
                            (1.0f / 32768.0f);
                    break;
                default:
                    break;
                }
                m_Pending[static_cast<size_t>(i) * channels + c] = value;
            }
    }

    KitByteSource* m_Source;
    AVIOContext* m_IO = nullptr;
    AVFormatContext* m_Format = nullptr;
    AVCodecContext* m_Codec = nullptr;
    AVPacket* m_Packet = nullptr;
    AVFrame* m_Frame = nullptr;
    int m_Stream = -1;
    // Samples of the last decoded frame; m_PendingFrame counts in frames, not floats, so it is
    // multiplied by the channels to index here.
    std::vector<float> m_Pending;
    size_t m_PendingFrame = 0;
    bool m_Ended = false;
    bool m_Broken = false;
};
} // namespace

// On failure *decoder stays null and the source is already destroyed, so the caller must not use
// or free it again.
Result OpenKitMpegDecoder(KitByteSource* source, KitDecoder** decoder)
{
    *decoder = nullptr;
    KitMpegDecoder* mpeg = KitNew<KitMpegDecoder>(kMemoryStreamDecode, source);
    if (mpeg == nullptr)
    {
        DestroyByteSource(source);
        return kErrMemory;
    }
    const Result opened = mpeg->Open();
    if (opened != kOK)
    {
        DestroyKitDecoder(mpeg);
        return opened;
    }
    *decoder = mpeg;
    return kOK;
}
} // namespace AudioKit
