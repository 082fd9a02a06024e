/*
 * Gives each object a singly linked list of callback and user-data pairs whose nodes come from one
 * shared pool. The pool is made by the registered initialiser or by the first AddEventListener,
 * whichever runs first. Its destruction leaves the pool pointer null, which the removal and
 * freeing code tests before handing a node back. New nodes go to the head, so notification runs
 * from the newest listener to the oldest.
 */
#include "Runtime/Objects/ObjectEventListeners.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/FixedBlockPool.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/Internal/ObjectCoreStartup.h"

#include <new>

namespace
{
FixedBlockPool* s_ListenerPool = nullptr;

// The comma expression turns the registration call into a bool initialiser, so it runs during
// static initialisation.
const bool s_ObjectEventListenersRegistered =
    (RegisterInitAndCleanup(&CreateObjectEventListenerPool, &DestroyObjectEventListenerPool, 0), true);
} // namespace

FixedBlockPool* GetObjectEventListenerPool()
{
    return s_ListenerPool;
}

void CreateObjectEventListenerPool()
{
    // An early AddEventListener may have made the pool already; a second one would orphan the
    // nodes in use.
    if (s_ListenerPool)
        return;
    void* memory = AllocateWithLabel(sizeof(FixedBlockPool), 16, MemoryLabel::Manager);
    if (!memory)
        throw std::bad_alloc();
    // Built by placement new in labelled memory, so DestroyObjectEventListenerPool must run the
    // destructor by hand and free under the same label.
    s_ListenerPool = new (memory) FixedBlockPool("EventManager", sizeof(ObjectEventListenerNode),
                                                 kObjectEventListenerBubbleSize, MemoryLabel::PoolAlloc);
}

void DestroyObjectEventListenerPool()
{
    if (!s_ListenerPool)
        return;
    FixedBlockPool* pool = s_ListenerPool;
    s_ListenerPool = nullptr;
    pool->~FixedBlockPool();
    FreeWithLabel(pool, MemoryLabel::Manager);
}

void Object::AddEventListener(ObjectEventCallback callback, void* userData)
{
    // Before start-up (tools, early statics) the pool comes up on first use.
    if (!s_ListenerPool)
        CreateObjectEventListenerPool();
    void* memory = s_ListenerPool->Allocate();
    if (!memory)
        return; // the pool reported running out of memory
    // Pairs are not checked for duplicates: adding one twice makes two nodes, and
    // RemoveEventListener drops one per call.
    m_EventListeners = new (memory) ObjectEventListenerNode{userData, m_EventListeners, callback};
}

void Object::RemoveEventListener(ObjectEventCallback callback, void* userData)
{
    // The walk holds the address of the pointer that leads to each node, so the head needs no
    // special case. With A, B, C in the list, removing B writes C into A's next field.
    for (ObjectEventListenerNode** link = &m_EventListeners; *link; link = &(*link)->next)
    {
        ObjectEventListenerNode* node = *link;
        if (node->callback == callback && node->userData == userData)
        {
            *link = node->next;
            if (s_ListenerPool)
                s_ListenerPool->Deallocate(node);
            return;
        }
    }
}

bool Object::HasEventListener(ObjectEventCallback callback, void* userData) const
{
    for (const ObjectEventListenerNode* node = m_EventListeners; node; node = node->next)
        if (node->callback == callback && node->userData == userData)
            return true;
    return false;
}

void Object::NotifyEventListeners(int eventKind)
{
    // A listener added by a callback becomes the new head, behind this walk, so it is first called
    // at the next notification.
    ObjectEventListenerNode* node = m_EventListeners;
    while (node)
    {
        // Read first: the callback may remove its own node.
        ObjectEventListenerNode* next = node->next;
        node->callback(node->userData, this, eventKind);
        node = next;
    }
}

void Object::FreeEventListeners()
{
    ObjectEventListenerNode* node = m_EventListeners;
    // Cleared before the pool test, so the object ends with an empty list on either path.
    m_EventListeners = nullptr;
    // After shutdown cleanup the nodes went with the pool's bubbles.
    if (!s_ListenerPool)
        return;
    while (node)
    {
        ObjectEventListenerNode* next = node->next;
        s_ListenerPool->Deallocate(node);
        node = next;
    }
}
