#pragma once
// A download that turned out to be a web-stream file. The main thread feeds the received bytes
// (Feed), which are queued in 128 KiB blocks; the stream's own decompression thread takes full
// blocks, reads the header from the first one and hands the payload to a file stream (in memory,
// or into the download cache when the stream carries a cache URL). Once a frame the player loop
// counts the levels whose payload is complete (UpdateWebStreams).
//
// Back-pressure: at most nine blocks of one stream wait for its thread; Feed then sleeps on the
// main thread until the thread catches up, so a slow decoder holds the download back instead of
// growing without bound.
//
// Lifetime: reference counted under the stream-list mutex, starting at 0; the download takes the
// first reference. The last Release stops and joins the thread and frees everything.
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Services/Web/WebStreamHeader.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

class FileStream;

class WebStream
{
  public:
    // cacheURL null or empty keeps the payload in memory. Starts the thread and links the stream
    // into the stream list.
    WebStream(const char* cacheURL, int cacheVersion, uint32_t crc);
    WebStream(const WebStream&) = delete;
    WebStream& operator=(const WebStream&) = delete;

    void Retain();
    void Release();

    // Main thread. Queues received bytes; isDone marks the last of them.
    void Feed(const uint8_t* bytes, uint32_t length, bool isDone);
    // Failed, or ready and (without a CRC) or (with a CRC, finished and checked).
    bool IsDone() const;
    // Main thread: counts completed levels; unlinks the stream when all are complete.
    void Update();
    // Waits for the thread to end, then updates.
    void WaitAndUpdate();
    void SetThreadPriority(int priority);

    bool HasError() const { return m_Error.load(std::memory_order_acquire); }
    // Meaningful once HasError is true.
    const std::string& GetErrorText() const { return m_ErrorText; }
    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }
    bool IsFinished() const { return m_Finished.load(std::memory_order_acquire); }
    int GetLevelsComplete() const { return m_LevelsComplete; }
    // Whether the payload goes into the download cache (false again once a disk-cache stream
    // gave way to memory).
    bool HasCacheURL() const { return m_UsesCache.load(std::memory_order_acquire); }
    bool IsInStreamList() const;
    // The header the thread read; complete once IsHeaderParsed.
    bool IsHeaderParsed() const { return m_HeaderParsed.load(std::memory_order_acquire); }
    const WebStreamHeader& GetHeader() const { return m_Header; }
    // The file stream, once the first block has been read (its directory and sizes are safe to
    // read from any thread; its contents once the stream is finished).
    FileStream* GetFileStream() const { return m_FileStream.load(std::memory_order_acquire); }
    // The stream's complete file size as its header gives it; 0 before the header.
    uint32_t GetCompleteFileSize() const;

    static void* operator new(size_t size);
    static void operator delete(void* pointer);

  private:
    friend struct WebStreamList;
    friend void StopAllWebStreamsForShutdown();
    friend void UpdateWebStreams();
    struct QueuedBlock
    {
        uint32_t filled;
        uint8_t* block;
    };

    ~WebStream();
    static int DecompressionThread(void* stream);
    void RunDecompression();
    bool ProcessBlock(const uint8_t* bytes, uint32_t length);
    FileStream* CreateFileStream();
    void CheckFileLength();
    void Finish();
    void Fail(const std::string& text);
    uint8_t* AcquireStreamBlock();
    void ReleaseStreamBlock(uint8_t* block);

    // Stream-list links; guarded by the list mutex.
    WebStream* m_Previous = nullptr;
    WebStream* m_Next = nullptr;
    bool m_Linked = false;
    std::atomic<int> m_BlocksInFlight{0};
    // Decompression thread only, once started.
    std::string m_CacheURL;
    std::atomic<bool> m_UsesCache{false};
    int m_CacheVersion;
    int m_LevelsComplete = 0;
    // Guarded by the list mutex.
    int m_ReferenceCount = 0;
    uint32_t m_BytesProcessed = 0;
    uint32_t m_CRC;
    std::atomic<bool> m_Ready{false};
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_AllDataReceived{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Error{false};
    // Written before m_Error is set, read after.
    std::string m_ErrorText;
    WebStreamHeader m_Header;
    Thread m_Thread;
    std::atomic<FileStream*> m_FileStream{nullptr};
    std::deque<QueuedBlock> m_Queue;
    Mutex m_QueueMutex;
};

// The player loop's web-stream step: updates every listed stream, once a frame (main thread).
void UpdateWebStreams();
// Engine shutdown: every listed stream is told to stop and its thread joined; the list is then
// emptied (the records stay with their owners) and the spare blocks are freed.
void StopAllWebStreamsForShutdown();
// How many streams the list holds, and how many spare blocks the pool keeps (tests).
int GetWebStreamListCount();
int GetStreamBlockPoolCount();
