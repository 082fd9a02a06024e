#pragma once
// The download carried out by the program's HTTP transport (the connection of WWWConnection.h).
// The connection's reports arrive here on the main thread.
#include "Runtime/Services/Web/WWW.h"

#include <memory>
#include <string>

class iPhoneWWW : public WWW, private WWWConnectionClient
{
  public:
    iPhoneWWW(const char* url, const void* body, int bodyLength, const WWWHeaders& headers, bool cached,
              int cacheVersion, uint32_t crc);

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override { return GetData(); }
    size_t GetSize() override;
    size_t GetPartialSize() override { return GetSize(); }
    double GetETA() override { return m_Done ? 0.0 : m_EstimatedTimeLeft; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    // Asks the connection to stop; the download does not become done.
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override;
    // The request's own error; else that of a failed web stream.
    const char* GetError() override;
    std::string GetUrl() override;
    std::string GetResponseHeaders() override { return m_ResponseHeaders; }
    bool IsDownloadComplete() override { return m_Done; }
    void WaitForStream() override;
    int GetType() override { return kWWWPlainDownload; }
    bool IsDone() override { return m_Done; }

    // The response length the server announced; else a parsed web stream's file size; else 0.
    int32_t GetExpectedLength();

  private:
    ~iPhoneWWW() override;
    void FeedWebStream(bool isDone) { DetectWebStream(isDone); }

    void ConnectionSetHTTPError(int status, const std::string& statusText) override;
    void ConnectionSetResponse(int status, uint32_t expectedLength, const std::string* headerText) override;
    void ConnectionReceivedData(uint32_t bytesSoFar, uint32_t expectedLength) override;
    void ConnectionSetError(const std::string& text) override;
    void ConnectionFinished() override;
    void ConnectionSentBody(int64_t bytesWritten, int64_t bytesExpected) override;

    std::unique_ptr<WWWConnection> m_Connection;
    std::string m_ResponseHeaders;
    std::string m_Error;
    double m_StartTime;
    double m_EstimatedTimeLeft = 0.0;
    double m_UploadProgress = 0.0;
    int32_t m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_HeadersReceived = false;
};
