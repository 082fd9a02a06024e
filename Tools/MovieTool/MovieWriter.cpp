/*
 * Encodes generated pictures, and on request a stepped tone, into an MP4 file with FFmpeg's
 * libraries. WriteTestMovie checks the settings, opens the tracks, writes the header, then sends
 * all the pictures, the sound and the trailer in that order. Each track passes its frames through
 * TrackEncoder::Encode, where null flushes the encoder. Colour and frequency follow from the frame
 * number and the time alone, so a reader of the movie can work out what to expect. An Encoder on
 * the stack owns the FFmpeg objects and frees them on every return.
 */
#include "Tools/MovieTool/MovieWriter.h"

// FFmpeg's headers are plain C; without this the linker would look for C++ names.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cmath>

namespace
{
std::string LibraryError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// One track being encoded into the file.
struct TrackEncoder
{
    AVCodecContext* codec = nullptr;
    // Belongs to the format context, so the destructor does not free it.
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    // FFmpeg's free functions accept null, so this also works for a track that was allocated in
    // part or, like the sound of a silent movie, not at all.
    ~TrackEncoder()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }

    // A new track of the file for the codec; false with the error set.
    bool Allocate(AVFormatContext* format, const AVCodec* encoder, std::string& error)
    {
        stream = avformat_new_stream(format, nullptr);
        codec = avcodec_alloc_context3(encoder);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (stream && codec && frame && packet)
            return true;
        error = "out of memory";
        return false;
    }

    // Opens the encoder set up in codec and gives its parameters to the track.
    bool Open(AVFormatContext* format, const AVCodec* encoder, const char* what, std::string& error)
    {
        // MP4 keeps the codec's setup data in its header and not in the stream. The encoder has to
        // know this before it is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        const int result = avcodec_open2(codec, encoder, nullptr);
        if (result < 0)
        {
            error = std::string(what) + " does not open: " + LibraryError(result);
            return false;
        }
        // Copied after opening, when the encoder has filled in its setup data.
        avcodec_parameters_from_context(stream->codecpar, codec);
        // A wish only: writing the header may choose another time base for the stream, which is
        // why Encode rescales.
        stream->time_base = codec->time_base;
        return true;
    }

    // Sends the frame (null: the end) and writes every packet the encoder has ready.
    int Encode(AVFormatContext* format, AVFrame* input)
    {
        int result = avcodec_send_frame(codec, input);
        while (result >= 0)
        {
            result = avcodec_receive_packet(codec, packet);
            // Both are normal ends: EAGAIN means the encoder wants another frame first, EOF that
            // it has been flushed and is empty.
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return 0;
            if (result < 0)
                return result;
            // Each frame lasts one tick: the track's length, and the edit list over it, take in
            // the last frame too.
            if (packet->duration <= 0)
                packet->duration = 1;
            // From codec ticks to the stream's: frame 3 at 10 per second becomes 3072 if the
            // stream counts in 1/10240 s. The duration is converted too, so it has to be set
            // before this.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, ready for the next round.
            result = av_interleaved_write_frame(format, packet);
        }
        return result;
    }
};

struct Encoder
{
    AVFormatContext* format = nullptr;
    TrackEncoder video;
    TrackEncoder sound;

