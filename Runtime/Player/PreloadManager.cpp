#include "Runtime/Player/PreloadManager.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Modules/ITextures.h"
#include "Runtime/Objects/LoadingThreadListener.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Player/PreloadManagerOperation.h"

#include <algorithm>

namespace
{
PreloadManager* s_Manager = nullptr;

constexpr size_t kWorkerStackSize = 512 * 1024;
constexpr int kWorkerPriorityBelowNormal = 1;
// Backstops for the waits on the worker's signal, should a step of it not signal.
constexpr double kWaitForWorkerSeconds = 0.02;
constexpr double kStopWorkerSeconds = 0.01;

std::atomic<PreloadManager::SleepFunction> s_PreloadSleep{&Thread::SleepSeconds};
} // namespace

PreloadManager::SleepFunction PreloadManager::SetSleepFunction(SleepFunction sleep)
{
    return s_PreloadSleep.exchange(sleep ? sleep : &Thread::SleepSeconds);
}

PreloadManager::PreloadManager()
{
    m_Thread.SetName("VornaPreload");
}

PreloadManager::~PreloadManager()
{
    Stop();
}

void PreloadManager::AddToQueue(PreloadManagerOperation* operation)
{
    Mutex::AutoLock lock(m_QueueMutex);
    operation->Retain();
    m_Queue.push_back(operation);
    m_WorkAvailable.Signal();
}

int PreloadManager::WorkerEntry(void* manager)
{
    ILoadingThreadListener& listener = GetLoadingThreadListener();
    listener.LoadingThreadStarted();
    static_cast<PreloadManager*>(manager)->Run();
    listener.LoadingThreadStopping();
    return 0;
}

void PreloadManager::Run()
{
    while (!m_Stop.load())
    {
        m_QueueMutex.Lock();
        if (m_Queue.empty())
        {
            // The semaphore lives as long as the worker; spent signals are drained instead of
            // recreating it under a thread that may be signalling it.
            while (m_WorkAvailable.TryWaitForSignal())
            {
            }
            m_QueueMutex.Unlock();
            m_WorkAvailable.WaitForSignal();
            continue;
        }
        // Highest priority first; the first one among equals.
        auto best = m_Queue.begin();
        for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it)
            if ((*it)->GetPriority() > (*best)->GetPriority())
                best = it;
        PreloadManagerOperation* operation = *best;
        m_Queue.erase(best);
        m_Current = operation;
        m_QueueMutex.Unlock();

        m_IntegrationMutex.Lock();
        m_Performing.store(true);
        operation->Perform();
        if (operation->HasIntegrateMainThread())
        {
            m_AwaitingIntegration.store(operation, std::memory_order_release);
            m_WorkerProgress.Signal();
            m_IntegrationMutex.Unlock();
            m_IntegrationDone.WaitForSignal();
            m_IntegrationMutex.Lock();
        }
        {
            Mutex::AutoLock queueLock(m_QueueMutex);
            m_Finished.push_back(operation);
            m_Current = nullptr;
        }
        m_Performing.store(false);
        m_IntegrationMutex.Unlock();
        m_WorkerProgress.Signal();
    }
    m_WorkerProgress.Signal();
}

void PreloadManager::CompleteFinishedOperations()
{
    std::vector<PreloadManagerOperation*> finished;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        finished.swap(m_Finished);
    }
    // Callbacks run without the lock: they may queue further operations.
    for (PreloadManagerOperation* operation : finished)
    {
        operation->InvokeCoroutine();
        operation->Release();
    }
}

void PreloadManager::AbandonQueuedOperations()
{
    std::vector<PreloadManagerOperation*> queued;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        queued.swap(m_Queue);
    }
    for (PreloadManagerOperation* operation : queued)
    {
        operation->SetDone();
        operation->CleanupCoroutine();
        operation->Release();
    }
}

