// The player's path options are taken against the folder it was started in, before the engine
// resolves relative paths against its data folder.
#include "Classes/Vorna/PlayerCommandLine.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// Turns option words into a main-style argument list, hands it to the player's parser and checks
// the filled PlayerCommandLine or the exact refusal text. This helper reaches the parser that
// looks at the command line alone, while ParseWithTimeline goes through the one that also takes
// options out of a timeline file. Both return the parser's verdict and pass the options and the
// error out by reference. The timeline test writes its files into a temporary folder; no test here
// starts the player.
bool Parse(std::vector<std::string> arguments, PlayerCommandLine& options, std::string& error)
{
    // The program name fills slot 0, where main's arguments carry it. It goes in before the
    // pointers are collected, since inserting moves the strings and would leave pointers taken
    // earlier dangling.
    arguments.insert(arguments.begin(), "vorna-player");
    std::vector<const char*> argv;
    // The loop binds by reference so that c_str() points into the vector's own strings, which live
    // until the return; with a copy, each pointer would die with its iteration.
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return ParsePlayerCommandLine((int)argv.size(), argv.data(), options, error);
}

bool ParseWithTimeline(std::vector<std::string> arguments, PlayerCommandLine& options, std::string& error)
{
    arguments.insert(arguments.begin(), "vorna-player");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return ParsePlayerCommandLineWithTimeline((int)argv.size(), argv.data(), options, error);
}
} // namespace

// A timeline carries the options it was written for; the command line's own win, and an
// "#options" line after the first event is an ordinary comment.
TEST(PlayerCommandLine, ATimelinesOptionsComeBeforeTheCommandLines)
{
    TempFolder folder;
    // Two #options lines stand ahead of the first event and one stands after it, so the file holds
    // both the kind that counts and the kind that does not.
    folder.WriteFile("run.timeline", "# a run\n#options --screen 480x320 --refresh-rate 10\n"
                                     "#options --random-seed 81 seed=81\n12 touch-began 1 240 160\n"
                                     "#options --frames 5\n");
    PlayerCommandLine options;
    std::string error;
    ASSERT_TRUE(ParseWithTimeline(
        {"--timeline", folder.Join("run.timeline"), "--refresh-rate", "30", "seed=7"}, options, error))
        << error;
    EXPECT_EQ(options.screenWidth, 480);
    EXPECT_EQ(options.screenHeight, 320);
    // The file asks for 10 and the command line for 30; the screen size above has no rival and
    // comes through from the file.
    EXPECT_EQ(options.refreshRate, 30.0);
    EXPECT_TRUE(options.randomSeedGiven);
    EXPECT_EQ(options.randomSeed, 81u);
    // The --frames 5 line sits below the first event, so the count keeps its unset value of -1.
    EXPECT_EQ(options.frames, -1);
    EXPECT_EQ(options.timeline, folder.Join("run.timeline"));
    // Script arguments add up instead of replacing one another: the file's seed=81 comes first and
    // the command line's seed=7 follows, though both use the same key.
    EXPECT_EQ(options.scriptArguments, (std::vector<std::string>{"seed=81", "seed=7"}));

    // Rows: the timeline's options line, the refusal.
    const std::pair<const char*, std::string> refused[] = {
        {"#options --screen 480",
         " options: --screen needs WIDTHxHEIGHT in pixels (1 to 16384 each), not '480'"},
        {"#options --timeline other.timeline", ": its options may not name another timeline"},
    };
    for (const auto& [line, message] : refused)
    {
        folder.WriteFile("bad.timeline", std::string(line) + "\n");
        PlayerCommandLine bad;
        EXPECT_FALSE(ParseWithTimeline({"--timeline", folder.Join("bad.timeline")}, bad, error)) << line;
        EXPECT_EQ(error, "timeline " + folder.Join("bad.timeline") + message);
    }
    // A timeline that cannot be read adds nothing (loading it says why); a FIFO is not opened, so
    // neither waited on nor robbed of its events.
    ASSERT_EQ(mkfifo(folder.Join("fifo").c_str(), 0600), 0);
    for (const char* unread : {"missing.timeline", "fifo"})
    {
        PlayerCommandLine plain;
        ASSERT_TRUE(ParseWithTimeline({"--timeline", folder.Join(unread)}, plain, error)) << error;
        // 60 is the refresh rate when none is given, so the parse succeeded without taking an
        // option from the file.
        EXPECT_EQ(plain.refreshRate, 60.0) << unread;
    }
}

