#pragma once
// An audio manager in table slot 3 whose kit mixes into a WAV capture on a clock the test moves:
// MixTo(n) mixes whole blocks until n frames are out, Finish() destroys the manager and reads the
// capture back.

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioOutputSettings.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

class AudioManagerTest : public ::testing::Test
{
  protected:
    static constexpr int kRate = 44100;

    void SetUp() override { StartManager(m_Folder.Join("capture.wav")); }

    // A fresh manager on the test's clock, capturing to the path (none: the silent output).
    void StartManager(const std::string& capturePath)
    {
        // The capture output starts counting from the clock it first reads.
        m_Clock = 0.0;
        AudioOutputSettings settings;
        settings.capturePath = capturePath;
        settings.clock = &AudioManagerTest::ReadClockOf;
        settings.clockUserData = this;
        SetAudioOutputSettings(settings);
        m_Manager = CreateObjectFromCode<AudioManager>();
        m_Manager->Reset();
        SetManagerInTable(kAudioManagerSlot, m_Manager);
    }

    void TearDown() override
    {
        if (m_Manager != nullptr)
            DestroyObjectImmediate(m_Manager);
        SetManagerInTable(kAudioManagerSlot, nullptr);
        SetAudioOutputSettings(AudioOutputSettings());
    }

    void MixTo(uint64_t frames)
    {
        m_Clock = (static_cast<double>(frames) + 0.5) / kRate;
        m_Manager->Update();
    }

    AudioTestSignals::WavFile Finish()
    {
        DestroyObjectImmediate(m_Manager);
        m_Manager = nullptr;
        SetManagerInTable(kAudioManagerSlot, nullptr);
        AudioTestSignals::WavFile capture;
        EXPECT_TRUE(AudioTestSignals::ReadWavFile(m_Folder.Join("capture.wav"), capture));
        return capture;
    }

    AudioKit::Sound* MakeSound(const std::vector<uint8_t>& bytes)
    {
        AudioKit::CreateSoundExInfo info;
        info.length = static_cast<uint32_t>(bytes.size());
        return m_Manager->CreateSound(reinterpret_cast<const char*>(bytes.data()), &info,
                                      AudioKit::kModeOpenMemory | AudioKit::kModeSoftware | AudioKit::kMode2D,
                                      false);
    }

    TempFolder m_Folder;
    AudioManager* m_Manager = nullptr;
    double m_Clock = 0.0;

    static double ReadClockOf(void* self) { return static_cast<AudioManagerTest*>(self)->m_Clock; }
};
