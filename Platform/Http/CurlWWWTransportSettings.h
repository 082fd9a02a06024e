#pragma once
// What a CurlWWWTransport (CurlWWWTransport.h) is made with.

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
