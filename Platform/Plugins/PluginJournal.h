#pragma once
// The stand-in plug-ins' record of every call, one JSON line each, appended to a file in the home
// folder and kept in memory for the last calls:
//
//   {"call":"_ombrelShowWebPage","arguments":["https://example.org/",true]}
//
// Arguments in the order the entry point takes them (see PluginCall). Any thread.
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class PluginJournal
{
  public:
    // An empty path keeps the lines in memory only.
    explicit PluginJournal(std::string path);
    ~PluginJournal();
    PluginJournal(const PluginJournal&) = delete;
    PluginJournal& operator=(const PluginJournal&) = delete;

    // <library>/PluginJournal.jsonl
    static std::string DefaultPath(const std::string& libraryFolder);

    void Append(const std::string& line);
    // The last lines appended, oldest first.
    std::vector<std::string> GetRecentLines() const;
    const std::string& GetPath() const { return m_Path; }

  private:
    std::string m_Path;
    mutable std::mutex m_Mutex;
    std::FILE* m_File = nullptr;
    bool m_OpenFailed = false;
    std::deque<std::string> m_Recent;
};
