/*
 * Tests clips and kit callbacks that read from a web download, using a fake download whose bytes
 * the test lets arrive in steps. The download owns the full body from the start, and an arrived
 * count decides how much of it a reader may see. The fixture brings up a loaded audio manager,
 * encodes a short tone as WAV and keeps lists of the clips and downloads to free. The tests follow
 * the reference count on the download as well as the audio, since a clip may hold the download it
 * reads from.
 */
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/WWWAudioFile.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Services/Web/WWW.h"
#include "tests/Audio/AudioManagerFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>

using AudioTestSignals::EncodeOggVorbis;
using AudioTestSignals::EncodeWav;
using AudioTestSignals::Sine;

namespace
{
// A download the test feeds: the bytes that have arrived, its progress and whether it is done.
class TestDownload final : public WWW
{
  public:
    // Nothing has arrived after construction, even though the bytes are already stored; a test has
    // to call Arrive before a reader sees a size above 0.
    TestDownload(std::string url, std::vector<uint8_t> bytes)
        : WWW(false, 0, 0), m_Url(std::move(url)), m_Bytes(std::move(bytes))
    {
    }
    // The first count bytes arrived; all of them make the download done.
    void Arrive(size_t count)
    {
        // This is the lock LockPartialData takes, so the size cannot change while a reader holds
        // it. The mutex is not recursive: calling Arrive on a thread that already holds the
        // partial data lock would hang.
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Arrived = count < m_Bytes.size() ? count : m_Bytes.size();
    }

    // The pointer covers the whole body whatever has arrived, so readers must stay within GetSize
    // or GetPartialSize. The vector is not resized after construction, so the pointer stays valid
    // while the download lives.
    const uint8_t* GetData() override { return m_Bytes.data(); }
    const uint8_t* GetPartialData() override { return m_Bytes.data(); }
    size_t GetSize() override { return m_Arrived; }
    size_t GetPartialSize() override { return m_Arrived; }
    double GetETA() override { return 0.0; }
    void LockPartialData() override { m_Lock.lock(); }
    void UnlockPartialData() override { m_Lock.unlock(); }
    void Cancel() override {}
    float GetProgress() override
    {
        // An empty body counts as fully loaded, which avoids dividing 0 by 0. With 100 of 400
        // bytes arrived this gives 0.25.
        return m_Bytes.empty() ? 1.0f : static_cast<float>(m_Arrived) / static_cast<float>(m_Bytes.size());
    }
    float GetUploadProgress() override { return 1.0f; }
    std::string GetUrl() override { return m_Url; }
    bool IsDownloadComplete() override { return IsDone(); }
    void WaitForStream() override {}
    int GetType() override { return kWWWPlainDownload; }
    bool IsDone() override { return m_Arrived == m_Bytes.size(); }

  private:
    // Private, so the download cannot be put on the stack or deleted directly; it goes through
    // Release on its reference count.
    ~TestDownload() override = default;
    std::string m_Url;
    std::vector<uint8_t> m_Bytes;
    size_t m_Arrived = 0;
    std::mutex m_Lock;
};

class AudioClipWWWTest : public AudioManagerTest
{
  protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        // The base SetUp only creates the manager; loading it is what brings up the kit's system,
        // which has to exist before a clip can make a sound.
        m_Manager->FinishLoading(kFinishLoadingDefault);
        m_Wav = EncodeWav(m_Tone, 1, kRate, 16);
    }
    void TearDown() override
    {
        // Clips go first because they may still hold a reference to a download. Releasing then
        // drops the test's own reference, and the manager goes last, after the clips that use its
        // system.
        for (AudioClip* clip : m_Clips)
            DestroyObjectImmediate(clip);
        for (TestDownload* download : m_Downloads)
            download->Release();
        AudioManagerTest::TearDown();
    }
    TestDownload& Download(const std::string& url, const std::vector<uint8_t>& bytes)
    {
        // A new download starts with one reference, and this list owns it. Growing the vector
        // moves only pointers, so references returned earlier stay valid.
        m_Downloads.push_back(new TestDownload(url, bytes));
        return *m_Downloads.back();
    }
    AudioClip* Keep(AudioClip* clip)
    {
        // Clips refused by the code under test come back null; they are passed through for the
        // caller to check but not kept for TearDown.
        if (clip != nullptr)
            m_Clips.push_back(clip);
        return clip;
    }

    // 4410 frames at 44100 Hz are a tenth of a second, the sample count the clips below have to
    // report.
    const std::vector<float> m_Tone = Sine(441.0, 4410, kRate, 1, 0.5f);
    std::vector<uint8_t> m_Wav;
    std::vector<AudioClip*> m_Clips;
    std::vector<TestDownload*> m_Downloads;
};
} // namespace

