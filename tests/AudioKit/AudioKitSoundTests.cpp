/*
 * Sounds are created from WAV and Ogg Vorbis bytes, played through a KitRenderFixture, and the
 * captured mix is compared frame by frame with the floats the bytes were encoded or decoded from.
 * Most tests follow one path: encode a tone, perhaps damage the bytes, create the sound, play it,
 * mix up to a total frame count, then finish the render and check the capture. Damaged data must
 * either be refused when the sound is created or report itself as cut short. The last part swaps
 * memory for a set of file callbacks that share one CallbackFile, whose address travels as the
 * sound's name.
 */
#include "tests/AudioKit/KitRenderFixture.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using AudioTestSignals::EncodeOggVorbis;
using AudioTestSignals::EncodeWav;
using AudioTestSignals::Sine;

namespace
{
// Passes the result through unasserted, so that tests can expect errors as well as success. A mode
// of 0 leaves the choice between sample and stream to the kit. Some callers pass a temporary
// vector that is gone once the calling statement ends, yet play the sound afterwards.
AudioKit::Result CreateKitTestSound(AudioKit::System* system, const std::vector<uint8_t>& bytes,
                                    uint32_t mode, AudioKit::Sound** sound)
{
    AudioKit::CreateSoundExInfo info;
    // Raw bytes have no terminator, so the length has to travel in the info.
    info.length = static_cast<uint32_t>(bytes.size());
    // With kModeOpenMemory the name argument is the address of the data, hence the cast.
    return system->createSound(reinterpret_cast<const char*>(bytes.data()),
                               AudioKit::kModeOpenMemory | AudioKit::kModeSoftware | AudioKit::kMode2D | mode,
                               &info, sound);
}

// Ratio of signal energy to error energy in decibels: an error a hundredth of the signal's size
// gives 10 * log10(10000) = 40. Both vectors need at least count samples. Identical inputs would
// divide by zero, so the noise is then taken as 1e-30 and the result is very large but finite.
double SoundSnrDecibels(const std::vector<float>& reference, const std::vector<float>& decoded, size_t count)
{
    double signal = 0.0, noise = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        signal += static_cast<double>(reference[i]) * reference[i];
        const double error = static_cast<double>(reference[i]) - decoded[i];
        noise += error * error;
    }
    return 10.0 * std::log10(signal / (noise > 0.0 ? noise : 1e-30));
}

// Where the last page of an Ogg stream begins.
size_t FindLastOggPage(const std::vector<uint8_t>& ogg)
{
    // Stays 0 when no page marker is found. Writing the bound as at + 4 <= size keeps the
    // comparison right for vectors under four bytes, where size - 4 would wrap around.
    size_t last = 0;
    for (size_t at = 0; at + 4 <= ogg.size(); ++at)
        if (std::memcmp(&ogg[at], "OggS", 4) == 0)
            last = at;
    return last;
}
} // namespace

