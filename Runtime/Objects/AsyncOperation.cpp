/*
 * Keeps one callback for a waiting coroutine and runs or drops it once, then its cleanup, while an
 * atomic count decides when the operation deletes itself.
 */
#include "Runtime/Objects/AsyncOperation.h"

#include "Runtime/Objects/Object.h"

void AsyncOperation::SetCoroutineCallback(CoroutineCallback callback, Object* behaviour, void* userData,
                                          CoroutineCleanup cleanup)
{
    m_Callback = callback;
    m_Cleanup = cleanup;
    m_UserData = userData;
    // An ID instead of a pointer, so a behaviour destroyed meanwhile is noticed.
    m_BehaviourID = behaviour ? behaviour->GetInstanceID() : 0;
}

void AsyncOperation::InvokeCoroutine()
{
    if (!m_Callback)
        return;
    CoroutineCallback callback = m_Callback;
    // Cleared first, so a nested call made by the callback returns at once.
    m_Callback = nullptr;
    if (Object* behaviour = m_BehaviourID != 0 ? Object::IDToPointer(m_BehaviourID) : nullptr)
        callback(behaviour, m_UserData);
    if (m_Cleanup)
        m_Cleanup(m_UserData);
}

void AsyncOperation::CleanupCoroutine()
{
    if (!m_Callback)
        return;
    m_Callback = nullptr;
    if (m_Cleanup)
        m_Cleanup(m_UserData);
}

void AsyncOperation::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_acq_rel);
}

void AsyncOperation::Release()
{
    // fetch_sub gives the previous count, so 1 means the last reference.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}