    ~Encoder()
    {
        // The file is closed first, as its handle is kept inside the context freed next. It is
        // null when an error came before the file was opened.
        if (format && format->pb)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

uint8_t ToByte(int value)
{
    return (uint8_t)std::clamp(value, 0, 255);
}

// Full-range RGB to the limited-range YUV of the movie (BT.601), rounded.
void RGBToYUV(const uint8_t rgb[3], uint8_t& y, uint8_t& u, uint8_t& v)
{
    // The factors are scaled by 256, and the added 128 is the half that rounds the shift. White
    // gives 235, 128, 128, and (200, 40, 40) gives 92, 104, 198.
    const int r = rgb[0], g = rgb[1], b = rgb[2];
    y = ToByte(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
    u = ToByte(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
    v = ToByte(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
}

void PaintFrame(AVFrame* frame, int n, const MovieWriterSettings& settings)
{
    uint8_t rgb[3];
    MovieTestColour(n, rgb);
    uint8_t y, u, v;
    RGBToYUV(rgb, y, u, v);
    const uint8_t white[3] = {255, 255, 255};
    uint8_t wy, wu, wv;
    RGBToYUV(white, wy, wu, wv);
    // The square: a quarter of the height, in the upper half (so that a picture upside down
    // shows), stepping right by its side each frame.
    const int side = std::max(2, settings.height / 4) & ~1;
    // At 64x48 the side is 12 and the span 52: frame 4 has the square at 48, frame 5 at 60 % 52 =
    // 8, so it never passes the right edge. The minimum of 1 avoids a division by zero in a
    // picture narrower than the square. The & ~1 keeps the edges on even pixels, where the colour
    // samples lie.
    const int span = std::max(1, settings.width - side);
    const int left = ((n * side) % span) & ~1;
    const int top = std::max(4, settings.height / 6) & ~1;
    for (int row = 0; row < settings.height; ++row)
        for (int column = 0; column < settings.width; ++column)
        {
            const bool square = column >= left && column < left + side && row >= top && row < top + side;
            // Rows are linesize bytes apart, which can be more than the width because FFmpeg pads
            // them.
            frame->data[0][row * frame->linesize[0] + column] = square ? wy : y;
            // In YUV420P one U and one V sample cover a block of 2 by 2 pixels, so they are
            // written once, at its upper left pixel.
            if ((row & 1) == 0 && (column & 1) == 0)
            {
                frame->data[1][(row / 2) * frame->linesize[1] + column / 2] = square ? wu : u;
                frame->data[2][(row / 2) * frame->linesize[2] + column / 2] = square ? wv : v;
            }
        }
}
} // namespace

void MovieTestColour(int frame, uint8_t rgb[3])
{
    // Steps far enough apart that a decoded colour names its frame.
    static const uint8_t kPalette[][3] = {{200, 40, 40},  {40, 160, 40},  {40, 60, 200},   {200, 180, 40},
                                          {160, 40, 160}, {40, 170, 170}, {120, 120, 120}, {220, 120, 40}};
    const int count = (int)(sizeof(kPalette) / sizeof(kPalette[0]));
    // The second remainder brings negative numbers into range: -1 gives entry 7. Frame 8 has the
    // colour of frame 0 again.
    const uint8_t* colour = kPalette[((frame % count) + count) % count];
    rgb[0] = colour[0];
    rgb[1] = colour[1];
    rgb[2] = colour[2];
}

double MovieTestToneFrequency(double seconds)
{
    // 400 Hz in the first second and 200 more in each one after it: 2.5 s gives 800. Negative
    // times count as 0.
    return 400.0 + 200.0 * std::floor(seconds < 0.0 ? 0.0 : seconds);
}

namespace
{
bool OpenVideoTrack(Encoder& encoder, const MovieWriterSettings& settings, std::string& error)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec)
    {
        error = "FFmpeg's libraries here have no MPEG-4 video encoder";
        return false;
    }
    TrackEncoder& video = encoder.video;
    if (!video.Allocate(encoder.format, codec, error))
        return false;
    AVCodecContext* c = video.codec;
    c->width = settings.width;
    c->height = settings.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so a frame's number serves as its time stamp.
    c->time_base = AVRational{1, settings.rate};
    c->framerate = AVRational{settings.rate, 1};
    c->gop_size = settings.keyFrameInterval;
    // Without B-frames the packets leave the encoder in display order.
    c->max_b_frames = 0;
    c->thread_count = 1;
    // The same bytes on every run and machine; a fixed quantiser keeps the colours close.
    c->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    // The QSCALE flag makes the encoder take its quantiser from here, 2, converted to FFmpeg's
    // lambda scale.
    c->global_quality = FF_QP2LAMBDA * 2;
    if (!video.Open(encoder.format, codec, "the encoder", error))
        return false;
    // av_frame_get_buffer works out the planes from these three, so they are set first.
    video.frame->format = c->pix_fmt;
    video.frame->width = c->width;
    video.frame->height = c->height;
    return av_frame_get_buffer(video.frame, 0) >= 0 || (error = "out of memory", false);
}

bool OpenSoundTrack(Encoder& encoder, const MovieWriterSettings& settings, std::string& error)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
    {
        error = "FFmpeg's libraries here have no AAC encoder";
        return false;
    }
    TrackEncoder& sound = encoder.sound;
    if (!sound.Allocate(encoder.format, codec, error))
        return false;
    AVCodecContext* c = sound.codec;
    // Planar floats: each channel has its own plane, which WriteSound fills as data[0] and
    // data[1].
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = settings.soundRate;
    av_channel_layout_default(&c->ch_layout, 2);
    c->bit_rate = 128000;
    // One tick is one sample, so time stamps in WriteSound are sample positions.
    c->time_base = AVRational{1, settings.soundRate};
    c->thread_count = 1;
    c->flags |= AV_CODEC_FLAG_BITEXACT;
    if (!sound.Open(encoder.format, codec, "the sound encoder", error))
        return false;
    sound.frame->format = c->sample_fmt;
    sound.frame->sample_rate = c->sample_rate;
    // Known once the encoder is open; 0 means that it takes any number of samples.
    sound.frame->nb_samples = c->frame_size > 0 ? c->frame_size : 1024;
    av_channel_layout_copy(&sound.frame->ch_layout, &c->ch_layout);
    return av_frame_get_buffer(sound.frame, 0) >= 0 || (error = "out of memory", false);
}

// The tone of MovieTestToneFrequency over the movie's length, its phase carried across steps.
int WriteSound(Encoder& encoder, const MovieWriterSettings& settings)
{
    TrackEncoder& sound = encoder.sound;
    // As many samples as the pictures last: 20 frames at 10 per second and 48000 Hz give 96000.
    // The cast comes first because frames times sound rate can exceed an int.
    const int64_t total = (int64_t)settings.frames * settings.soundRate / settings.rate;
    double phase = 0.0;
    int result = 0;
    for (int64_t at = 0; result >= 0 && at < total; at += sound.frame->nb_samples)
    {
        result = av_frame_make_writable(sound.frame);
        if (result < 0)
            break;
        // The last frame is usually only partly needed and is filled up with silence: 96000
        // samples in frames of 1024 leave 768 for the 94th.
        const int count = (int)std::min<int64_t>(sound.frame->nb_samples, total - at);
        for (int i = 0; i < sound.frame->nb_samples; ++i)
        {
            float value = 0.0f;
            if (i < count)
            {
                value = (float)(0.5 * std::sin(phase));
                const double seconds = (double)(at + i) / settings.soundRate;
                // Advances the phase by one sample at the current frequency instead of computing
                // it from the time, which would make the wave jump, audible as a click, where the
                // frequency changes. The remainder keeps it small and so precise.
                phase = std::fmod(phase + 2.0 * M_PI * MovieTestToneFrequency(seconds) / settings.soundRate,
                                  2.0 * M_PI);
            }
            reinterpret_cast<float*>(sound.frame->data[0])[i] = value;
            reinterpret_cast<float*>(sound.frame->data[1])[i] = value;
        }
        sound.frame->pts = at;
        result = sound.Encode(encoder.format, sound.frame);
    }
    return result >= 0 ? sound.Encode(encoder.format, nullptr) : result;
}
} // namespace

bool WriteTestMovie(const std::string& path, const MovieWriterSettings& settings, std::string& error)
{
    // Checked before anything is created. Even sides are needed for the halved colour planes, and
    // the rate is a divisor later on.
    if (settings.width < 16 || settings.height < 16 || settings.width > 4096 || settings.height > 4096 ||
        settings.width % 2 != 0 || settings.height % 2 != 0 || settings.frames < 1 || settings.rate < 1 ||
        settings.rate > 240 || settings.keyFrameInterval < 1 ||
        (settings.soundRate != 0 && (settings.soundRate < 8000 || settings.soundRate > 96000)))
    {
        error = "the size must be even and 16 to 4096 a side; frames, rate (to 240) and key-frame interval "
                "above 0; a sound rate 0 (none) or 8000 to 96000";
        return false;
    }
    // The writer's progress notes are not wanted; its errors are.
    av_log_set_level(AV_LOG_ERROR);
    Encoder encoder;
    int result = avformat_alloc_output_context2(&encoder.format, nullptr, "mp4", path.c_str());
    if (result < 0 || !encoder.format)
    {
        error = "no MP4 writer: " + LibraryError(result);
        return false;
    }
    // Both tracks must exist before the header is written, since it describes them.
    if (!OpenVideoTrack(encoder, settings, error) ||
        (settings.soundRate != 0 && !OpenSoundTrack(encoder, settings, error)))
        return false;
    encoder.format->flags |= AVFMT_FLAG_BITEXACT;
    // The file is created only now, so a missing encoder leaves an existing file at this path as
    // it was.
    result = avio_open(&encoder.format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (result < 0)
    {
        error = "cannot write " + path + ": " + LibraryError(result);
        return false;
    }
    AVDictionary* options = nullptr;
    // Has the index moved ahead of the media data when the file is finished, so that a player can
    // start before reading all of it.
    av_dict_set(&options, "movflags", "+faststart", 0);
    result = avformat_write_header(encoder.format, &options);
    // Freed before the result is looked at, so that neither way out leaks it.
    av_dict_free(&options);
    if (result < 0)
    {
        error = "the MP4 header cannot be written: " + LibraryError(result);
        return false;
    }
    TrackEncoder& video = encoder.video;
    for (int n = 0; result >= 0 && n < settings.frames; ++n)
    {
        // The encoder may still hold the last picture; this gives the frame a buffer of its own
        // before it is painted over.
        result = av_frame_make_writable(video.frame);
        if (result < 0)
            break;
        PaintFrame(video.frame, n, settings);
        video.frame->pts = n;
        result = video.Encode(encoder.format, video.frame);
    }
    // Null brings out the packets the encoder still holds.
    if (result >= 0)
        result = video.Encode(encoder.format, nullptr);
    if (result >= 0 && settings.soundRate != 0)
        result = WriteSound(encoder, settings);
    // Writes the index, without which an MP4 does not play; skipped once anything has failed.
    if (result >= 0)
        result = av_write_trailer(encoder.format);
    if (result < 0)
    {
        error = "encoding failed: " + LibraryError(result);
        return false;
    }
    return true;
}