// Every integer and float WAV layout plays back as the floats it was written from, within the
// format's quantisation step.
TEST(AudioKitSound, WavFormatsPlayBackTheirSamples)
{
    // Zero bits asks EncodeWav for float samples. The tolerance is one quantisation step for 8 and
    // 16 bits; a 24-bit step is about 1.2e-7, so 1e-6 leaves room for a few steps.
    struct Row
    {
        const char* name;
        int bits;
        AudioKit::SoundFormat format;
        double tolerance;
    };
    const Row rows[] = {
        {"unsigned 8-bit", 8, AudioKit::kSoundFormatPCM8, 1.0 / 128},
        {"16-bit", 16, AudioKit::kSoundFormatPCM16, 1.0 / 32768},
        {"24-bit", 24, AudioKit::kSoundFormatPCM24, 1e-6},
        {"32-bit", 32, AudioKit::kSoundFormatPCM32, 1e-6},
        {"float", 0, AudioKit::kSoundFormatPCMFloat, 1e-7},
    };
    // At 0.5 the tone stays below the output limiter's ceiling, so the mix reaches the capture
    // with its level unchanged and the tolerances measure the format alone.
    const std::vector<float> tone = Sine(441.0, 2048, KitRenderFixture::kRate, 1, 0.5f, 0.3);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KitRenderFixture render;
        AudioKit::Sound* sound = nullptr;
        ASSERT_EQ(CreateKitTestSound(render.system, EncodeWav(tone, 1, KitRenderFixture::kRate, row.bits), 0,
                                     &sound),
                  AudioKit::kOK);
        AudioKit::SoundType type;
        AudioKit::SoundFormat format;
        int channels = 0, bits = 0;
        EXPECT_EQ(sound->getFormat(&type, &format, &channels, &bits), AudioKit::kOK);
        EXPECT_EQ(type, AudioKit::kSoundTypeWAV);
        EXPECT_EQ(format, row.format);
        EXPECT_EQ(channels, 1);
        uint32_t frames = 0, milliseconds = 0;
        EXPECT_EQ(sound->getLength(&frames, AudioKit::kTimeUnitPCM), AudioKit::kOK);
        EXPECT_EQ(sound->getLength(&milliseconds, AudioKit::kTimeUnitMS), AudioKit::kOK);
        EXPECT_EQ(frames, 2048u);
        // At 44100 frames a second 2048 frames last 46.44 ms, which the whole-number length gives
        // as 46.
        EXPECT_EQ(milliseconds, 46u);
        render.Play(sound);
        // MixTo takes the total frame to reach, not a number of frames to add, which is why the
        // stepped loops in other tests pass a rising count.
        render.MixTo(2048);
        const AudioTestSignals::WavFile capture = render.Finish();
        // The function receives the frame's index in the capture. The sound starts at frame 0, so
        // the same index fits the tone.
        ExpectKitChannel(
            capture, 0, 0, 2048, [&](size_t n) { return tone[n]; }, row.tolerance);
    }
}

// An Ogg Vorbis clip decodes to the same PCM whether it is a sample, a compressed sample or a
// stream, and that PCM is vorbisfile's own; the codec keeps the tone well above its noise.
TEST(AudioKitSound, OggVorbisPlaysVorbisfilePCMInEveryMode)
{
    struct Row
    {
        const char* name;
        uint32_t mode;
    };
    const Row rows[] = {
        {"sample", AudioKit::kModeCreateSample},
        {"compressed sample", AudioKit::kModeCreateCompressedSample},
        {"stream", AudioKit::kModeCreateStream},
    };
    // One and a half seconds, counted in frames per channel; the stereo vectors hold twice as many
    // samples.
    const uint32_t frames = 3 * KitRenderFixture::kRate / 2;
    const std::vector<float> tone = Sine(440.0, frames, KitRenderFixture::kRate, 2, 0.5f);
    const std::vector<uint8_t> ogg = EncodeOggVorbis(tone, 2, KitRenderFixture::kRate);
    int referenceChannels = 0, referenceRate = 0;
    const std::vector<float> reference =
        AudioTestSignals::DecodeOggVorbis(ogg, &referenceChannels, &referenceRate);
    ASSERT_EQ(referenceChannels, 2);
    ASSERT_EQ(referenceRate, KitRenderFixture::kRate);
    // Everything below indexes the reference by the tone's length, so a decoder that added or
    // dropped frames has to stop the test here.
    ASSERT_EQ(reference.size(), tone.size());
    // 30 dB means the error holds less than a thousandth of the tone's energy. The rows below
    // compare only with the reference, so this is what ties the reference to the tone itself.
    EXPECT_GT(SoundSnrDecibels(tone, reference, tone.size()), 30.0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KitRenderFixture render;
        AudioKit::Sound* sound = nullptr;
        ASSERT_EQ(CreateKitTestSound(render.system, ogg, row.mode, &sound), AudioKit::kOK);
        AudioKit::SoundType type;
        // Outputs the caller has no use for may be null.
        EXPECT_EQ(sound->getFormat(&type, nullptr, nullptr, nullptr), AudioKit::kOK);
        EXPECT_EQ(type, AudioKit::kSoundTypeOggVorbis);
        render.Play(sound);
        // In small steps, so the stream must keep up block by block.
        for (uint32_t at = 4096; at < frames + 4096; at += 4096)
            render.MixTo(at);
        const AudioTestSignals::WavFile capture = render.Finish();
        // The tolerance is zero: each mode must match the reference exactly, which also makes the
        // three modes equal to one another. Samples are interleaved, hence n * 2 + channel.
        for (int channel = 0; channel < 2; ++channel)
            ExpectKitChannel(
                capture, channel, 0, frames, [&](size_t n) { return reference[n * 2 + channel]; }, 0.0);
    }
}

