#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "tests/Audio/AudioManagerFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using AudioTestSignals::EncodeWav;
using AudioTestSignals::Sine;

namespace
{
std::string AudioGroupName(AudioKit::ChannelGroup* group)
{
    char name[64] = {};
    group->getName(name, sizeof(name));
    return name;
}
} // namespace

// The listener volume scales the two "UseVol" groups only; the "IgnoreVol" groups pass their
// sources at full volume.
TEST_F(AudioManagerTest, ListenerVolumeScalesOnlyTheUseVolumeGroups)
{
    m_Manager->m_Volume = 0.5f;
    m_Manager->FinishLoading(kFinishLoadingDefault);
    ASSERT_NE(m_Manager->GetSystem(), nullptr);
    EXPECT_FLOAT_EQ(m_Manager->GetListenerVolume(), 0.5f);
    const char* names[AudioManager::kGroupCount] = {"FX_IgnoreVol", "FX_UseVol", "NoFX_IgnoreVol",
                                                    "NoFX_UseVol"};
    for (int i = 0; i < AudioManager::kGroupCount; ++i)
    {
        AudioKit::ChannelGroup* group =
            m_Manager->GetChannelGroup(static_cast<AudioManager::ChannelGroupIndex>(i));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(AudioGroupName(group), names[i]);
    }
    const std::vector<float> tone = Sine(441.0, 2048, kRate, 1, 0.5f, 0.2);
    AudioKit::Sound* sound = MakeSound(EncodeWav(tone, 1, kRate, 0));
    ASSERT_NE(sound, nullptr);
    const AudioManager::ChannelGroupIndex routes[2] = {AudioManager::kGroupNoFXUseVolume,
                                                       AudioManager::kGroupFXIgnoreVolume};
    for (int i = 0; i < 2; ++i)
    {
        AudioKit::Channel channel = m_Manager->PlaySound(sound, true);
        ASSERT_FALSE(channel.IsNull());
        channel.setChannelGroup(m_Manager->GetChannelGroup(routes[i]));
        channel.setPan(i == 0 ? -1.0f : 1.0f);
        channel.setPaused(false);
    }
    MixTo(2048);
    const AudioTestSignals::WavFile capture = Finish();
    ASSERT_GE(capture.samples.size(), 2048u * 2);
    for (size_t n = 0; n < 2048; ++n)
    {
        ASSERT_NEAR(capture.samples[n * 2], tone[n] * 0.5, 1e-6) << n;
        ASSERT_NEAR(capture.samples[n * 2 + 1], tone[n], 1e-6) << n;
    }
}

TEST_F(AudioManagerTest, SpeakerModeAndBufferSizeFollowTheSettings)
{
    struct Row
    {
        const char* name;
        int requested;
        int bufferSize;
        int kitMode;
        uint32_t kitBuffer;
    };
    // The capture output is a stereo driver.
    const Row rows[] = {
        {"stereo, kit buffer", 2, 0, 2, 1024},
        {"mode 7 kept above the driver", 7, 0, 7, 1024},
        {"5.1 lowered to the driver", 5, 512, 2, 512},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        m_Manager->m_DefaultSpeakerMode = row.requested;
        m_Manager->m_DSPBufferSize = row.bufferSize;
        m_Manager->FinishLoading(kFinishLoadingDefault);
        ASSERT_NE(m_Manager->GetSystem(), nullptr);
        // The active mode is the requested one, so the next load does not set the system up again.
        EXPECT_EQ(m_Manager->GetActiveSpeakerMode(), row.requested);
        AudioKit::SpeakerMode kitMode = AudioKit::kSpeakerModeRaw;
        m_Manager->GetSystem()->getSpeakerMode(&kitMode);
        EXPECT_EQ(kitMode, row.kitMode);
        uint32_t length = 0;
        int count = 0;
        m_Manager->GetSystem()->getDSPBufferSize(&length, &count);
        EXPECT_EQ(length, row.kitBuffer);
    }
}

// A second load with a changed speaker mode sets the system up again, groups and all.
TEST_F(AudioManagerTest, ChangedSpeakerModeReloadsTheSystem)
{
    m_Manager->FinishLoading(kFinishLoadingDefault);
    m_Manager->m_DefaultSpeakerMode = 7;
    m_Manager->FinishLoading(kFinishLoadingDefault);
    ASSERT_NE(m_Manager->GetSystem(), nullptr);
    EXPECT_EQ(m_Manager->GetActiveSpeakerMode(), 7);
    EXPECT_NE(m_Manager->GetChannelGroup(AudioManager::kGroupNoFXUseVolume), nullptr);
    EXPECT_NE(MakeSound(EncodeWav(Sine(441.0, 64, kRate, 1, 0.5f), 1, kRate, 16)), nullptr);
}

