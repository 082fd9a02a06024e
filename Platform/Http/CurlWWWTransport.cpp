/*
 * Starts web requests on the calling thread and plays back what a libcurl worker queued for them.
 * A start builds a reference-counted request, puts it on the core's live list and, if set-up
 * succeeded, on the adding list before waking the worker. DeliverReports then copies the live
 * list, drains each request's queue and calls its client, after an optional real-time wait for
 * requests still in progress. Locks nest in one order: a request's delivery mutex, then the core's
 * mutex, then the request's queue mutex.
 */
#include "Platform/Http/CurlWWWTransport.h"

#include "Platform/Http/Internal/CurlWorker.h"
#include "Platform/Http/Internal/HttpStatusText.h"
#include "Platform/Http/Internal/WWWConnectionDelegates.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <mutex>
#include <sys/stat.h>
#include <vector>

// The transport's main-thread side: the connection handle, the delivery of each request's reports
// and the transport's calls. The records it shares with the worker are in Internal/CurlRequest.h,
// the worker in Internal/CurlWorker.cpp.

struct CurlWWWTransport::Core : CurlWWWCore
{
    using CurlWWWCore::CurlWWWCore;
};

namespace
{
// Owns the reference a new request is born with. The body accessors take no lock, because the body
// vector is changed only by deliveries, not by the worker's staging.
class CurlWWWConnection : public WWWConnection
{
  public:
    CurlWWWConnection(CurlWWWCore& core, CurlRequest* request) : m_Core(core), m_Request(request) {}

    ~CurlWWWConnection() override
    {
        {
            // Taking the delivery mutex waits out a delivery on another thread, so no client call
            // can follow the destructor. Inside a client's own callback the recursive mutex lets
            // this through, and the delivery loop then finds the client null.
            Mutex::AutoLock lock(m_Request->deliveryMutex);
            m_Request->client = nullptr;
            m_Request->stopped = true;
        }
        m_Request->cancel.store(true, std::memory_order_release);
        {
            std::lock_guard<std::mutex> lock(m_Core.mutex);
            auto& live = m_Core.live;
            live.erase(std::remove(live.begin(), live.end(), m_Request), live.end());
        }
        // The multi handle is null once the transport is gone; a connection that outlives it must
        // skip the wake-up.
        if (m_Core.multi != nullptr)
            curl_multi_wakeup(m_Core.multi);
        // Last, because this may delete the request that the steps above still use.
        m_Request->Release();
    }

    const uint8_t* GetDataBytes() const override
    {
        return m_Request->data.empty() ? nullptr : m_Request->data.data();
    }
    size_t GetDataLength() const override { return m_Request->data.size(); }
    std::string GetURL() const override { return m_Request->url; }
    // Does not stop the transfer at once: the flag is looked at after the next Data report has
    // reached the client.
    void Abort() override { m_Request->abortAfterNextData.store(true, std::memory_order_release); }

