// The README's run, as Tools/Setup/run.sh makes it: the player started in another folder with
// relative paths on the sample bundle, writing every 20th frame and the last.
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// True when every pixel of the PNG has the colour of the first.
bool IsOneColour(const std::string& path, std::string& why)
{
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (!ReadRGBAPng(path, width, height, pixels) || pixels.size() < 4)
    {
        why = "not a readable PNG";
        return true;
    }
    for (size_t i = 4; i < pixels.size(); i += 4)
        if (!std::equal(pixels.begin(), pixels.begin() + 4, pixels.begin() + (std::ptrdiff_t)i))
            return false;
    why = "one colour";
    return true;
}

// The engine's own log blocks: a message and its "(Filename: <native source> Line: N)" line.
// Scripts' Debug.Log blocks name the engine assembly's source instead and are the run's story.
std::vector<std::string> NativeLogBlocks(const std::string& output)
{
    std::vector<std::string> found;
    const std::vector<std::string> lines = SplitLines(output);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const size_t at = lines[i].find("(Filename: ");
        if (at == std::string::npos)
            continue;
        const std::string file = lines[i].substr(at + 11, lines[i].find(" Line: ", at) - at - 11);
        const bool native = file.size() > 4 && (file.compare(file.size() - 4, 4, ".cpp") == 0 ||
                                                file.compare(file.size() - 2, 2, ".h") == 0);
        if (native)
            found.push_back((i > 1 ? lines[i - 2] + " / " : std::string()) + lines[i]);
    }
    return found;
}
} // namespace

TEST(PlayerReadmeRun, RelativePathsFromAnotherFolderWriteEveryFrameThereWithACleanLog)
{
    TempFolder start;
    const std::string bundle =
        std::filesystem::relative(VORNA_SAMPLE_BUNDLE, start.Path()).lexically_normal().string();
    ProcessResult run = RunPlayerIn(start.Path(), {"--bundle", bundle, "--home", "Home", "--frames", "520",
                                                   "--frames-out", "Frames", "--frames-every", "20"});
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> names;
    for (int frame = 20; frame <= 520; frame += 20)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "frame-%06d.png", frame);
        names.push_back(name);
    }
    names.push_back("frame-quit.png");
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_FALSE(IsOneColour(start.Join("Frames/" + name), why)) << why;
    }
    // Nothing went into the bundle's data folder, where the engine resolves its own paths.
    EXPECT_FALSE(std::filesystem::exists(std::string(VORNA_SAMPLE_BUNDLE) + "/Data/Frames"));
    EXPECT_EQ(NativeLogBlocks(run.output), std::vector<std::string>()) << run.output;
    EXPECT_EQ(run.output.find("creating from code"), std::string::npos) << run.output;
    // The terrain level's ball has come to rest before the run ends.
    EXPECT_NE(run.output.find("SampleBall: resting at "), std::string::npos) << run.output;
}