// Bad or cut data gives an error and no sound (vorbisfile takes cut or garbled headers for
// another format); the system goes on playing what it has.
TEST(AudioKitSound, CorruptAndTruncatedDataIsRefused)
{
    const std::vector<float> tone = Sine(440.0, 8192, KitRenderFixture::kRate, 1, 0.5f);
    const std::vector<uint8_t> wav = EncodeWav(tone, 1, KitRenderFixture::kRate, 16);
    const std::vector<uint8_t> ogg = EncodeOggVorbis(tone, 1, KitRenderFixture::kRate);
    std::vector<uint8_t> badFormatTag = wav;
    // The RIFF header takes 12 bytes and the fmt chunk's own header 8, so byte 20 is the low byte
    // of the format tag.
    badFormatTag[20] = 0x55; // a compressed format code no reader here knows
    std::vector<uint8_t> corruptOgg = ogg;
    // An Ogg page header with one segment is 27 + 1 bytes, so byte 28 starts the 30-byte Vorbis
    // identification header. The damage covers that header and runs on into the next page, but
    // leaves the first page's OggS marker intact.
    for (size_t i = 28; i < 80 && i < corruptOgg.size(); ++i)
        corruptOgg[i] ^= 0xA5;
    // The tone's audio lies in one page after the headers: cut inside it, or before it.
    const size_t lastPage = FindLastOggPage(ogg);
    // Keeps the page's header and about half of its contents: a page from byte 4000 to 5000 would
    // be cut at 4500.
    const std::vector<uint8_t> oggCutInPage(ogg.begin(),
                                            ogg.begin() + lastPage + (ogg.size() - lastPage) / 2);
    // Ends exactly on a page boundary, so the pages that remain are whole and the headers still
    // parse; only the audio is absent.
    const std::vector<uint8_t> oggHeadersOnly(ogg.begin(), ogg.begin() + lastPage);
    // One byte of the audio page's body flipped: the page fails its checksum.
    std::vector<uint8_t> oggBadAudioPage = ogg;
    // The file keeps its length and structure, so the checksum is the one thing that tells this
    // page from a good one.
    oggBadAudioPage[lastPage + (ogg.size() - lastPage) / 2] ^= 0x5A;
    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t mode;
        AudioKit::Result result;
    };
    // kErrFormat is expected where no reader recognises the data, kErrFileBad where one does but
    // finds it broken. The WAV cut at 30 bytes still has its RIFF and WAVE tags and breaks off
    // inside the fmt chunk, so it is a bad file; the Ogg cut at 40 bytes ends inside the
    // identification header, so it counts as an unknown format.
    const Row rows[] = {
        {"unknown bytes", std::vector<uint8_t>(64, 0x42), AudioKit::kModeCreateSample, AudioKit::kErrFormat},
        {"WAV header cut", std::vector<uint8_t>(wav.begin(), wav.begin() + 30), AudioKit::kModeCreateSample,
         AudioKit::kErrFileBad},
        {"unknown WAV encoding", badFormatTag, AudioKit::kModeCreateSample, AudioKit::kErrFormat},
        {"Ogg headers cut", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 40), AudioKit::kModeCreateSample,
         AudioKit::kErrFormat},
        {"Ogg headers corrupt", corruptOgg, AudioKit::kModeCreateSample, AudioKit::kErrFormat},
        {"Ogg stream headers cut", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 40),
         AudioKit::kModeCreateStream, AudioKit::kErrFormat},
        {"Ogg cut in its only audio page", oggCutInPage, AudioKit::kModeCreateSample, AudioKit::kErrFileBad},
        {"Ogg stream cut in its only audio page", oggCutInPage, AudioKit::kModeCreateStream,
         AudioKit::kErrFileBad},
        {"Ogg headers without audio pages", oggHeadersOnly, AudioKit::kModeCreateSample,
         AudioKit::kErrFileBad},
        {"Ogg whose only audio page fails its checksum", oggBadAudioPage, AudioKit::kModeCreateSample,
         AudioKit::kErrFileBad},
        {"Ogg stream whose only audio page fails its checksum", oggBadAudioPage, AudioKit::kModeCreateStream,
         AudioKit::kErrFileBad},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KitRenderFixture render;
        AudioKit::Sound* good = nullptr;
        ASSERT_EQ(CreateKitTestSound(render.system, wav, AudioKit::kModeCreateSample, &good), AudioKit::kOK);
        // The good sound is playing before the bad one is created, so the capture shows whether
        // the failure disturbed a running voice.
        render.Play(good);
        // Starts as a non-null value that is never dereferenced, so the null check below proves
        // that the failed call cleared the pointer itself.
        AudioKit::Sound* sound = reinterpret_cast<AudioKit::Sound*>(1);
        EXPECT_EQ(CreateKitTestSound(render.system, row.bytes, row.mode, &sound), row.result);
        EXPECT_EQ(sound, nullptr);
        render.MixTo(4096);
        const AudioTestSignals::WavFile capture = render.Finish();
        ExpectKitChannel(
            capture, 0, 0, 4096, [&](size_t n) { return tone[n]; }, 1.0 / 32768);
    }
}

