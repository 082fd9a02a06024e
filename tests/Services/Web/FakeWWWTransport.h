#pragma once
// A transport the test drives: it records each request and lets the test play the reports a
// real connection would send, delivered on the next DeliverReports. Installed while it lives.
#include "Runtime/Services/Web/WWWConnection.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FakeWWWTransport : public IWWWTransport
{
  public:
    struct Request
    {
        std::string method;
        std::string url;
        WWWHeaders headers;
        std::string body;
        WWWConnectionClient* client = nullptr;
        std::string data;
        bool aborted = false;
        bool cancelled = false;
        bool destroyed = false;
        std::vector<std::function<void(Request&)>> pending;
    };

    FakeWWWTransport() : m_Previous(SetWWWTransport(this)) {}
    ~FakeWWWTransport() override { SetWWWTransport(m_Previous); }
    FakeWWWTransport(const FakeWWWTransport&) = delete;
    FakeWWWTransport& operator=(const FakeWWWTransport&) = delete;

    std::unique_ptr<WWWConnection> StartGet(WWWConnectionClient& client, const WWWHeaders& headers,
                                            const char* url) override
    {
        return Start(client, "GET", headers, url, std::string());
    }
    std::unique_ptr<WWWConnection> StartPost(WWWConnectionClient& client, const WWWHeaders& headers,
                                             const char* url, const void* body, size_t length) override
    {
        return Start(client, "POST", headers, url, std::string(static_cast<const char*>(body), length));
    }
    void DeliverReports() override
    {
        for (const std::unique_ptr<Request>& request : m_Requests)
        {
            std::vector<std::function<void(Request&)>> reports;
            reports.swap(request->pending);
            for (auto& report : reports)
                if (!request->cancelled && !request->destroyed)
                    report(*request);
        }
    }

    size_t GetRequestCount() const { return m_Requests.size(); }
    Request& GetRequest(size_t index) { return *m_Requests.at(index); }
    Request& Last() { return *m_Requests.back(); }

    // What a server answering the last request would make the connection report.
    void Respond(int status, const std::string& statusText, uint32_t expectedLength,
                 const std::string& headerText)
    {
        Last().pending.push_back(
            [=](Request& request)
            {
                if (status < 200 || status > 299)
                {
                    request.client->ConnectionSetHTTPError(status, statusText);
                    request.client->ConnectionSetResponse(status, expectedLength, &headerText);
                    request.cancelled = true;
                    return;
                }
                request.client->ConnectionSetResponse(status, expectedLength, &headerText);
            });
    }
    void Data(const std::string& bytes, uint32_t expectedLength)
    {
        Last().pending.push_back(
            [=](Request& request)
            {
                request.data += bytes;
                request.client->ConnectionReceivedData(static_cast<uint32_t>(request.data.size()),
                                                       expectedLength);
                if (request.aborted)
                    request.cancelled = true;
            });
    }
    void SentBody(int64_t written, int64_t expected)
    {
        Last().pending.push_back([=](Request& request)
                                 { request.client->ConnectionSentBody(written, expected); });
    }
    void Finish()
    {
        Last().pending.push_back([](Request& request) { request.client->ConnectionFinished(); });
    }
    void Fail(const std::string& text)
    {
        Last().pending.push_back([=](Request& request) { request.client->ConnectionSetError(text); });
    }

  private:
    class Connection : public WWWConnection
    {
      public:
        explicit Connection(Request& request) : m_Request(request) {}
        ~Connection() override { m_Request.destroyed = true; }
        const uint8_t* GetDataBytes() const override
        {
            return m_Request.data.empty() ? nullptr : reinterpret_cast<const uint8_t*>(m_Request.data.data());
        }
        size_t GetDataLength() const override { return m_Request.data.size(); }
        std::string GetURL() const override { return m_Request.url; }
        void Abort() override { m_Request.aborted = true; }

      private:
        Request& m_Request;
    };

    std::unique_ptr<WWWConnection> Start(WWWConnectionClient& client, const char* method,
                                         const WWWHeaders& headers, const char* url, const std::string& body)
    {
        auto request = std::make_unique<Request>();
        request->method = method;
        request->url = url;
        request->headers = headers;
        request->body = body;
        request->client = &client;
        m_Requests.push_back(std::move(request));
        return std::make_unique<Connection>(*m_Requests.back());
    }

    std::vector<std::unique_ptr<Request>> m_Requests;
    IWWWTransport* m_Previous;
};