TEST(AudioClipWWW, URLExtensionsAndSupportedFormats)
{
    // The query and the fragment hold dots of their own, so they must be cut off before the last
    // dot is looked for. The case of the extension is kept.
    EXPECT_EQ(GetURLExtension("http://127.0.0.1/music/Song.MP3?session=a.b#x.y"), "MP3");
    // The type lookup has to ignore case, as the extension arrives here as "MP3".
    EXPECT_EQ(GetAudioTypeFromExtension(GetURLExtension("http://127.0.0.1/Song.MP3").c_str()),
              AudioKit::kSoundTypeMPEG);
    // A dot in an earlier path segment, as in "v1.2", starts no extension.
    EXPECT_EQ(GetURLExtension("http://127.0.0.1/v1.2/noextension"), "");
    EXPECT_TRUE(IsFormatSupportedByPlatform("http://127.0.0.1/a.wav"));
    EXPECT_TRUE(IsFormatSupportedByPlatform("http://127.0.0.1/a.xm"));
    EXPECT_FALSE(IsFormatSupportedByPlatform("http://127.0.0.1/a.ogg"));
    EXPECT_FALSE(IsFormatSupportedByPlatform("http://127.0.0.1/a.txt"));
}

// Downloads the clip cannot be fed by make no clip, with a message saying why; the download
// is let go again.
TEST_F(AudioClipWWWTest, RefusedDownloadsSayWhy)
{
    // A type of 0 leaves the type to be found from the URL; the message need only be part of what
    // is logged.
    struct Row
    {
        const char* url;
        bool stream;
        int type;
        const char* message;
    };
    // The third row shows a given type counting where the extension says nothing, and the "OGG"
    // row that the extension is lowered before it is matched and logged.
    const Row rows[] = {
        {"http://127.0.0.1/a.bin", false, 0,
         "Unable to determine the audio type from the URL (http://127.0.0.1/a.bin) . Please specify the "
         "type."},
        {"http://127.0.0.1/a.xm", true, 0,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before "
         "they can play."},
        {"http://127.0.0.1/a.bin", true, AudioKit::kSoundTypeMOD, "Tracker files (XM/IT/MOD/S3M)"},
        {"http://127.0.0.1/a.OGG", true, 0, "Streaming of 'ogg' on this platform is not supported"},
        {"http://127.0.0.1/a.ogg", false, 0, "Streaming of 'ogg' on this platform is not supported"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.url);
        TestDownload& download = Download(row.url, m_Wav);
        // The whole body is there, so a refusal cannot come from missing bytes.
        download.Arrive(m_Wav.size());
        // A new capture for each row keeps a message logged by an earlier row from satisfying this
        // one.
        LogCapture log;
        EXPECT_EQ(CreateAudioClipFromWWW(download, false, row.stream, row.type), nullptr);
        EXPECT_TRUE(log.Contains(row.message));
        EXPECT_EQ(download.GetReferenceCount(), 1);
        EXPECT_EQ(download.GetStreamingAudioClip(), nullptr);
    }
}

// A clip decoded from a download waits for all of it, asking again on every readiness check;
// it holds the download until it goes.
TEST_F(AudioClipWWWTest, SampleWaitsForTheWholeDownload)
{
    TestDownload& download = Download("http://127.0.0.1/tone.wav", m_Wav);
    download.Arrive(m_Wav.size() / 2);
    AudioClip* clip = Keep(CreateAudioClipFromWWW(download, false, false, 0));
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsWebClip());
    EXPECT_EQ(clip->m_Type, AudioKit::kSoundTypeWAV);
    // One reference is the test's own, the other the clip's.
    EXPECT_EQ(download.GetReferenceCount(), 2);
    EXPECT_EQ(download.GetStreamingAudioClip(), clip);
    EXPECT_FALSE(clip->IsReadyToPlay());
    EXPECT_TRUE(clip->CreateChannel().IsNull());
    EXPECT_EQ(clip->GetSampleCount(), 0u);

    download.Arrive(m_Wav.size());
    // No other call comes between the last bytes and this check, so the check itself has to build
    // the sound.
    EXPECT_TRUE(clip->IsReadyToPlay());
    EXPECT_EQ(clip->GetSampleCount(), m_Tone.size());
    EXPECT_EQ(clip->GetFrequency(), kRate);
    EXPECT_FALSE(clip->Is3D());
    EXPECT_FALSE(clip->CreateChannel().IsNull());
    EXPECT_FALSE(clip->CreateChannel().IsNull());

    // The clip is destroyed by hand here, so it must leave the list first or TearDown would
    // destroy it a second time.
    m_Clips.clear();
    DestroyObjectImmediate(clip);
    EXPECT_EQ(download.GetReferenceCount(), 1);
    EXPECT_EQ(download.GetStreamingAudioClip(), nullptr);
}

// A streamed clip starts on what has arrived: nothing yet is not ready (and no error), some
// bytes open the stream. It plays the download from its start and has no samples to reach.
TEST_F(AudioClipWWWTest, StreamStartsOnTheBytesThatArrived)
{
    TestDownload& download = Download("http://127.0.0.1/tone.wav", m_Wav);
    LogCapture log;
    // The second argument asks for a 3D clip and the third for streaming; Is3D below confirms the
    // former.
    AudioClip* clip = Keep(CreateAudioClipFromWWW(download, true, true, 0));
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->IsReadyToPlay());
    EXPECT_TRUE(log.Entries().empty());
    // The manager still records the kit's answer although nothing is logged, so waiting can be
    // told from failing.
    EXPECT_EQ(m_Manager->GetLastErrorCode(), AudioKit::kErrNotReady);

    download.Arrive(m_Wav.size());
    EXPECT_TRUE(clip->IsReadyToPlay());
    EXPECT_TRUE(clip->Is3D());
    EXPECT_EQ(clip->GetStreamInstanceCount(), 0);
    EXPECT_FALSE(clip->CreateChannel().IsNull());
    EXPECT_FALSE(clip->CreateChannel().IsNull());
    EXPECT_EQ(clip->GetSampleCount(), m_Tone.size());
    float data[4] = {};
    clip->GetData(data, 4, 0);
    EXPECT_TRUE(log.Contains("Cannot get data from streamed sample"));
}