// A WAV whose data chunk claims more than the file holds (a download cut short) plays the
// frames it has.
TEST(AudioKitSound, WavCutInsideItsDataPlaysTheFramesItHas)
{
    const std::vector<float> tone = Sine(440.0, 4096, KitRenderFixture::kRate, 1, 0.5f);
    std::vector<uint8_t> wav = EncodeWav(tone, 1, KitRenderFixture::kRate, 16);
    // Drops 4097 of the 8192 data bytes. The 4095 left make 2047 whole 16-bit frames and one odd
    // byte, which must not count as a frame.
    wav.resize(wav.size() - 2048 * 2 - 1);
    KitRenderFixture render;
    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(CreateKitTestSound(render.system, wav, AudioKit::kModeCreateSample, &sound), AudioKit::kOK);
    uint32_t frames = 0;
    EXPECT_EQ(sound->getLength(&frames, AudioKit::kTimeUnitPCM), AudioKit::kOK);
    EXPECT_EQ(frames, 2047u);
    bool cutShort = false;
    // The length alone looks like that of a shorter but complete file; this flag is what tells the
    // two apart.
    EXPECT_EQ(sound->getCutShort(&cutShort), AudioKit::kOK);
    EXPECT_TRUE(cutShort);
    render.Play(sound);
    render.MixTo(4096);
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 2047, [&](size_t n) { return tone[n]; }, 1.0 / 32768);
    // Starts at 2048, so frame 2047, where the odd byte lies, is compared by neither check.
    ExpectKitChannel(
        capture, 0, 2048, 2048, [](size_t) { return 0.0; }, 0.0);
}

