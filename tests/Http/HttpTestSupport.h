#pragma once
// The web tests over libcurl: a transport installed for the test, a download held by the test,
// and the main-thread loop that hands reports over and updates web streams until a condition
// holds (bounded in time).
#include "Platform/Http/CurlWWWTransport.h"
#include "Runtime/Services/Web/WWW.h"
#include "Runtime/Services/Web/WebStream.h"

#include <chrono>
#include <functional>
#include <string>

class ScopedCurlTransport
{
  public:
    explicit ScopedCurlTransport(const CurlWWWTransportSettings& settings = CurlWWWTransportSettings())
        : m_Transport(settings), m_Previous(SetWWWTransport(&m_Transport))
    {
    }
    ~ScopedCurlTransport() { SetWWWTransport(m_Previous); }
    ScopedCurlTransport(const ScopedCurlTransport&) = delete;
    ScopedCurlTransport& operator=(const ScopedCurlTransport&) = delete;

    CurlWWWTransport& operator*() { return m_Transport; }
    CurlWWWTransport* operator->() { return &m_Transport; }

    // Frames of the main thread until the condition holds; false after the given seconds.
    bool PumpUntil(const std::function<bool()>& condition, double seconds = 20.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline)
        {
            m_Transport.WaitForReports(0.02);
            DeliverWWWConnectionReports();
            UpdateWebStreams();
            if (condition())
                return true;
        }
        return false;
    }

  private:
    CurlWWWTransport m_Transport;
    IWWWTransport* m_Previous;
};

// The creator's reference of a download, released with the holder.
class HeldDownload
{
  public:
    explicit HeldDownload(WWW* download) : m_Download(download) {}
    ~HeldDownload()
    {
        if (m_Download != nullptr)
            m_Download->Release();
    }
    HeldDownload(const HeldDownload&) = delete;
    HeldDownload& operator=(const HeldDownload&) = delete;
    WWW* operator->() const { return m_Download; }
    WWW* Get() const { return m_Download; }

    std::string Bytes() const
    {
        return m_Download->GetData()
                   ? std::string(reinterpret_cast<const char*>(m_Download->GetData()), m_Download->GetSize())
                   : std::string();
    }
    std::string Error() const { return m_Download->GetError() ? m_Download->GetError() : ""; }
    bool Done() const { return m_Download->IsDoneOrStreamReady(); }

  private:
    WWW* m_Download;
};

inline WWW* GetURL(const std::string& url, const WWWHeaders& headers = WWWHeaders())
{
    return CreateWWW(url.c_str(), nullptr, 0, headers, false, 0, 0);
}

inline WWW* PostURL(const std::string& url, const std::string& body, const WWWHeaders& headers = WWWHeaders())
{
    return CreateWWW(url.c_str(), body.data(), static_cast<int>(body.size()), headers, false, 0, 0);
}
