/*
 * Starts an HTTP request in the constructor and turns the connection's reports into the state that
 * the getters read. The received bytes stay with the connection, so GetData and GetSize ask it,
 * while length, headers, error and the done flag are kept here. Incoming data, the normal end and
 * a transport error also go on to the web-stream detection; a stream can then supply an error or a
 * file size.
 */
#include "Runtime/Services/Web/iPhoneWWW.h"

#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/Web/WebStream.h"

iPhoneWWW::iPhoneWWW(const char* url, const void* body, int bodyLength, const WWWHeaders& headers,
                     bool cached, int cacheVersion, uint32_t crc)
    : WWW(cached, cacheVersion, crc), m_StartTime(GetTimeSinceStartup())
{
    // A null body or a length below 1 makes a GET, which also keeps a negative length from turning
    // into a huge size_t. The connection starts in the constructor body, once the members are
    // initialised, because it gets *this to report to.
    if (body != nullptr && bodyLength >= 1)
        m_Connection = StartWWWConnectionPost(*this, headers, url, body, static_cast<size_t>(bodyLength));
    else
        m_Connection = StartWWWConnectionGet(*this, headers, url);
}

iPhoneWWW::~iPhoneWWW()
{
    // Stops the request and its reports before anything they would touch goes.
    m_Connection.reset();
}

const uint8_t* iPhoneWWW::GetData()
{
    return m_Connection ? m_Connection->GetDataBytes() : nullptr;
}

size_t iPhoneWWW::GetSize()
{
    return m_Connection ? m_Connection->GetDataLength() : 0;
}

void iPhoneWWW::Cancel()
{
    if (!m_Done && m_Connection)
        m_Connection->Abort();
}

float iPhoneWWW::GetProgress()
{
    if (m_Done)
        return 1.0f;
    // With no known length, progress stays 0 until the download is done. Otherwise 250 of 1000
    // bytes give 0.25.
    if (m_ExpectedLength == 0)
        return 0.0f;
    return static_cast<float>(GetSize()) / static_cast<float>(m_ExpectedLength);
}

float iPhoneWWW::GetUploadProgress()
{
    return m_HeadersReceived ? 1.0f : static_cast<float>(m_UploadProgress);
}

const char* iPhoneWWW::GetError()
{
    if (!m_Error.empty())
        return m_Error.c_str();
    // A stream that failed makes the download done; its error must not read as success.
    return WWW::GetError();
}

std::string iPhoneWWW::GetUrl()
{
    return m_Connection ? m_Connection->GetURL() : std::string();
}

void iPhoneWWW::WaitForStream()
{
    if (m_WebStream != nullptr)
        m_WebStream->WaitAndUpdate();
}

int32_t iPhoneWWW::GetExpectedLength()
{
    if (m_ExpectedLength != 0)
        return m_ExpectedLength;
    if (m_WebStream != nullptr)
        return static_cast<int32_t>(m_WebStream->GetCompleteFileSize());
    return 0;
}

void iPhoneWWW::ConnectionSetHTTPError(int status, const std::string& statusText)
{
    m_Error = std::to_string(status) + ": " + statusText;
    m_Done = true;
}

void iPhoneWWW::ConnectionSetResponse(int, uint32_t expectedLength, const std::string* headerText)
{
    m_HeadersReceived = true;
    // A length that does not fit int32_t counts as unknown, which is 0 here: 0xFFFFFFFF becomes 0,
    // not -1.
    m_ExpectedLength = expectedLength > 0x7FFFFFFFu ? 0 : static_cast<int32_t>(expectedLength);
    if (headerText != nullptr)
        m_ResponseHeaders = *headerText;
}

void iPhoneWWW::ConnectionReceivedData(uint32_t bytesSoFar, uint32_t expectedLength)
{
    // The received count saturates instead, since 0 would claim that nothing has arrived.
    const int32_t received = bytesSoFar > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(bytesSoFar);
    const int32_t expected = expectedLength > 0x7FFFFFFFu ? 0 : static_cast<int32_t>(expectedLength);
    m_EstimatedTimeLeft = EstimateDownloadTimeRemaining(received, expected, m_StartTime);
    FeedWebStream(false);
}

void iPhoneWWW::ConnectionSetError(const std::string& text)
{
    m_Done = true;
    m_Error = text;
    FeedWebStream(true);
}

void iPhoneWWW::ConnectionFinished()
{
    m_Done = true;
    FeedWebStream(true);
}

void iPhoneWWW::ConnectionSentBody(int64_t bytesWritten, int64_t bytesExpected)
{
    // A total of zero or less keeps the last value and avoids dividing by zero.
    if (bytesExpected > 0)
        m_UploadProgress = static_cast<float>(bytesWritten) / static_cast<float>(bytesExpected);
}
