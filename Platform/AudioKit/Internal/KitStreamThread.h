#pragma once
// The stream thread: keeps the ring of every stream sound filled from its decoder (or its user
// read callback), serves restarts, and runs whole passes on request so that the clock-paced
// outputs mix exactly the same frames on every run.

#include "Runtime/Core/Threads/Thread.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace AudioKit
{
struct KitStream;
struct KitSound;

class KitStreamThread
{
  public:
    KitStreamThread() = default;
    ~KitStreamThread();
    KitStreamThread(const KitStreamThread&) = delete;
    KitStreamThread& operator=(const KitStreamThread&) = delete;

    bool Start();
    // Waits for the thread; the streams stay registered.
    void Stop();

    void Add(KitStream* stream);
    // Unregisters the stream and deletes it. Off the stream thread this waits for a running pass;
    // on it (a callback released its own sound) the stream is deleted after the pass.
    void Remove(KitStream* stream);
    bool HasStreams();
    // Runs a pass that starts after this call and waits for it; fills directly when the thread
    // is not running.
    void FillAndWait();
    // A pass soon (a new stream or a restart).
    void Wake();

  private:
    static int Entry(void* self);
    void RunPass();

    Thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_WakeUp;
    std::condition_variable m_PassDone;
    KitStream* m_Head = nullptr;
    uint64_t m_RequestedPass = 0;
    uint64_t m_FinishedPass = 0;
    bool m_InPass = false;
    bool m_Quit = false;
    bool m_Running = false;
    pthread_t m_ThreadID{};
};

// Fills one stream's ring as far as it goes (the stream thread's work on one stream).
void FillKitStream(KitStream* stream);
// Deletes a stream and what it owns (its decoder, ring and scratch).
void DestroyKitStream(KitStream* stream);
} // namespace AudioKit
