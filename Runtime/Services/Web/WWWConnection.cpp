/*
 * Passes each request to the installed transport, or to a built-in null one that can only fail it.
 * The null transport's connections enter a shared pending list when constructed and leave it when
 * reported or destroyed, whichever comes first. DeliverReports empties that list, so a failure
 * reaches the client at a delivery and never from inside the call that started the request. The
 * transfer-time estimate stands apart and keeps no state.
 */
#include "Runtime/Services/Web/WWWConnection.h"

#include "Runtime/Core/Seam.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Services/SystemInfo.h"

#include <algorithm>
#include <vector>

namespace
{
// constinit rules out a run-time initialiser, so the seam can be used from other static
// initialisers.
constinit Seam<IWWWTransport, NullWWWTransport> s_WWWTransportSeam;

class NullWWWConnection;

// The null transport's requests that have not reported yet.
struct NullWWWPending
{
    Mutex mutex;
    std::vector<NullWWWConnection*> connections;
};

NullWWWPending& GetNullWWWPending()
{
    static NullWWWPending s_NullWWWPending;
    return s_NullWWWPending;
}

class NullWWWConnection : public WWWConnection
{
  public:
    NullWWWConnection(WWWConnectionClient& client, const char* url) : m_Client(client), m_URL(url ? url : "")
    {
        NullWWWPending& pending = GetNullWWWPending();
        Mutex::AutoLock lock(pending.mutex);
        pending.connections.push_back(this);
    }
    ~NullWWWConnection() override
    {
        NullWWWPending& pending = GetNullWWWPending();
        Mutex::AutoLock lock(pending.mutex);
        auto& list = pending.connections;
        // Finds nothing to erase when DeliverReports has already taken this connection out.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }

    const uint8_t* GetDataBytes() const override { return nullptr; }
    size_t GetDataLength() const override { return 0; }
    std::string GetURL() const override { return m_URL; }
    void Abort() override {}
    WWWConnectionClient& GetClient() { return m_Client; }

  private:
    WWWConnectionClient& m_Client;
    std::string m_URL;
};
} // namespace

std::unique_ptr<WWWConnection> NullWWWTransport::StartGet(WWWConnectionClient& client, const WWWHeaders&,
                                                          const char* url)
{
    return std::make_unique<NullWWWConnection>(client, url);
}

std::unique_ptr<WWWConnection> NullWWWTransport::StartPost(WWWConnectionClient& client, const WWWHeaders&,
                                                           const char* url, const void*, size_t)
{
    return std::make_unique<NullWWWConnection>(client, url);
}

void NullWWWTransport::DeliverReports()
{
    // The mutex is recursive: a client may destroy its connection from the report.
    NullWWWPending& pending = GetNullWWWPending();
    Mutex::AutoLock lock(pending.mutex);
    // Takes the front anew each time instead of iterating, because a report may add or remove
    // connections. A request started from inside a report joins the end and fails in this same
    // call.
    while (!pending.connections.empty())
    {
        NullWWWConnection* connection = pending.connections.front();
        // Removed before the report, after which the connection may no longer exist.
        pending.connections.erase(pending.connections.begin());
        // The lock is still held, so another thread that destroys a connection waits in its
        // destructor until the reports are over.
        connection->GetClient().ConnectionSetError("No network transport.");
    }
}

IWWWTransport& GetWWWTransport()
{
    return s_WWWTransportSeam.Get();
}

IWWWTransport* SetWWWTransport(IWWWTransport* transport)
{
    return s_WWWTransportSeam.Set(transport);
}

std::unique_ptr<WWWConnection> StartWWWConnectionGet(WWWConnectionClient& client, const WWWHeaders& headers,
                                                     const char* url)
{
    // The transport is looked up per request, so a newly installed one serves the next request.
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

// With 250 of 1000 bytes after 5 s the rate is 50 bytes per second, and the 750 left take 15 s.
// With nothing received the rate is 0 and the result is infinity.
double EstimateDownloadTimeRemaining(int32_t received, int32_t expected, double start)
{
    double elapsed = GetTimeSinceStartup() - start;
    if (elapsed < 0.1)
        elapsed = 0.1;
    // Widened to 64 bits so that the subtraction cannot overflow.
    const int64_t left = static_cast<int64_t>(expected) - received;
    if (left <= 0)
        return 0.0;
    const double rate = static_cast<double>(received) / elapsed;
    return static_cast<double>(left) / rate;
}