// Locking reads and writes the sample's own bytes, and a locked sound cannot start.
TEST(AudioKitSound, LockGivesTheSampleBytesWithinItsLength)
{
    // 1024 mono floats are 4096 bytes, the length the lock calls below are measured against.
    const std::vector<float> tone = Sine(440.0, 1024, KitRenderFixture::kRate, 1, 0.5f);
    KitRenderFixture render;
    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(CreateKitTestSound(render.system, EncodeWav(tone, 1, KitRenderFixture::kRate, 0),
                                 AudioKit::kModeCreateSample, &sound),
              AudioKit::kOK);
    // A lock can hand back two parts. This range lies in one piece, so the second has length 0.
    void *part1 = nullptr, *part2 = nullptr;
    uint32_t length1 = 0, length2 = 0;
    // Offsets are in bytes: 4000 is frame 1000, and the 96 bytes up to the end are the 24 frames
    // 1000 to 1023.
    ASSERT_EQ(sound->lock(4000, 400, &part1, &part2, &length1, &length2), AudioKit::kOK);
    EXPECT_EQ(length1, 96u); // clamped to the 4096 bytes there are
    EXPECT_EQ(length2, 0u);
    float first = 0.0f;
    std::memcpy(&first, part1, sizeof(first));
    EXPECT_EQ(first, tone[1000]);
    AudioKit::Channel channel;
    EXPECT_EQ(render.system->playSound(AudioKit::kChannelFree, sound, false, &channel),
              AudioKit::kErrBadCommand);
    const float zero = 0.0f;
    // Silences those 24 frames through the locked pointer, so the capture can show that the lock
    // gave the memory that is played and not a copy.
    for (uint32_t at = 0; at < length1; at += sizeof(float))
        std::memcpy(static_cast<uint8_t*>(part1) + at, &zero, sizeof(zero));
    // Takes back the same pointers and lengths that lock gave. Until then the sound refuses to
    // start, as the playSound above shows.
    EXPECT_EQ(sound->unlock(part1, part2, length1, length2), AudioKit::kOK);
    // An offset at the very end is an error, not a lock clamped to nothing. The failed call must
    // not leave the sound locked either, since it is played next.
    EXPECT_EQ(sound->lock(4096, 4, &part1, &part2, &length1, &length2), AudioKit::kErrInvalidParam);
    render.Play(sound);
    render.MixTo(1024);
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 1024, [&](size_t n) { return n >= 1000 ? 0.0 : tone[n]; }, 0.0);
}