  private:
    CurlWWWCore& m_Core;
    CurlRequest* m_Request;
};

// Hands one request's queued reports to its client.
void DeliverCurlReports(CurlRequest& request)
{
    Mutex::AutoLock lock(request.deliveryMutex);
    if (request.client == nullptr || request.stopped)
        return;
    std::vector<CurlReport> reports;
    std::vector<uint8_t> staged;
    // The spare buffer, emptied but with its capacity, is traded for the filled one below, so the
    // queue mutex is held for two swaps and no copying.
    staged.swap(request.spareStaged);
    staged.clear();
    {
        std::lock_guard<std::mutex> queue(request.queueMutex);
        reports.swap(request.reports);
        staged.swap(request.staged);
    }
    // The staging buffer has just been emptied, so a transfer paused on a full one can go on;
    // without the wake-up the worker might not notice.
    if (request.paused.load(std::memory_order_acquire) && request.core->multi != nullptr)
        curl_multi_wakeup(request.core->multi);
    // Gives the buffer back on every way out, including the early return in the loop. It is
    // declared after the buffer and the lock, so it runs while both still exist.
    struct SpareBack
    {
        CurlRequest& request;
        std::vector<uint8_t>& staged;
        ~SpareBack() { request.spareStaged.swap(staged); }
    } spareBack{request, staged};
    // Offset of the next Data report's bytes in the staged block: with reports of 100 and 50
    // bytes, the first takes 0 to 99 and the second 100 to 149.
    size_t used = 0;
    for (const CurlReport& report : reports)
    {
        // Tested again for each report, since the previous callback may have destroyed the
        // connection or its report may have ended the request; the remaining reports are dropped.
        if (request.client == nullptr || request.stopped)
            return;
        WWWConnectionClient& client = *request.client;
        switch (report.kind)
        {
        case CurlReport::HTTPError:
            client.ConnectionSetHTTPError(report.status, report.text);
            break;
        case CurlReport::Response:
            client.ConnectionSetResponse(report.status, report.expectedLength,
                                         report.hasHeaderText ? &report.text : nullptr);
            // A status such as 404 still reaches the client as a response, but no body or finish
            // report follows it.
            if (report.status < 200 || report.status > 299)
                request.stopped = true;
            break;
        case CurlReport::Data:
            // When one report covers the whole staged block and no body exists yet, the buffers
            // change places and nothing is copied.
            if (request.data.empty() && used == 0 && report.bytes == staged.size())
                request.data.swap(staged);
            else
            {
                if (request.data.empty())
                {
                    // With 5,000,000 bytes announced, this reserves 1,048,576; the first piece
                    // that would outgrow that makes the branch below reserve all 5,000,000. With
                    // no announced length it starts at 1024.
                    const size_t capacity = report.expectedLength != 0 ? report.expectedLength : 1024;
                    request.data.reserve(std::min(capacity, kCurlInitialReserveCap));
                }
                else if (request.data.size() + report.bytes > request.data.capacity() &&
                         report.expectedLength > request.data.capacity())
                    request.data.reserve(static_cast<size_t>(
                        std::min<uint64_t>(report.expectedLength, request.maxResponseBytes)));
                request.data.insert(request.data.end(), staged.begin() + static_cast<ptrdiff_t>(used),
                                    staged.begin() + static_cast<ptrdiff_t>(used + report.bytes));
            }
            used += report.bytes;
            // The client gets the total received so far, not this piece's size, clamped to what 32
            // bits hold.
            client.ConnectionReceivedData(
                static_cast<uint32_t>(std::min<size_t>(request.data.size(), 0xFFFFFFFFu)),
                report.expectedLength);
            if (request.abortAfterNextData.load(std::memory_order_acquire))
            {
                request.stopped = true;
                request.cancel.store(true, std::memory_order_release);
            }
            break;
        case CurlReport::SentBody:
            client.ConnectionSentBody(report.written, report.expected);
            break;
        case CurlReport::Error:
            // Set before the callback, as is done for Finished, so the request already counts as
            // ended while the client runs.
            request.stopped = true;
            client.ConnectionSetError(report.text);
            break;
        case CurlReport::Finished:
            request.stopped = true;
            client.ConnectionFinished();
            break;
        }
    }
}

// Under the core's mutex: a delivery waits for the request while the worker may report more,
// nothing cancelled it, and it does not wait for the main thread to take its staged bytes.
bool IsCurlRequestUnsettled(CurlRequest& request)
{
    if (!request.mayReport || request.settleGivenUp || request.cancel.load(std::memory_order_acquire))
        return false;
    // A paused request counts as unsettled only while its staged bytes are below the limit, when
    // the worker can resume it. At the limit it needs this thread to drain it, so waiting would
    // get nowhere.
    if (!request.paused.load(std::memory_order_acquire))
        return true;
    std::lock_guard<std::mutex> lock(request.queueMutex);
    return request.staged.size() < kCurlMaxStagedBytes;
}

// Waits until no request in flight is unsettled, each for the setting's seconds at most.
void SettleCurlRequests(CurlWWWCore& core)
{
    const double bound = core.settings.settleSeconds;
    std::string slowURL;
    {
        std::unique_lock<std::mutex> lock(core.mutex);
        std::vector<CurlRequest*> waited;
        for (;;)
        {
            // Each pass sleeps no longer than the smallest allowance left: with a bound of 5
            // seconds and requests that have used 2 and 4, it waits at most 1.
            double shortest = bound;
            for (CurlRequest* request : core.live)
            {
                if (!IsCurlRequestUnsettled(*request))
                    continue;
                if (request->settleWaited >= bound)
                {
                    // Permanent for this request: later deliveries skip it too, so one slow
                    // transfer cannot use up the bound again on each frame.
                    request->settleGivenUp = true;
                    if (!core.settleGiveUpLogged)
                    {
                        core.settleGiveUpLogged = true;
                        // The query may carry keys or tokens.
                        slowURL = request->url.substr(0, request->url.find_first_of("?#"));
                    }
                    continue;
                }
                shortest = std::min(shortest, bound - request->settleWaited);
                // Held: another thread may let the connection go while this one waits.
                request->Retain();
                waited.push_back(request);
            }
            if (waited.empty())
                break;
            const auto start = std::chrono::steady_clock::now();
            // The wait releases the core's mutex, so the live list may change meanwhile; the loop
            // therefore scans it afresh, which also makes an early wake-up harmless.
            core.reported.wait_for(lock, std::chrono::duration<double>(shortest));
            const double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            for (CurlRequest* request : waited)
            {
                // The wait was shared, so its full length is charged to each request: after 2
                // seconds with two requests waiting, both have used 2.
                request->settleWaited += elapsed;
                request->Release();
            }
            waited.clear();
        }
    }
    // Outside the lock: the log's listeners may start requests.
    if (slowURL.empty())
        return;
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "%g", bound);
    ReportLogMessage("The web request to '" + slowURL + "' has not ended after " + seconds +
                         " seconds of real time: frames go on without waiting for it, or for any "
                         "other request as slow, so their answers come on later frames.",
                     0, __FILE__, __LINE__, kLogModeWarning);
}
} // namespace

