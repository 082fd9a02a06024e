#pragma once

// The process's enabled GUI elements: a set of instance IDs in ascending order, changed only
// when a GUI layer renders, and the changes queued since (enabling and disabling an element only
// queue). The last request for an ID wins. The queue is compacted to one request per ID whenever
// it outgrows the set, so toggling elements with no layer rendering keeps it bounded. Main thread.

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class GUIElementRegistry
{
  public:
    struct Change
    {
        uint8_t add; // 1 add, 0 remove
        int32_t instanceID;
    };

    void QueueChange(bool add, int32_t instanceID);
    // Takes the queued changes in, in their order, and empties the queue (its storage kept).
    void ApplyPendingChanges();
    // Frees all storage (class clean-up).
    void Clear();

    const dynamic_array<int32_t>& GetRegistered() const { return m_Registered; }
    const dynamic_array<Change>& GetPending() const { return m_Pending; }
    bool IsRegistered(int32_t instanceID) const;

  private:
    void CompactPending();

    dynamic_array<int32_t> m_Registered{MemoryLabel::Manager};
    dynamic_array<Change> m_Pending{MemoryLabel::Manager};
    size_t m_CompactAbove = kMinimumCompaction;
    static constexpr size_t kMinimumCompaction = 64;
};

GUIElementRegistry& GetGUIElementRegistry();
