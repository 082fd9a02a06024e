/*
 * Runs helper programs for web tests: a Python server on the loopback address, and openssl or
 * other programs started by name. Each start goes through SpawnLoopbackProgram with file actions
 * that set up the child's streams, and each timed wait through WaitForLoopbackChild. The server
 * reports its port on its standard output and is told to end by closing its standard input. A
 * child that outstays its time is killed and then waited for again, so that it does not stay
 * behind as a zombie.
 */
#include "tests/Support/LoopbackWebServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
// waitpid has no time limit of its own, so it is polled with WNOHANG. True means the child was
// reaped and status is filled; false means the time ran out or waitpid failed, for example because
// the process was already reaped.
bool WaitForLoopbackChild(int pid, double seconds, int& status)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        const int done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return true;
        if (done < 0 && errno != EINTR)
            return false;
        // Short steps: the download benchmark times the curl program by this wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Looks argv[0] up on PATH and passes on the test's environment. The pointers in argv refer to the
// caller's strings, which need to live only until posix_spawnp returns.
int SpawnLoopbackProgram(const std::vector<std::string>& arguments, posix_spawn_file_actions_t* actions)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}
} // namespace

LoopbackWebServer::LoopbackWebServer(const std::string& root, const std::string& certificate,
                                     const std::string& key)
    : m_Secure(!certificate.empty())
{
    m_LogPath = root + "/.requests.log";
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added: the read end becomes its standard
    // input, the write end its standard output.
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    // If the server kept the write end of its own standard input, closing m_Input here would never
    // reach it as an end of file.
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<std::string> arguments = {"python3", VORNA_LOOPBACK_SERVER_SCRIPT, "--root", root, "--log",
                                          m_LogPath};
    if (m_Secure)
        arguments.insert(arguments.end(), {"--cert", certificate, "--key", key});
    m_Pid = SpawnLoopbackProgram(arguments, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    // With the parent's copy closed, a server that dies before printing ends the read loop with an
    // end of file instead of using up the full minute.
    close(output[1]);
    m_Input = input[1];
    // The first line names the port; the server gets a minute to print it (an interpreter starts
    // slowly on a loaded machine).
    std::string line;
    pollfd wait = {output[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (m_Pid > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
        // Waiting in steps of 100 ms brings the loop back to check the deadline.
        if (poll(&wait, 1, 100) <= 0)
            continue;
        char buffer[64];
        const ssize_t got = read(output[0], buffer, sizeof(buffer));
        if (got <= 0)
            break;
        // A read may bring only part of the line, so pieces are joined until the newline arrives.
        line.append(buffer, static_cast<size_t>(got));
    }
    close(output[0]);
    // "PORT 40123" parses from offset 5 to 40123. Without such a line m_Port stays 0 and IsRunning
    // answers false.
    if (line.rfind("PORT ", 0) == 0)
        m_Port = atoi(line.c_str() + 5);
}

LoopbackWebServer::~LoopbackWebServer()
{
    // Closing the pipe asks the server to end; it gets five seconds before it is killed.
    if (m_Input >= 0)
        close(m_Input);
    if (m_Pid > 0)
    {
        int status = 0;
        if (!WaitForLoopbackChild(m_Pid, 5.0, status))
        {
            kill(m_Pid, SIGKILL);
            WaitForLoopbackChild(m_Pid, 5.0, status);
        }
    }
}

std::string LoopbackWebServer::URL(const std::string& path) const
{
    return std::string(m_Secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port) + path;
}

std::vector<std::string> LoopbackWebServer::GetRequestLog() const
{
    std::vector<std::string> lines;
    // The file is read afresh on each call; when it cannot be opened the result is empty.
    std::ifstream log(m_LogPath);
    std::string line;
    while (std::getline(log, line))
        lines.push_back(line);
    return lines;
}

ScopedTempFolder::ScopedTempFolder(const char* prefix)
{
    // mkdtemp replaces the six X characters in place, so it needs a writable string. When it fails
    // m_Path stays empty, and the destructor then removes nothing.
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr)
        m_Path = pattern;
}

ScopedTempFolder::~ScopedTempFolder()
{
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    if (!m_Path.empty())
        std::filesystem::remove_all(m_Path, ignored);
}

void ScopedTempFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream file(File(name), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int RunLoopbackProgram(const std::vector<std::string>& arguments, double seconds)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int pid = SpawnLoopbackProgram(arguments, &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pid <= 0)
        return -1;
    int status = 0;
    if (!WaitForLoopbackChild(pid, seconds, status))
    {
        kill(pid, SIGKILL);
        WaitForLoopbackChild(pid, 5.0, status);
        return -1;
    }
    // A program ended by a signal has no exit status and gives -1, the same as a failed start or a
    // timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int StartLoopbackProgram(const std::vector<std::string>& arguments, const std::string& outputPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // This must follow the open, as it duplicates the new descriptor 1. Sharing one file offset,
    // output and errors follow each other instead of overwriting.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int pid = SpawnLoopbackProgram(arguments, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Either way out normally reaps the process, so wait once for each process id; a second wait finds
// no child.
int WaitForLoopbackProgram(int pid, double seconds)
{
    int status = 0;
    if (!WaitForLoopbackChild(pid, seconds, status))
    {
        kill(pid, SIGKILL);
        WaitForLoopbackChild(pid, 5.0, status);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool MakeLoopbackCertificates(const std::string& folder)
{
    const std::string ca = folder + "/ca";
    const std::string server = folder + "/server";
    const std::string self = folder + "/self";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // openssl reads it.
    std::ofstream(folder + "/ip.ext") << "subjectAltName=IP:127.0.0.1\n";
    // The order matters: the third step signs the second's request with the first's key. The last
    // certificate does not depend on the authority. -nodes leaves the keys unencrypted, so no step
    // stops to ask for a passphrase.
    const std::vector<std::vector<std::string>> steps = {
        {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca + ".key", "-out",
         ca + ".pem", "-days", "2", "-subj", "/CN=Vorna Test CA"},
        {"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", server + ".key", "-out",
         server + ".csr", "-subj", "/CN=127.0.0.1"},
        {"openssl", "x509", "-req", "-in", server + ".csr", "-CA", ca + ".pem", "-CAkey", ca + ".key",
         "-CAcreateserial", "-out", server + ".pem", "-days", "2", "-extfile", folder + "/ip.ext"},
        {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", self + ".key", "-out",
         self + ".pem", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
    };
    for (const std::vector<std::string>& step : steps)
        if (RunLoopbackProgram(step, 60.0) != 0)
            return false;
    return true;
}
