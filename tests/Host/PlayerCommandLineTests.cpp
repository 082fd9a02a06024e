// The player's path options are taken against the folder it was started in, before the engine
// resolves relative paths against its data folder.
#include "Classes/Vorna/PlayerCommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
bool Parse(std::vector<std::string> arguments, PlayerCommandLine& options, std::string& error)
{
    arguments.insert(arguments.begin(), "vorna-player");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return ParsePlayerCommandLine((int)argv.size(), argv.data(), options, error);
}
} // namespace

TEST(PlayerCommandLine, EveryPathOptionIsMadeAbsoluteAgainstTheStartingFolder)
{
    const std::string start = std::filesystem::current_path().string();
    struct Row
    {
        const char* option;
        const char* value;
        std::string expected;
        std::string PlayerCommandLine::*field;
    };
    const std::vector<Row> rows = {
        {"--bundle", "build/release", start + "/build/release", &PlayerCommandLine::bundle},
        {"--bundle", "./out/", start + "/out", &PlayerCommandLine::bundle},
        {"--home", "../Home", std::filesystem::path(start).parent_path().string() + "/Home",
         &PlayerCommandLine::home},
        {"--timeline", "quit.txt", start + "/quit.txt", &PlayerCommandLine::timeline},
        {"--audio-capture", "out/sound.wav", start + "/out/sound.wav", &PlayerCommandLine::audioCapture},
        {"--frames-out", "build/release/Frames", start + "/build/release/Frames",
         &PlayerCommandLine::framesOut},
        {"--hwstats-salt-file", "salt", start + "/salt", &PlayerCommandLine::hardwareStatsSaltFile},
        {"--frames-out", "/tmp/Frames", "/tmp/Frames", &PlayerCommandLine::framesOut},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.option) + " " + row.value);
        PlayerCommandLine options;
        std::string error;
        ASSERT_TRUE(Parse({"--bundle", "/bundle", row.option, row.value}, options, error)) << error;
        EXPECT_EQ(options.*row.field, row.expected);
    }
}

TEST(PlayerCommandLine, PathsLeftOutStayEmptyAndHomeDefaultsUnderTheBundle)
{
    PlayerCommandLine options;
    std::string error;
    ASSERT_TRUE(Parse({"--bundle", "sample"}, options, error)) << error;
    const std::string start = std::filesystem::current_path().string();
    EXPECT_EQ(options.bundle, start + "/sample");
    EXPECT_EQ(options.home, start + "/sample/Home");
    EXPECT_EQ(options.timeline, "");
    EXPECT_EQ(options.framesOut, "");
    EXPECT_EQ(options.audioCapture, "");
    EXPECT_EQ(options.hardwareStatsSaltFile, "");
}

TEST(PlayerCommandLine, TheCameraIsNoneUnlessTheSyntheticOneIsAskedFor)
{
    PlayerCommandLine options;
    std::string error;
    ASSERT_TRUE(Parse({"--bundle", "sample"}, options, error)) << error;
    EXPECT_EQ(options.camera, "none");
    ASSERT_TRUE(Parse({"--bundle", "sample", "--camera", "synthetic"}, options, error)) << error;
    EXPECT_EQ(options.camera, "synthetic");
    PlayerCommandLine refused;
    EXPECT_FALSE(Parse({"--bundle", "sample", "--camera", "usb"}, refused, error));
    EXPECT_EQ(error, "--camera needs \"none\" or \"synthetic\", not 'usb'");
}

TEST(PlayerCommandLine, ARandomSeedIsAWholeNumberAndOnlyWhenGiven)
{
    PlayerCommandLine options;
    std::string error;
    ASSERT_TRUE(Parse({"--bundle", "sample"}, options, error)) << error;
    EXPECT_FALSE(options.randomSeedGiven);
    ASSERT_TRUE(Parse({"--bundle", "sample", "--random-seed", "4294967295"}, options, error)) << error;
    EXPECT_TRUE(options.randomSeedGiven);
    EXPECT_EQ(options.randomSeed, 4294967295u);
    for (const char* bad : {"-1", "4294967296", "7x"})
    {
        PlayerCommandLine refused;
        EXPECT_FALSE(Parse({"--bundle", "sample", "--random-seed", bad}, refused, error)) << bad;
        EXPECT_EQ(error,
                  std::string("--random-seed needs a whole number of 0 to 4294967295, not '") + bad + "'");
    }
}
