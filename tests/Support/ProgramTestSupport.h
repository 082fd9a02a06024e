#pragma once
// Helpers of the tests that need the built programs: small bundles built with the bundle tool,
// and runs of the built player as a child process (vorna_program_test_support).
#include "tests/Support/TempFolder.h"

#include <string>
#include <vector>

struct ProcessResult
{
    int status = -1;    // the exit status, or -1 when the process did not exit normally
    std::string output; // standard output and standard error together
    // Wall seconds from the first appearance of the watched text to the end of the process, or
    // -1 when the text never appeared.
    double secondsAfterText = -1.0;
    // Whether the process was killed for outliving its time limit.
    bool timedOut = false;
};

// Runs the program with the arguments and waits for it. With signalAfter set, the signal is
// sent once that text has appeared in the output. With watchText set, the result says how long
// the process lived after that text appeared. With workingFolder set, the program starts there.
// With a time limit, a process still running after that many seconds is killed and the result
// says it timed out.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& signalAfter = std::string(), int signalNumber = 0,
                         const std::string& watchText = std::string(),
                         const std::string& workingFolder = std::string(), double timeLimitSeconds = 0.0);
ProcessResult RunPlayer(const std::vector<std::string>& arguments);
ProcessResult RunPlayerIn(const std::string& workingFolder, const std::vector<std::string>& arguments);
ProcessResult RunPlayerWithin(const std::vector<std::string>& arguments, double timeLimitSeconds);

// Builds <folder>/Data from a bundle text; fails the test when the tool does.
void BuildBundle(const TempFolder& folder, const std::string& bundleText);

// A bundle with the five early global managers in "mainData" and an empty "level0".
extern const char* const kMinimalBundle;

std::vector<std::string> SplitLines(const std::string& text);

// Each text must be found in the output after the previous one; a failure names the first
// missing text.
void ExpectInOrder(const std::string& output, const std::vector<std::string>& texts);
