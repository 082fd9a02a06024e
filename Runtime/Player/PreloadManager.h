#pragma once
// The background-loading manager: a worker thread ("VornaPreload") performs queued operations
// one at a time, highest priority first, while the main thread integrates what it loaded
// within a time budget per frame and completes each operation.
//
// Locks: the queue mutex guards the queue, the current operation and the finished list; the
// integration mutex is held by the worker while it performs, and released while it waits for
// the main thread's integration. The queue mutex is never held while the main thread waits.
//
// A frame step yields the processor briefly (so the worker gets time) only while a load is in
// flight; waits for the worker wake on its signal when it hands over or finishes an operation.
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

#include <atomic>
#include <vector>

class PreloadManagerOperation;

class PreloadManager
{
  public:
    PreloadManager();
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes a reference of its own.
    void AddToQueue(PreloadManagerOperation* operation);

    // Main thread.
    void UpdatePreloading();
    void UpdatePreloadingSingleStep(bool forceIntegration);
    void WaitForAllAsyncOperationsToComplete();
    bool IsLoadingOrQueued();
    void Stop();

    void SetThreadPriority(int priority);
    int GetThreadPriority() const { return m_Priority; }
    bool IsWorkerRunning() const { return m_Thread.IsRunning(); }

    // How the main thread yields to the worker; tests count the calls. Returns the previous one.
    using SleepFunction = void (*)(double seconds);
    static SleepFunction SetSleepFunction(SleepFunction sleep);

  private:
    static int WorkerEntry(void* manager);
    void Run();
    void CompleteFinishedOperations();
    // The worker could not start: the queued operations are given up so no one waits for them.
    void AbandonQueuedOperations();

    Thread m_Thread;
    Semaphore m_WorkAvailable;
    Semaphore m_IntegrationDone;
    // Signalled by the worker whenever it hands an operation over or lets one go.
    Semaphore m_WorkerProgress;
    Mutex m_QueueMutex;
    Mutex m_IntegrationMutex;
    std::vector<PreloadManagerOperation*> m_Queue;
    PreloadManagerOperation* m_Current = nullptr;
    std::atomic<PreloadManagerOperation*> m_AwaitingIntegration{nullptr};
    std::vector<PreloadManagerOperation*> m_Finished;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Performing{false};
    int m_Priority = 1;
};

PreloadManager& GetBackgroundLoadingManager();
void DestroyBackgroundLoadingManager();
void StopBackgroundLoading();
void StepBackgroundLoading(bool forceIntegration);
void WaitForBackgroundLoading();
bool HasPendingLoadOperations();
// The player-loop step.
void UpdateBackgroundLoading();
int GetBackgroundLoadingPriority();
void SetBackgroundLoadingPriority(int priority);
