#pragma once

// The broker between the threads that ask for procedural generations and the worker thread that
// runs the engine on them. The main and loading threads queue materials and input changes; the
// worker takes queued work, generates it and posts finished images; the main thread uploads
// finished images into their textures (a bounded number per call), drives time-animated
// materials and waits for the work of a level load. At most one system exists.
//
// Queue order: loading queue (first generation) -> worker -> finished list -> Update. Later
// changes: QueueInput (pending list, or straight into the material) -> QueueGeneration (request
// list) -> worker -> finished list -> Update. Every queue has its own mutex; the materials'
// input mutex comes before any of them.

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Textures/Procedural/SubstanceTypes.h"

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <semaphore.h>
#include <string>
#include <thread>
#include <vector>

class LoadProgress;
class ProceduralMaterial;
class ProceduralTexture;

struct SubstanceWorkItem
{
    ProceduralMaterial* material = nullptr;
    std::map<std::string, SubstanceValue> inputValues;
    std::map<ProceduralTexture*, SubstanceOutputImage> outputs;

    ~SubstanceWorkItem();
};

class SubstanceSystem
{
  public:
    static constexpr int kIntegrationBudget = 40;

    // Registers itself as the system, creates the engine context and starts the worker.
    SubstanceSystem();
    // Stops the worker; queued work is dropped.
    ~SubstanceSystem();
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    // Main thread, once a frame (quit false) and while loading drains (quit true, which also
    // drops every generation request).
    void Update(bool quit);
    // No worker work queued, in progress or finished.
    bool IsIdle();
    // No queued, running or finished work of a material carrying the current stamp.
    bool IsCurrentWorkDone();
    // Blocks until IsCurrentWorkDone; on the main thread it integrates finished work meanwhile.
    void WaitFinished(LoadProgress* progress);

    void QueueInput(ProceduralMaterial* material, const std::string& name, const SubstanceValue& value);
    void QueueGeneration(ProceduralMaterial* material);
    void QueueLoading(ProceduralMaterial* material);
    void RegisterAnimated(ProceduralMaterial* material);
    // Every trace of the material; waits while the worker generates it.
    void ReleaseMaterial(ProceduralMaterial* material);
    void ReleaseTexture(ProceduralTexture* texture);

    int GetStamp() const { return m_Stamp.load(); }
    // Starts a new work generation (a level load).
    void AdvanceStamp() { m_Stamp.fetch_add(1); }
    void* GetEngineContext() const { return m_EngineContext; }

    // Posts a finished item as the worker does (tests and the worker).
    void PostFinished(std::unique_ptr<SubstanceWorkItem> item);
    size_t GetFinishedCount();
    size_t GetRequestCount();
    size_t GetPendingInputCount();
    size_t GetLoadingQueueCount();
    bool IsAnimated(ProceduralMaterial* material);

  private:
    using ItemList = std::list<std::unique_ptr<SubstanceWorkItem>>;

    void WakeWorker();
    void WorkerLoop();
    bool TakeNextWork();
    bool Generate(SubstanceWorkItem& item);
    static bool HoldsCurrent(const ItemList& list, int stamp);

    void* m_EngineContext = nullptr;
    std::atomic<int> m_Stamp{0};

    Mutex m_PendingInputMutex;
    ItemList m_PendingInputs;
    Mutex m_RequestMutex;
    ItemList m_Requests;
    Mutex m_FinishedMutex;
    ItemList m_Finished;
    Mutex m_LoadingMutex;
    std::vector<ProceduralMaterial*> m_LoadingQueue;
    Mutex m_InProgressMutex;
    SubstanceWorkItem* m_InProgress = nullptr;
    Mutex m_LastMaterialMutex;
    ProceduralMaterial* m_LastMaterial = nullptr;
    Mutex m_AnimatedMutex;
    std::vector<ProceduralMaterial*> m_Animated;
    Mutex m_ReleaseMutex;
    std::atomic<bool> m_Waiting{false};

    sem_t m_WorkerSemaphore;
    std::atomic<int> m_WakePending{0};
    std::atomic<bool> m_StopWorker{false};
    std::thread m_Worker;
};

// The system, or null when none exists (procedural work is then skipped).
SubstanceSystem* GetSubstanceSystem();

// Serialises every change of any material's inputs (recursive).
Mutex& GetSubstanceInputMutex();
