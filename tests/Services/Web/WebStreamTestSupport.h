#pragma once
// Runs web streams in the services tests: feeds a whole stream file to a WebStream, steps the
// player's web-stream update and waits (bounded) for the stream to end.
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Services/Web/WebStream.h"

#include <cstdint>
#include <string>

// Owns one reference of a stream.
class WebStreamRun
{
  public:
    WebStreamRun(const char* cacheURL, int version, uint32_t crc)
        : m_Stream(new WebStream(cacheURL, version, crc))
    {
        m_Stream->Retain();
    }
    ~WebStreamRun() { m_Stream->Release(); }
    WebStreamRun(const WebStreamRun&) = delete;
    WebStreamRun& operator=(const WebStreamRun&) = delete;

    WebStream& operator*() { return *m_Stream; }
    WebStream* operator->() { return m_Stream; }

    void Feed(const std::string& bytes, bool isDone)
    {
        m_Stream->Feed(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                       isDone);
    }

    // Until the stream failed, or finished and became done; false after about ten seconds.
    bool WaitUntilEnded()
    {
        for (int step = 0; step < 2000; ++step)
        {
            UpdateWebStreams();
            if (m_Stream->HasError() || (m_Stream->IsFinished() && m_Stream->IsDone()))
                return true;
            Thread::SleepSeconds(0.005);
        }
        return false;
    }

    // Until the stream is done (it may still be working); false after about ten seconds.
    bool WaitUntilDone()
    {
        for (int step = 0; step < 2000; ++step)
        {
            UpdateWebStreams();
            if (m_Stream->IsDone())
                return true;
            Thread::SleepSeconds(0.005);
        }
        return false;
    }

  private:
    WebStream* m_Stream;
};

// Runs a whole stream file in memory; the stream's error text, or "" when it ended well.
inline std::string RunWebStreamToEnd(const std::string& bytes, uint32_t crc = 0)
{
    WebStreamRun run(nullptr, 0, crc);
    run.Feed(bytes, true);
    if (!run.WaitUntilEnded())
        return "(the stream did not end)";
    return run->HasError() ? run->GetErrorText() : std::string();
}
