/*
 * Sorts freshly loaded or cloned objects into queues by class and later calls FinishLoading on
 * them, queue 0 first. The usual path is Add for each object, then RegisterObjectInstanceIDs, then
 * one of the Finish methods, then Reset or ClearAll. Finishing does not empty a queue, so the
 * items stay until they are cleared. Registration also records whether the stored pointers can
 * stand in for ID lookups, and adding anything afterwards withdraws that.
 */
#include "Runtime/Objects/PostLoadQueue.h"

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/IScriptExecutionOrder.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"

#include <algorithm>
#include <utility>

namespace
{
// Objects that are gone, or are not script components, count as order 0, so they sort among the
// scripts with the default value instead of failing.
int ScriptExecutionOrderOf(int32_t instanceID)
{
    Object* object = DereferenceInstanceID(instanceID);
    if (object == nullptr || !IsDerivedFromClassID(object->GetClassID(), kMonoBehaviourClassID))
        return 0;
    return GetScriptExecutionOrder().GetExecutionOrder(*object);
}
} // namespace

PostLoadQueue::PostLoadQueue(MemoryLabel label)
    : m_Queues{dynamic_array<Item>(label), dynamic_array<Item>(label), dynamic_array<Item>(label),
               dynamic_array<Item>(label), dynamic_array<Item>(label), dynamic_array<Item>(label),
               dynamic_array<Item>(label), dynamic_array<Item>(label)}
{
}

// Specific classes are tested before base classes, and the order matters: a class listed in the
// switch may also derive from Component, and would otherwise land in queue 4. What matches nothing
// is treated as an asset, queue 1.
int PostLoadQueue::QueueOfClass(int classID)
{
    switch (classID)
    {
    case kAnimatorClassID:
        return 5;
    case kMonoBehaviourClassID:
        return 7;
    case kTerrainDataClassID:
        return 6;
    case kRigidbody2DClassID:
    case kRigidbodyClassID:
        return 2;
    case kGameObjectClassID:
        return 4;
    case kCanvasClassID:
        return 3;
    default:
        break;
    }
    // Components without a case of their own share the queue of the game objects.
    if (IsDerivedFromClassID(classID, kComponentClassID))
        return 4;
    if (IsDerivedFromClassID(classID, kGameManagerClassID))
        return 0;
    return 1;
}

// Every queue gets room for the full count, since the mix of classes is not known here:
// Reserve(100) makes room for 800 items in all.
void PostLoadQueue::Reserve(size_t count)
{
    for (dynamic_array<Item>& queue : m_Queues)
        queue.reserve(count);
}

void PostLoadQueue::Add(Object& object)
{
    // Objects read on the loading thread carry no class bits yet: ask the class itself.
    Add(object, object.GetInstanceID(), object.GetClassIDVirtual());
}

namespace
{
// The map buckets and objects of items this far ahead are fetched while the current one is
// handled: after a large load both lie far apart in memory, and each would be a cache miss.
constexpr size_t kPrefetchDistance = 16;

void PrefetchItem(const PostLoadQueue::Item& item)
{
    Object::PrefetchIDMapEntry(item.instanceID);
    __builtin_prefetch(item.object);
}
} // namespace

void PostLoadQueue::RegisterObjectInstanceIDs()
{
    // One lock spans all the queues, so the whole load enters the map in a single step for other
    // threads that take the same lock.
    LockObjectCreation();
    bool all = true;
    // The &= does not short-circuit, so the remaining queues are still registered after one of
    // them reports a failure.
    for (dynamic_array<Item>& queue : m_Queues)
        all &= Object::RegisterAll(queue.data(), queue.size());
    m_AllRegistered = all;
    // Read before the lock is released, so that a later erase shows up as a different count.
    m_RegisteredEraseCount = Object::GetIDMapEraseCount();
    UnlockObjectCreation();
}

