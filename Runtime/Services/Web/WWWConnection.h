#pragma once
// The seam between a download (iPhoneWWW) and the program's HTTP transport, which carries out
// the request in place of the platform's URL loading. A connection reports to its client on the
// main thread, in the order a request produces them:
//   1. response failure (status outside 200..299), after which the request is cancelled;
//   2. response (status, expected length, header text or none for a non-HTTP response);
//   3. data received (bytes so far, expected length), after every piece;
//   4. body sent (bytes written, bytes to write);
//   5. failure (text) or 6. finished, ending the request.
// A cancelled request (HTTP failure, abort, refused challenge) reports nothing more. Reports are
// handed over only by DeliverWWWConnectionReports, which the shell calls once per frame before
// the player's frame, never from inside the frame's web-stream step.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

typedef std::map<std::string, std::string> WWWHeaders;

class WWWConnectionClient
{
  public:
    virtual ~WWWConnectionClient() = default;
    virtual void ConnectionSetHTTPError(int status, const std::string& statusText) = 0;
    virtual void ConnectionSetResponse(int status, uint32_t expectedLength,
                                       const std::string* headerText) = 0;
    virtual void ConnectionReceivedData(uint32_t bytesSoFar, uint32_t expectedLength) = 0;
    virtual void ConnectionSetError(const std::string& text) = 0;
    virtual void ConnectionFinished() = 0;
    virtual void ConnectionSentBody(int64_t bytesWritten, int64_t bytesExpected) = 0;
};

// One request. Destroying it cancels the request and stops its reports; any thread may destroy
// it. The other calls are made on the main thread.
class WWWConnection
{
  public:
    virtual ~WWWConnection() = default;
    // The body received so far (null and 0 before any data).
    virtual const uint8_t* GetDataBytes() const = 0;
    virtual size_t GetDataLength() const = 0;
    // The request URL without user name and password.
    virtual std::string GetURL() const = 0;
    // The request stops after the next piece of data has been appended and reported.
    virtual void Abort() = 0;
};

class IWWWTransport
{
  public:
    virtual ~IWWWTransport() = default;
    virtual std::unique_ptr<WWWConnection> StartGet(WWWConnectionClient& client, const WWWHeaders& headers,
                                                    const char* url) = 0;
    // "Content-Length" is the body's length, whatever the headers say.
    virtual std::unique_ptr<WWWConnection> StartPost(WWWConnectionClient& client, const WWWHeaders& headers,
                                                     const char* url, const void* body, size_t length) = 0;
    // Main thread: hands the queued reports to their clients.
    virtual void DeliverReports() = 0;
};

// The seam's null form: with no transport installed every request fails with "No network
// transport." at the next delivery.
class NullWWWTransport : public IWWWTransport
{
  public:
    constexpr NullWWWTransport() = default;
    std::unique_ptr<WWWConnection> StartGet(WWWConnectionClient& client, const WWWHeaders& headers,
                                            const char* url) override;
    std::unique_ptr<WWWConnection> StartPost(WWWConnectionClient& client, const WWWHeaders& headers,
                                             const char* url, const void* body, size_t length) override;
    void DeliverReports() override;
};

// The installed transport, or the null form. Installed once at start-up by the program (tests
// install and restore); the install returns the previous one (null for the null form). The
// transport must outlive its connections.
IWWWTransport& GetWWWTransport();
IWWWTransport* SetWWWTransport(IWWWTransport* transport);

std::unique_ptr<WWWConnection> StartWWWConnectionGet(WWWConnectionClient& client, const WWWHeaders& headers,
                                                     const char* url);
std::unique_ptr<WWWConnection> StartWWWConnectionPost(WWWConnectionClient& client, const WWWHeaders& headers,
                                                      const char* url, const void* body, size_t length);
void DeliverWWWConnectionReports();

// Seconds until a transfer completes: elapsed = engine clock - start (at least 0.1 s), rate =
// received / elapsed, left = expected - received (0 when negative).
double EstimateDownloadTimeRemaining(int32_t received, int32_t expected, double start);
