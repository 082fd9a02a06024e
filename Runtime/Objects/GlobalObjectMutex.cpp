#include "Runtime/Objects/GlobalObjectMutex.h"

#include "Runtime/Core/Threads/Mutex.h"

Mutex& GetGlobalObjectMutex()
{
    // Built on first use, so static constructors of any translation unit may lock it.
    static Mutex s_Mutex;
    return s_Mutex;
}

void LockObjectCreation()
{
    GetGlobalObjectMutex().Lock();
}

void UnlockObjectCreation()
{
    GetGlobalObjectMutex().Unlock();
}
