/*
 * Decodes one sound track of a movie into interleaved float samples at the track's own rate, in
 * one or two channels. Read copies from m_Pending and calls DecodeMore when it runs out;
 * DecodeMore feeds packets to the decoder and passes its frames to Convert, which refills
 * m_Pending. Positions are counted in track frames, one sample for each channel, while m_PendingAt
 * counts single floats. Seek goes to a point at or before the target and leaves it to Convert to
 * drop the samples in between. A fault after opening is printed by Fail and then looks like the
 * end of the track.
 */
#include "Platform/Media/FFmpegSoundTrack.h"

#include "Platform/Media/FFmpegFileInput.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libswresample/swresample.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// The decoded frames are held to this limit again in Convert, since a stream can differ from what
// its header states.
constexpr int kMaxTrackChannels = 8;
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;

std::string SoundLibraryError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    return av_make_error_string(text, sizeof(text), code);
}
} // namespace

FFmpegSoundTrack::~FFmpegSoundTrack()
{
    swr_free(&m_Resampler);
    av_frame_free(&m_Frame);
    av_packet_free(&m_Packet);
    avcodec_free_context(&m_Decoder);
    avformat_close_input(&m_Format);
}

// Has its own file handle and decoder, so reading sound does not move the place of a picture
// reader on the same movie.
std::unique_ptr<FFmpegSoundTrack> FFmpegSoundTrack::Open(const std::string& path, int streamIndex,
                                                         std::string& error)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0)
    {
        error = "The movie " + path + " is not a readable file";
        return nullptr;
    }
    std::unique_ptr<FFmpegSoundTrack> track(new FFmpegSoundTrack());
    track->m_Path = path;
    if (!track->OpenTrack(streamIndex, error))
        return nullptr;
    return track;
}

bool FFmpegSoundTrack::OpenTrack(int streamIndex, std::string& error)
{
    const std::string prefix = "The sound track " + std::to_string(streamIndex) + " of the movie " + m_Path;
    int result = OpenFFmpegFileInput(m_Path, &m_Format);
    if (result >= 0)
        result = avformat_find_stream_info(m_Format, nullptr);
    if (result < 0)
    {
        error = prefix + " cannot be opened: " + SoundLibraryError(result);
        return false;
    }
    // The number comes from the caller, so its range is checked before it is used as an index.
    if (streamIndex < 0 || streamIndex >= (int)m_Format->nb_streams ||
        m_Format->streams[streamIndex]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
    {
        error = prefix + " is not a sound track";
        return false;
    }
    m_Stream = streamIndex;
    const AVStream* stream = m_Format->streams[m_Stream];
    const AVCodecParameters* parameters = stream->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec)
    {
        error = prefix + " is of a kind not decoded here";
        return false;
    }
    const int channels = parameters->ch_layout.nb_channels;
    if (channels < 1 || channels > kMaxTrackChannels || parameters->sample_rate < kLowestRate ||
        parameters->sample_rate > kHighestRate)
    {
        error = prefix + " has " + std::to_string(channels) + " channels at " +
                std::to_string(parameters->sample_rate) + " Hz (1 to 8 at 8 to 192 kHz are played)";
        return false;
    }
    // Mono stays mono; anything above two channels is mixed down to stereo by the resampler, so 6
    // channels give 2.
    m_Channels = std::min(channels, 2);
    m_Rate = parameters->sample_rate;
    m_TimebaseNum = stream->time_base.num;
    m_TimebaseDen = stream->time_base.den;
    if (m_TimebaseNum <= 0 || m_TimebaseDen <= 0)
    {
        error = prefix + " has no time base";
        return false;
    }
    // Taken off the frame times in Convert and added back in Seek, so that track frame 0 is where
    // the stream starts.
    m_StartTime = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    double seconds = 0.0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        seconds = (double)stream->duration * m_TimebaseNum / m_TimebaseDen;
    else if (m_Format->duration != AV_NOPTS_VALUE && m_Format->duration > 0)
        seconds = (double)m_Format->duration / AV_TIME_BASE;
    // Rounded to the nearest frame: 2.5 s at 48000 Hz gives 120000. It is 0 when neither the track
    // nor the container states a length.
    m_LengthFrames = (uint64_t)(seconds * m_Rate + 0.5);

    m_Packet = av_packet_alloc();
    m_Frame = av_frame_alloc();
    m_Decoder = avcodec_alloc_context3(codec);
    // The three allocations are tested together, and a missing one is reported as out of memory
    // through the same path as a decoder fault.
    result = m_Decoder && m_Packet && m_Frame ? avcodec_parameters_to_context(m_Decoder, parameters)
                                              : AVERROR(ENOMEM);
    if (result >= 0)
    {
        m_Decoder->thread_count = 1;
        m_Decoder->flags |= AV_CODEC_FLAG_BITEXACT;
        result = avcodec_open2(m_Decoder, codec, nullptr);
    }
    if (result < 0)
    {
        error = prefix + " cannot be decoded: " + SoundLibraryError(result);
        return false;
    }
    return true;
}