// A page that fails its checksum is lost, and the audio after it may not decode either (losing
// the first of two audio pages leaves nothing): whatever is left, the sound says it is damaged,
// reports the frames it plays, and plays them alike as a sample and as a stream; with none left
// it is refused rather than opened empty.
TEST(AudioKitSound, OggPagesThatFailTheirChecksumAreCountedOut)
{
    // Ten seconds, long enough for the encoder to spread the audio over several pages.
    const std::vector<float> tone =
        Sine(440.0, 10 * KitRenderFixture::kRate, KitRenderFixture::kRate, 1, 0.5f);
    const std::vector<uint8_t> ogg = EncodeOggVorbis(tone, 1, KitRenderFixture::kRate);
    std::vector<size_t> pages;
    for (size_t at = 0; at + 4 <= ogg.size(); ++at)
        if (std::memcmp(&ogg[at], "OggS", 4) == 0)
            pages.push_back(at);
    // The file's end closes the list, so pages[i] and pages[i + 1] bound page i, the last one
    // included.
    pages.push_back(ogg.size());
    // Six entries are two header pages, three audio pages and the end of the file.
    ASSERT_GE(pages.size(), 6u) << "the headers and at least three audio pages";
    // Two audio pages, the first damaged: the layout of the short sound found opening empty.
    const std::vector<uint8_t> twoPages = EncodeOggVorbis(
        std::vector<float>(tone.begin(), tone.begin() + KitRenderFixture::kRate), 1, KitRenderFixture::kRate);
    size_t twoPagesFirstAudio = 0;
    // The counter moves only on a match, because the comparison comes first in the condition. The
    // third page is the first with audio, and finding it ends the loop.
    for (size_t at = 0, seen = 0; at + 4 <= twoPages.size() && twoPagesFirstAudio == 0; ++at)
        if (std::memcmp(&twoPages[at], "OggS", 4) == 0 && ++seen == 3)
            twoPagesFirstAudio = at;
    ASSERT_NE(twoPagesFirstAudio, 0u);
    std::vector<uint8_t> firstOfTwoDamaged = twoPages;
    // Ogg's checksum covers the page header as well as the body, so the page fails whether this
    // byte falls in its segment table or in its audio.
    firstOfTwoDamaged[twoPagesFirstAudio + 200] ^= 0x5A;
    {
        SCOPED_TRACE("first of two audio pages");
        // Both modes must refuse at creation; a stream may not open first and then turn out to
        // have nothing to play.
        for (uint32_t mode : {AudioKit::kModeCreateSample, AudioKit::kModeCreateStream})
        {
            KitRenderFixture render;
            AudioKit::Sound* sound = nullptr;
            EXPECT_EQ(CreateKitTestSound(render.system, firstOfTwoDamaged, mode, &sound),
                      AudioKit::kErrFileBad);
        }
    }
    // Every audio page of a longer stream damaged in turn.
    for (size_t page = 2; page + 1 < pages.size(); ++page)
    {
        SCOPED_TRACE("audio page " + std::to_string(page));
        std::vector<uint8_t> damaged = ogg;
        // The midpoint of the page: one from byte 4000 to 8000 is hit at 6000.
        damaged[(pages[page] + pages[page + 1]) / 2] ^= 0x5A;
        std::vector<float> played[2];
        AudioKit::Result results[2];
        uint32_t lengths[2] = {0, 0};
        const uint32_t modes[2] = {AudioKit::kModeCreateSample, AudioKit::kModeCreateStream};
        for (int m = 0; m < 2; ++m)
        {
            KitRenderFixture render;
            AudioKit::Sound* sound = nullptr;
            results[m] = CreateKitTestSound(render.system, damaged, modes[m], &sound);
            // Which pages leave something to decode is not fixed here. A refusal must be
            // kErrFileBad, and it leaves this mode's length at 0 and its frames empty, so the
            // comparisons after the loop still hold if both modes refuse.
            if (results[m] != AudioKit::kOK)
            {
                EXPECT_EQ(results[m], AudioKit::kErrFileBad);
                continue;
            }
            bool cutShort = false;
            EXPECT_EQ(sound->getCutShort(&cutShort), AudioKit::kOK);
            EXPECT_TRUE(cutShort);
            EXPECT_EQ(sound->getLength(&lengths[m], AudioKit::kTimeUnitPCM), AudioKit::kOK);
            EXPECT_GT(lengths[m], 0u);
            render.Play(sound);
            // Runs at least 4096 frames past the undamaged tone's end, so there is a tail in which
            // stray sound would show.
            for (uint32_t at = 4096; at < tone.size() + 8192; at += 4096)
                render.MixTo(at);
            const AudioTestSignals::WavFile capture = render.Finish();
            // Steps by the channel count and so keeps the first channel only.
            for (size_t n = 0; n < capture.samples.size(); n += capture.channels)
                played[m].push_back(capture.samples[n]);
        }
        EXPECT_EQ(results[0], results[1]);
        EXPECT_EQ(lengths[0], lengths[1]);
        EXPECT_EQ(played[0], played[1]);
        // The modes were just compared, so checking the sample's capture covers the stream's too.
        if (results[0] == AudioKit::kOK && played[0].size() > lengths[0])
        {
            // Nothing sounds after the frames the sound reports.
            for (size_t n = lengths[0]; n < played[0].size(); ++n)
                ASSERT_EQ(played[0][n], 0.0f) << "frame " << n;
        }
    }
}

