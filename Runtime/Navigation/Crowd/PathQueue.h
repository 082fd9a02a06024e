#pragma once

// Runs the crowd's long path searches a bounded number of iterations per update: up to 8
// requests, searched one after the other with the queue's own query. A finished result not
// collected within 2 updates is dropped.

#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/NavMeshStatus.h"

#include <cstdint>

class dtNavMesh;
class dtNavMeshQuery;

class PathQueue
{
  public:
    static constexpr int kSlotCount = 8;

    PathQueue();
    ~PathQueue();
    PathQueue(const PathQueue&) = delete;
    PathQueue& operator=(const PathQueue&) = delete;

    void Purge();
    bool Init(int maxPathSize, int maxSearchNodes, const dtNavMesh* mesh);
    // 0 when every slot is busy.
    uint32_t Request(dtRef startRef, dtRef endRef, const float* startPos, const float* endPos,
                     const dtQueryFilter& filter);
    void Update(int maxIterations);
    // Failure for a handle no slot holds.
    dtQueryStatus GetRequestStatus(uint32_t handle) const;
    dtQueryStatus GetPathResult(uint32_t handle, dtRef* path, int* count, uint32_t* stamp, int maxPath);
    void InvalidateStamp(uint32_t handle);

    dtNavMeshQuery* GetQuery() { return m_Query; }
    // For the test of the handle wrap.
    void SetNextHandle(uint32_t handle) { m_NextHandle = handle; }

  private:
    struct PathQueueSlot
    {
        uint32_t handle;
        float startPos[3];
        float endPos[3];
        dtRef startRef;
        dtRef endRef;
        dtRef* path;
        int32_t pathCount;
        dtQueryStatus status;
        int32_t keepAlive;
        uint32_t stamp;
        dtQueryFilter filter;
    };

    PathQueueSlot* FindSlot(uint32_t handle);
    const PathQueueSlot* FindSlot(uint32_t handle) const;

    PathQueueSlot m_Slots[kSlotCount];
    uint32_t m_NextHandle = 1;
    int32_t m_MaxPathSize = 0;
    int32_t m_QueueHead = 0;
    dtNavMeshQuery* m_Query = nullptr;
};
