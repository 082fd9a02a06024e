// The WAV capture output: only a regular file, never a wait on a FIFO, and a write that fails
// (a full disk) is reported once and keeps what was written.
#include "Platform/AudioKit/AudioKit.h"
#include "tests/Support/TempFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
double s_CaptureClock = 0.0;

double ReadCaptureClock(void*)
{
    return s_CaptureClock;
}

AudioKit::Result InitCapture(AudioKit::System*& system, const std::string& path)
{
    EXPECT_EQ(AudioKit::System_Create(&system), AudioKit::kOK);
    EXPECT_EQ(system->setOutput(AudioKit::kOutputWavWriter), AudioKit::kOK);
    EXPECT_EQ(system->setOutputFile(path.c_str()), AudioKit::kOK);
    EXPECT_EQ(system->setOutputClock(&ReadCaptureClock, nullptr), AudioKit::kOK);
    s_CaptureClock = 0.0;
    return system->init(8, AudioKit::kInitNormal, nullptr);
}
} // namespace

TEST(AudioKitCapture, OnlyARegularFileIsOpened)
{
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.Join("fifo").c_str(), 0600), 0);
    struct Row
    {
        const char* name;
        std::string path;
        AudioKit::Result result;
    } rows[] = {
        {"a new file", folder.Join("capture.wav"), AudioKit::kOK},
        // A FIFO without a reader would have blocked the open for ever.
        {"a FIFO", folder.Join("fifo"), AudioKit::kErrOutputInit},
        {"a full device", "/dev/full", AudioKit::kErrOutputInit},
        {"a folder", folder.Path(), AudioKit::kErrOutputInit},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AudioKit::System* system = nullptr;
        EXPECT_EQ(InitCapture(system, row.path), row.result);
        system->release();
    }
}

TEST(AudioKitCapture, AFailedWriteIsReportedOnceAndKeepsWhatWasWritten)
{
    TempFolder folder;
    const std::string path = folder.Join("capture.wav");
    AudioKit::System* system = nullptr;
    ASSERT_EQ(InitCapture(system, path), AudioKit::kOK);
    // A file size limit stands in for a full disk: writes past it fail.
    struct sigaction ignore = {}, previousAction = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previousAction);
    rlimit previousLimit = {};
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit limit = previousLimit;
    limit.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);

    int failures = 0;
    for (int step = 1; step <= 40; ++step)
    {
        s_CaptureClock = step * 0.05;
        const AudioKit::Result result = system->update();
        if (result != AudioKit::kOK)
        {
            EXPECT_EQ(result, AudioKit::kErrOutputDriverCall);
            ++failures;
        }
    }
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);
    EXPECT_EQ(failures, 1);
    system->release();
    struct stat info = {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 58);
    EXPECT_LE(info.st_size, 64 * 1024);
}
