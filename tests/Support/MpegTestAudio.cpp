// MPEG-1 layer II frames from FFmpeg's own encoder: the test's MPEG audio without a file in the tree.
#include "tests/Support/AudioTestSignals.h"

#include <algorithm>
#include <cstring>

// FFmpeg's headers declare plain C functions; without C linkage the linker would look for mangled
// C++ names.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

namespace AudioTestSignals
{
// Cuts the samples into frames of the encoder's size and appends the packets it returns. The
// result is empty when the encoder is missing or does not open.
std::vector<uint8_t> EncodeMpegAudio(const std::vector<float>& samples, int channels, int rate)
{
    std::vector<uint8_t> out;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP2);
    AVCodecContext* context = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    if (context == nullptr || frame == nullptr || packet == nullptr)
        return out;
    // The format has to be set before avcodec_open2, and frame_size is known only after it.
    context->sample_fmt = AV_SAMPLE_FMT_S16;
    context->sample_rate = rate;
    context->bit_rate = 64000 * channels;
    av_channel_layout_default(&context->ch_layout, channels);
    if (avcodec_open2(context, codec, nullptr) == 0)
    {
        const size_t frames = samples.size() / static_cast<size_t>(channels);
        const int step = context->frame_size;
        auto drain = [&]()
        {
            // One frame sent need not give exactly one packet, so packets are taken until the
            // encoder has no more.
            while (avcodec_receive_packet(context, packet) == 0)
            {
                out.insert(out.end(), packet->data, packet->data + packet->size);
                av_packet_unref(packet);
            }
        };
        for (size_t first = 0; first < frames; first += static_cast<size_t>(step))
        {
            // av_frame_unref below resets these fields, so they are set again for each frame.
            frame->nb_samples = step;
            frame->format = context->sample_fmt;
            av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
            if (av_frame_get_buffer(frame, 0) < 0)
                break;
            int16_t* data = reinterpret_cast<int16_t*>(frame->data[0]);
            for (int i = 0; i < step * channels; ++i)
            {
                const size_t at = first * static_cast<size_t>(channels) + static_cast<size_t>(i);
                // Past the end the last frame is filled with silence: at 1152 samples a frame,
                // 2000 make two frames, the second with 848 samples and 304 zeros. The clamp keeps
                // the product within 16 bits.
                const float value = at < samples.size() ? std::clamp(samples[at], -1.0f, 1.0f) : 0.0f;
                data[i] = static_cast<int16_t>(value * 32767.0f);
            }
            if (avcodec_send_frame(context, frame) == 0)
                drain();
            av_frame_unref(frame);
        }
        // A null frame tells the encoder that the input is over, and the last drain collects what
        // it still held back.
        avcodec_send_frame(context, nullptr);
        drain();
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    return out;
}
} // namespace AudioTestSignals
