/*
 * Forks and executes a program whose standard output and error share one pipe, and gathers the
 * bytes in m_Output. Both waits pull through Read, which closes the pipe and sets m_OutputFd to -1
 * when the output ends; WaitForExit polls waitpid only from then on. m_Ended records that the
 * process was reaped, which keeps the destructor and later waits from signalling a process id the
 * system may have reused.
 */
#include "tests/Support/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    m_Pid = fork();
    if (m_Pid == 0)
    {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        // putenv keeps the pointer instead of copying, which works because the strings live until
        // execv replaces the process image.
        for (const std::string& setting : environment)
            putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // _exit skips the exit handlers and buffered output copied from the parent; WaitForExit
        // then returns 127 for a program that could not be executed.
        _exit(127);
    }
    // The parent has to drop its write end, or read would not report the end of output after the
    // child ends.
    close(fds[1]);
    if (m_Pid < 0)
    {
        close(fds[0]);
        return;
    }
    m_OutputFd = fds[0];
}

ChildProcess::~ChildProcess()
{
    if (m_Pid > 0 && !m_Ended)
    {
        kill(m_Pid, SIGKILL);
        int status = 0;
        waitpid(m_Pid, &status, 0);
    }
    if (m_OutputFd >= 0)
        close(m_OutputFd);
}

bool ChildProcess::Read(int milliseconds)
{
    if (m_OutputFd < 0)
        return false;
    pollfd readable = {m_OutputFd, POLLIN, 0};
    const int ready = poll(&readable, 1, milliseconds);
    if (ready < 0 && errno == EINTR)
        return true;
    // A timeout gives true, since more output may still come; only a poll error gives false.
    if (ready <= 0)
        return ready == 0;
    char chunk[4096];
    const ssize_t count = read(m_OutputFd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR)
        return true;
    if (count <= 0)
    {
        close(m_OutputFd);
        m_OutputFd = -1;
        return false;
    }
    m_Output.append(chunk, (size_t)count);
    return true;
}

bool ChildProcess::WaitForText(const std::string& text, double seconds, size_t from)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        if (m_Output.size() > from && m_Output.find(text, from) != std::string::npos)
            return true;
        const double left = seconds - SecondsSince(start);
        // The added millisecond rounds up: with 0.0004 s left the cast gives 0, and poll would
        // return at once instead of waiting.
        if (left <= 0.0 || !Read((int)(left * 1000.0) + 1))
            return m_Output.find(text, from) != std::string::npos;
    }
}

int ChildProcess::WaitForExit(double seconds)
{
    if (m_Pid <= 0)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    while (!m_Ended)
    {
        const double left = seconds - SecondsSince(start);
        if (left <= 0.0)
            break;
        // Output is drained before the exit is checked, because a child blocked on a full pipe
        // would not get to its end.
        if (m_OutputFd >= 0)
        {
            Read((int)(left * 1000.0) + 1);
            continue;
        }
        int status = 0;
        const pid_t done = waitpid(m_Pid, &status, WNOHANG);
        if (done == m_Pid)
        {
            m_Ended = true;
            m_Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        usleep(10000);
    }
    if (!m_Ended)
    {
        kill(m_Pid, SIGKILL);
        int status = 0;
        waitpid(m_Pid, &status, 0);
        m_Ended = true;
        m_Status = -1;
    }
    return m_Status;
}
