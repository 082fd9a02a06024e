/*
 * Makes sine and noise signals, turns them into WAV or Ogg Vorbis bytes, and reads both formats
 * back so that tests can measure the result. Samples are floats with a nominal range of -1 to 1,
 * interleaved by channel, in every function here. The WAV side writes and parses its bytes by hand
 * through a pair of little-endian helpers, while the Vorbis side runs the libvorbis encoder and
 * decoder on memory alone. The functions share no state, so they can be called in any order.
 */
#include "tests/Support/AudioTestSignals.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace AudioTestSignals
{
namespace
{
// Writes the lowest byte first, whatever the host's byte order: 0x1234 in two bytes becomes 34 12.
// Higher bytes are dropped, which is what turns a negative 32-bit sample into its 16-bit two's
// complement form.
void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The inverse of PutLE, for up to 4 bytes. It does no bounds check, so the caller must know that
// the bytes exist. The result is unsigned; signed samples need a cast to their own width.
uint32_t GetLE(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint32_t>(p[i]) << (8 * i);
    return value;
}

// Borrows the byte vector, which must outlive the decoder that reads through it.
struct OggMemory
{
    const std::vector<uint8_t>* bytes;
    size_t position;
};

// Follows the contract of fread: near the end it copies what is left, and a return of 0 tells
// vorbisfile that the data is over.
size_t TestOggRead(void* destination, size_t size, size_t count, void* source)
{
    OggMemory& memory = *static_cast<OggMemory*>(source);
    const size_t left = memory.bytes->size() - memory.position;
    const size_t bytes = size * count < left ? size * count : left;
    std::memcpy(destination, memory.bytes->data() + memory.position, bytes);
    memory.position += bytes;
    return size != 0 ? bytes / size : 0;
}

int TestOggSeek(void* source, ogg_int64_t offset, int whence)
{
    OggMemory& memory = *static_cast<OggMemory*>(source);
    int64_t base = whence == SEEK_CUR   ? static_cast<int64_t>(memory.position)
                   : whence == SEEK_END ? static_cast<int64_t>(memory.bytes->size())
                                        : 0;
    // The end itself is a valid target, because vorbisfile seeks there to learn the length. A
    // target outside the data returns -1 and leaves the position alone.
    const int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(memory.bytes->size()))
        return -1;
    memory.position = static_cast<size_t>(target);
    return 0;
}

long TestOggTell(void* source)
{
    return static_cast<long>(static_cast<OggMemory*>(source)->position);
}
} // namespace

std::vector<float> Sine(double frequency, uint32_t frames, int rate, int channels, float amplitude,
                        double phase)
{
    // The size is widened before multiplying, so a long signal with several channels doesn't
    // overflow 32 bits.
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (uint32_t n = 0; n < frames; ++n)
    {
        // The same value goes to every channel. At 12000 Hz and a rate of 48000, frame 1 is a
        // quarter period in and, with phase 0, equals the amplitude.
        const float value =
            amplitude * static_cast<float>(std::sin(2.0 * M_PI * frequency * n / rate + phase));
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(n) * channels + c] = value;
    }
    return samples;
}

