/*
 * Spreads path searches over many updates by letting a fixed ring of slots take turns on one
 * query. Request fills a free slot and returns a handle, Update moves searches forward within an
 * iteration budget, and GetPathResult copies a finished path out and frees the slot. Handle 0
 * marks a free slot, and status 0 on a held slot marks a request whose search has not begun. Init
 * has to succeed before requests are accepted.
 */
#include "Runtime/Navigation/Crowd/PathQueue.h"

#include "Runtime/Navigation/Core/NavMeshAllocation.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <cstring>

PathQueue::PathQueue()
{
    // Init purges before it allocates, so the slots must already hold null paths and zero handles
    // by then.
    for (PathQueueSlot& slot : m_Slots)
        slot = PathQueueSlot{};
}

PathQueue::~PathQueue()
{
    Purge();
}

void PathQueue::Purge()
{
    destroyNavMeshQuery(m_Query);
    m_Query = nullptr;
    for (PathQueueSlot& slot : m_Slots)
    {
        navFree(slot.path);
        slot.path = nullptr;
        slot.handle = 0;
        slot.status = 0;
    }
}

bool PathQueue::Init(int maxPathSize, int maxSearchNodes, const dtNavMesh* mesh)
{
    Purge();
    m_Query = createNavMeshQuery(mesh, maxSearchNodes);
    if (m_Query == nullptr)
        return false;
    m_MaxPathSize = maxPathSize;
    for (PathQueueSlot& slot : m_Slots)
    {
        slot.path = static_cast<dtRef*>(navAlloc(sizeof(dtRef) * (size_t)maxPathSize));
        if (slot.path == nullptr)
            return false;
    }
    m_QueueHead = 0;
    return true;
}

PathQueue::PathQueueSlot* PathQueue::FindSlot(uint32_t handle)
{
    for (PathQueueSlot& slot : m_Slots)
        if (handle != 0 && slot.handle == handle)
            return &slot;
    return nullptr;
}

const PathQueue::PathQueueSlot* PathQueue::FindSlot(uint32_t handle) const
{
    return const_cast<PathQueue*>(this)->FindSlot(handle);
}

uint32_t PathQueue::Request(dtRef startRef, dtRef endRef, const float* startPos, const float* endPos,
                            const dtQueryFilter& filter)
{
    // The first free slot is taken, wherever the queue head stands, so requests are not
    // necessarily served in the order they were made.
    PathQueueSlot* free = nullptr;
    for (PathQueueSlot& slot : m_Slots)
        if (slot.handle == 0)
        {
            free = &slot;
            break;
        }
    if (free == nullptr || m_Query == nullptr)
        return 0;
    const uint32_t handle = m_NextHandle++;
    // Handle 0 means "none", so the wrap skips it: after 0xFFFFFFFF is handed out, the next handle
    // is 1.
    if (m_NextHandle == 0)
        m_NextHandle = 1;
    free->handle = handle;
    NavVCopy(free->startPos, startPos);
    NavVCopy(free->endPos, endPos);
    free->startRef = startRef;
    free->endRef = endRef;
    free->status = 0;
    free->pathCount = 0;
    free->keepAlive = 0;
    free->filter = filter;
    return handle;
}

void PathQueue::Update(int maxIterations)
{
    if (m_Query == nullptr)
        return;
    int budget = maxIterations;
    // At most one visit per slot and update, so keepAlive rises by no more than one each time.
    for (int i = 0; i < kSlotCount; ++i)
    {
        PathQueueSlot& slot = m_Slots[m_QueueHead % kSlotCount];
        if (slot.handle == 0)
        {
            ++m_QueueHead;
            continue;
        }
        if (NavStatusSucceeded(slot.status) || NavStatusFailed(slot.status))
        {
            // A result finished in update 1 counts 1, 2 and 3 in updates 2, 3 and 4, and the last
            // of these frees the slot.
            if (++slot.keepAlive > 2)
            {
                slot.handle = 0;
                slot.status = 0;
            }
            ++m_QueueHead;
            continue;
        }
        if (slot.status == 0)
        {
            slot.status = m_Query->beginPathSearch(slot.startRef, slot.endRef, slot.startPos, slot.endPos,
                                                   &slot.filter);
            const dtNavMesh* mesh = m_Query->getAttachedNavMesh();
            // The stamp records the mesh's change counter as the search begins, so the collector
            // can tell whether the mesh has changed since.
            slot.stamp = mesh != nullptr ? mesh->getChangeCounter() : 0;
        }
        if (NavStatusInProgress(slot.status))
        {
            int done = 0;
            slot.status = m_Query->continuePathSearch(budget, &done);
            budget -= done;
        }
        if (NavStatusSucceeded(slot.status))
            slot.status = m_Query->endPathSearch(slot.path, &slot.pathCount, m_MaxPathSize);
        // The head stays on this slot when the budget runs out, so the next update resumes the
        // same search before the shared query begins another.
        if (budget <= 0)
            break;
        ++m_QueueHead;
    }
}

dtQueryStatus PathQueue::GetRequestStatus(uint32_t handle) const
{
    const PathQueueSlot* slot = FindSlot(handle);
    return slot != nullptr ? slot->status : kNavStatusFailure;
}

dtQueryStatus PathQueue::GetPathResult(uint32_t handle, dtRef* path, int* count, uint32_t* stamp, int maxPath)
{
    PathQueueSlot* slot = FindSlot(handle);
    if (slot == nullptr)
        return kNavStatusFailure;
    // Freeing the slot leaves its path buffer and count untouched, so both can still be read
    // below. The handle works only once.
    slot->handle = 0;
    slot->status = 0;
    const int n = slot->pathCount < maxPath ? slot->pathCount : maxPath;
    if (n > 0)
        std::memcpy(path, slot->path, sizeof(dtRef) * (size_t)n);
    *count = n;
    if (stamp != nullptr)
        *stamp = slot->stamp;
    return kNavStatusSuccess;
}

void PathQueue::InvalidateStamp(uint32_t handle)
{
    PathQueueSlot* slot = FindSlot(handle);
    if (slot != nullptr && NavStatusInProgress(slot->status))
        slot->stamp = 0;
}
