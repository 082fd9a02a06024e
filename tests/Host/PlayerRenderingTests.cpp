// The sample bundle's two levels as the built program draws them: the draw list of a frame
// (cameras, clears, the skybox and every draw with its queue, pass light mode, sub-shader and
// batch) and two frames of the lit first level, a frame of the second and two of the third (the
// terrain), compared with goldens beside this test.
//
// The frames are compared as tests/Support/PlayerFrameGolden.h says; the drawn frames and their
// reductions stay in <build>/tests/Host/player-frames.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The lines of the printed draw list of the frame.
std::string PlayerDrawList(const std::string& output, int frame)
{
    const std::string header = "Draw list of frame " + std::to_string(frame) + ":";
    std::string list;
    bool inside = false;
    for (const std::string& line : SplitLines(output))
    {
        if (line == header)
        {
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        const bool listed = line.rfind("camera ", 0) == 0 || line.rfind("clear ", 0) == 0 ||
                            line.rfind("draw ", 0) == 0 || line.rfind("skybox ", 0) == 0 ||
                            line.rfind("shadowmap ", 0) == 0;
        if (!listed)
            break;
        list += line + "\n";
    }
    return list;
}
} // namespace

TEST(PlayerRendering, SampleLevelDrawListAndFramesMatchTheirGoldens)
{
    TempFolder home;
    const std::string frames = home.Join("Frames");
    // With the run's timeline: frame 40 shows the sample window dragged, with the typed text.
    ProcessResult run = RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--frames", "41",
                                   "--frames-out", frames, "--frames-every", "20", "--trace-frame", "20",
                                   "--timeline", VORNA_SAMPLE_TIMELINE});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string list = PlayerDrawList(run.output, 20);
    ASSERT_FALSE(list.empty()) << run.output;
    const std::string goldens = std::string(VORNA_HOST_TEST_DIR) + "/Goldens";
    ExpectTextMatchesGolden(list, goldens + "/sample-frame-20.trace");
    for (const char* name : {"frame-000020.png", "frame-000040.png"})
    {
        SCOPED_TRACE(name);
        ExpectPlayerFrameMatchesGolden(frames + "/" + name, goldens, std::string("sample-") + name);
    }
}

// The second level, once its agent is on its way round the wall and the crates, the 2D box and
// their sounds have settled.
TEST(PlayerRendering, SampleNavigationLevelFrameMatchesItsGolden)
{
    TempFolder home;
    const std::string frames = home.Join("Frames");
    ProcessResult run = RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--frames", "160",
                                   "--frames-out", frames, "--frames-every", "160"});
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectPlayerFrameMatchesGolden(frames + "/frame-000160.png",
                                   std::string(VORNA_HOST_TEST_DIR) + "/Goldens",
                                   "sample-navigation-frame-000160.png");
}

// The third level: the camera flying over the terrain while the ball rolls down into the hollow,
// and the ball at rest once the camera has stopped.
TEST(PlayerRendering, SampleTerrainLevelFramesMatchTheirGoldens)
{
    TempFolder home;
    const std::string frames = home.Join("Frames");
    ProcessResult run = RunPlayer({"--bundle", VORNA_SAMPLE_BUNDLE, "--home", home.Path(), "--frames", "510",
                                   "--frames-out", frames, "--frames-every", "170"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("SampleBall: dropped at (-6.0, 2.2, 1.5)"), std::string::npos) << run.output;
    for (const char* name : {"frame-000340.png", "frame-000510.png"})
    {
        SCOPED_TRACE(name);
        ExpectPlayerFrameMatchesGolden(frames + "/" + name, std::string(VORNA_HOST_TEST_DIR) + "/Goldens",
                                       std::string("sample-terrain-") + name);
    }
}
