/*
 * Tests audio clips on top of a running audio manager: encoded WAV or Ogg bytes are put into a
 * clip, FinishLoading turns them into a sound, and the tests then look at its mode, length,
 * samples, channels and log messages. The stream mode and the type of a clip decide whether it is
 * decoded, kept compressed or streamed. The fixture finishes the manager's loading before a test
 * makes its clips, and destroys the clips before the manager is torn down. Several messages are
 * compared by their text, so rewording one in the clip code needs a change here too.
 */
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Audio/AudioManagerFixture.h"

#include <cstring>
#include <gtest/gtest.h>

using AudioTestSignals::EncodeOggVorbis;
using AudioTestSignals::EncodeWav;
using AudioTestSignals::Sine;

namespace
{
class AudioClipTest : public AudioManagerTest
{
  protected:
    void SetUp() override
    {
        // The base goes first, since the next line already uses the manager.
        AudioManagerTest::SetUp();
        m_Manager->FinishLoading(kFinishLoadingDefault);
    }
    void TearDown() override
    {
        // Clips go before the base class tears down, while the manager is still there.
        for (AudioClip* clip : m_Clips)
            DestroyObjectImmediate(clip);
        AudioManagerTest::TearDown();
    }
    // Builds a clip that holds the encoded bytes but is not loaded yet; the test calls
    // FinishLoading itself. The fixture keeps the pointer and destroys the clip in TearDown. With
    // type 0 the type is found from the bytes on loading: 20 for the WAV and 14 for the Ogg data
    // below.
    AudioClip* MakeClip(const std::vector<uint8_t>& bytes, int stream, int type = 0)
    {
        AudioClip* clip = CreateObjectFromCode<AudioClip>();
        clip->Reset();
        // This name appears in the log messages that the tests look for.
        clip->SetName("Probe");
        clip->SetAudioData(bytes.data(), bytes.size());
        // The sound mode is chosen from these two fields, so they must be set before
        // CalculateSoundMode or FinishLoading is called.
        clip->m_Stream = stream;
        clip->m_Type = type;
        m_Clips.push_back(clip);
        return clip;
    }
    std::vector<AudioClip*> m_Clips;
};
} // namespace

TEST_F(AudioClipTest, LoadModesPickSampleCompressedSampleOrStream)
{
    const std::vector<float> tone = Sine(441.0, 4410, kRate, 2, 0.5f);
    const std::vector<uint8_t> wav = EncodeWav(tone, 2, kRate, 16);
    const std::vector<uint8_t> ogg = EncodeOggVorbis(tone, 2, kRate);
    struct Row
    {
        const char* name;
        const std::vector<uint8_t>& bytes;
        int stream;
        int type;
        int wantedType;
        uint32_t kind; // the creation bit of the mode
        bool keepsBytes;
    };
    const Row rows[] = {
        {"WAV decompressed on load", wav, AudioClip::kDecompressOnLoad, 0, 20, 0, false},
        {"Ogg decompressed on load", ogg, AudioClip::kDecompressOnLoad, 0, 14, 0, false},
        {"WAV kept compressed: a compressed sample", wav, AudioClip::kCompressedInMemory, 20, 20,
         AudioKit::kModeCreateCompressedSample, true},
        {"Ogg kept compressed: a stream", ogg, AudioClip::kCompressedInMemory, 14, 14,
         AudioKit::kModeCreateStream, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AudioClip* clip = MakeClip(row.bytes, row.stream, row.type);
        const uint32_t mode = clip->CalculateSoundMode();
        // Looks at the two creation bits alone. A clip decompressed on load must have neither of
        // them.
        EXPECT_EQ(mode & (AudioKit::kModeCreateStream | AudioKit::kModeCreateCompressedSample), row.kind);
        EXPECT_NE(mode & AudioKit::kModeLoopNormal, 0u);
        EXPECT_NE(mode & AudioKit::kMode3DCustomRolloff, 0u);
        clip->FinishLoading(kFinishLoadingDefault);
        ASSERT_TRUE(clip->IsReadyToPlay());
        EXPECT_EQ(clip->m_Type, row.wantedType);
        EXPECT_EQ(clip->GetChannelCount(), 2);
        EXPECT_EQ(clip->GetFrequency(), kRate);
        // Vorbis data has no bit depth of its own; 16 bits are expected for it as for the WAV.
        EXPECT_EQ(clip->GetBitsPerSample(), 16);
        // Samples are counted per channel, so stereo does not double the 4410.
        EXPECT_EQ(clip->GetSampleCount(), 4410u);
        EXPECT_FLOAT_EQ(clip->GetLength(), 0.1f);
        // A decoded clip drops its encoded bytes, while a compressed sample or a stream still
        // plays from them.
        EXPECT_EQ(clip->GetAudioData().empty(), !row.keepsBytes);
        EXPECT_TRUE(clip->Is3D());
    }
}

TEST_F(AudioClipTest, CorruptBytesLeaveTheClipNotReady)
{
    std::vector<uint8_t> wav = EncodeWav(Sine(441.0, 441, kRate, 1, 0.5f), 1, kRate, 16);
    // A PCM WAV needs 36 bytes for its RIFF and format headers alone, so 30 bytes end before the
    // first sample.
    wav.resize(30);
    AudioClip* clip = MakeClip(wav, AudioClip::kDecompressOnLoad);
    LogCapture log;
    clip->FinishLoading(kFinishLoadingDefault);
    EXPECT_FALSE(clip->IsReadyToPlay());
    EXPECT_TRUE(log.Contains("Audio clip 'Probe' could not be loaded"));
    // A clip that failed to load answers with zeros and a null channel, so callers can ask without
    // checking first.
    EXPECT_EQ(clip->GetSampleCount(), 0u);
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.0f);
    EXPECT_TRUE(clip->CreateChannel().IsNull());
}

