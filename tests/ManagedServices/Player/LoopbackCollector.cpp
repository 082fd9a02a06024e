/*
 * Starts a collector program under mono as a child process, learns its port from its first line of
 * output and reads back the requests it logged. The constructor spawns the child and waits for the
 * port, and the destructor closes the child's input and then reaps it. The log file is parsed
 * afresh on each call to Requests, so a later call can see more entries. Two free functions pick
 * values out of a body in name=value&name=value form.
 */
#include "tests/ManagedServices/Player/LoopbackCollector.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
// Polls every 10 ms without blocking. True means the child was reaped or waitpid failed for a
// reason other than an interruption; false means the time ran out.
bool WaitForChild(int pid, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline)
    {
        const int done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Empty fields are kept, so "a\t\tb" gives three fields and an empty line gives one. Requests
// relies on this for its field count.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true)
    {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}
} // namespace

LoopbackCollector::LoopbackCollector(const std::string& logPath, const std::string& modes, int maxRequests)
    : m_LogPath(logPath)
{
    int input[2];
    int output[2];
    if (pipe(input) != 0)
        return;
    if (pipe(output) != 0)
    {
        close(input[0]);
        close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    // If the child kept the write end of its own input, closing m_Input in the destructor would
    // never give it an end of file.
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<std::string> arguments = {
        "mono",  VORNA_LOOPBACK_COLLECTOR,    "--log",      logPath, "--modes", modes,
        "--max", std::to_string(maxRequests), "--lifetime", "300"};
    // The pointers refer into the strings of arguments, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "mono", &actions, nullptr, argv.data(), environ) == 0)
        m_Pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    // With the parent's copy of the write end closed, read returns 0 once the child exits, and the
    // loop below ends early.
    close(output[1]);
    m_Input = input[1];
    // The first line names the port; the collector gets twenty seconds to print it.
    std::string line;
    pollfd wait = {output[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_Pid > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
        // Waiting in slices of 100 ms lets the loop check its deadline even when the child prints
        // nothing.
        if (poll(&wait, 1, 100) <= 0)
            continue;
        char buffer[64];
        const ssize_t got = read(output[0], buffer, sizeof(buffer));
        if (got <= 0)
            break;
        line.append(buffer, static_cast<size_t>(got));
    }
    close(output[0]);
    // For "PORT 8123\n" the number starts at offset 5 and atoi stops at the newline.
    if (line.rfind("PORT ", 0) == 0)
        m_Port = std::atoi(line.c_str() + 5);
}

LoopbackCollector::~LoopbackCollector()
{
    if (m_Input >= 0)
        close(m_Input);
    // The child gets five seconds to exit by itself before it is killed; the second wait reaps it
    // so that no zombie remains.
    if (m_Pid > 0 && !WaitForChild(m_Pid, 5.0))
    {
        kill(m_Pid, SIGKILL);
        WaitForChild(m_Pid, 5.0);
    }
}

std::string LoopbackCollector::EndpointURL() const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + "/collect";
}

std::vector<CollectedRequest> LoopbackCollector::Requests() const
{
    std::vector<CollectedRequest> requests;
    std::ifstream log(m_LogPath);
    for (std::string line; std::getline(log, line);)
    {
        const std::vector<std::string> fields = SplitTabs(line);
        // Lines without exactly six fields are skipped.
        if (fields.size() != 6)
            continue;
        CollectedRequest request;
        request.index = std::atoi(fields[0].c_str());
        request.mode = fields[1];
        request.method = fields[2];
        request.path = fields[3];
        request.userAgent = fields[4];
        request.body = fields[5];
        requests.push_back(request);
    }
    return requests;
}

// Returns the first match, still escaped. The "=" keeps name "a" from matching "ab=2". A missing
// name and an empty value both give an empty string; QueryCount tells them apart.
std::string QueryValue(const std::string& body, const std::string& name)
{
    std::istringstream pairs(body);
    for (std::string pair; std::getline(pairs, pair, '&');)
        if (pair.rfind(name + "=", 0) == 0)
            return pair.substr(name.size() + 1);
    return std::string();
}

int QueryCount(const std::string& body, const std::string& name)
{
    int count = 0;
    std::istringstream pairs(body);
    for (std::string pair; std::getline(pairs, pair, '&');)
        count += pair.rfind(name + "=", 0) == 0 ? 1 : 0;
    return count;
}
