#pragma once
// The process's runtime services, once: the main thread, the memory manager and the registered
// static initialisers; undone by PlayerShutdownStatics (also registered with atexit).

void InitializeRuntimeOnce();
bool IsRuntimeInitialized();
// At most once per initialisation: the registered cleanups in reverse order, the data folder
// cleared, the allocators' final maintenance, the calling thread detached.
void PlayerShutdownStatics();
