#include "Runtime/Core/Threads/LightweightMutex.h"

// The contended halves stay out of line so that the uncontended path inlines.
void LightweightMutex::WaitForOwner()
{
    m_Semaphore.WaitForSignal();
}

void LightweightMutex::WakeWaiter()
{
    m_Semaphore.Signal();
}
