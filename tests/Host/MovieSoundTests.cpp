// Movies' sound tracks: the decoded tone of the test movie, and the sound a playing movie gives
// the engine's audio (captured to a WAV file on the test's clock) in step with the movie's clock.
#include "Classes/Vorna/MoviePlayerController.h"
#include "Classes/Vorna/VideoPlayer.h"
#include "Classes/Vorna/VideoPlayerView.h"
#include "Platform/Media/FFmpegMediaSource.h"
#include "Platform/Media/FFmpegMovieFile.h"
#include "Platform/Media/FFmpegSoundTrack.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioOutputSettings.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Tools/MovieTool/MovieWriter.h"
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kRate = 44100;

// The pitch of channel 0 over [first, first + count) frames, from its zero crossings.
double PitchOf(const std::vector<float>& samples, int channels, size_t first, size_t count)
{
    int crossings = 0;
    for (size_t i = first + 1; i < first + count && i * channels < samples.size(); ++i)
        if ((samples[(i - 1) * channels] < 0.0f) != (samples[i * channels] < 0.0f))
            ++crossings;
    return crossings / 2.0 / ((double)count / kRate);
}

std::vector<float> ReadAll(MediaSoundReader& reader, size_t frames)
{
    std::vector<float> samples(frames * (size_t)reader.GetChannels());
    samples.resize(reader.Read(samples.data(), frames) * (size_t)reader.GetChannels());
    return samples;
}

TEST(MovieSoundTrackReader, DecodesTheToneAndSeeksToTheFrame)
{
    std::string error;
    std::unique_ptr<FFmpegMovieFile> movie = FFmpegMovieFile::Open(VORNA_TEST_SOUND_MOVIE, error);
    ASSERT_TRUE(movie) << error;
    ASSERT_EQ(movie->GetAudioTrackIDs().size(), 1u);
    std::unique_ptr<FFmpegSoundTrack> track =
        FFmpegSoundTrack::Open(VORNA_TEST_SOUND_MOVIE, movie->GetAudioTrackIDs()[0], error);
    ASSERT_TRUE(track) << error;
    EXPECT_EQ(track->GetChannels(), 2);
    EXPECT_EQ(track->GetSampleRate(), kRate);
    EXPECT_NEAR((double)track->GetLengthFrames() / kRate, 3.0, 0.05);

    const std::vector<float> start = ReadAll(*track, kRate);
    ASSERT_EQ(start.size(), (size_t)kRate * 2);
    EXPECT_NEAR(PitchOf(start, 2, kRate / 4, kRate / 2), MovieTestToneFrequency(0.25), 20.0);

    // Each second of the movie at its own pitch, sought to from either side.
    for (double seconds : {2.25, 1.25, 0.25})
    {
        SCOPED_TRACE(seconds);
        ASSERT_TRUE(track->Seek((uint64_t)(seconds * kRate)));
        const std::vector<float> part = ReadAll(*track, kRate / 2);
        ASSERT_EQ(part.size(), (size_t)kRate);
        EXPECT_NEAR(PitchOf(part, 2, 0, kRate / 2), MovieTestToneFrequency(seconds), 20.0);
    }
    // Near the end: what is left, then nothing.
    ASSERT_TRUE(track->Seek((uint64_t)(2.9 * kRate)));
    const size_t left = ReadAll(*track, kRate).size() / 2;
    EXPECT_GT(left, (size_t)kRate / 20);
    EXPECT_LT(left, (size_t)kRate / 5);
    EXPECT_TRUE(ReadAll(*track, 1024).empty());
}

