#pragma once
// Runs the C# loopback collector (Collector/LoopbackCollector.cs, an HttpListener on 127.0.0.1
// at an ephemeral port) for one test with mono, and stops it when the holder goes. It answers at
// most a given number of requests, each by the next of a list of modes, and logs them.
#include <string>
#include <vector>

struct CollectedRequest
{
    int index = 0;
    std::string mode;
    std::string method;
    std::string path;
    std::string userAgent;
    std::string body;
};

class LoopbackCollector
{
  public:
    // modes: "gif", "gif3", "500", "reset", "delay:<ms>", comma-separated; the last repeats.
    LoopbackCollector(const std::string& logPath, const std::string& modes, int maxRequests);
    ~LoopbackCollector();
    LoopbackCollector(const LoopbackCollector&) = delete;
    LoopbackCollector& operator=(const LoopbackCollector&) = delete;

    bool IsRunning() const { return m_Port > 0; }
    // "http://127.0.0.1:<port>/collect".
    std::string EndpointURL() const;
    // The requests answered so far, in order.
    std::vector<CollectedRequest> Requests() const;

  private:
    int m_Pid = -1;
    int m_Input = -1;
    int m_Port = 0;
    std::string m_LogPath;
};

// The value of a parameter in a query-string body; "" when absent. Count: how often it appears.
std::string QueryValue(const std::string& body, const std::string& name);
int QueryCount(const std::string& body, const std::string& name);