void PostLoadQueue::FinishItems(dynamic_array<Item>& items, int mode)
{
    // By ID, not by the stored pointer: an object destroyed meanwhile is skipped.
    // Until something leaves the map, the objects registered here are what the lookups would
    // find.
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Tested again for each item, because FinishLoading may run code that destroys other
        // objects. The erase count then differs and the rest of the queue falls back to lookup by
        // ID.
        const bool unchanged = m_AllRegistered && Object::GetIDMapEraseCount() == m_RegisteredEraseCount;
        // With 40 items, item 0 fetches item 16 and item 23 fetches item 39; the last 16 fetch
        // nothing, which keeps the index in range.
        if (i + kPrefetchDistance < count)
        {
            // The map is not consulted in this state, so fetching its bucket would be wasted work.
            if (unchanged)
                __builtin_prefetch(items[i + kPrefetchDistance].object);
            else
                PrefetchItem(items[i + kPrefetchDistance]);
        }
        if (Object* object = unchanged ? items[i].object : DereferenceInstanceID(items[i].instanceID))
            object->FinishLoading(mode);
    }
}

void PostLoadQueue::FinishQueue(int queue, int mode)
{
    dynamic_array<Item>& items = m_Queues[queue];
    auto byInstanceID = [](const Item& a, const Item& b) { return a.instanceID < b.instanceID; };
    // A file read in local-ID order arrives sorted already.
    if (!std::is_sorted(items.begin(), items.end(), byInstanceID))
        std::sort(items.begin(), items.end(), byInstanceID);
    FinishItems(items, mode);
}

void PostLoadQueue::FinishSortedByInstanceID(int mode)
{
    for (int queue = 0; queue < kQueueCount; ++queue)
        FinishQueue(queue, mode);
}

void PostLoadQueue::FinishInExecutionOrder(int mode)
{
    for (int queue = 0; queue < kQueueCount; ++queue)
    {
        dynamic_array<Item>& items = m_Queues[queue];
        // The last queue, 7, is where QueueOfClass puts script components; the others keep the
        // order in which they were added.
        if (queue == kQueueCount - 1)
        {
            struct Keyed
            {
                int order;
                Item item;
            };
            std::vector<Keyed> keyed;
            keyed.reserve(items.size());
            // Each order is looked up once, before sorting, so the comparison itself touches no
            // objects.
            for (const Item& item : items)
                keyed.push_back(Keyed{ScriptExecutionOrderOf(item.instanceID), item});
            // Orders 0, -5, 0 with IDs 10, 12, 14 finish as 12, 14, 10: the lowest order first,
            // then the higher ID among equals.
            std::sort(keyed.begin(), keyed.end(),
                      [](const Keyed& a, const Keyed& b) {
                          return a.order != b.order ? a.order < b.order
                                                    : a.item.instanceID > b.item.instanceID;
                      });
            // Written back into the queue so that FinishItems can run it like the others; the
            // queue keeps this order afterwards.
            for (size_t i = 0; i < keyed.size(); ++i)
                items[i] = keyed[i].item;
        }
        FinishItems(items, mode);
    }
}

// Gives the memory back as well, unlike Reset. The registration state can stay, since removing
// items does not make it untrue for those left.
void PostLoadQueue::Clear(int queue)
{
    m_Queues[queue].clear_dealloc();
}

void PostLoadQueue::ClearAll()
{
    for (int queue = 0; queue < kQueueCount; ++queue)
        Clear(queue);
}

void PostLoadQueue::Reset()
{
    for (dynamic_array<Item>& queue : m_Queues)
        queue.clear();
    m_AllRegistered = false;
}

// The flag and the erase count describe the items, so they have to move with them. The cached
// class and its queue are a pair and must not be split either.
void PostLoadQueue::Swap(PostLoadQueue& other)
{
    for (int queue = 0; queue < kQueueCount; ++queue)
        std::swap(m_Queues[queue], other.m_Queues[queue]);
    std::swap(m_AllRegistered, other.m_AllRegistered);
    std::swap(m_RegisteredEraseCount, other.m_RegisteredEraseCount);
    std::swap(m_LastClassID, other.m_LastClassID);
    std::swap(m_LastQueue, other.m_LastQueue);
}

// Counted in items over all the queues, not in bytes.
size_t PostLoadQueue::GetTotalCapacity() const
{
    size_t capacity = 0;
    for (const dynamic_array<Item>& queue : m_Queues)
        capacity += queue.capacity();
    return capacity;
}

size_t PostLoadQueue::GetTotalCount() const
{
    size_t count = 0;
    for (const dynamic_array<Item>& queue : m_Queues)
        count += queue.size();
    return count;
}