// Read can only return a count, so the reason goes to stderr. Setting m_Ended stops the loop in
// DecodeMore until a Seek clears it.
void FFmpegSoundTrack::Fail(const std::string& what)
{
    std::fprintf(stderr, "The sound track %d of the movie %s %s; it plays no further\n", m_Stream,
                 m_Path.c_str(), what.c_str());
    m_Ended = true;
}

bool FFmpegSoundTrack::Convert()
{
    AVChannelLayout in = {};
    // A frame that does not say which speaker its channels belong to gets the usual layout for
    // their number, or for the decoder's number when it has none itself. The resampler needs a
    // layout to mix from.
    if (m_Frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m_Frame->ch_layout.nb_channels <= 0)
        av_channel_layout_default(&in, m_Frame->ch_layout.nb_channels > 0 ? m_Frame->ch_layout.nb_channels
                                                                          : m_Decoder->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&in, &m_Frame->ch_layout);
    // m_PendingFrame and m_LengthFrames count frames at m_Rate, so a frame at another rate would
    // put the positions out.
    if (in.nb_channels < 1 || in.nb_channels > kMaxTrackChannels || m_Frame->sample_rate != m_Rate)
    {
        av_channel_layout_uninit(&in);
        Fail("changes its channels or rate");
        return false;
    }
    // Made from the first decoded frame, because the sample format is taken from there. Input and
    // output rates are equal, so only the sample format and the channels are converted.
    if (!m_Resampler)
    {
        AVChannelLayout out = {};
        av_channel_layout_default(&out, m_Channels);
        int result = swr_alloc_set_opts2(&m_Resampler, &out, AV_SAMPLE_FMT_FLT, m_Rate, &in,
                                         (AVSampleFormat)m_Frame->format, m_Rate, 0, nullptr);
        if (result >= 0)
            result = swr_init(m_Resampler);
        av_channel_layout_uninit(&out);
        if (result < 0)
        {
            av_channel_layout_uninit(&in);
            Fail("has samples not converted here (" + SoundLibraryError(result) + ")");
            return false;
        }
    }
    av_channel_layout_uninit(&in);
    // The frame's first sample in track frames; the frames before a seek's target are dropped.
    const int64_t pts = m_Frame->best_effort_timestamp;
    // In a time base of 1/90000, a time 45000 units after the start is frame 24000 at 48000 Hz. A
    // frame without a time goes on from where the last one ended, as Read has moved m_PendingFrame
    // along.
    if (pts != AV_NOPTS_VALUE)
    {
        const int64_t frame =
            av_rescale_q(pts - m_StartTime, AVRational{m_TimebaseNum, m_TimebaseDen}, AVRational{1, m_Rate});
        m_PendingFrame = frame > 0 ? (uint64_t)frame : 0;
    }
    const int count = m_Frame->nb_samples;
    m_Pending.resize((size_t)count * m_Channels);
    uint8_t* out = reinterpret_cast<uint8_t*>(m_Pending.data());
    const int converted =
        swr_convert(m_Resampler, &out, count, const_cast<const uint8_t**>(m_Frame->extended_data), count);
    if (converted < 0)
    {
        Fail("cannot be converted (" + SoundLibraryError(converted) + ")");
        return false;
    }
    // Cut to what was really converted, so that Read does not hand out the unused rest.
    m_Pending.resize((size_t)converted * m_Channels);
    m_PendingAt = 0;
    // With a target of 48000 and 1024 stereo samples starting at 47104, 896 are dropped and
    // m_PendingAt becomes 1792. A frame wholly before the target leaves m_PendingAt at the end,
    // and DecodeMore goes on to the next one.
    if (m_PendingFrame < m_SkipTo)
    {
        const uint64_t drop = std::min<uint64_t>(m_SkipTo - m_PendingFrame, (uint64_t)converted);
        m_PendingAt = (size_t)drop * m_Channels;
        m_PendingFrame += drop;
    }
    return true;
}

