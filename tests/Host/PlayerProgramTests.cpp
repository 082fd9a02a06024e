// The built program, run as a child process on small bundles.
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Runs the built player as a child process and judges it by exit status, log text and the files it
// leaves. PlayerArguments supplies the common options for a headless run on a temporary bundle and
// puts the test's own after them; LinesAmong cuts the log down to the life-cycle lines so that
// their order and number can be compared exactly. Runs end by a frame limit, a timeline's quit, a
// signal or an early refusal. One test forks and executes the player itself, because it needs an
// output pipe without a reader.
std::vector<std::string> PlayerArguments(const TempFolder& folder, std::vector<std::string> extra)
{
    std::vector<std::string> arguments = {"--bundle", folder.Path(), "--home", folder.Join("Home"),
                                          "--null-gfx"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

// The lines of the output that are in `wanted`, in output order.
std::vector<std::string> LinesAmong(const std::string& output, const std::vector<std::string>& wanted)
{
    // Repeated lines are kept, which the pause test relies on: becoming active shows up twice
    // there. A line must match whole, not in part.
    std::vector<std::string> found;
    for (const std::string& line : SplitLines(output))
        if (std::find(wanted.begin(), wanted.end(), line) != wanted.end())
            found.push_back(line);
    return found;
}

// Lines that a test expects to be absent belong here too: a line missing from this list is
// filtered out, and its absence would then prove nothing.
const std::vector<std::string> kLifeCycleLines = {
    "-> applicationDidFinishLaunching()",
    "-> applicationDidBecomeActive()",
    "-> applicationWillResignActive()",
    "-> applicationDidEnterBackground()",
    "-> applicationWillEnterForeground()",
    "-> applicationWillTerminate()",
    "Initialize engine version: 4.5.4f1 (vorna-player)",
};
} // namespace

TEST(PlayerProgram, StartsUpInOrderAndEndsWithTheFrameLimit)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    ProcessResult run = RunPlayer(PlayerArguments(folder, {"--frames", "20"}));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(LinesAmong(run.output, kLifeCycleLines),
              (std::vector<std::string>{
                  "-> applicationDidFinishLaunching()", "-> applicationDidBecomeActive()",
                  "Initialize engine version: 4.5.4f1 (vorna-player)", "-> applicationWillTerminate()"}));
}

TEST(PlayerProgram, StartsUpWithAGLContextOnTheSurfacelessPlatform)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    // The arguments are spelled out because PlayerArguments adds --null-gfx, with which the run
    // would not need a GL context.
    ProcessResult run =
        RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("could not be created"), std::string::npos) << run.output;
}

// The OpenGL ES API comes from the player settings unless the command line names one.
TEST(PlayerProgram, TheGlesOptionChoosesTheDevice)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    struct Row
    {
        const char* api;
        const char* device;
    };
    for (const Row& row : {Row{"2", "Creating OpenGLES2.0 graphics device"},
                           Row{"3", "Creating OpenGL ES 3.0 graphics device"}})
    {
        SCOPED_TRACE(row.api);
        ProcessResult run = RunPlayer(
            {"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames", "2", "--gles", row.api});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(row.device), std::string::npos) << run.output;
    }
}

// The frames folder need not exist: the player makes it, parents included.
TEST(PlayerProgram, WritesEveryNthFrameAndTheLastAsPngIntoAFolderItMakes)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    const std::string frames = folder.Join("Frames/run");
    // With four frames and every second one kept, frames 2 and 4 are written and frame-quit.png
    // comes at the end; frame 1 is not a multiple of 2 and is left out.
    ProcessResult run = RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames", "4",
                                   "--frames-out", frames, "--frames-every", "2"});
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* name : {"frame-000002.png", "frame-000004.png", "frame-quit.png"})
    {
        SCOPED_TRACE(name);
        std::ifstream file(frames + "/" + name, std::ios::binary);
        // Zeroed first, so a file that is missing or too short compares unequal to the eight-byte
        // PNG signature.
        char signature[8] = {};
        file.read(signature, sizeof(signature));
        EXPECT_EQ(std::string(signature, sizeof(signature)), std::string("\x89PNG\r\n\x1a\n", 8))
            << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(frames + "/frame-000001.png"));
}

