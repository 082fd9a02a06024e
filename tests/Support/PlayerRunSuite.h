#pragma once
// A test suite whose tests read one run of the built player: the suite's SetUpTestSuite starts
// the run once, every test reads its result and the files it wrote, and the run's folder goes
// with the suite.
#include "tests/Support/ProgramTestSupport.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class PlayerRunSuite : public ::testing::Test
{
  protected:
    static void TearDownTestSuite();

    // Runs the player with "--home <folder>/Home" and "--frames-out <folder>/Frames" before the
    // arguments, and keeps what it printed for the suite's tests.
    static void StartRun(const std::vector<std::string>& arguments);

    // The run's folder, made on first use: for further files of the run (an audio capture).
    static const TempFolder& Folder();
    static const ProcessResult& Run();
    static const std::string& Output() { return Run().output; }
    static std::string FramesFolder() { return Folder().Join("Frames"); }
    // The frame the player drew as it quit.
    static std::string QuitFrame() { return FramesFolder() + "/frame-quit.png"; }
};
