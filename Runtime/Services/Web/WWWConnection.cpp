#include "Runtime/Services/Web/WWWConnection.h"

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Services/SystemInfo.h"

#include <algorithm>
#include <vector>

namespace
{
IWWWTransport* s_InstalledWWWTransport = nullptr;

NullWWWTransport& GetNullWWWTransport()
{
    static NullWWWTransport s_NullWWWTransport;
    return s_NullWWWTransport;
}

class NullWWWConnection;
} // namespace

// The null transport's requests that have not reported yet.
struct NullWWWTransport::Pending
{
    Mutex mutex;
    std::vector<NullWWWConnection*> connections;
};

namespace
{
class NullWWWConnection : public WWWConnection
{
  public:
    NullWWWConnection(NullWWWTransport::Pending& pending, WWWConnectionClient& client, const char* url)
        : m_Pending(pending), m_Client(client), m_URL(url ? url : "")
    {
        Mutex::AutoLock lock(m_Pending.mutex);
        m_Pending.connections.push_back(this);
    }
    ~NullWWWConnection() override { Detach(); }

    const uint8_t* GetDataBytes() const override { return nullptr; }
    size_t GetDataLength() const override { return 0; }
    std::string GetURL() const override { return m_URL; }
    void Abort() override {}

    void Detach()
    {
        Mutex::AutoLock lock(m_Pending.mutex);
        auto& list = m_Pending.connections;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    WWWConnectionClient& GetClient() { return m_Client; }

  private:
    NullWWWTransport::Pending& m_Pending;
    WWWConnectionClient& m_Client;
    std::string m_URL;
};
} // namespace

NullWWWTransport::NullWWWTransport() : m_Pending(std::make_unique<Pending>()) {}
NullWWWTransport::~NullWWWTransport() = default;

std::unique_ptr<WWWConnection> NullWWWTransport::StartGet(WWWConnectionClient& client, const WWWHeaders&,
                                                          const char* url)
{
    return std::make_unique<NullWWWConnection>(*m_Pending, client, url);
}

std::unique_ptr<WWWConnection> NullWWWTransport::StartPost(WWWConnectionClient& client, const WWWHeaders&,
                                                           const char* url, const void*, size_t)
{
    return std::make_unique<NullWWWConnection>(*m_Pending, client, url);
}

void NullWWWTransport::DeliverReports()
{
    // The mutex is recursive: a client may destroy its connection from the report.
    Mutex::AutoLock lock(m_Pending->mutex);
    while (!m_Pending->connections.empty())
    {
        NullWWWConnection* connection = m_Pending->connections.front();
        m_Pending->connections.erase(m_Pending->connections.begin());
        connection->GetClient().ConnectionSetError("No network transport.");
    }
}

IWWWTransport& GetWWWTransport()
{
    return s_InstalledWWWTransport ? *s_InstalledWWWTransport : GetNullWWWTransport();
}

IWWWTransport* SetWWWTransport(IWWWTransport* transport)
{
    IWWWTransport* previous = s_InstalledWWWTransport;
    s_InstalledWWWTransport = transport;
    return previous;
}

std::unique_ptr<WWWConnection> StartWWWConnectionGet(WWWConnectionClient& client, const WWWHeaders& headers,
                                                     const char* url)
{
    return GetWWWTransport().StartGet(client, headers, url);
}

std::unique_ptr<WWWConnection> StartWWWConnectionPost(WWWConnectionClient& client, const WWWHeaders& headers,
                                                      const char* url, const void* body, size_t length)
{
    return GetWWWTransport().StartPost(client, headers, url, body, length);
}

void DeliverWWWConnectionReports()
{
    GetWWWTransport().DeliverReports();
}

double EstimateDownloadTimeRemaining(int32_t received, int32_t expected, double start)
{
    double elapsed = GetTimeSinceStartup() - start;
    if (elapsed < 0.1)
        elapsed = 0.1;
    const int64_t left = static_cast<int64_t>(expected) - received;
    if (left <= 0)
        return 0.0;
    const double rate = static_cast<double>(received) / elapsed;
    return static_cast<double>(left) / rate;
}
