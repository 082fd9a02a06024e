#include "Platform/Plugins/PluginJournal.h"

#include "Runtime/Core/Files/FolderFileWrite.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace
{
constexpr size_t kRecentPluginCalls = 512;
}

PluginJournal::PluginJournal(std::string path) : m_Path(std::move(path)) {}

PluginJournal::~PluginJournal()
{
    if (m_File)
        std::fclose(m_File);
}

std::string PluginJournal::DefaultPath(const std::string& libraryFolder)
{
    return libraryFolder + "/PluginJournal.jsonl";
}

void PluginJournal::Append(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Recent.push_back(line);
    if (m_Recent.size() > kRecentPluginCalls)
        m_Recent.pop_front();
    if (m_Path.empty() || m_OpenFailed)
        return;
    if (!m_File)
    {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(m_Path).parent_path(), ec);
        // Not through a link planted in the home, and not a FIFO that would hold the player.
        std::string error;
        const int fd = OpenRegularFileForAppending(m_Path, error);
        m_File = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
        if (!m_File)
        {
            if (fd >= 0)
            {
                error = std::string("cannot be written (") + std::strerror(errno) + ")";
                ::close(fd);
            }
            m_OpenFailed = true;
            ErrorString(("The plug-in journal '" + m_Path + "' " + error + "; calls are kept in memory only")
                            .c_str());
            return;
        }
    }
    // A line at a time, so a reader (or a crash) never sees half a call.
    std::fputs((line + "\n").c_str(), m_File);
    std::fflush(m_File);
}

std::vector<std::string> PluginJournal::GetRecentLines() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::vector<std::string>(m_Recent.begin(), m_Recent.end());
}