CurlWWWTransport::CurlWWWTransport(const CurlWWWTransportSettings& settings) : m_Core(new Core(settings))
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_Core->multi = curl_multi_init();
    m_Core->worker.SetName("WWWTransport");
    if (m_Core->multi == nullptr ||
        !m_Core->worker.Start(&CurlWorkerEntry, static_cast<CurlWWWCore*>(m_Core)))
        ReportLogMessage("The web transport could not start; requests will fail.", 0, __FILE__, __LINE__,
                         kLogModeError);
}

CurlWWWTransport::~CurlWWWTransport()
{
    // Quit is set before the wake-up so that the woken worker sees it. The lists are touched
    // without the mutex only after the join, when the worker no longer runs.
    m_Core->quit.store(true, std::memory_order_release);
    if (m_Core->multi != nullptr)
        curl_multi_wakeup(m_Core->multi);
    m_Core->worker.Join();
    // Requests still queued or running go with the worker; their connections only hold their
    // own reference.
    for (CurlRequest* request : m_Core->adding)
        request->Release();
    for (CurlRequest* request : m_Core->running)
    {
        // Detached from the multi handle first, since the release may be the last one and would
        // clean up the easy handle.
        curl_multi_remove_handle(m_Core->multi, request->easy);
        request->Release();
    }
    m_Core->adding.clear();
    m_Core->running.clear();
    if (m_Core->multi != nullptr)
        curl_multi_cleanup(m_Core->multi);
    // Tells the destructors of surviving connections that there is nothing left to wake.
    m_Core->multi = nullptr;
    // Connections outliving the transport still point at the core: it is kept.
    if (m_Core->live.empty())
        delete m_Core;
    curl_global_cleanup();
}

