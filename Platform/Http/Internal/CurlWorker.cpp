// The transport's worker: libcurl's callbacks that queue a request's reports for the main thread,
// a request's set-up as the default provider makes it, and the loop that runs every transfer.

#include "Platform/Http/Internal/CurlWorker.h"

#include "Platform/Http/Internal/HttpStatusText.h"
#include "Runtime/Core/Log/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

void QueueCurlReport(CurlRequest& request, CurlReport report, const uint8_t* bytes)
{
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(request.queueMutex);
        first = request.reports.empty();
        const size_t count = report.bytes;
        if (report.kind == CurlReport::Data && !first && request.reports.back().kind == CurlReport::Data)
            request.reports.back().bytes += count;
        else
            request.reports.push_back(std::move(report));
        if (bytes != nullptr)
            request.staged.insert(request.staged.end(), bytes, bytes + count);
    }
    // A waiting main thread is woken once per batch of reports, not once per piece.
    if (!first)
        return;
    std::lock_guard<std::mutex> lock(request.core->mutex);
    ++request.core->reportCount;
    request.core->reported.notify_all();
}

namespace
{
std::string CurlHeaderText(const CurlRequest& request)
{
    std::string text;
    text.reserve(1024);
    for (const auto& header : request.responseHeaders)
        text += header.first + ": " + header.second + "\n";
    return text;
}

uint32_t CurlExpectedLength(CURL* easy)
{
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length <= 0 ||
        length > 0xFFFFFFFFll)
        return 0;
    return static_cast<uint32_t>(length);
}

// Whether the response's Content-Length is there and not a plain byte count (its value then).
// The library reads such a value up to its first non-digit ("1e3" as 1) and ends the body there.
bool CurlContentLengthIsMalformed(const CurlRequest& request, std::string& malformed)
{
    for (const auto& header : request.responseHeaders)
    {
        if (strcasecmp(header.first.c_str(), "Content-Length") != 0)
            continue;
        // Repeated fields arrive joined by ", "; the same count repeated is still one count.
        const std::string& value = header.second;
        malformed = value;
        std::string first;
        size_t start = 0;
        for (;;)
        {
            const size_t comma = value.find(',', start);
            std::string part =
                value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            part.erase(0, part.find_first_not_of(" \t"));
            part.erase(part.find_last_not_of(" \t") + 1);
            if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos ||
                (start != 0 && part != first))
                return true;
            if (start == 0)
                first = part;
            if (comma == std::string::npos)
                return false;
            start = comma + 1;
        }
    }
    return false;
}

// The response report, once per request, when the final response's body starts or the transfer
// ends. A status outside 200..299 reports the failure first and stops the transfer.
void ReportCurlResponse(CurlRequest& request)
{
    if (request.responseReported)
        return;
    request.responseReported = true;
    CurlReport response;
    response.kind = CurlReport::Response;
    response.status = 200;
    response.expectedLength = CurlExpectedLength(request.easy);
    if (!request.fileURL)
    {
        long status = 0;
        curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.hasHeaderText = true;
        response.text = CurlHeaderText(request);
        if (status < 200 || status > 299)
        {
            CurlReport failure;
            failure.kind = CurlReport::HTTPError;
            failure.status = static_cast<int>(status);
            failure.text = GetHttpStatusText(static_cast<int>(status));
            QueueCurlReport(request, std::move(failure));
            request.workerStopped = true;
        }
    }
    std::string malformedLength;
    const bool malformed = !request.fileURL && CurlContentLengthIsMalformed(request, malformedLength);
    QueueCurlReport(request, std::move(response));
    if (malformed && !request.workerStopped)
    {
        CurlReport failure;
        failure.kind = CurlReport::Error;
        failure.text = "The response's Content-Length '" + malformedLength + "' is not a byte count.";
        QueueCurlReport(request, std::move(failure));
        request.workerStopped = true;
    }
}

