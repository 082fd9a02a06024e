#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/MemoryLabel.h"
#include "Runtime/Objects/Object.h"

#include <cstdint>

// Objects just read from a file or cloned, collected in eight class-ordered queues and
// finished queue by queue, so each can rely on what it depends on:
//
//   0 managers   1 assets   2 rigid bodies   3 canvases   4 game objects and components
//   5 animators  6 terrain data   7 script components (last, in execution order)
//
// A queue belongs to one thread; only RegisterObjectInstanceIDs takes a lock.
class PostLoadQueue
{
  public:
    static constexpr int kQueueCount = 8;

    typedef Object::Registration Item;

    explicit PostLoadQueue(MemoryLabel label);

    void Reserve(size_t count);
    void Add(Object& object);
    // The same for a caller that knows the object's instance ID and GetClassIDVirtual already
    // (the object itself is not read). Inline: a load adds every object it read.
    void Add(Object& object, int32_t instanceID, int classID)
    {
        m_AllRegistered = false;
        m_Queues[CachedQueueOfClass(classID)].push_back(Item{&object, instanceID, classID});
    }
    // Makes room for count more items at the end of one queue and returns the first of them,
    // for the caller to write in place (a load hands over its objects all at once, and each
    // Add would check the room again).
    Item* AddUninitialized(int queue, size_t count)
    {
        m_AllRegistered = false;
        dynamic_array<Item>& items = m_Queues[queue];
        const size_t first = items.size();
        items.resize_uninitialized(first + count);
        return items.data() + first;
    }
    // Under the global object lock: the class ID into each object's flags word, then the
    // object into the instance-ID map (objects read on the loading thread arrive unregistered).
    void RegisterObjectInstanceIDs();
    // Queue 0 to 7, each sorted by ascending instance ID.
    void FinishSortedByInstanceID(int mode);
    void FinishQueue(int queue, int mode);
    // Queue 0 to 7 in the order added, except queue 7: by script execution order, then the
    // higher instance ID first.
    void FinishInExecutionOrder(int mode);
    void Clear(int queue);
    void ClearAll();
    // Empties every queue; each keeps its capacity for the next load.
    void Reset();
    // Exchanges contents and capacity with other.
    void Swap(PostLoadQueue& other);
    size_t GetTotalCapacity() const;

    const dynamic_array<Item>& GetQueue(int queue) const { return m_Queues[queue]; }
    size_t GetTotalCount() const;

    // The queue a class goes to.
    static int QueueOfClass(int classID);

  private:
    void FinishItems(dynamic_array<Item>& items, int mode);
    int CachedQueueOfClass(int classID)
    {
        if (classID != m_LastClassID)
        {
            m_LastClassID = classID;
            m_LastQueue = QueueOfClass(classID);
        }
        return m_LastQueue;
    }

    dynamic_array<Item> m_Queues[kQueueCount];
    // Set when RegisterObjectInstanceIDs entered every item, with the map's erase count then:
    // while that count stays, each ID maps to its item's object and finishing needs no lookup.
    bool m_AllRegistered = false;
    uint64_t m_RegisteredEraseCount = 0;
    // Objects arrive in runs of one class: the last answer of QueueOfClass.
    int m_LastClassID = -1;
    int m_LastQueue = 0;
};
