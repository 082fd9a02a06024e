#include "Runtime/Core/Threads/LightweightMutex.h"

void LightweightMutex::Lock()
{
    if (m_Counter.fetch_add(1, std::memory_order_acq_rel) + 1 != 1)
        m_Semaphore.WaitForSignal();
}

void LightweightMutex::Unlock()
{
    if (m_Counter.fetch_sub(1, std::memory_order_acq_rel) - 1 != 0)
        m_Semaphore.Signal();
}
