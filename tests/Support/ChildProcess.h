#pragma once
// A program running beside the test, for tests that act on it while it runs (a person at its
// window): its standard output and error gathered as they come, waited for by text, and the
// program killed with the object when it is still running.
#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess
{
  public:
    // environment: NAME=VALUE settings added to the test's own.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool IsStarted() const { return m_Pid > 0; }
    pid_t GetPid() const { return m_Pid; }
    // Reads what the program printed until the text appears after the byte offset, at most for
    // the time; true when it appeared.
    bool WaitForText(const std::string& text, double seconds, size_t from = 0);
    // Reads the output until the program ends, at most for the time; its exit status, or -1 when
    // it did not end normally in time (it is killed then).
    int WaitForExit(double seconds);
    const std::string& GetOutput() const { return m_Output; }

  private:
    // Reads what is there, waiting at most the milliseconds for more; false at the end of output.
    bool Read(int milliseconds);

    pid_t m_Pid = -1;
    int m_OutputFd = -1;
    bool m_Ended = false;
    int m_Status = -1;
    std::string m_Output;
};
