/*
 * Guards process start-up and shutdown with one flag, so that a repeated call to either does
 * nothing until the other has run. The exit handler goes through the same shutdown, which returns
 * at once if it was already done by hand.
 */
#include "Runtime/Player/RuntimeInitialization.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Core/Threads/MainThreadID.h"

#include <cstdlib>

namespace
{
bool s_Initialized = false;
bool s_AtExitRegistered = false;

void ShutdownStaticsAtExit()
{
    PlayerShutdownStatics();
}
} // namespace

void InitializeRuntimeOnce()
{
    if (s_Initialized)
        return;
    RecordMainThreadID();
    s_Initialized = true;
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    // Once per process: a second initialisation must not run the cleanups twice at exit.
    if (!s_AtExitRegistered)
    {
        s_AtExitRegistered = true;
        std::atexit(ShutdownStaticsAtExit);
    }
}

bool IsRuntimeInitialized()
{
    return s_Initialized;
}

void PlayerShutdownStatics()
{
    if (!s_Initialized)
        return;
    // Cleared before the cleanups run, so a cleanup that calls back into shutdown returns at the
    // guard.
    s_Initialized = false;
    RunRegisteredCleanups();
    ClearDataFolderPath();
    GetMemoryManager().TickAllocators(true);
    DetachCurrentThreadFromMemoryManager();
}