// Links planted in the frames folder are not written through (one to a file outside it was
// overwritten); the frames with names of their own are written as before.
TEST(PlayerProgram, WritesNoFrameThroughALinkInTheFramesFolder)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    folder.WriteFile("outside/victim", "precious");
    const std::string frames = folder.Join("Frames");
    std::filesystem::create_directories(frames);
    // One link leads to a file that exists and would be overwritten, the other to one that does
    // not and would be created, so both ways of writing outside the folder are covered. Frame 4
    // has no link and must still come out.
    std::filesystem::create_symlink(folder.Join("outside/victim"), frames + "/frame-000002.png");
    std::filesystem::create_symlink(folder.Join("outside/new.png"), frames + "/frame-quit.png");
    ProcessResult run = RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames", "4",
                                   "--frames-out", frames, "--frames-every", "2"});
    EXPECT_NE(run.output.find("Frame frame-000002.png was not written to '" + frames + "': " + frames +
                              "/frame-000002.png is a symbolic link, which is not followed"),
              std::string::npos)
        << run.output;
    std::ifstream victim(folder.Join("outside/victim"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), std::istreambuf_iterator<char>()),
              "precious");
    EXPECT_FALSE(std::filesystem::exists(folder.Join("outside/new.png")));
    EXPECT_TRUE(std::filesystem::is_regular_file(frames + "/frame-000004.png"));
}

TEST(PlayerProgram, TimelineDrivesPauseResumeAndQuit)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    // Pause and resume take two events each: resign then background, foreground then active. No
    // --frames is given, so the quit at 40 ends the run.
    folder.WriteFile("timeline.txt", "10 resign\n12 background\n20 foreground\n21 active\n40 quit\n");
    ProcessResult run = RunPlayer(PlayerArguments(folder, {"--timeline", folder.Join("timeline.txt")}));
    EXPECT_EQ(run.status, 0) << run.output;
    // The list is compared exactly, so it also says that a timeline's quit logs no
    // applicationWillTerminate, unlike the frame limit in the start-up test.
    EXPECT_EQ(
        LinesAmong(run.output, kLifeCycleLines),
        (std::vector<std::string>{"-> applicationDidFinishLaunching()", "-> applicationDidBecomeActive()",
                                  "Initialize engine version: 4.5.4f1 (vorna-player)",
                                  "-> applicationWillResignActive()", "-> applicationDidEnterBackground()",
                                  "-> applicationWillEnterForeground()", "-> applicationDidBecomeActive()"}));
}

TEST(PlayerProgram, SameTimelineGivesTheSameLog)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    folder.WriteFile("timeline.txt", "5 touch-began 0 10 20\n6 touch-ended 0 10 20\n30 resign\n31 active\n"
                                     "50 memory-warning\n");
    std::vector<std::string> arguments =
        PlayerArguments(folder, {"--timeline", folder.Join("timeline.txt"), "--frames", "200"});
    // Both runs share one home folder, so the second must log the same in spite of what the first
    // left there.
    ProcessResult first = RunPlayer(arguments);
    ProcessResult second = RunPlayer(arguments);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(first.output, second.output);
    // Two equal logs would also pass if the events were ignored; this line shows that the memory
    // warning was acted on.
    EXPECT_NE(first.output.find("WARNING -> applicationDidReceiveMemoryWarning()"), std::string::npos);
}