// Pausing twice or resuming twice does nothing the second time; the time spent paused is kept,
// so an absolute start time leaves it out, and channels started while paused wait.
TEST_F(AudioManagerTest, PauseKeepsThePausedDSPTime)
{
    m_Manager->FinishLoading(kFinishLoadingDefault);
    MixTo(4096);
    EXPECT_EQ(m_Manager->GetDSPClock(), 4096u);
    m_Manager->SetPause(true);
    AudioKit::Sound* sound = MakeSound(EncodeWav(Sine(441.0, 64, kRate, 1, 0.5f), 1, kRate, 16));
    AudioKit::Channel channel = m_Manager->PlaySound(sound, false);
    bool paused = false;
    channel.getPaused(&paused);
    EXPECT_TRUE(paused);
    MixTo(8192);
    m_Manager->SetPause(true);
    MixTo(10240);
    m_Manager->SetPause(false);
    EXPECT_EQ(m_Manager->GetPausedDSPTime(), 6144u);
    m_Manager->SetPause(false);
    EXPECT_EQ(m_Manager->GetPausedDSPTime(), 6144u);
    EXPECT_EQ(m_Manager->ScheduledStartClock(1.0), 44100u + 6144u);
    EXPECT_EQ(m_Manager->ScheduledStartClock(-0.5), 10240u + 22050u);
    EXPECT_EQ(m_Manager->ScheduledStartClock(0.0), 10240u);
    m_Manager->SetPause(true);
    MixTo(11264);
    m_Manager->SetPause(false);
    EXPECT_EQ(m_Manager->GetPausedDSPTime(), 7168u);
}

// A clock given without a capture file opens no device: the mix keeps that clock's pace (a
// headless run's clips end on its game time, not on the wall's) and nothing is written.
TEST_F(AudioManagerTest, AClockWithoutACaptureFilePacesASilentMix)
{
    TearDown();
    StartManager("");
    m_Manager->FinishLoading(kFinishLoadingDefault);
    ASSERT_NE(m_Manager->GetSystem(), nullptr);
    AudioKit::OutputType output = AudioKit::kOutputAutoDetect;
    m_Manager->GetSystem()->getOutput(&output);
    EXPECT_EQ(output, AudioKit::kOutputNoSound);
    AudioKit::Sound* sound = MakeSound(EncodeWav(Sine(441.0, 2048, kRate, 1, 0.5f), 1, kRate, 0));
    AudioKit::Channel channel = m_Manager->PlaySound(sound, false);
    m_Manager->Update();
    EXPECT_EQ(m_Manager->GetDSPClock(), 0u);
    bool playing = false;
    channel.isPlaying(&playing);
    EXPECT_TRUE(playing);
    MixTo(4096);
    EXPECT_EQ(m_Manager->GetDSPClock(), 4096u);
    channel.isPlaying(&playing);
    EXPECT_FALSE(playing);
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Join("capture.wav")));
}

TEST_F(AudioManagerTest, KitErrorsAreLoggedWithTheKitsText)
{
    m_Manager->FinishLoading(kFinishLoadingDefault);
    LogCapture log;
    EXPECT_FALSE(m_Manager->CheckResult(AudioKit::kErrInvalidParam, "Probe ... "));
    EXPECT_TRUE(log.Contains(std::string("Probe ... ") + AudioKit::ResultString(AudioKit::kErrInvalidParam)));
    EXPECT_EQ(m_Manager->GetLastErrorCode(), AudioKit::kErrInvalidParam);
    EXPECT_FALSE(m_Manager->CheckResult(120, ""));
    EXPECT_EQ(m_Manager->GetLastErrorText(), "Unknown error.");
    EXPECT_TRUE(m_Manager->CheckResult(AudioKit::kOK, "never"));
    EXPECT_FALSE(log.Contains("never"));

    // Data no decoder knows is tried once more as MPEG, which it is not: refused as a bad file,
    // logged.
    log.Clear();
    EXPECT_EQ(MakeSound(std::vector<uint8_t>(256, 0x33)), nullptr);
    EXPECT_TRUE(log.Contains(AudioKit::ResultString(AudioKit::kErrFileBad)));
}

// A file path is taken as UTF-8; the sound comes back looping off whatever the file said.
TEST_F(AudioManagerTest, SoundsFromUTF8PathsAndMemory)
{
    m_Manager->FinishLoading(kFinishLoadingDefault);
    const std::vector<uint8_t> wav = EncodeWav(Sine(441.0, 441, kRate, 2, 0.5f), 2, kRate, 16);
    const std::string path = m_Folder.Join("t\xC3\xB6n \xE2\x99\xAA.wav");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    AudioKit::Sound* sound = m_Manager->CreateSound(
        path.c_str(), nullptr,
        AudioKit::kModeSoftware | AudioKit::kMode2D | AudioKit::kModeLoopNormal | AudioKit::kModeCreateSample,
        false);
    ASSERT_NE(sound, nullptr);
    uint32_t frames = 0, mode = 0;
    sound->getLength(&frames, AudioKit::kTimeUnitPCM);
    EXPECT_EQ(frames, 441u);
    sound->getMode(&mode);
    EXPECT_NE(mode & AudioKit::kModeLoopOff, 0u);
    LogCapture log;
    EXPECT_EQ(m_Manager->CreateSound(m_Folder.Join("missing.wav").c_str(), nullptr,
                                     AudioKit::kModeCreateSample, false),
              nullptr);
    EXPECT_TRUE(log.Contains(AudioKit::ResultString(AudioKit::kErrFileNotFound)));
}