void PreloadManager::UpdatePreloadingSingleStep(bool forceIntegration)
{
    // The yield gives the worker time; with nothing loading it would only stretch the frame.
    if (IsLoadingOrQueued())
        s_PreloadSleep.load()(0.001);

    bool queued;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        queued = !m_Queue.empty();
    }
    if (!m_Thread.IsRunning() && queued)
    {
        if (m_Stop.load())
            AbandonQueuedOperations();
        else
        {
            m_Thread.SetPriority((ThreadPriority)m_Priority);
            if (!m_Thread.Start(WorkerEntry, this, kWorkerStackSize))
            {
                ErrorString(
                    "The background loading thread could not be started; the queued loads are abandoned.");
                AbandonQueuedOperations();
            }
        }
    }

    GetTextures().UploadQueuedTextures();
    GetTextures().StepProceduralTextures(m_Stop.load());
    if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->IntegrateThreadedObjects(GetIntegrationTimeBudget(m_Priority));

    PreloadManagerOperation* awaiting = m_AwaitingIntegration.load(std::memory_order_acquire);
    if (awaiting && (awaiting->GetAllowSceneActivation() || forceIntegration))
    {
        m_AwaitingIntegration.store(nullptr, std::memory_order_release);
        awaiting->IntegrateMainThread();
        m_IntegrationDone.Signal();
    }
    CompleteFinishedOperations();
}

void PreloadManager::UpdatePreloading()
{
    bool mustComplete = false;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        for (PreloadManagerOperation* operation : m_Queue)
            mustComplete = mustComplete || operation->MustCompleteNextFrame();
        if (m_Current && m_Current->MustCompleteNextFrame())
            mustComplete = true;
    }
    // Decided under the lock, waited for without it: the worker takes the queue mutex to
    // finish an operation.
    if (mustComplete)
        WaitForAllAsyncOperationsToComplete();
    else
        UpdatePreloadingSingleStep(false);
}

bool PreloadManager::IsLoadingOrQueued()
{
    if (m_Performing.load())
        return true;
    Mutex::AutoLock lock(m_QueueMutex);
    return m_Current != nullptr || !m_Queue.empty();
}

void PreloadManager::WaitForAllAsyncOperationsToComplete()
{
    while (IsLoadingOrQueued())
    {
        // Whoever waits needs the loads done: an operation held back by scene activation would
        // otherwise hold the worker, and this wait, forever.
        PreloadManagerOperation* awaiting = m_AwaitingIntegration.load(std::memory_order_acquire);
        bool force = awaiting && !awaiting->GetAllowSceneActivation();
        UpdatePreloadingSingleStep(force);
        PersistentManager* persistent = GetPersistentManagerPtr();
        if (!persistent || !persistent->HasObjectsToIntegrate())
            m_WorkerProgress.WaitForSignalFor(kWaitForWorkerSeconds);
    }
    CompleteFinishedOperations();
}

void PreloadManager::Stop()
{
    m_Stop.store(true);
    while (m_Thread.IsRunning())
    {
        UpdatePreloadingSingleStep(true);
        m_WorkAvailable.Signal();
        m_WorkerProgress.WaitForSignalFor(kStopWorkerSeconds);
    }
    m_Thread.Join(false);
    CompleteFinishedOperations();
    std::vector<PreloadManagerOperation*> queued;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        queued.swap(m_Queue);
    }
    for (PreloadManagerOperation* operation : queued)
    {
        operation->CleanupCoroutine();
        operation->Release();
    }
}

void PreloadManager::SetThreadPriority(int priority)
{
    m_Priority = priority;
    if (m_Thread.IsRunning())
        m_Thread.ChangePriority((ThreadPriority)priority);
}

PreloadManager& GetBackgroundLoadingManager()
{
    if (!s_Manager)
        s_Manager = new PreloadManager();
    return *s_Manager;
}

void DestroyBackgroundLoadingManager()
{
    delete s_Manager;
    s_Manager = nullptr;
}

void StopBackgroundLoading()
{
    if (s_Manager)
        s_Manager->Stop();
}

void StepBackgroundLoading(bool forceIntegration)
{
    GetBackgroundLoadingManager().UpdatePreloadingSingleStep(forceIntegration);
}

void WaitForBackgroundLoading()
{
    if (s_Manager)
        s_Manager->WaitForAllAsyncOperationsToComplete();
}

bool HasPendingLoadOperations()
{
    return s_Manager && s_Manager->IsLoadingOrQueued();
}

void UpdateBackgroundLoading()
{
    if (s_Manager)
        s_Manager->UpdatePreloading();
}

int GetBackgroundLoadingPriority()
{
    return s_Manager ? s_Manager->GetThreadPriority() : kWorkerPriorityBelowNormal;
}

void SetBackgroundLoadingPriority(int priority)
{
    GetBackgroundLoadingManager().SetThreadPriority(priority);
}