TEST(PlayerCommandLine, EveryPathOptionIsMadeAbsoluteAgainstTheStartingFolder)
{
    const std::string start = std::filesystem::current_path().string();
    struct Row
    {
        const char* option;
        const char* value;
        std::string expected;
        // A pointer to member picks the string that the option fills, so one loop can check a
        // different field for each row.
        std::string PlayerCommandLine::*field;
    };
    // Paths are tidied as well as made absolute: ./out/ loses its dot and its closing slash,
    // ../Home climbs one folder, and /tmp/Frames, already absolute, comes back as typed.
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
        {"--draw-trace", "level.trace", start + "/level.trace", &PlayerCommandLine::drawTrace},
        {"--frames-out", "/tmp/Frames", "/tmp/Frames", &PlayerCommandLine::framesOut},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.option) + " " + row.value);
        PlayerCommandLine options;
        std::string error;
        // A bundle is given ahead of the row's option. In the --bundle rows the option therefore
        // comes twice, and the check holds because the later value replaces /bundle.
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
    // The flag, not the number, tells that a seed was given, which keeps a given seed of 0 apart
    // from no seed.
    EXPECT_FALSE(options.randomSeedGiven);
    ASSERT_TRUE(Parse({"--bundle", "sample", "--random-seed", "4294967295"}, options, error)) << error;
    EXPECT_TRUE(options.randomSeedGiven);
    EXPECT_EQ(options.randomSeed, 4294967295u);
    // 4294967295 is the largest 32-bit unsigned value. In a plain conversion 4294967296 would wrap
    // to 0 and -1 to the largest value, and 7x would pass as 7 if reading stopped at the first
    // letter; each has to be refused instead.
    for (const char* bad : {"-1", "4294967296", "7x"})
    {
        PlayerCommandLine refused;
        EXPECT_FALSE(Parse({"--bundle", "sample", "--random-seed", bad}, refused, error)) << bad;
        EXPECT_EQ(error,
                  std::string("--random-seed needs a whole number of 0 to 4294967295, not '") + bad + "'");
    }
}

// A draw trace names its frames as FIRST[:COUNT] and traces the OpenGL ES 2.0 device.
TEST(PlayerCommandLine, ADrawTraceTakesItsFramesAndTheES2Device)
{
    const struct
    {
        std::vector<std::string> arguments;
        int64_t first;
        int64_t count;
        // The expected glesApi: --draw-trace without --gles yields 2, while --draw-trace-frames
        // alone leaves it at 0.
        int api;
        // Null marks a row that must parse; otherwise this is the whole expected error text.
        const char* error;
    } rows[] = {
        {{"--draw-trace", "t"}, 1, 1, 2, nullptr},
        {{"--draw-trace", "t", "--draw-trace-frames", "700"}, 700, 1, 2, nullptr},
        {{"--draw-trace", "t", "--draw-trace-frames", "700:10", "--gles", "2"}, 700, 10, 2, nullptr},
        {{"--draw-trace-frames", "5:2"}, 5, 2, 0, nullptr},
        {{"--draw-trace", "t", "--draw-trace-frames", "0"},
         0,
         0,
         0,
         "--draw-trace-frames needs FIRST[:COUNT], frame numbers of 1 or more, not '0'"},
        {{"--draw-trace", "t", "--draw-trace-frames", "3:"},
         0,
         0,
         0,
         "--draw-trace-frames needs FIRST[:COUNT], frame numbers of 1 or more, not '3:'"},
        {{"--draw-trace", "t", "--draw-trace-frames", "x:2"},
         0,
         0,
         0,
         "--draw-trace-frames needs FIRST[:COUNT], frame numbers of 1 or more, not 'x:2'"},
        {{"--draw-trace", "t", "--gles", "3"},
         0,
         0,
         0,
         "--draw-trace traces the OpenGL ES 2.0 device, not --gles 3"},
        {{"--draw-trace", "t", "--null-gfx"}, 0, 0, 0, "--draw-trace needs a GL device, not --null-gfx"},
    };
    for (const auto& row : rows)
    {
        std::vector<std::string> arguments = {"--bundle", "/bundle"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        SCOPED_TRACE(arguments.back());
        PlayerCommandLine options;
        std::string error;
        const bool parsed = Parse(arguments, options, error);
        // Refused rows stop here: the zeros in their number columns are fillers and are not
        // compared.
        if (row.error)
        {
            EXPECT_FALSE(parsed);
            EXPECT_EQ(error, row.error);
            continue;
        }
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(options.drawTraceFirst, row.first);
        EXPECT_EQ(options.drawTraceCount, row.count);
        EXPECT_EQ(options.glesApi, row.api);
    }
}
