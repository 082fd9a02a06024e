#pragma once
// Helpers of the host and player tests: scratch folders, small bundles built with the bundle
// tool, and runs of the built program as a child process.
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class ScratchFolder
{
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return m_Path; }
    std::string Join(const std::string& name) const { return m_Path + "/" + name; }
    void WriteFile(const std::string& name, const std::string& text) const;

  private:
    std::string m_Path;
};

struct ProcessResult
{
    int status = -1;    // the exit status, or -1 when the process did not exit normally
    std::string output; // standard output and standard error together
    // Wall seconds from the first appearance of the watched text to the end of the process, or
    // -1 when the text never appeared.
    double secondsAfterText = -1.0;
};

// Runs the program with the arguments and waits for it. With signalAfter set, the signal is
// sent once that text has appeared in the output. With watchText set, the result says how long
// the process lived after that text appeared.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& signalAfter = std::string(), int signalNumber = 0,
                         const std::string& watchText = std::string());
ProcessResult RunPlayer(const std::vector<std::string>& arguments);

// Builds <folder>/Data from a bundle text; fails the test when the tool does.
void BuildBundle(const ScratchFolder& folder, const std::string& bundleText);

// A bundle with the five early global managers in "mainData" and an empty "level0".
extern const char* const kMinimalBundle;

std::vector<std::string> SplitLines(const std::string& text);

// Each text must be found in the output after the previous one; a failure names the first
// missing text.
void ExpectInOrder(const std::string& output, const std::vector<std::string>& texts);
