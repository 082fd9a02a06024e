/*
 * Runs texture generation on one worker thread and brings the results back to the main thread for
 * upload. Materials without an engine handle wait in a loading queue, and those with one wait as
 * requests that carry changed input values. The worker takes an item, publishes it as in progress,
 * renders its textures and posts it to the finished list, which Update empties. Each list has its
 * own mutex, and the input mutex guards the materials' values during generation. Queueing does not
 * wake the worker: Update or WaitFinished does.
 */
#include "Runtime/Textures/Procedural/SubstanceSystem.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Threads/MainThreadID.h"
#include "Runtime/Objects/GameTimeSource.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Persistence/LoadProgress.h"
#include "Runtime/Textures/Procedural/ISubstanceEngine.h"
#include "Runtime/Textures/Procedural/PackSubstances.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace
{
SubstanceSystem* s_SubstanceSystem = nullptr;

void SubstanceSleepMillisecond()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The caller must hold the list's mutex for as long as it uses the returned iterator.
template <class List> typename List::iterator FindSubstanceItem(List& list, ProceduralMaterial* material)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& item) { return item->material == material; });
}

// Erasing one entry is enough, since RegisterAnimated and QueueLoading refuse duplicates. A
// material that is not in the list is ignored.
void EraseFirstSubstanceMaterial(std::vector<ProceduralMaterial*>& list, ProceduralMaterial* material)
{
    auto found = std::find(list.begin(), list.end(), material);
    if (found != list.end())
        list.erase(found);
}
} // namespace

// The item owns its image buffers, so dropping it at any stage, uploaded or not, frees them.
SubstanceWorkItem::~SubstanceWorkItem()
{
    for (auto& [texture, image] : outputs)
        FreeSubstanceOutputImage(image);
}

// Guards the input values of materials. Generate holds it through the whole render, so another
// thread that takes it may wait for a complete generation.
Mutex& GetSubstanceInputMutex()
{
    static Mutex s_SubstanceInputMutex;
    return s_SubstanceInputMutex;
}

SubstanceSystem* GetSubstanceSystem()
{
    return s_SubstanceSystem;
}

SubstanceSystem::SubstanceSystem()
{
    s_SubstanceSystem = this;
    // A failed context is kept as null, which the destructor checks before releasing; the worker
    // starts all the same.
    if (GetSubstanceEngine().CreateEngineContext(&m_EngineContext) != 0)
        m_EngineContext = nullptr;
    // Must exist before the thread starts, because waiting on it is the first thing WorkerLoop
    // does.
    sem_init(&m_WorkerSemaphore, 0, 0);
    m_Worker = std::thread([this] { WorkerLoop(); });
}

SubstanceSystem::~SubstanceSystem()
{
    m_StopWorker.store(true);
    // Posted directly rather than through WakeWorker, so the worker wakes whatever m_WakePending
    // holds.
    sem_post(&m_WorkerSemaphore);
    // The worker uses both the semaphore and the engine, so it has to end before either is
    // released. An item it has already begun is completed first.
    m_Worker.join();
    sem_destroy(&m_WorkerSemaphore);
    if (m_EngineContext)
        GetSubstanceEngine().ReleaseEngineContext(m_EngineContext);
    if (s_SubstanceSystem == this)
        s_SubstanceSystem = nullptr;
}

// ---- main thread ------------------------------------------------------------------------------

void SubstanceSystem::WakeWorker()
{
    int expected = 0;
    // Lets at most one wake-up be outstanding, so calling this every frame does not pile up
    // semaphore counts that the worker would have to count down through empty passes.
    if (!m_WakePending.compare_exchange_strong(expected, 1, std::memory_order_seq_cst))
        return;
    if (sem_post(&m_WorkerSemaphore) != 0)
    {
        char message[96];
        std::snprintf(message, sizeof message, "Failed to %s a semaphore (errno:%d)\n", "post to", errno);
        ErrorString(message);
    }
}