TEST(PlayerProgram, FailuresEndWithTheirMessageAndStatus)
{
    struct Row
    {
        const char* name;
        bool withBundle;
        // A leading @ means a path in the row's temporary folder, which does not exist yet when
        // the table is built. @fifo becomes the FIFO's full path, and a lone @ becomes the folder
        // itself.
        std::vector<std::string> extra;
        // In these rows 2 goes with an option or a named file that is refused, 1 with an engine
        // that fails to start, and 0 with help and version.
        int status;
        std::vector<std::string> messages; // in this order
    };
    // The over-long path uses names of 300 characters, beyond the 255 bytes that usual file
    // systems allow for one name, so the system's own error text is what the log must show.
    const Row rows[] = {
        {"no mainData",
         false,
         {},
         1,
         {"No mainData file was found, quitting player!", "   engine intialization failed"}},
        {"unknown timeline event",
         true,
         {"--timeline", "@bad-timeline"},
         2,
         {"line 2: unknown event 'jump'"}},
        {"missing timeline", true, {"--timeline", "@missing"}, 2, {"/missing' cannot be read (No such file"}},
        // Path options that name something other than a regular file end the run at once, where a
        // FIFO blocked it for ever and a device was read (or written) without end.
        {"timeline that is a FIFO", true, {"--timeline", "@fifo"}, 2, {"/fifo' is not a regular file"}},
        {"timeline that never ends",
         true,
         {"--timeline", "/dev/zero"},
         2,
         {"'/dev/zero' is not a regular file"}},
        {"timeline that is a folder", true, {"--timeline", "@"}, 2, {"is not a regular file"}},
        {"salt file that is a FIFO",
         true,
         {"--hwstats-host", "http://127.0.0.1:9/", "--hwstats-salt-file", "@fifo"},
         2,
         {"vorna-player: --hwstats-salt-file '", "/fifo' is not a regular file"}},
        {"capture into a FIFO",
         true,
         {"--audio-capture", "@fifo"},
         2,
         {"vorna-player: --audio-capture '", "/fifo' is not a regular file"}},
        {"capture into a full device",
         true,
         {"--audio-capture", "/dev/full"},
         2,
         {"vorna-player: --audio-capture '/dev/full' is not a regular file"}},
        {"bad frame count", true, {"--frames", "many"}, 2, {"--frames needs a count"}},
        {"an API neither 2 nor 3", true, {"--gles", "1"}, 2, {"--gles needs 2 or 3, not '1'"}},
        {"a screen size without its height",
         true,
         {"--screen", "1024x"},
         2,
         {"--screen needs WIDTHxHEIGHT in pixels (1 to 16384 each), not '1024x'"}},
        {"a refresh rate of nothing",
         true,
         {"--refresh-rate", "0"},
         2,
         {"--refresh-rate needs refreshes per second (1 to 1000), not '0'"}},
        {"unknown option", true, {"--fast"}, 2, {"unknown option --fast"}},
        {"bundle that is a file",
         false,
         {"--bundle", "@bad-timeline"},
         1,
         {"No mainData file was found, quitting player!", "/Data/mainData: Not a directory",
          "   engine intialization failed"}},
        {"over-long bundle path",
         false,
         {"--bundle", "@" + std::string(300, 'x') + "/" + std::string(300, 'y')},
         1,
         {"No mainData file was found, quitting player!", "/Data/mainData: File name too long"}},
        {"help", false, {"--help"}, 0, {"usage: vorna-player", "--bundle DIR", "--version"}},
        {"version", false, {"--version"}, 0, {"vorna-player 4.5.4f1 (vorna-player)\n"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        if (row.withBundle)
            BuildBundle(folder, kMinimalBundle);
        folder.WriteFile("bad-timeline", "1 resign\n2 jump\n");
        // No process holds the other end, so a player that simply opened this FIFO for reading or
        // for writing would block and hang the test.
        ASSERT_EQ(mkfifo(folder.Join("fifo").c_str(), 0600), 0);
        std::vector<std::string> extra = row.extra;
        for (std::string& argument : extra)
            if (argument[0] == '@')
                argument = folder.Join(argument.substr(1));
        // Rows with their own --bundle give that option twice; the row's comes later and wins.
        ProcessResult run = RunPlayer(PlayerArguments(folder, extra));
        EXPECT_EQ(run.status, row.status) << run.output;
        size_t at = 0;
        for (const std::string& message : row.messages)
        {
            // Each search starts where the last match began, which enforces the order. Once a
            // message is missing, the position is npos and the searches after it fail too, so the
            // first failure printed is the one to look at.
            at = run.output.find(message, at);
            EXPECT_NE(at, std::string::npos) << message << "\n" << run.output;
        }
    }
}

TEST(PlayerProgram, TerminationSignalsEndTheRunCleanly)
{
    struct Row
    {
        int signalNumber;
        const char* after; // the signal is sent once this is in the output
    };
    const Row rows[] = {
        {SIGTERM, "Initialize engine version"},
        {SIGINT, "Initialize engine version"},
        {SIGHUP, "Initialize engine version"},
        // Still starting up: the run ends through its shutdown all the same.
        {SIGTERM, "-> applicationDidFinishLaunching()"},
        {SIGHUP, "-> applicationDidFinishLaunching()"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.signalNumber) + " after " + row.after);
        TempFolder folder;
        BuildBundle(folder, kMinimalBundle);
        // The frame limit only bounds the run should the signal never come.
        ProcessResult run = RunProgram(VORNA_PLAYER_BINARY, PlayerArguments(folder, {"--frames", "20000"}),
                                       row.after, row.signalNumber);
        // Status 0 and the terminate line together show that the signal led to the ordinary
        // shutdown and did not kill the process in the middle of the run.
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("-> applicationWillTerminate()"), std::string::npos) << run.output;
    }
}

// An output nobody reads any more (the reader of its pipe went away) does not end the run.
TEST(PlayerProgram, AClosedOutputDoesNotEndTheRun)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    const std::vector<std::string> arguments = PlayerArguments(folder, {"--frames", "20"});
    // The array is built before the fork and closed by a null pointer, as execv requires. It
    // borrows the strings in arguments, which stay alive and unchanged; the casts only fit execv's
    // signature, since it does not write through the pointers.
    std::vector<char*> argv = {const_cast<char*>(VORNA_PLAYER_BINARY)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The read end is closed before the fork, so neither process holds it and a write by the child
    // meets a broken pipe: SIGPIPE by default, or the error EPIPE if that signal is ignored.
    close(fds[0]);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Standard output and standard error both go to the pipe; the original descriptor is then
        // closed, as the two copies suffice.
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[1]);
        execv(argv[0], argv.data());
        // Reached when execv fails. _exit leaves the child without running the exit handlers it
        // inherited from the test program, and 127 makes the final status check fail.
        _exit(127);
    }
    close(fds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A SIGPIPE left at its default would show up here as an end by signal, before the exit status
    // is looked at.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
