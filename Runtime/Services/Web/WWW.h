#pragma once
// The engine's download object: one HTTP request (GET, or POST with a body) whose response
// bytes, header text, error and progress the engine polls. A response that starts with a
// web-stream header is also handed to a WebStream, and the download then counts as done when
// the stream says so (IsDoneOrStreamReady).
//
// Reference counted: Retain and Release are atomic and any thread may call them; the last
// Release deletes the download. Everything else runs on the main thread.
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Services/Web/WWWConnection.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

class Object;
class WebStream;

class WWW
{
  public:
    enum Type : int
    {
        kWWWPlainDownload = 1,
        // A cache-only download: its data is reached only through its asset bundle.
        kWWWCachedDownload = 2,
    };

    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    void Retain();
    void Release();
    int GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_acquire); }

    // The done state scripts and waiting coroutines see.
    bool IsDoneOrStreamReady() const;

    // Runs callback(object, userData) once the download is done, polled once a frame (delayed
    // call mode 10); the call holds a reference on the download, and cleanup(userData), when
    // given, runs once when the wait ends for any reason.
    static void CallWhenDone(WWW* download, DelayedCallFunction callback, Object* object, void* userData,
                             DelayedCallCleanup cleanup);
    // The delayed call CallWhenDone schedules (to cancel a behaviour's waits).
    static void CallWhenDoneStep(Object* object, void* record);

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() = 0;
    virtual size_t GetSize() = 0;
    virtual size_t GetPartialSize() = 0;
    virtual double GetETA() = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // Null when there is no error. The base composes a failed web stream's error text with the
    // URL.
    virtual const char* GetError();
    virtual void SetError(const std::string& text) { m_ErrorCache = text; }
    virtual std::string GetUrl() = 0;
    virtual std::string GetResponseHeaders() { return m_HeaderText; }
    virtual bool IsDownloadComplete() = 0;
    virtual void WaitForStream() = 0;
    // 1: access allowed.
    virtual int GetSecurityPolicy() { return 1; }
    virtual int GetType() = 0;
    virtual WebStream* GetWebStream() { return m_WebStream; }
    virtual bool IsCached();
    virtual void SetThreadPriority(int priority);
    virtual bool IsDone() = 0;

    bool IsCachedRequested() const { return m_Cached; }
    int GetCacheVersion() const { return m_CacheVersion; }
    uint32_t GetCRC() const { return m_CRC; }
    int GetThreadPriority() const { return m_ThreadPriority; }
    // The object made from the download's web stream (an asset bundle), by instance ID; 0 for
    // none yet.
    int32_t GetStreamObjectID() const { return m_StreamObjectID; }
    void SetStreamObjectID(int32_t instanceID) { m_StreamObjectID = instanceID; }

    // The audio clip that plays the download while it arrives (null for none); the clip sets it
    // and clears it when it lets the download go.
    void* GetStreamingAudioClip() const { return m_StreamingAudioClip; }
    void SetStreamingAudioClip(void* clip) { m_StreamingAudioClip = clip; }

    static void* operator new(size_t size);
    static void operator delete(void* pointer);

  protected:
    WWW(bool cached, int cacheVersion, uint32_t crc);
    virtual ~WWW();

    // Looks for a web-stream header at the start of the response until it is found or ruled
    // out, then feeds the stream the bytes that arrived since the last call.
    void DetectWebStream(bool isDone);

    WebStream* m_WebStream = nullptr;
    bool m_StreamCheckDone = false;
    uint32_t m_BytesFed = 0;
    // Set and cleared by an audio clip that plays the download while it arrives.
    void* m_StreamingAudioClip = nullptr;
    std::string m_ErrorCache;
    bool m_Cached;
    int m_CacheVersion;
    uint32_t m_CRC;
    int m_ThreadPriority = 2;
    std::string m_HeaderText;
    int32_t m_StreamObjectID = 0;

  private:
    std::atomic<int> m_ReferenceCount{1};
};

// The header that carries the engine version on http and https requests.
constexpr const char* kWWWEngineVersionHeader = "X-Vorna-Version";

// A new download with one reference (the caller's), started at once: a POST when body is given
// with a length of 1 or more, else a GET. For a URL longer than three characters that starts
// with "http" the engine's version header is set, replacing a caller's value of that name.
WWW* CreateWWW(const char* url, const void* body, int bodyLength, const WWWHeaders& headers, bool cached,
               int cacheVersion, uint32_t crc);