std::vector<float> Noise(uint32_t frames, int channels, float amplitude, uint32_t seed)
{
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    // The xorshift steps below would stay at zero for ever from a zero state, so seed 0 is
    // replaced by 1 and gives the same noise as seed 1. Equal seeds give equal samples.
    uint32_t state = seed != 0 ? seed : 1;
    for (float& sample : samples)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on zero.
        sample = amplitude * (static_cast<float>(state) / 2147483648.0f - 1.0f);
    }
    return samples;
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int channels, int rate, int bits)
{
    // A bit depth of 0 selects 32-bit float samples, written as format 3; other depths are written
    // as integer PCM, format 1.
    const int bytes = bits == 0 ? 4 : bits / 8;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * bytes);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples.
    PutLE(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(out, 16, 4);
    PutLE(out, bits == 0 ? 3 : 1, 2);
    PutLE(out, static_cast<uint32_t>(channels), 2);
    PutLE(out, static_cast<uint32_t>(rate), 4);
    PutLE(out, static_cast<uint32_t>(rate * channels * bytes), 4);
    PutLE(out, static_cast<uint32_t>(channels * bytes), 2);
    PutLE(out, static_cast<uint32_t>(bits == 0 ? 32 : bits), 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLE(out, dataBytes, 4);
    for (float sample : samples)
    {
        // The clamp serves the integer formats, where a value beyond full scale would wrap. The
        // float branch writes the original sample, so values beyond 1 survive there. 8-bit WAV is
        // unsigned around 128, so -1, 0 and 1 become 1, 128 and 255.
        const double x = sample < -1.0f ? -1.0 : (sample > 1.0f ? 1.0 : sample);
        if (bits == 0)
        {
            uint32_t raw;
            std::memcpy(&raw, &sample, 4);
            PutLE(out, raw, 4);
        }
        else if (bits == 8)
            out.push_back(static_cast<uint8_t>(static_cast<int>(std::lround(x * 127.0)) + 128));
        else
        {
            // Full scale is 2^(bits - 1) - 1, so 16 bits map 1.0 to 32767 and -1.0 to -32767; the
            // lowest code, -32768, isn't used.
            const double scale = std::ldexp(1.0, bits - 1) - 1.0;
            PutLE(out, static_cast<uint32_t>(static_cast<int32_t>(std::lround(x * scale))), bytes);
        }
    }
    return out;
}

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, float quality)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Settings the encoder rejects, such as an unsupported rate, give an empty result, which
    // callers can test for.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
    {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number keeps the stream's identity the same from run to run.
    ogg_stream_init(&stream, 12345);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // A page only points into the stream's buffers, so its bytes are copied before the next call
    // on the stream can reuse them.
    auto appendPage = [&out](const ogg_page& p)
    {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    // Flushing forces the headers out on pages of their own, as Ogg Vorbis requires audio to begin
    // on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(page);
    const size_t frames = samples.size() / channels;
    size_t at = 0;
    bool done = false;
    while (!done)
    {
        // Feeds at most 1024 frames at a time; 2500 frames go in as 1024, 1024 and 452. The next
        // round has 0 left, and writing 0 frames is how libvorbis is told that the signal has
        // ended.
        const size_t chunk = frames - at < 1024 ? frames - at : 1024;
        if (chunk == 0)
            vorbis_analysis_wrote(&dsp, 0);
        else
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            // The encoder wants one array per channel, so the interleaved samples are split here.
            for (size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(at + i) * channels + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            at += chunk;
        }
        // Drained after every write, since one chunk may complete several blocks or none.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    appendPage(page);
                    if (ogg_page_eos(&page))
                        done = true;
                }
            }
        }
        // Ends the loop after the closing round even if no end-of-stream page came out of it; the
        // flush below then writes whatever is left.
        if (chunk == 0)
            done = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(page);
    // Released in reverse order of set-up: the block refers to the dsp state and that to the info,
    // so the info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<float> DecodeOggVorbis(const std::vector<uint8_t>& bytes, int* channels, int* rate)
{
    std::vector<float> samples;
    OggMemory memory{&bytes, 0};
    OggVorbis_File file;
    // There is no close callback, because the bytes belong to the caller.
    const ov_callbacks callbacks = {&TestOggRead, &TestOggSeek, nullptr, &TestOggTell};
    // On data that isn't Vorbis the result is empty, and channels and rate keep the values the
    // caller gave them.
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
        return samples;
    const vorbis_info* info = ov_info(&file, -1);
    if (channels != nullptr)
        *channels = info->channels;
    if (rate != nullptr)
        *rate = static_cast<int>(info->rate);
    char buffer[8192];
    int link = 0;
    for (;;)
    {
        // Asks for little-endian, 2-byte, signed samples; the count returned is in bytes, not
        // samples.
        const long got = ov_read(&file, buffer, sizeof(buffer), 0, 2, 1, &link);
        // Both the end (0) and an error (negative) stop the loop, so damaged data gives the
        // samples decoded up to that point.
        if (got <= 0)
            break;
        for (long i = 0; i + 1 < got; i += 2)
        {
            int16_t value;
            std::memcpy(&value, buffer + i, 2);
            samples.push_back(static_cast<float>(value) / 32768.0f);
        }
    }
    ov_clear(&file);
    return samples;
}

bool ReadWavFile(const std::string& path, WavFile& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    // The format stays 0 until a fmt chunk is seen, so a data chunk that comes first matches
    // neither branch below and is refused.
    int format = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const uint32_t size = GetLE(bytes.data() + at + 4, 4);
        const uint8_t* body = bytes.data() + at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16)
        {
            format = static_cast<int>(GetLE(body, 2));
            out.channels = static_cast<int>(GetLE(body + 2, 2));
            out.rate = static_cast<int>(GetLE(body + 4, 4));
            bits = static_cast<int>(GetLE(body + 14, 2));
        }
        else if (std::memcmp(bytes.data() + at, "data", 4) == 0)
        {
            const size_t available = bytes.size() - (at + 8);
            // A data size larger than the rest of the file is cut to what is there, so a recording
            // with an unfinished header still loads.
            const size_t length = size < available ? size : available;
            if (format == 3 && bits == 32)
            {
                out.samples.resize(length / 4);
                if (!out.samples.empty())
                    std::memcpy(out.samples.data(), body, out.samples.size() * 4);
                return true;
            }
            if (format == 1 && bits == 16)
            {
                out.samples.resize(length / 2);
                // Divides by 32768, while EncodeWav scales by 32767, so a 16-bit round trip turns
                // 1.0 into 32767/32768. Compare with a tolerance.
                for (size_t i = 0; i < out.samples.size(); ++i)
                    out.samples[i] =
                        static_cast<float>(static_cast<int16_t>(GetLE(body + i * 2, 2))) / 32768.0f;
                return true;
            }
            return false;
        }
        // Skips a chunk that isn't needed: 8 header bytes, the body and a pad byte after an odd
        // size. A body of 5 bytes advances by 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

// first and count are in frames, not samples, and the caller must keep first + count within the
// signal. A sine of amplitude 1 over whole periods gives about 0.707; an empty range gives 0 and
// avoids the division.
double ChannelRms(const std::vector<float>& samples, int channels, int channel, size_t first, size_t count)
{
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double value = samples[(first + i) * channels + channel];
        sum += value * value;
    }
    return count > 0 ? std::sqrt(sum / count) : 0.0;
}
} // namespace AudioTestSignals