// Returns true only with at least one sample waiting in m_Pending; false means that the track has
// ended or failed.
bool FFmpegSoundTrack::DecodeMore()
{
    while (!m_Ended)
    {
        int result = avcodec_receive_frame(m_Decoder, m_Frame);
        if (result >= 0)
        {
            const bool damaged =
                (m_Frame->flags & AV_FRAME_FLAG_CORRUPT) != 0 || m_Frame->decode_error_flags != 0;
            const bool good = !damaged && Convert();
            av_frame_unref(m_Frame);
            if (damaged)
                Fail("has a damaged frame");
            // Reached without samples after a fault, or when the whole frame was dropped. After a
            // fault m_Ended is set, so the loop condition ends it.
            if (good && m_PendingAt < m_Pending.size())
                return true;
            continue;
        }
        if (result == AVERROR_EOF)
        {
            m_Ended = true;
            break;
        }
        if (result != AVERROR(EAGAIN))
        {
            Fail("cannot be decoded: " + SoundLibraryError(result));
            break;
        }
        // The decoder has been told that no input follows, so there is nothing left to wait for.
        if (m_Draining)
        {
            m_Ended = true;
            break;
        }
        result = av_read_frame(m_Format, m_Packet);
        if (result == AVERROR_EOF)
        {
            m_Draining = true;
            // The null packet makes the decoder give up the frames it still holds.
            avcodec_send_packet(m_Decoder, nullptr);
            continue;
        }
        if (result < 0)
        {
            Fail("cannot be read: " + SoundLibraryError(result));
            break;
        }
        if (m_Packet->stream_index == m_Stream)
        {
            if ((m_Packet->flags & AV_PKT_FLAG_CORRUPT) != 0)
                Fail("has a damaged packet");
            else if ((result = avcodec_send_packet(m_Decoder, m_Packet)) < 0)
                Fail("cannot be decoded: " + SoundLibraryError(result));
        }
        // Also reached after a damaged packet or one of another stream, so no packet keeps its
        // data into the next read.
        av_packet_unref(m_Packet);
    }
    return false;
}

// The buffer must hold frames times m_Channels floats. Asked for 1000 frames with 600 pending, it
// copies those, decodes a frame of 1024, takes 400 and leaves 624 for the next call. A result
// below the number asked for means the end or a fault.
size_t FFmpegSoundTrack::Read(float* out, size_t frames)
{
    size_t done = 0;
    while (done < frames)
    {
        if (m_PendingAt >= m_Pending.size() && !DecodeMore())
            break;
        const size_t available = (m_Pending.size() - m_PendingAt) / (size_t)m_Channels;
        const size_t take = std::min(available, frames - done);
        std::memcpy(out + done * m_Channels, m_Pending.data() + m_PendingAt,
                    take * m_Channels * sizeof(float));
        m_PendingAt += take * m_Channels;
        m_PendingFrame += take;
        done += take;
    }
    return done;
}

bool FFmpegSoundTrack::Seek(uint64_t frame)
{
    // The way back from Convert: frame 48000 at 48000 Hz is 90000 units in a time base of 1/90000,
    // plus the start time.
    const int64_t target =
        av_rescale_q((int64_t)frame, AVRational{1, m_Rate}, AVRational{m_TimebaseNum, m_TimebaseDen}) +
        m_StartTime;
    const int result = av_seek_frame(m_Format, m_Stream, target, AVSEEK_FLAG_BACKWARD);
    if (result < 0)
    {
        Fail("cannot seek (" + SoundLibraryError(result) + ")");
        return false;
    }
    // Drops the frames of the old place, and lets a decoder that was drained take packets again.
    avcodec_flush_buffers(m_Decoder);
    // The resampler keeps nothing across frames at one rate; made again it holds no old samples.
    swr_free(&m_Resampler);
    m_Pending.clear();
    m_PendingAt = 0;
    m_PendingFrame = 0;
    // The seek may land well before the target; Convert drops samples up to this frame.
    m_SkipTo = frame;
    m_Draining = false;
    // Cleared so that a track that has ended, or stopped on a fault, can be read again from the
    // new place.
    m_Ended = false;
    return true;
}
