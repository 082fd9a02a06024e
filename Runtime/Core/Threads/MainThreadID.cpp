/*
 * Remembers one thread's handle in a global and compares the calling thread with it.
 */
#include "Runtime/Core/Threads/MainThreadID.h"

namespace
{
pthread_t g_MainThreadID = pthread_self();
}

void RecordMainThreadID()
{
    g_MainThreadID = pthread_self();
}

pthread_t GetMainThreadID()
{
    return g_MainThreadID;
}

bool CurrentThreadIsMainThread()
{
    return pthread_equal(pthread_self(), g_MainThreadID) != 0;
}
