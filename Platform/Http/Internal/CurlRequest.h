#pragma once
// The records the transport's worker and main thread share: a request with its queued reports,
// and the core that runs the requests. Who may touch what is said beside each field.

#include "Platform/Http/CurlWWWTransportSettings.h"
#include "Platform/Http/Internal/WWWConnectionDelegates.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Services/Web/WWWConnection.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <curl/curl.h>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct CurlWWWCore;

// The announced length reserves at most this much before the data arrives; past it, the body
// takes the whole announced length (within the size setting) at once, so a large body is never
// copied into a larger block as it grows.
inline constexpr size_t kCurlInitialReserveCap = 1u << 20;
// Bytes the worker stages for the main thread before it pauses the transfer until they are taken,
// so a main thread that falls behind holds the download back instead of a second copy growing.
inline constexpr size_t kCurlMaxStagedBytes = 8u << 20;

struct CurlReport
{
    enum Kind
    {
        HTTPError,
        Response,
        Data,
        SentBody,
        Error,
        Finished,
    };
    Kind kind;
    int status = 0;
    uint32_t expectedLength = 0;
    bool hasHeaderText = false;
    std::string text;
    // Data: the staged bytes that belong to this report.
    size_t bytes = 0;
    int64_t written = 0;
    int64_t expected = 0;
};

// One request, shared by its connection (main thread) and the worker. Reference counted: the
// connection holds one reference and the worker one while the transfer runs.
struct CurlRequest
{
    std::atomic<int> references{1};

    // Main thread side, guarded by the delivery mutex (recursive: a client may destroy its
    // connection from inside a report).
    Mutex deliveryMutex;
    WWWConnectionClient* client = nullptr;
    std::vector<uint8_t> data;
    bool stopped = false;
    std::string url;

    // Set by the main thread, read by the worker.
    std::atomic<bool> abortAfterNextData{false};
    // The worker paused the transfer on a full staging buffer; the delivery that drains it wakes
    // the worker.
    std::atomic<bool> paused{false};
    std::atomic<bool> cancel{false};

    // What the worker queued for the main thread.
    std::mutex queueMutex;
    std::vector<CurlReport> reports;
    std::vector<uint8_t> staged;
    // The main thread's emptied staging buffer, handed back so the worker keeps its capacity.
    std::vector<uint8_t> spareStaged;

    // The worker's own state.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string user;
    std::string password;
    bool post = false;
    bool fileURL = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    bool responseReported = false;
    bool workerStopped = false;
    uint64_t received = 0;
    uint64_t headerBytes = 0;
    int64_t lastSent = -1;
    uint64_t maxResponseBytes = 0;
    CurlWWWCore* core = nullptr;

    // Guarded by the core's mutex. The worker may still queue reports: it holds the request, queued
    // or running, and has not stopped it.
    bool mayReport = false;
    // Main thread, under the core's mutex: the real seconds deliveries waited for the request, and
    // whether they wait no more.
    double settleWaited = 0.0;
    bool settleGivenUp = false;

    static void* operator new(size_t size) { return LabelledNew(size, MemoryLabel::Curl, 16); }
    static void operator delete(void* pointer) { FreeWithLabel(pointer, MemoryLabel::Curl); }

    void Retain() { references.fetch_add(1, std::memory_order_acq_rel); }
    void Release()
    {
        if (references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    ~CurlRequest()
    {
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};
// The transport's shared part: the worker, its multi handle and the requests it runs.
struct CurlWWWCore
{
    CurlWWWTransportSettings settings;
    PinnedCertificates pinned;
    CURLM* multi = nullptr;
    Thread worker;

    // Guards the lists below.
    std::mutex mutex;
    std::condition_variable reported;
    // Bumped when a report lands in an empty queue; deliveredCount is its value when the last
    // delivery began, so reports queued since then are known to be waiting.
    uint64_t reportCount = 0;
    uint64_t deliveredCount = 0;
    std::vector<CurlRequest*> adding;
    std::vector<CurlRequest*> running;
    // Every request whose connection lives, for the delivery.
    std::vector<CurlRequest*> live;
    std::atomic<bool> quit{false};
    std::atomic<int> activeTransfers{0};
    // Main thread: a delivery stopped waiting for a slow request, and the log said so.
    bool settleGiveUpLogged = false;

    explicit CurlWWWCore(const CurlWWWTransportSettings& given)
        : settings(given), pinned(given.pinnedCertificatePaths)
    {
    }
};
