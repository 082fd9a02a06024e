#pragma once
// The engine's web requests over libcurl, in place of the platform's URL loading: one worker
// thread runs every transfer; each connection's reports are queued there and handed to its
// download on the main thread by DeliverReports, in the order of WWWConnection.h.
//
// What it allows: http and https URLs, and file URLs (read by the request itself, never through
// a redirect); redirects to http and https only; TLS peers verified against the system's
// certificates (or the configured bundle); response bodies held to the setting's size (the
// server's announced length bounds a body too, and reserves at most 1 MiB up front); request
// headers whose name or value could split the request are not sent.
#include "Platform/Http/CurlWWWTransportSettings.h"
#include "Runtime/Services/Web/WWWConnection.h"

class CurlWWWTransport : public IWWWTransport
{
  public:
    explicit CurlWWWTransport(const CurlWWWTransportSettings& settings = CurlWWWTransportSettings());
    // Stops the worker; connections still alive report nothing more.
    ~CurlWWWTransport() override;
    CurlWWWTransport(const CurlWWWTransport&) = delete;
    CurlWWWTransport& operator=(const CurlWWWTransport&) = delete;

    std::unique_ptr<WWWConnection> StartGet(WWWConnectionClient& client, const WWWHeaders& headers,
                                            const char* url) override;
    std::unique_ptr<WWWConnection> StartPost(WWWConnectionClient& client, const WWWHeaders& headers,
                                             const char* url, const void* body, size_t length) override;
    void DeliverReports() override;

    // Waits up to the given time for a report queued since the last delivery began (loops of
    // tools and tests); false when none came.
    bool WaitForReports(double seconds);
    // Transfers the worker runs now.
    int GetActiveTransferCount() const;

  private:
    struct Core;
    Core* m_Core;
};