namespace
{
// Returns a connection even when set-up fails: the failure is queued as an Error report, so the
// client hears of it from a delivery and not from inside the start call.
std::unique_ptr<WWWConnection> StartCurlRequest(CurlWWWCore& core, WWWConnectionClient& client,
                                                const WWWHeaders& headers, const char* url, const void* body,
                                                size_t length, bool post)
{
    CurlRequest* request = new CurlRequest();
    request->core = &core;
    request->client = &client;
    request->post = post;
    request->maxResponseBytes = core.settings.maxResponseBytes;
    // The body is copied, so the caller's buffer need not outlive this call.
    if (post)
        request->body.assign(static_cast<const char*>(body), length);
    SplitURLUserInfo(url ? url : "", request->url, request->user, request->password);
    std::string error;
    // Set-up is skipped when the transport is not running, which leaves the error empty for the
    // fallback text below.
    const bool ready =
        core.multi != nullptr && !core.quit.load() && SetUpCurlRequest(core, *request, headers, error);
    if (!ready && error.empty())
        error = "The web transport is not running.";
    if (!ready)
    {
        if (error.rfind("You MUST", 0) == 0)
            ReportLogMessage(error, 0, __FILE__, __LINE__, kLogModeAssert);
        CurlReport failure;
        failure.kind = CurlReport::Error;
        failure.text = error;
        QueueCurlReport(*request, std::move(failure));
    }
    {
        std::lock_guard<std::mutex> lock(core.mutex);
        core.live.push_back(request);
        if (ready)
        {
            // The worker's own reference, taken before the request can be seen on the adding list.
            // A failed request never gets here, so settling does not wait for it.
            request->Retain();
            request->mayReport = true;
            core.adding.push_back(request);
        }
    }
    if (ready)
        curl_multi_wakeup(core.multi);
    return std::make_unique<CurlWWWConnection>(core, request);
}
} // namespace

std::unique_ptr<WWWConnection> CurlWWWTransport::StartGet(WWWConnectionClient& client,
                                                          const WWWHeaders& headers, const char* url)
{
    return StartCurlRequest(*m_Core, client, headers, url, nullptr, 0, false);
}

std::unique_ptr<WWWConnection> CurlWWWTransport::StartPost(WWWConnectionClient& client,
                                                           const WWWHeaders& headers, const char* url,
                                                           const void* body, size_t length)
{
    return StartCurlRequest(*m_Core, client, headers, url, body, length, true);
}

void CurlWWWTransport::DeliverReports()
{
    if (m_Core->settings.settleSeconds > 0.0)
        SettleCurlRequests(*m_Core);
    std::vector<CurlRequest*> live;
    {
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        // Recorded before the queues are drained, so a report that arrives during the delivery
        // makes the counts differ and WaitForReports returns at once.
        m_Core->deliveredCount = m_Core->reportCount;
        // Callbacks may start or destroy connections, which locks the core's mutex and edits the
        // live list. Working on a retained copy with the mutex released avoids a deadlock and
        // dangling pointers; requests started by a callback wait for the next delivery.
        live = m_Core->live;
        for (CurlRequest* request : live)
            request->Retain();
    }
    for (CurlRequest* request : live)
    {
        DeliverCurlReports(*request);
        request->Release();
    }
}

bool CurlWWWTransport::WaitForReports(double seconds)
{
    // Reports queued while the last delivery ran count too: a queue that was not empty then
    // wakes no one again, so waiting for the next one would stall a transfer that is going on.
    std::unique_lock<std::mutex> lock(m_Core->mutex);
    return m_Core->reported.wait_for(lock, std::chrono::duration<double>(seconds),
                                     [&] { return m_Core->reportCount != m_Core->deliveredCount; });
}

int CurlWWWTransport::GetActiveTransferCount() const
{
    return m_Core->activeTransfers.load(std::memory_order_acquire);
}