void SubstanceSystem::Update(bool quit)
{
    // Queueing only adds to the lists, so this is where new work normally gets the worker started.
    if (!IsIdle())
        WakeWorker();
    // Pending input changes stay until a generation request takes them: a change made in one
    // frame and rebuilt in a later one must not be lost.

    if (!m_Waiting.load() && !quit)
    {
        Mutex::AutoLock lock(m_AnimatedMutex);
        if (IGameTimeSource* clock = GetGameTimeSource())
        {
            const float time = (float)clock->GetCurTime();
            for (size_t i = 0; i < m_Animated.size(); ++i)
                m_Animated[i]->UpdateAnimation(time);
        }
    }

    // Spreads uploads over several frames. The budget is tested after an upload, so a call with
    // results waiting handles at least one: a budget of 2 lets three items through.
    int budget = kIntegrationBudget;
    for (;;)
    {
        // The lock covers only the removal, so the worker can post further results while this item
        // uploads.
        std::unique_ptr<SubstanceWorkItem> item;
        {
            Mutex::AutoLock lock(m_FinishedMutex);
            if (m_Finished.empty())
                break;
            item = std::move(m_Finished.front());
            m_Finished.pop_front();
        }
        for (auto& [texture, image] : item->outputs)
            texture->UploadSubstanceTexture(image);
        // Frees the image buffers now that the textures have uploaded them.
        item.reset();
        if (budget == 0)
            break;
        --budget;
    }

    if (quit)
    {
        // Requests that have not started are dropped on quitting, after the finished results have
        // had their turn.
        Mutex::AutoLock lock(m_RequestMutex);
        m_Requests.clear();
    }
}

bool SubstanceSystem::IsIdle()
{
    // Each list under its own lock: the loading thread and the worker change them meanwhile.
    // Pending input changes are not worker work and do not count.
    {
        Mutex::AutoLock lock(m_LoadingMutex);
        if (!m_LoadingQueue.empty())
            return false;
    }
    {
        Mutex::AutoLock lock(m_RequestMutex);
        if (!m_Requests.empty())
            return false;
    }
    {
        Mutex::AutoLock lock(m_FinishedMutex);
        if (!m_Finished.empty())
            return false;
    }
    Mutex::AutoLock lock(m_InProgressMutex);
    return m_InProgress == nullptr;
}

// Only materials that carry the given stamp count, so with a stamp of 5 an item whose material has
// 4 does not hold up a wait. The caller holds the list's mutex.
bool SubstanceSystem::HoldsCurrent(const ItemList& list, int stamp)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const std::unique_ptr<SubstanceWorkItem>& item)
                       { return item->material && item->material->GetStamp() == stamp; });
}

// The lists are checked in the order an item moves through them: queued, in progress, finished.
// The worker publishes an item before unlocking its queue and posts the result before clearing
// m_InProgress, so an item that moves on during the checks is met in a later one.
bool SubstanceSystem::IsCurrentWorkDone()
{
    const int stamp = GetStamp();
    {
        Mutex::AutoLock lock(m_LoadingMutex);
        for (ProceduralMaterial* material : m_LoadingQueue)
            if (material->GetStamp() == stamp)
                return false;
    }
    {
        Mutex::AutoLock lock(m_RequestMutex);
        if (HoldsCurrent(m_Requests, stamp))
            return false;
    }
    {
        Mutex::AutoLock lock(m_InProgressMutex);
        if (m_InProgress && m_InProgress->material && m_InProgress->material->GetStamp() == stamp)
            return false;
    }
    Mutex::AutoLock lock(m_FinishedMutex);
    return !HoldsCurrent(m_Finished, stamp);
}

// Blocks until the work with the current stamp is done, including its upload. Finished items leave
// their list only through Update or a release, so a call from another thread depends on the main
// thread continuing to run Update.
void SubstanceSystem::WaitFinished(LoadProgress* progress)
{
    m_Waiting.store(true);
    size_t count = GetLoadingQueueCount();
    if (progress)
        progress->AddTotal((int)count);
    while (!IsCurrentWorkDone())
    {
        // Uploads use the graphics device, so only the main thread integrates results here.
        if (CurrentThreadIsMainThread())
            Update(false);
        if (progress)
        {
            // Reports the drop since the last pass: going from 10 queued materials to 7 adds 3. A
            // queue that has grown adds nothing, and its new length becomes the base for the next
            // pass.
            const size_t now = GetLoadingQueueCount();
            if (now < count)
                progress->AddProcessed((int)(count - now));
            count = now;
        }
        // Needed on other threads, where this loop does not go through Update.
        WakeWorker();
        SubstanceSleepMillisecond();
    }
    // The materials that left the queue since the last report.
    if (progress && count > GetLoadingQueueCount())
        progress->AddProcessed((int)(count - GetLoadingQueueCount()));
    m_Waiting.store(false);
}

