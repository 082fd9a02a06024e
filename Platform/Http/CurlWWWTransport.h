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
#include "Runtime/Services/Web/WWWConnection.h"

#include <cstdint>
#include <string>
#include <vector>

struct CurlWWWTransportSettings
{
    // The certificates that verify TLS peers: a PEM bundle file; empty takes the system's.
    std::string caBundlePath;
    // PEM certificate files a server may present instead of a verified chain, when the
    // connection-delegate class is the self-signed one.
    std::vector<std::string> pinnedCertificatePaths;
    // Looked up by name at each request: "VornaWWWConnectionDelegate" or
    // "VornaWWWConnectionSelfSignedCertDelegate".
    std::string connectionDelegateClass = "VornaWWWConnectionDelegate";
    std::string requestProviderClass = "VornaWWWRequestDefaultProvider";
    // A response body larger than this fails the request.
    uint64_t maxResponseBytes = 1024ull * 1024 * 1024;
    // A transfer that moves no byte for this long fails (0: never).
    long idleTimeoutSeconds = 60;
    // Above 0 (a run on a virtual clock), each delivery first waits in real time until every
    // request in flight has ended or waits for its staged bytes to be taken, so a request's
    // reports reach the game on a frame the machine's load does not move. A request is waited
    // for this many seconds at most, over all deliveries; past that its reports come as they
    // arrive, and the log says so once.
    double settleSeconds = 0.0;
};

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

    // Waits up to the given time for a report to be queued (loops of tools and tests).
    void WaitForReports(double seconds);
    // Transfers the worker runs now.
    int GetActiveTransferCount() const;

  private:
    struct Core;
    Core* m_Core;
};