// The header lines of all the responses of one request (redirects included) together; the
// library's own bound fails as "Out of memory".
constexpr uint64_t kMaxCurlHeaderBytes = 64 * 1024;

size_t CurlHeaderCallback(char* buffer, size_t size, size_t count, void* userData)
{
    CurlRequest& request = *static_cast<CurlRequest*>(userData);
    if (request.workerStopped)
        return 0;
    request.headerBytes += size * count;
    if (request.headerBytes > kMaxCurlHeaderBytes)
    {
        CurlReport failure;
        failure.kind = CurlReport::Error;
        failure.text = "The response's headers are larger than the allowed " +
                       std::to_string(kMaxCurlHeaderBytes) + " bytes.";
        QueueCurlReport(request, std::move(failure));
        request.workerStopped = true;
        return 0;
    }
    std::string line(buffer, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // Each response (a redirect, an authentication challenge, the final one) starts anew.
    if (line.rfind("HTTP/", 0) == 0)
    {
        request.responseHeaders.clear();
        return size * count;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
        return size * count;
    std::string name = line.substr(0, colon);
    size_t valueStart = colon + 1;
    while (valueStart < line.size() && (line[valueStart] == ' ' || line[valueStart] == '\t'))
        ++valueStart;
    std::string value = line.substr(valueStart);
    // One entry per name, as a header dictionary holds them: repeated fields are joined.
    for (auto& header : request.responseHeaders)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
        {
            header.second += ", " + value;
            return size * count;
        }
    request.responseHeaders.emplace_back(std::move(name), std::move(value));
    return size * count;
}

size_t CurlWriteCallback(char* buffer, size_t size, size_t count, void* userData)
{
    CurlRequest& request = *static_cast<CurlRequest*>(userData);
    const size_t bytes = size * count;
    if (request.cancel.load(std::memory_order_acquire) || request.workerStopped)
        return 0;
    ReportCurlResponse(request);
    if (request.workerStopped)
        return 0;
    bool paused = false;
    {
        std::lock_guard<std::mutex> lock(request.queueMutex);
        if (request.staged.size() >= kCurlMaxStagedBytes)
        {
            // The library keeps these bytes and hands them over again once resumed.
            request.paused.store(true, std::memory_order_release);
            paused = true;
        }
    }
    if (paused)
    {
        // A delivery waiting for the request goes on: it waits for the main thread now.
        std::lock_guard<std::mutex> lock(request.core->mutex);
        request.core->reported.notify_all();
        return CURL_WRITEFUNC_PAUSE;
    }
    if (request.received + bytes > request.maxResponseBytes)
    {
        CurlReport failure;
        failure.kind = CurlReport::Error;
        failure.text =
            "The response is larger than the allowed " + std::to_string(request.maxResponseBytes) + " bytes.";
        QueueCurlReport(request, std::move(failure));
        request.workerStopped = true;
        return 0;
    }
    request.received += bytes;
    CurlReport data;
    data.kind = CurlReport::Data;
    data.bytes = bytes;
    data.expectedLength = CurlExpectedLength(request.easy);
    QueueCurlReport(request, std::move(data), reinterpret_cast<const uint8_t*>(buffer));
    // An abort stops the transfer after the piece that follows it.
    if (request.abortAfterNextData.load(std::memory_order_acquire))
    {
        request.workerStopped = true;
        std::lock_guard<std::mutex> lock(request.core->mutex);
        request.mayReport = false;
        request.core->reported.notify_all();
    }
    return bytes;
}

int CurlProgressCallback(void* userData, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded)
{
    CurlRequest& request = *static_cast<CurlRequest*>(userData);
    if (request.cancel.load(std::memory_order_acquire))
        return 1;
    if (request.post && uploadTotal > 0 && uploaded != request.lastSent && !request.workerStopped)
    {
        request.lastSent = uploaded;
        CurlReport sent;
        sent.kind = CurlReport::SentBody;
        sent.written = uploaded;
        sent.expected = uploadTotal;
        QueueCurlReport(request, std::move(sent));
    }
    return 0;
}

// Header names are tokens; values hold no line break or zero byte.
bool IsSendableCurlHeader(const std::string& name, const std::string& value)
{
    if (name.empty())
        return false;
    for (unsigned char c : name)
        if (c <= 0x20 || c >= 0x7F || strchr("()<>@,;:\\\"/[]?={}", c) != nullptr)
            return false;
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// False, with the reason, when a file URL names something other than a regular file (the path as
// the library opens it, escapes left as they are). A file that does not exist is left to the
// library, which reports it.
bool IsFetchableLocalFile(const std::string& url, std::string& error)
{
    std::string path;
    if (CURLU* parsed = curl_url())
    {
        char* part = nullptr;
        if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PATH, &part, 0) == CURLUE_OK && part != nullptr)
            path = part;
        curl_free(part);
        curl_url_cleanup(parsed);
    }
    struct stat info = {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return true;
    error = "'" + path + "' is not a regular file.";
    return false;
}
} // namespace

bool SetUpCurlRequest(CurlWWWCore& core, CurlRequest& request, const WWWHeaders& headers, std::string& error)
{
    WWWConnectionDelegateKind kind = WWWConnectionDelegateKind::Standard;
    if (!FindWWWConnectionDelegateClass(core.settings.connectionDelegateClass, kind))
    {
        error = "You MUST subclass VornaWWWConnectionDelegate";
        return false;
    }
    if (!FindWWWRequestProviderClass(core.settings.requestProviderClass))
    {
        error = "You MUST implement VornaWWWRequestProvider protocol";
        return false;
    }
    CURL* easy = request.easy = curl_easy_init();
    if (easy == nullptr)
    {
        error = "The request could not be made.";
        return false;
    }
    request.fileURL = strncasecmp(request.url.c_str(), "file:", 5) == 0;
    // The library opens a local file itself and would wait for ever on a FIFO, or read a device
    // without end: only a regular file is fetched.
    if (request.fileURL && !IsFetchableLocalFile(request.url, error))
        return false;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(CURL_MAX_READ_SIZE));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!core.settings.caBundlePath.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, core.settings.caBundlePath.c_str());
    if (kind == WWWConnectionDelegateKind::SelfSignedCert && !core.pinned.IsEmpty())
        core.pinned.InstallOn(easy);
    if (core.settings.idleTimeoutSeconds > 0)
    {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, core.settings.idleTimeoutSeconds);
    }
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlHeaderCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlWriteCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlProgressCallback);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &request);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Credentials from the URL answer the first authentication challenge only.
    if (!request.user.empty() && !request.password.empty())
    {
        curl_easy_setopt(easy, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, request.password.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    }
    for (const auto& header : headers)
    {
        if (!IsSendableCurlHeader(header.first, header.second))
        {
            ReportLogMessage("The request header '" + header.first +
                                 "' is not sent: its name or value holds characters a header cannot carry.",
                             0, __FILE__, __LINE__, kLogModeError);
            continue;
        }
        // The body's real length goes out, whatever a caller wrote.
        if (request.post && strcasecmp(header.first.c_str(), "Content-Length") == 0)
            continue;
        const std::string line =
            header.second.empty() ? header.first + ";" : header.first + ": " + header.second;
        request.headers = curl_slist_append(request.headers, line.c_str());
    }
    if (request.post)
    {
        request.headers = curl_slist_append(request.headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request.headers);
    return true;
}

namespace
{
// The end of a transfer: its failure or finish, unless it was stopped.
void FinishCurlTransfer(CurlRequest& request, CURLcode result)
{
    if (request.cancel.load(std::memory_order_acquire) || request.workerStopped)
        return;
    CurlReport end;
    if (result == CURLE_OK)
    {
        ReportCurlResponse(request);
        if (request.workerStopped)
            return;
        end.kind = CurlReport::Finished;
    }
    else
    {
        // A response that arrived before the failure is reported when it was a success; any
        // other (a redirect that may not be followed, a challenge left unanswered) gives way to
        // the failure's own text.
        long status = 0;
        curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
        const bool inHeaders = !request.responseReported;
        if (!request.fileURL && status >= 200 && status <= 299)
            ReportCurlResponse(request);
        if (request.workerStopped)
            return;
        end.kind = CurlReport::Error;
        end.text = request.errorText[0] != '\0' ? request.errorText : curl_easy_strerror(result);
        // The library fails a header line past its own bound as out of memory.
        if (result == CURLE_OUT_OF_MEMORY && inHeaders)
            end.text = "The response's headers are larger than the allowed " +
                       std::to_string(kMaxCurlHeaderBytes) + " bytes.";
    }
    QueueCurlReport(request, std::move(end));
}
} // namespace

int CurlWorkerEntry(void* userData)
{
    CurlWWWCore& core = *static_cast<CurlWWWCore*>(userData);
    while (true)
    {
        std::vector<CurlRequest*> added;
        std::vector<CurlRequest*> ended;
        std::vector<CurlRequest*> dropped;
        {
            std::lock_guard<std::mutex> lock(core.mutex);
            const bool quitting = core.quit.load(std::memory_order_acquire);
            // Cancelled transfers leave at once.
            for (auto it = core.running.begin(); it != core.running.end();)
                if (quitting || (*it)->cancel.load(std::memory_order_acquire))
                {
                    (*it)->mayReport = false;
                    ended.push_back(*it);
                    it = core.running.erase(it);
                }
                else
                    ++it;
            // A request cancelled before it started only gives back the worker's reference; it is
            // not looked at again, since that may have been the last one.
            for (CurlRequest* request : core.adding)
                if (quitting || request->cancel.load(std::memory_order_acquire))
                {
                    request->mayReport = false;
                    dropped.push_back(request);
                }
                else
                {
                    core.running.push_back(request);
                    added.push_back(request);
                }
            core.adding.clear();
            if (!ended.empty() || !dropped.empty())
                core.reported.notify_all();
        }
        for (CurlRequest* request : added)
            curl_multi_add_handle(core.multi, request->easy);
        for (CurlRequest* request : dropped)
            request->Release();
        for (CurlRequest* request : ended)
        {
            curl_multi_remove_handle(core.multi, request->easy);
            request->Release();
        }
        if (core.quit.load(std::memory_order_acquire))
            break;

        // Paused transfers go on once the main thread has taken their staged bytes (resuming may
        // call the write callback at once, which takes the queue and core locks).
        for (CurlRequest* request : core.running)
            if (request->paused.load(std::memory_order_acquire))
            {
                bool drained = false;
                {
                    std::lock_guard<std::mutex> lock(request->queueMutex);
                    drained = request->staged.size() < kCurlMaxStagedBytes;
                }
                if (drained)
                {
                    request->paused.store(false, std::memory_order_release);
                    curl_easy_pause(request->easy, CURLPAUSE_CONT);
                }
            }
        int runningCount = 0;
        curl_multi_perform(core.multi, &runningCount);
        int messages = 0;
        while (CURLMsg* message = curl_multi_info_read(core.multi, &messages))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            CurlRequest* request = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(core.multi, message->easy_handle);
            FinishCurlTransfer(*request, result);
            {
                std::lock_guard<std::mutex> lock(core.mutex);
                core.running.erase(std::remove(core.running.begin(), core.running.end(), request),
                                   core.running.end());
                request->mayReport = false;
                core.reported.notify_all();
            }
            request->Release();
        }
        {
            std::lock_guard<std::mutex> lock(core.mutex);
            core.activeTransfers.store(static_cast<int>(core.running.size()), std::memory_order_release);
        }
        curl_multi_poll(core.multi, nullptr, 0, 100, nullptr);
    }
    core.activeTransfers.store(0, std::memory_order_release);
    return 0;
}
