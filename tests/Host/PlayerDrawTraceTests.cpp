// The built player's --draw-trace on the sample bundle: the traced frames come out as a trace the
// peer program can read, a run that ends before them fails and says so, and a trace that cannot
// be written is said before the run.
#include "Runtime/GfxDevice/GLES20/GlesDrawTraceFile.h"
#include "tests/Support/ProgramTestSupport.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

TEST(PlayerDrawTrace, TheTracedFramesAreWrittenAndAShortRunFails)
{
    TempFolder home;
    const std::string path = home.Join("sample.trace");
    ProcessResult run = RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--frames", "12",
                                   "--draw-trace", path, "--draw-trace-frames", "10:2"});
    ASSERT_EQ(run.status, 0) << run.output;
    GlesDrawTrace trace;
    std::string error;
    ASSERT_TRUE(ReadGlesDrawTrace(path, trace, error)) << error;
    EXPECT_EQ(trace.frames.size(), 2u);
    EXPECT_GT(trace.width, 0);
    EXPECT_GT(trace.height, 0);
    for (const GlesTraceFrame& frame : trace.frames)
    {
        size_t draws = 0;
        for (const GlesTraceEvent& event : frame.events)
            draws += event.kind == GlesTraceEventKind::kDraw ? 1 : 0;
        EXPECT_GT(draws, 0u);
    }
    // Every traced draw's program is in the trace with its sources.
    for (const GlesTraceFrame& frame : trace.frames)
        for (const GlesTraceEvent& event : frame.events)
        {
            if (event.kind != GlesTraceEventKind::kDraw)
                continue;
            bool found = false;
            for (const GlesTraceProgram& program : trace.programs)
                found = found || (program.id == event.draw.program && !program.vertexSource.empty() &&
                                  !program.fragmentSource.empty());
            EXPECT_TRUE(found) << "program " << event.draw.program;
        }

    const std::string late = home.Join("late.trace");
    ProcessResult shortRun = RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--frames",
                                        "5", "--draw-trace", late, "--draw-trace-frames", "10"});
    EXPECT_EQ(shortRun.status, 1) << shortRun.output;
    EXPECT_NE(shortRun.output.find("the run ended before the draw trace's last frame (10)"),
              std::string::npos)
        << shortRun.output;
}

// Said at once, where it was said only after the whole run.
TEST(PlayerDrawTrace, ATraceThatCannotBeWrittenIsRefusedBeforeTheRun)
{
    TempFolder home;
    ASSERT_EQ(mkfifo(home.Join("fifo").c_str(), 0600), 0);
    const struct
    {
        const char* what;
        std::string path;
        const char* message;
    } rows[] = {
        {"into a missing folder", home.Join("missing/run.trace"),
         "' cannot be written (No such file or directory)"},
        {"into a FIFO", home.Join("fifo"), "' is not a regular file"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        ProcessResult run = RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--frames",
                                       "600", "--draw-trace", row.path});
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("vorna-player: --draw-trace '" + row.path + row.message), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("Initialize engine version"), std::string::npos) << run.output;
    }
}