// Puts the value where the next generation will find it: in the material itself before it has a
// handle, in a request already waiting, or in a pending item until QueueGeneration is called.
// Values are keyed by name, so setting 0.2 and then 0.5 before a rebuild leaves one entry with
// 0.5.
void SubstanceSystem::QueueInput(ProceduralMaterial* material, const std::string& name,
                                 const SubstanceValue& value)
{
    if (material->HasFlag(ProceduralMaterial::kFlagUnusable))
        return;
    if (!material->GetHandleRecord())
    {
        material->SetInputValue(name, value);
        return;
    }
    {
        Mutex::AutoLock lock(m_RequestMutex);
        auto found = FindSubstanceItem(m_Requests, material);
        if (found != m_Requests.end())
        {
            (*found)->inputValues[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock lock(m_PendingInputMutex);
        auto found = FindSubstanceItem(m_PendingInputs, material);
        if (found != m_PendingInputs.end())
        {
            (*found)->inputValues[name] = value;
            return;
        }
    }
    {
        // A queued load generates from the material's own values, so the change goes straight
        // there.
        Mutex::AutoLock lock(m_LoadingMutex);
        if (std::find(m_LoadingQueue.begin(), m_LoadingQueue.end(), material) != m_LoadingQueue.end())
        {
            material->SetInputValue(name, value);
            return;
        }
    }
    auto item = std::make_unique<SubstanceWorkItem>();
    item->material = material;
    item->inputValues[name] = value;
    Mutex::AutoLock lock(m_PendingInputMutex);
    m_PendingInputs.push_back(std::move(item));
}

// Turns a wish to rebuild into at most one waiting entry per material. A request the worker has
// already taken no longer counts, so changes made during a render get a generation of their own.
void SubstanceSystem::QueueGeneration(ProceduralMaterial* material)
{
    if (material->HasFlag(ProceduralMaterial::kFlagUnusable))
        return;
    if (!material->GetHandleRecord())
    {
        const int behavior = material->GetLoadingBehavior();
        // Records that generation was asked for explicitly, although the loading behaviour of this
        // material is to do nothing.
        if (IsGamePlaying() && (behavior == ProceduralMaterial::kLoadingDoNothing ||
                                behavior == ProceduralMaterial::kLoadingDoNothingAndCache))
            material->SetFlag(ProceduralMaterial::kFlagQueuedWhilePlaying, true);
        QueueLoading(material);
        return;
    }
    {
        Mutex::AutoLock lock(m_RequestMutex);
        // QueueInput adds later values to the waiting request, so a second one would only repeat
        // the render.
        if (FindSubstanceItem(m_Requests, material) != m_Requests.end())
            return;
    }
    {
        Mutex::AutoLock pendingLock(m_PendingInputMutex);
        auto found = FindSubstanceItem(m_PendingInputs, material);
        if (found != m_PendingInputs.end())
        {
            // Both locks are held during the move, pending before request, so no other thread
            // finds the changes in neither list. Code that needs both must take them in this
            // order.
            Mutex::AutoLock requestLock(m_RequestMutex);
            m_Requests.push_back(std::move(*found));
            m_PendingInputs.erase(found);
            return;
        }
    }
    auto item = std::make_unique<SubstanceWorkItem>();
    item->material = material;
    Mutex::AutoLock lock(m_RequestMutex);
    m_Requests.push_back(std::move(item));
}

void SubstanceSystem::QueueLoading(ProceduralMaterial* material)
{
    if (material->HasFlag(ProceduralMaterial::kFlagUnusable) || material->GetHandleRecord())
        return;
    {
        // Pending values are written into the material now, because the item the worker builds for
        // a load carries none. The input mutex keeps this away from a generation that is reading
        // the values, and is taken before the pending lock.
        Mutex::AutoLock inputLock(GetSubstanceInputMutex());
        Mutex::AutoLock pendingLock(m_PendingInputMutex);
        auto found = FindSubstanceItem(m_PendingInputs, material);
        if (found != m_PendingInputs.end())
        {
            for (const auto& [name, value] : (*found)->inputValues)
                material->SetInputValue(name, value);
            m_PendingInputs.erase(found);
        }
    }
    Mutex::AutoLock lock(m_LoadingMutex);
    // A material that is already queued keeps its place.
    if (std::find(m_LoadingQueue.begin(), m_LoadingQueue.end(), material) == m_LoadingQueue.end())
        m_LoadingQueue.push_back(material);
}

void SubstanceSystem::RegisterAnimated(ProceduralMaterial* material)
{
    if (!material->HasFlag(ProceduralMaterial::kFlagAnimated))
        return;
    Mutex::AutoLock lock(m_AnimatedMutex);
    // Registered once, so a material advances its time once per Update.
    if (std::find(m_Animated.begin(), m_Animated.end(), material) == m_Animated.end())
        m_Animated.push_back(material);
}

bool SubstanceSystem::IsAnimated(ProceduralMaterial* material)
{
    Mutex::AutoLock lock(m_AnimatedMutex);
    return std::find(m_Animated.begin(), m_Animated.end(), material) != m_Animated.end();
}

// Withdraws a material from every stage, so that no list or running generation refers to it on
// return. Queued entries go first, so the worker cannot pick them up later, then a running
// generation is waited for, and finished results go last.
void SubstanceSystem::ReleaseMaterial(ProceduralMaterial* material)
{
    // Every texture of a material calls this through ReleaseTexture, and only the first call has
    // work to do.
    if (material->HasFlag(ProceduralMaterial::kFlagReleased))
        return;
    if (material->HasFlag(ProceduralMaterial::kFlagAnimated))
    {
        Mutex::AutoLock lock(m_AnimatedMutex);
        EraseFirstSubstanceMaterial(m_Animated, material);
    }
    {
        Mutex::AutoLock animatedLock(m_AnimatedMutex);
        Mutex::AutoLock releaseLock(m_ReleaseMutex);
        Mutex::AutoLock loadingLock(m_LoadingMutex);
        EraseFirstSubstanceMaterial(m_LoadingQueue, material);
    }
    {
        Mutex::AutoLock lock(m_RequestMutex);
        m_Requests.remove_if([&](const std::unique_ptr<SubstanceWorkItem>& item)
                             { return item->material == material; });
    }
    {
        // Pending changes of a material that goes away go with it.
        Mutex::AutoLock lock(m_PendingInputMutex);
        m_PendingInputs.remove_if([&](const std::unique_ptr<SubstanceWorkItem>& item)
                                  { return item->material == material; });
    }
    m_InProgressMutex.Lock();
    // Compared by handle record, so a material that shares its record with the one being generated
    // waits as well, and so do two materials that both have none.
    while (m_InProgress && m_InProgress->material &&
           m_InProgress->material->GetHandleRecord() == material->GetHandleRecord())
    {
        // Unlocked while sleeping, because the worker needs this mutex to clear m_InProgress.
        m_InProgressMutex.Unlock();
        SubstanceSleepMillisecond();
        m_InProgressMutex.Lock();
    }
    m_InProgressMutex.Unlock();
    {
        // Must follow the wait: the worker posts its result before it clears m_InProgress, so an
        // earlier sweep could miss that result and leave an item with pointers to deleted
        // textures.
        Mutex::AutoLock lock(m_FinishedMutex);
        m_Finished.remove_if([&](const std::unique_ptr<SubstanceWorkItem>& item)
                             { return item->material == material; });
    }
    {
        Mutex::AutoLock lock(m_LastMaterialMutex);
        if (m_LastMaterial == material)
            m_LastMaterial = nullptr;
    }
    material->SetFlag(ProceduralMaterial::kFlagReleased, true);
}

// Work items and the worker use raw texture pointers from the material, so losing one texture
// withdraws the work of the whole material.
void SubstanceSystem::ReleaseTexture(ProceduralTexture* texture)
{
    if (ProceduralMaterial* material = texture->GetMaterial())
        ReleaseMaterial(material);
}

// Hands the item and its buffers over to Update, which uploads them on the main thread.
void SubstanceSystem::PostFinished(std::unique_ptr<SubstanceWorkItem> item)
{
    Mutex::AutoLock lock(m_FinishedMutex);
    m_Finished.push_back(std::move(item));
}

size_t SubstanceSystem::GetFinishedCount()
{
    Mutex::AutoLock lock(m_FinishedMutex);
    return m_Finished.size();
}

size_t SubstanceSystem::GetRequestCount()
{
    Mutex::AutoLock lock(m_RequestMutex);
    return m_Requests.size();
}

size_t SubstanceSystem::GetPendingInputCount()
{
    Mutex::AutoLock lock(m_PendingInputMutex);
    return m_PendingInputs.size();
}

// A material the worker has already taken is not counted, which is why WaitFinished can use the
// drop as progress.
size_t SubstanceSystem::GetLoadingQueueCount()
{
    Mutex::AutoLock lock(m_LoadingMutex);
    return m_LoadingQueue.size();
}

// ---- worker thread ----------------------------------------------------------------------------

void SubstanceSystem::WorkerLoop()
{
    for (;;)
    {
        // A signal can interrupt the wait without a post, and then it is simply repeated.
        while (sem_wait(&m_WorkerSemaphore) != 0 && errno == EINTR)
        {
        }
        // Cleared before the queues are read. Clearing it afterwards would lose a wake-up for work
        // added between the last look at the queues and the clearing.
        m_WakePending.store(0);
        if (m_StopWorker.load())
            return;
        // Drains everything that is queued on one wake-up, but looks at the stop flag between
        // items so that shutdown does not wait for the full queue.
        while (!m_StopWorker.load() && TakeNextWork())
        {
        }
    }
}

// Loads come before requests. False means both queues were empty and sends the worker back to the
// semaphore; a failed generation still returns true so the rest goes on.
bool SubstanceSystem::TakeNextWork()
{
    std::unique_ptr<SubstanceWorkItem> item;
    {
        // The item is published while the queue is still locked, so a material being released
        // is either still queued (and removed there) or seen in progress (and waited for).
        Mutex::AutoLock loadingLock(m_LoadingMutex);
        if (!m_LoadingQueue.empty())
        {
            item = std::make_unique<SubstanceWorkItem>();
            item->material = m_LoadingQueue.front();
            Mutex::AutoLock progressLock(m_InProgressMutex);
            // Only a plain pointer is published; the local item keeps ownership.
            m_InProgress = item.get();
            m_LoadingQueue.erase(m_LoadingQueue.begin());
        }
    }
    if (!item)
    {
        Mutex::AutoLock requestLock(m_RequestMutex);
        if (m_Requests.empty())
            return false;
        item = std::move(m_Requests.front());
        m_Requests.pop_front();
        // Published under the request lock for the same reason as above.
        Mutex::AutoLock progressLock(m_InProgressMutex);
        m_InProgress = item.get();
    }
    {
        Mutex::AutoLock lock(m_LastMaterialMutex);
        m_LastMaterial = item->material;
    }
    const bool generated = Generate(*item);
    if (generated)
        PostFinished(std::move(item));
    Mutex::AutoLock progressLock(m_InProgressMutex);
    m_InProgress = nullptr;
    return true;
}

// Runs on the worker and returns whether at least one texture was rendered. An item that gives
// nothing is dropped, and its textures keep what they show.
bool SubstanceSystem::Generate(SubstanceWorkItem& item)
{
    ProceduralMaterial& material = *item.material;
    ISubstanceEngine& engine = GetSubstanceEngine();
    Mutex::AutoLock inputLock(GetSubstanceInputMutex());
    // A material from the loading queue has no handle yet, so it is packed here on its own. If
    // that leaves it without a record or marks it unusable, the check below ends the generation.
    if (!material.GetHandleRecord() && !material.HasFlag(ProceduralMaterial::kFlagUnusable))
    {
        std::vector<ProceduralMaterial*> materials{&material};
        PackSubstances(materials);
    }
    SubstanceHandleRecord* record = material.GetHandleRecord();
    if (!record || material.HasFlag(ProceduralMaterial::kFlagUnusable))
        return false;
    // Queued values go into the material first, since the engine is then fed from the material's
    // inputs and not from the item.
    for (const auto& [name, value] : item.inputValues)
        material.SetInputValue(name, value);
    for (SubstanceInput& input : material.GetInputs())
        if (GetSubstanceComponentCount(input.internalType) > 0)
            engine.SetInputValue(record->handle, input.internalIndex, input.value.scalar);
    for (ProceduralTexture* texture : material.GetTextures())
    {
        if (!texture)
            continue;
        SubstanceOutputImage image;
        // A successful call without a buffer counts as a failure too. Good images now belong to
        // the item, and others are freed at once, so one failed output does not hold back the
        // rest.
        if (engine.RenderOutput(record->handle, texture->GetOutputUID(), &image) == 0 && image.buffer)
            item.outputs[texture] = image;
        else
            FreeSubstanceOutputImage(image);
    }
    return !item.outputs.empty();
}