// Data cut short (a download cut off) or damaged plays what decodes and says so once, naming
// the clip; whole data says nothing.
TEST_F(AudioClipTest, CutDataPlaysWhatItHasWithOneWarning)
{
    const std::vector<float> tone = Sine(441.0, 3 * kRate, kRate, 1, 0.5f);
    const std::vector<uint8_t> wav = EncodeWav(tone, 1, kRate, 16);
    const std::vector<uint8_t> ogg = EncodeOggVorbis(tone, 1, kRate);
    size_t lastPage = 0;
    // An Ogg page starts with the letters OggS. The last match is kept, which gives the start of
    // the final page.
    for (size_t at = 0; at + 4 <= ogg.size(); ++at)
        if (std::memcmp(&ogg[at], "OggS", 4) == 0)
            lastPage = at;
    // Keeps the header and about half of the three seconds.
    const std::vector<uint8_t> wavCut(wav.begin(), wav.begin() + wav.size() / 2);
    // The cut falls in the middle of the final page, so the pages before it stay whole and can
    // still be decoded.
    const std::vector<uint8_t> oggCut(ogg.begin(), ogg.begin() + lastPage + (ogg.size() - lastPage) / 2);
    std::vector<uint8_t> oggBadPage = ogg;
    oggBadPage[lastPage + (ogg.size() - lastPage) / 2] ^= 0x5A; // fails its checksum
    struct Row
    {
        const char* name;
        const std::vector<uint8_t>& bytes;
        int stream;
        int type;
        bool cut;
    };
    const Row rows[] = {
        {"whole WAV", wav, AudioClip::kDecompressOnLoad, 0, false},
        {"WAV cut in its data", wavCut, AudioClip::kDecompressOnLoad, 0, true},
        {"whole Ogg stream", ogg, AudioClip::kCompressedInMemory, 14, false},
        {"Ogg cut in its last page, decoded", oggCut, AudioClip::kDecompressOnLoad, 0, true},
        {"Ogg cut in its last page, streamed", oggCut, AudioClip::kCompressedInMemory, 14, true},
        {"Ogg with a damaged page, decoded", oggBadPage, AudioClip::kDecompressOnLoad, 0, true},
        {"Ogg with a damaged page, streamed", oggBadPage, AudioClip::kCompressedInMemory, 14, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so that warnings of the row before are not counted again.
        LogCapture log;
        AudioClip* clip = MakeClip(row.bytes, row.stream, row.type);
        clip->FinishLoading(kFinishLoadingDefault);
        ASSERT_TRUE(clip->IsReadyToPlay());
        // The tone lasts 3 seconds. A clip that was cut must keep more than half a second and
        // still fall short of 2.99.
        EXPECT_GT(clip->GetLength(), 0.5f);
        EXPECT_EQ(clip->GetLength() < 2.99f, row.cut) << clip->GetLength();
        // Two channels are made to see that playing adds no second warning.
        clip->CreateChannel();
        clip->CreateChannel();
        int warnings = 0;
        for (const LogCapture::Entry& entry : log.Entries())
            if (entry.message.rfind("Audio clip 'Probe': its audio data", 0) == 0)
            {
                ++warnings;
                EXPECT_NE(entry.message.find("is cut short or damaged; it plays only the"), std::string::npos)
                    << entry.message;
                // The entry carries the ID of the clip, which ties the warning to the object as
                // well as to its name.
                EXPECT_EQ(entry.instanceID, clip->GetInstanceID());
            }
        EXPECT_EQ(warnings, row.cut ? 1 : 0);
    }
}

// Two plays at once of a streamed clip take two kit streams; a third, after both ended, reuses
// the first.
TEST_F(AudioClipTest, StreamedClipsReuseEndedStreams)
{
    AudioClip* clip = MakeClip(EncodeOggVorbis(Sine(441.0, 4410, kRate, 1, 0.5f), 1, kRate),
                               AudioClip::kCompressedInMemory, 14);
    clip->FinishLoading(kFinishLoadingDefault);
    // Loading has already opened one stream. The first channel takes it, and the second has to
    // open another.
    ASSERT_EQ(clip->GetStreamInstanceCount(), 1);
    AudioKit::Channel first = clip->CreateChannel();
    AudioKit::Channel second = clip->CreateChannel();
    ASSERT_FALSE(first.IsNull());
    ASSERT_FALSE(second.IsNull());
    EXPECT_NE(first, second);
    EXPECT_EQ(clip->GetStreamInstanceCount(), 2);
    // Both streams are now free, so the third channel can take one over and the count stays at 2.
    first.stop();
    second.stop();
    AudioKit::Channel third = clip->CreateChannel();
    EXPECT_FALSE(third.IsNull());
    EXPECT_EQ(clip->GetStreamInstanceCount(), 2);
    LogCapture log;
    float data[4] = {};
    // A streamed clip has no sample data to read or write, so both calls end in a log message.
    clip->GetData(data, 2, 0);
    EXPECT_TRUE(log.Contains("Cannot get data from streamed sample"));
    clip->SetData(data, 2, 0);
    EXPECT_TRUE(log.Contains("Cannot set data on streamed sample"));
}

// Reads are cut to the clip at both ends; writes saturate instead of wrapping and drop what does
// not fit.
TEST_F(AudioClipTest, SampleDataReadsAndWritesStayInsideTheClip)
{
    struct Row
    {
        const char* name;
        // 0 stands for float samples.
        int bits;
        // The largest positive value of a signed integer sample lies one step below 1, for example
        // 127/128 with 8 bits, whereas -1 can be held exactly.
        float full; // what 1.0 reads back as
        float tolerance;
    };
    const Row rows[] = {
        {"8-bit", 8, 127.0f / 128.0f, 1.0f / 128},
        {"16-bit", 16, 32767.0f / 32768.0f, 1.0f / 32768},
        {"24-bit", 24, 8388607.0f / 8388608.0f, 1e-6f},
        {"32-bit", 32, 1.0f, 1e-6f},
        {"float", 0, 1.0f, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // 16 floats on 2 channels are 8 samples per channel, the unit that GetData and SetData
        // count in.
        AudioClip* clip = MakeClip(EncodeWav(std::vector<float>(16, 0.25f), 2, kRate, row.bits),
                                   AudioClip::kDecompressOnLoad);
        clip->FinishLoading(kFinishLoadingDefault);
        ASSERT_EQ(clip->GetSampleCount(), 8u);
        const float written[4] = {1.0f, -1.0f, 3.0f, -0.5f};
        // Two stereo samples from position 3 on, so the four floats land in read[6] to read[9].
        clip->SetData(written, 2, 3);
        float read[20];
        // A 9 marks the places that GetData must leave alone.
        std::fill(std::begin(read), std::end(read), 9.0f);
        LogCapture log;
        // Asks for 10 samples of a clip that has 8: 16 of the 20 floats are filled, and read[16]
        // keeps its 9.
        clip->GetData(read, 10, 0);
        EXPECT_TRUE(log.Contains("Data longer than the AudioClip: Probe. 8 sample(s) copied"));
        EXPECT_NEAR(read[0], 0.25f, row.tolerance);
        EXPECT_NEAR(read[6], row.full, row.tolerance);
        EXPECT_NEAR(read[7], -1.0f, row.tolerance);
        // 3.0 is out of range. Integer formats hold it at their largest value, where wrapping
        // would turn it into another number, and float keeps it as it is.
        EXPECT_NEAR(read[8], row.bits == 0 ? 3.0f : row.full, row.tolerance);
        EXPECT_NEAR(read[9], -0.5f, row.tolerance);
        EXPECT_NEAR(read[15], 0.25f, row.tolerance);
        EXPECT_EQ(read[16], 9.0f);

        // An offset past the end copies nothing, and reads nothing beyond the clip.
        log.Clear();
        // Filled again, so that a 9 in read[0] can only mean that nothing was copied.
        std::fill(std::begin(read), std::end(read), 9.0f);
        clip->GetData(read, 2, 100);
        EXPECT_EQ(read[0], 9.0f);

        // Writing past the end keeps what fits.
        clip->SetData(written, 2, 7);
        EXPECT_TRUE(log.Contains("Data too long to fit the audioclip: Probe. 1 sample(s) discarded"));
        clip->GetData(read, 1, 7);
        EXPECT_NEAR(read[0], row.full, row.tolerance);
    }
}

TEST_F(AudioClipTest, TypesFromExtensionsAndTheSerializedFieldOrder)
{
    struct Row
    {
        const char* extension;
        int type;
    };
    // Upper and lower case are treated alike, and an extension that is not known, or is empty,
    // gives 0.
    const Row rows[] = {{"ogg", 14}, {"MP3", 13}, {"mp2", 13}, {"Wav", 20}, {"it", 10},
                        {"xm", 21},  {"s3m", 17}, {"mod", 12}, {"aiff", 0}, {"", 0}};
    for (const Row& row : rows)
        EXPECT_EQ(GetAudioTypeFromExtension(row.extension), row.type) << row.extension;

    AudioClip* clip = MakeClip(EncodeWav(Sine(441.0, 441, kRate, 1, 0.5f), 1, kRate, 16),
                               AudioClip::kCompressedInMemory, 20);
    TypeTree tree;
    BuildObjectTypeTree(*clip, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    // The type tree lists the fields in the order in which they are streamed, so moving one
    // changes the data layout.
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_Format", "m_Type", "m_3D", "m_UseHardware",
                                               "m_Stream", "m_AudioData"}));
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*clip, bytes, 0);
    AudioClip* copy = CreateObjectFromCode<AudioClip>();
    // This clip was not made by MakeClip, so it has to be added by hand for TearDown to destroy
    // it.
    m_Clips.push_back(copy);
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_EQ(copy->m_Stream, AudioClip::kCompressedInMemory);
    EXPECT_EQ(copy->m_Type, 20);
    EXPECT_EQ(copy->GetAudioData().size(), clip->GetAudioData().size());
    // The copy received encoded bytes and settings; loading it shows that the bytes came through
    // the round trip in a form that still decodes.
    copy->FinishLoading(kFinishLoadingDefault);
    EXPECT_EQ(copy->GetSampleCount(), 441u);
}
