#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/ProgramTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
std::string ReadCaptureBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
} // namespace

// A headless run writes what it mixed on the game's clock: a stereo capture as long as the run,
// the same bytes on every run.
TEST(PlayerAudioCapture, HeadlessRunsWriteTheSameCapture)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    std::string captures[2];
    for (int run = 0; run < 2; ++run)
    {
        const std::string path = folder.Join("capture" + std::to_string(run) + ".wav");
        const ProcessResult result = RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"),
                                                "--null-gfx", "--frames", "60", "--audio-capture", path});
        ASSERT_EQ(result.status, 0) << result.output;
        AudioTestSignals::WavFile capture;
        ASSERT_TRUE(AudioTestSignals::ReadWavFile(path, capture));
        EXPECT_EQ(capture.channels, 2);
        EXPECT_EQ(capture.rate, 44100);
        // Whole blocks up to the clock of the last frame.
        EXPECT_GT(capture.samples.size(), 2u * 44100 / 2);
        EXPECT_LT(capture.samples.size(), 2u * 44100 * 3);
        captures[run] = ReadCaptureBytes(path);
    }
    EXPECT_EQ(captures[0], captures[1]);
}

// A capture that cannot be written is reported; the run goes on without sound.
TEST(PlayerAudioCapture, UnwritableCaptureIsReportedAndTheRunGoesOn)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    const ProcessResult result =
        RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--null-gfx", "--frames", "10",
                   "--audio-capture", folder.Join("no/such/folder/a.wav")});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find(
                  "Audio kit failed to initialize the capture file '" + folder.Join("no/such/folder/a.wav") +
                  "' (a regular file that can be written) ... The output device could not be opened."),
              std::string::npos)
        << result.output;
    const ProcessResult missing = RunPlayer({"--bundle", folder.Path(), "--audio-capture"});
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.output.find("--audio-capture needs a value"), std::string::npos) << missing.output;
}