TEST(MovieSoundTrackReader, RefusesWhatIsNoSoundTrack)
{
    std::string error;
    std::unique_ptr<FFmpegMovieFile> movie = FFmpegMovieFile::Open(VORNA_TEST_MOVIE, error);
    ASSERT_TRUE(movie) << error;
    EXPECT_TRUE(movie->GetAudioTrackIDs().empty());
    struct Case
    {
        const char* path;
        int stream;
        const char* message;
    };
    const Case cases[] = {
        {VORNA_TEST_SOUND_MOVIE, 0, "is not a sound track"},
        {VORNA_TEST_SOUND_MOVIE, 7, "is not a sound track"},
        {VORNA_TEST_SOUND_MOVIE, -1, "is not a sound track"},
        {VORNA_TEST_MOVIE, 1, "is not a sound track"},
        {"/nonexistent/movie.mp4", 1, "is not a readable file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.stream));
        error.clear();
        EXPECT_FALSE(FFmpegSoundTrack::Open(c.path, c.stream, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// An audio manager capturing to a WAV file and a media source, both on the test's clock.
class MovieSoundTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        AudioOutputSettings settings;
        settings.capturePath = m_Folder.Join("capture.wav");
        settings.clock = [](void* self) { return static_cast<MovieSoundTest*>(self)->m_Clock; };
        settings.clockUserData = this;
        SetAudioOutputSettings(settings);
        m_Manager = CreateObjectFromCode<AudioManager>();
        m_Manager->Reset();
        SetManagerInTable(kAudioManagerSlot, m_Manager);
        m_Manager->FinishLoading(kFinishLoadingDefault);
        ASSERT_NE(m_Manager->GetSystem(), nullptr);
        m_Previous = SetMediaSource(&m_Source);
    }

    void TearDown() override
    {
        SetMediaSource(m_Previous);
        if (m_Manager != nullptr)
            DestroyObjectImmediate(m_Manager);
        SetManagerInTable(kAudioManagerSlot, nullptr);
        SetAudioOutputSettings(AudioOutputSettings());
    }

    // Frames of the engine at 60 a second up to the time; each runs step, then (unless the
    // engine is paused) the audio manager's update, as the player loop does.
    void RunTo(double seconds, const std::function<void()>& step = nullptr)
    {
        while (m_Clock + 1.0 / 120.0 < seconds)
        {
            m_Clock += 1.0 / 60.0;
            if (step)
                step();
            if (!m_Manager->IsPaused())
                m_Manager->Update();
        }
    }

    // Channel 0 of the capture.
    std::vector<float> Finish(int& channels)
    {
        DestroyObjectImmediate(m_Manager);
        m_Manager = nullptr;
        SetManagerInTable(kAudioManagerSlot, nullptr);
        AudioTestSignals::WavFile capture;
        EXPECT_TRUE(AudioTestSignals::ReadWavFile(m_Folder.Join("capture.wav"), capture));
        channels = capture.channels;
        return capture.samples;
    }

    static std::string MovieURL() { return std::string("file://") + VORNA_TEST_SOUND_MOVIE; }

    TempFolder m_Folder;
    AudioManager* m_Manager = nullptr;
    double m_Clock = 0.0;
    FFmpegMediaSource m_Source{[this] { return m_Clock; }};
    MediaSource* m_Previous = nullptr;
};

TEST_F(MovieSoundTest, AMoviePlayedIntoAViewSoundsInStepWithItsClock)
{
    VideoPlayer player;
    VideoPlayerView view;
    ASSERT_TRUE(player.LoadVideo(MovieURL()));
    ASSERT_TRUE(player.ReadyToPlay());
    ASSERT_TRUE(player.PlayToView(&view));
    RunTo(0.5);
    // Paused for half a second: silence, and the movie goes on where it was.
    player.Pause();
    RunTo(1.0);
    player.Resume();
    RunTo(1.5);
    // Whole seconds: to the movie's second 2 at the clock's 1.5; it ends at 2.5.
    player.SeekTo(2.0f);
    RunTo(1.8);
    ASSERT_TRUE(player.SetAudioVolume(0.25f));
    RunTo(2.8);
    player.UnloadPlayer();

    int channels = 0;
    const std::vector<float> capture = Finish(channels);
    ASSERT_GE(capture.size(), (size_t)(2.7 * kRate) * channels);
    const auto window = [](double seconds) { return (size_t)(seconds * kRate); };
    const size_t tenth = kRate / 10;
    struct Heard
    {
        double clock;
        double movie; // negative: silence
    };
    const Heard heard[] = {{0.1, 0.1},   {0.35, 0.35}, {0.7, -1.0}, {1.1, 0.6},
                           {1.35, 0.85}, {1.6, 2.1},   {1.9, 2.4},  {2.6, -1.0}};
    const double loud = AudioTestSignals::ChannelRms(capture, channels, 0, window(0.1), tenth);
    EXPECT_GT(loud, 0.1);
    for (const Heard& h : heard)
    {
        SCOPED_TRACE(h.clock);
        const double rms = AudioTestSignals::ChannelRms(capture, channels, 0, window(h.clock), tenth);
        if (h.movie < 0.0)
            EXPECT_LT(rms, 0.01);
        else
            EXPECT_NEAR(PitchOf(capture, channels, window(h.clock), tenth), MovieTestToneFrequency(h.movie),
                        40.0);
    }
    // A quarter of the volume from 1.8 on.
    EXPECT_NEAR(AudioTestSignals::ChannelRms(capture, channels, 0, window(1.9), tenth) / loud, 0.25, 0.05);
}

TEST_F(MovieSoundTest, AFullScreenMovieSoundsOverThePausedEngine)
{
    std::string error;
    std::unique_ptr<MoviePlayerController> movie = MoviePlayerController::Create(MovieURL(), error);
    ASSERT_TRUE(movie) << error;
    // The engine pauses for the movie: its loop no longer mixes, the movie's frames do.
    m_Manager->SetPause(true);
    movie->Play();
    RunTo(1.5, [&] { movie->Update(); });
    movie->Stop();
    RunTo(1.7, [&] { movie->Update(); });
    m_Manager->SetPause(false);
    RunTo(1.9);

    int channels = 0;
    const std::vector<float> capture = Finish(channels);
    const size_t tenth = kRate / 10;
    ASSERT_GE(capture.size(), (size_t)(1.8 * kRate) * channels);
    EXPECT_NEAR(PitchOf(capture, channels, kRate / 5, tenth), MovieTestToneFrequency(0.2), 40.0);
    EXPECT_NEAR(PitchOf(capture, channels, (size_t)(1.2 * kRate), tenth), MovieTestToneFrequency(1.2), 40.0);
    EXPECT_LT(AudioTestSignals::ChannelRms(capture, channels, 0, (size_t)(1.75 * kRate), tenth), 0.01);
}

TEST_F(MovieSoundTest, TheSoundComesBackAfterTheAudioSystemIsMadeAgain)
{
    VideoPlayer player;
    VideoPlayerView view;
    ASSERT_TRUE(player.LoadVideo(MovieURL()));
    ASSERT_TRUE(player.PlayToView(&view));
    RunTo(0.5);
    // The system goes and comes back (a changed speaker mode): the movie's stream went with it.
    m_Manager->ReloadAudioSystem();
    ASSERT_NE(m_Manager->GetSystem(), nullptr);
    player.SeekTo(1.0f);
    RunTo(1.5);
    player.UnloadPlayer();
    // A capture file is begun anew by the new system: its first second is the movie's second 1.
    int channels = 0;
    const std::vector<float> capture = Finish(channels);
    ASSERT_GE(capture.size(), (size_t)(0.9 * kRate) * channels);
    EXPECT_NEAR(PitchOf(capture, channels, kRate / 5, kRate / 10), MovieTestToneFrequency(1.2), 40.0);
}
} // namespace