namespace
{
// A file behind the callbacks: the bytes that have "arrived" so far, and what was asked of it.
struct CallbackFile
{
    // The whole file. Its size is what an open reports, even if less has arrived.
    std::vector<uint8_t> bytes;
    // Zero means the file cannot be opened yet. Reads and seeks are bounded by this, not by the
    // size of bytes.
    size_t arrived = 0;
    // One cursor for the file, not one per open: the handle is the CallbackFile itself.
    uint32_t position = 0;
    int opens = 0;
    int closes = 0;
};

// The name is really the address of a CallbackFile, which must therefore outlive the sounds made
// from it. It is handed back as both handle and user data, so the other callbacks can reach it
// through either.
AudioKit::Result CallbackFileOpen(const char* name, uint32_t* fileSize, void** handle, void** userData)
{
    CallbackFile* file = reinterpret_cast<CallbackFile*>(const_cast<char*>(name));
    // Refuses before counting, so a failed open calls for no close.
    if (file->arrived == 0)
        return AudioKit::kErrNotReady;
    ++file->opens;
    // An earlier reader may have left the shared cursor at the end of the file.
    file->position = 0;
    *fileSize = static_cast<uint32_t>(file->bytes.size());
    *handle = file;
    *userData = file;
    return AudioKit::kOK;
}

AudioKit::Result CallbackFileClose(void*, void* userData)
{
    ++static_cast<CallbackFile*>(userData)->closes;
    return AudioKit::kOK;
}

AudioKit::Result CallbackFileRead(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead, void*)
{
    CallbackFile* file = static_cast<CallbackFile*>(handle);
    // Cannot wrap below zero: a seek past arrived is refused and a read moves on by no more than
    // what is left, as long as arrived never shrinks.
    const size_t left = file->arrived - file->position;
    *bytesRead = static_cast<uint32_t>(left < size ? left : size);
    std::memcpy(buffer, file->bytes.data() + file->position, *bytesRead);
    file->position += *bytesRead;
    // A short read reports the end of the file but still delivers its bytes. With 100 bytes left,
    // a read of 64 is fine and the next one gives 36 with kErrFileEOF; a read that ends exactly at
    // the end is still kOK.
    return *bytesRead < size ? AudioKit::kErrFileEOF : AudioKit::kOK;
}

AudioKit::Result CallbackFileSeek(void* handle, uint32_t position, void*)
{
    CallbackFile* file = static_cast<CallbackFile*>(handle);
    // The position counts from the start of the file. Seeking exactly to the end is allowed, and a
    // refused seek leaves the cursor where it was.
    if (position > file->arrived)
        return AudioKit::kErrFileCouldNotSeek;
    file->position = position;
    return AudioKit::kOK;
}
} // namespace

// A sound reads its file through the callbacks: the open's error when it refuses, the whole
// file as a sample or a stream once it opens, and one close for every open.
TEST(AudioKitSound, FileCallbacksFeedSamplesAndStreams)
{
    const std::vector<float> tone = Sine(440.0, 2048, KitRenderFixture::kRate, 1, 0.5f);
    // Declared before the fixture and so destroyed after it, which keeps the file valid for a
    // close that comes as late as the fixture's teardown.
    CallbackFile file;
    file.bytes = EncodeWav(tone, 1, KitRenderFixture::kRate, 16);
    KitRenderFixture render;
    // No length is set: the size comes from the open callback.
    AudioKit::CreateSoundExInfo info;
    info.fileOpen = &CallbackFileOpen;
    info.fileClose = &CallbackFileClose;
    info.fileRead = &CallbackFileRead;
    info.fileSeek = &CallbackFileSeek;
    const char* name = reinterpret_cast<const char*>(&file);
    // Without kModeOpenMemory the name goes to the open callback and is not read as sound data.
    const uint32_t mode = AudioKit::kModeSoftware | AudioKit::kMode2D;
    AudioKit::Sound* sound = nullptr;
    // Nothing has arrived, so the open refuses, and its own error must come out of createSound
    // unchanged.
    EXPECT_EQ(render.system->createSound(name, mode | AudioKit::kModeCreateSample, &info, &sound),
              AudioKit::kErrNotReady);
    EXPECT_EQ(sound, nullptr);

    file.arrived = file.bytes.size();
    ASSERT_EQ(render.system->createSound(name, mode | AudioKit::kModeCreateSample, &info, &sound),
              AudioKit::kOK);
    uint32_t frames = 0;
    EXPECT_EQ(sound->getLength(&frames, AudioKit::kTimeUnitPCM), AudioKit::kOK);
    EXPECT_EQ(frames, 2048u);
    // A sample is read completely while it is created, so its file is already closed here.
    // Comparing the two counters leaves open how many times the kit opens the file.
    EXPECT_EQ(file.closes, file.opens);

    AudioKit::Sound* stream = nullptr;
    ASSERT_EQ(render.system->createSound(name, mode | AudioKit::kModeCreateStream, &info, &stream),
              AudioKit::kOK);
    render.Play(stream);
    render.MixTo(2048);
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 2048, [&](size_t n) { return tone[n]; }, 1.0 / 32768);
    // A stream may keep its file open while it plays, so the counts are compared only after the
    // render has finished.
    EXPECT_EQ(file.closes, file.opens);
}