// The module forwards the player's steps to the manager in slot 3, and does nothing without one.
TEST_F(AudioManagerTest, ModuleDrivesTheManagerInItsSlot)
{
    m_Manager->FinishLoading(kFinishLoadingDefault);
    AudioModule module;
    IAudio* previous = SetIAudio(&module);
    m_Clock = 2048.5 / kRate;
    GetAudio().Update();
    EXPECT_EQ(m_Manager->GetDSPClock(), 2048u);
    GetAudio().SetPause(true);
    EXPECT_TRUE(m_Manager->IsPaused());
    GetAudio().SetPause(false);
    SetManagerInTable(kAudioManagerSlot, nullptr);
    GetAudio().SetPause(true);
    GetAudio().Update();
    GetAudio().FixedUpdate();
    EXPECT_FALSE(m_Manager->IsPaused());
    SetManagerInTable(kAudioManagerSlot, m_Manager);
    SetIAudio(previous);
}

// A machine without an output device still gets a system, on the no-sound output, with all four
// groups.
TEST_F(AudioManagerTest, WithoutDriversTheSystemRunsOnTheNoSoundOutput)
{
    TearDown();
    const char* kept = std::getenv("SDL_AUDIODRIVER");
    const std::string previous = kept != nullptr ? kept : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SetAudioOutputSettings(AudioOutputSettings());
    m_Manager = CreateObjectFromCode<AudioManager>();
    m_Manager->Reset();
    SetManagerInTable(kAudioManagerSlot, m_Manager);
    m_Manager->FinishLoading(kFinishLoadingDefault);
    if (kept != nullptr)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(m_Manager->GetSystem(), nullptr);
    AudioKit::OutputType output = AudioKit::kOutputAutoDetect;
    m_Manager->GetSystem()->getOutput(&output);
    EXPECT_EQ(output, AudioKit::kOutputNoSound);
    for (int i = 0; i < AudioManager::kGroupCount; ++i)
        EXPECT_NE(m_Manager->GetChannelGroup(static_cast<AudioManager::ChannelGroupIndex>(i)), nullptr);
}

// A speaker mode the kit refuses falls back to stereo with the message; the requested mode stays
// the active one, so the next load does not set the system up again.
TEST_F(AudioManagerTest, ARefusedSpeakerModeFallsBackToStereo)
{
    m_Manager->m_DefaultSpeakerMode = -1;
    LogCapture log;
    m_Manager->FinishLoading(kFinishLoadingDefault);
    ASSERT_NE(m_Manager->GetSystem(), nullptr);
    EXPECT_TRUE(log.Contains("Audio kit could not set speaker mode to the one specified in the project "
                             "settings. Falling back to stereo."));
    AudioKit::SpeakerMode kitMode = AudioKit::kSpeakerModeRaw;
    m_Manager->GetSystem()->getSpeakerMode(&kitMode);
    EXPECT_EQ(kitMode, AudioKit::kSpeakerModeStereo);
    EXPECT_EQ(m_Manager->GetActiveSpeakerMode(), -1);
    log.Clear();
    m_Manager->FinishLoading(kFinishLoadingDefault);
    EXPECT_FALSE(log.Contains("Falling back to stereo"));
}

// A set-up that fails part way (here the capture file cannot be opened) is shut down again: no
// system and no group is left to use, and the manager's steps do nothing.
TEST_F(AudioManagerTest, AFailedSetUpLeavesNoHalfMadeSystem)
{
    TearDown();
    StartManager(m_Folder.Join("")); // a folder, which cannot be written as a file
    LogCapture log;
    m_Manager->FinishLoading(kFinishLoadingDefault);
    EXPECT_TRUE(log.Contains("Audio kit failed to initialize the capture file"));
    EXPECT_EQ(m_Manager->GetSystem(), nullptr);
    for (int i = 0; i < AudioManager::kGroupCount; ++i)
        EXPECT_EQ(m_Manager->GetChannelGroup(static_cast<AudioManager::ChannelGroupIndex>(i)), nullptr);
    m_Manager->SetListenerVolume(0.5f);
    m_Manager->Update();
    m_Manager->SetPause(true);
    EXPECT_EQ(MakeSound(EncodeWav(Sine(441.0, 64, kRate, 1, 0.5f), 1, kRate, 16)), nullptr);
}
