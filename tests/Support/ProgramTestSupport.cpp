/*
 * Runs built programs as child processes and checks what they print. RunProgram does the work for
 * the player wrappers and for BuildBundle: it forks, reads the child's output through one pipe
 * until that closes or time runs out, then reaps the child and fills in the result. The remaining
 * helpers split or search such output.
 */
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

const char* const kMinimalBundle = R"({"files": {
  "mainData": {"objects": [
    {"pathID": 1, "class": "PlayerSettings", "classID": 129, "fields": {}},
    {"pathID": 2, "class": "BuildSettings", "classID": 141,
     "fields": {"levels": ["Assets/Scenes/Main.vorna", "Assets/Scenes/Second.vorna"]}},
    {"pathID": 3, "class": "InputManager", "classID": 13, "fields": {}},
    {"pathID": 4, "class": "GraphicsSettings", "classID": 30, "fields": {}},
    {"pathID": 5, "class": "QualitySettings", "classID": 47, "fields": {}}
  ]},
  "level0": {"objects": []}
}})";

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& signalAfter, int signalNumber, const std::string& watchText,
                         const std::string& workingFolder, double timeLimitSeconds)
{
    ProcessResult result;
    int pipeFds[2];
    // The result keeps its defaults, so the caller sees status -1.
    if (pipe(pipeFds) != 0)
        return result;
    pid_t child = fork();
    if (child == 0)
    {
        // Both streams share one pipe, which keeps their writes in the order they were made.
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // The folder changes before execv, so a relative program path is resolved from
        // workingFolder. _exit leaves without running the exit handlers or flushing the stdio
        // buffers inherited from the test process.
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // execv needs the null at the end, and it does not search PATH.
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held a write end open, read would never report end of file.
    close(pipeFds[1]);
    std::array<char, 4096> chunk;
    ssize_t count;
    // An empty text counts as already handled, so the loop never searches for it.
    bool signalled = signalAfter.empty();
    bool watched = watchText.empty();
    std::chrono::steady_clock::time_point watchedAt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeLimitSeconds);
    for (;;)
    {
        if (timeLimitSeconds > 0.0)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable = {pipeFds[0], POLLIN, 0};
            // The wait covers only the time left, so a child that keeps printing cannot extend its
            // limit. Once nothing is left, ready is 0 without polling.
            const int ready = left.count() > 0 ? poll(&readable, 1, static_cast<int>(left.count())) : 0;
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready == 0)
            {
                // Output read so far is kept. A child ended by SIGKILL did not exit normally, so
                // its status stays -1.
                result.timedOut = true;
                kill(child, SIGKILL);
                break;
            }
        }
        count = read(pipeFds[0], chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR)
            continue;
        // Zero means every write end is closed, including those inherited by the child's own
        // children.
        if (count <= 0)
            break;
        result.output.append(chunk.data(), (size_t)count);
        // The whole output is searched, not just the new chunk, so a text split across two reads
        // is still found.
        if (!signalled && result.output.find(signalAfter) != std::string::npos)
        {
            signalled = true;
            kill(child, signalNumber);
        }
        if (!watched && result.output.find(watchText) != std::string::npos)
        {
            watched = true;
            // This is when the text was read, which may be slightly after it was written.
            watchedAt = std::chrono::steady_clock::now();
        }
    }
    close(pipeFds[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    // Measured after waitpid, so it includes the child's shutdown.
    if (watched && !watchText.empty())
        result.secondsAfterText =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - watchedAt).count();
    return result;
}

ProcessResult RunPlayer(const std::vector<std::string>& arguments)
{
    return RunProgram(VORNA_PLAYER_BINARY, arguments);
}

ProcessResult RunPlayerIn(const std::string& workingFolder, const std::vector<std::string>& arguments)
{
    return RunProgram(VORNA_PLAYER_BINARY, arguments, std::string(), 0, std::string(), workingFolder);
}

ProcessResult RunPlayerWithin(const std::vector<std::string>& arguments, double timeLimitSeconds)
{
    return RunProgram(VORNA_PLAYER_BINARY, arguments, std::string(), 0, std::string(), std::string(),
                      timeLimitSeconds);
}

void BuildBundle(const TempFolder& folder, const std::string& bundleText)
{
    folder.WriteFile("bundle.json", bundleText);
    ProcessResult built =
        RunProgram(VORNA_BUNDLE_BINARY, {folder.Join("bundle.json"), "-o", folder.Join("Data")});
    ASSERT_EQ(built.status, 0) << built.output;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A final newline adds no empty line, but blank lines inside are kept: "a\n\nb\n" gives "a",
    // "", "b".
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Each text must be found in the output after the previous one.
void ExpectInOrder(const std::string& output, const std::vector<std::string>& texts)
{
    size_t at = 0;
    for (const std::string& text : texts)
    {
        const size_t found = output.find(text, at);
        EXPECT_NE(found, std::string::npos) << "missing, or out of order: " << text << "\n" << output;
        // Moving past the match makes a repeated text need a second occurrence. A missing text
        // leaves the position alone, so later ones are still checked.
        if (found != std::string::npos)
            at = found + text.size();
    }
}