// The Ogg Vorbis form keeps a copy of the downloaded bytes as a compressed 2D clip named after
// the URL; bytes that are no Ogg Vorbis make no clip.
TEST_F(AudioClipWWWTest, OggVorbisDownloadBecomesACompressedClip)
{
    const std::vector<uint8_t> ogg = EncodeOggVorbis(m_Tone, 1, kRate);
    TestDownload& download = Download("http://127.0.0.1/music/tune.ogg?v=2", ogg);
    download.Arrive(ogg.size());
    AudioClip* clip = Keep(CreateAudioClipOGGFromWWW(download));
    ASSERT_NE(clip, nullptr);
    // The name is the last path segment with its extension, without the query "?v=2".
    EXPECT_STREQ(clip->GetName(), "tune.ogg");
    EXPECT_FALSE(clip->IsWebClip());
    EXPECT_EQ(clip->m_Type, AudioKit::kSoundTypeOggVorbis);
    EXPECT_EQ(clip->m_Stream, AudioClip::kCompressedInMemory);
    EXPECT_FALSE(clip->Is3D());
    EXPECT_TRUE(clip->IsReadyToPlay());
    EXPECT_EQ(clip->GetSampleCount(), m_Tone.size());
    // The size matches the encoded bytes, not the decoded samples, so the clip holds the data
    // still compressed.
    EXPECT_EQ(clip->GetAudioData().size(), ogg.size());
    // The clip has its own copy and takes no reference, so the download could be released while
    // the clip plays on.
    EXPECT_EQ(download.GetReferenceCount(), 1);

    // The URL ends in .ogg and all 64 bytes have arrived, so only the content can cause the
    // refusal.
    TestDownload& wrong = Download("http://127.0.0.1/tune.ogg", std::vector<uint8_t>(64, 7));
    wrong.Arrive(64);
    LogCapture log;
    EXPECT_EQ(CreateAudioClipOGGFromWWW(wrong), nullptr);
}

// The kit reads a download through these: the size the progress promises, reads of what has
// arrived (the end marked when fewer bytes than asked), seeks only within what arrived.
TEST_F(AudioClipWWWTest, WebFileCallbacksReadWhatHasArrived)
{
    uint32_t size = 0;
    void* handle = nullptr;
    void* record = nullptr;
    EXPECT_EQ(WWWAudioFileOpen(nullptr, &size, &handle, &record), AudioKit::kErrInvalidParam);
    TestDownload& download = Download("http://127.0.0.1/tone.wav", std::vector<uint8_t>(400, 9));
    // With nothing arrived the progress is 0, and no full size can be worked out from it.
    EXPECT_EQ(WWWAudioFileOpen(WWWAudioFileName(&download), &size, &handle, &record), AudioKit::kErrNotReady);

    download.Arrive(100);
    ASSERT_EQ(WWWAudioFileOpen(WWWAudioFileName(&download), &size, &handle, &record), AudioKit::kOK);
    // The full size comes from what arrived and the progress: 100 / 0.25 = 400.
    EXPECT_EQ(size, 400u);
    EXPECT_EQ(handle, &download);
    uint8_t buffer[64];
    uint32_t got = 0;
    EXPECT_EQ(WWWAudioFileRead(handle, buffer, 64, &got, record), AudioKit::kOK);
    EXPECT_EQ(got, 64u);
    // The first read took 64 of the 100 bytes, so 36 are left; they are delivered together with
    // the end mark.
    EXPECT_EQ(WWWAudioFileRead(handle, buffer, 64, &got, record), AudioKit::kErrFileEOF);
    EXPECT_EQ(got, 36u);
    EXPECT_EQ(WWWAudioFileSeek(handle, 101, record), AudioKit::kErrFileCouldNotSeek);
    EXPECT_EQ(WWWAudioFileSeek(handle, 90, record), AudioKit::kOK);
    download.Arrive(400);
    // With everything arrived the limit for seeking moves from 100 to 400, and 401 is still past
    // it. The read after it gets its full 64 bytes and so returns no end mark.
    EXPECT_EQ(WWWAudioFileSeek(handle, 401, record), AudioKit::kErrFileCouldNotSeek);
    EXPECT_EQ(WWWAudioFileRead(handle, buffer, 64, &got, record), AudioKit::kOK);
    EXPECT_EQ(buffer[0], 9);
    EXPECT_EQ(WWWAudioFileClose(handle, record), AudioKit::kOK);
}
