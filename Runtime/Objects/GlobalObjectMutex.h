#pragma once

class Mutex;

// The recursive lock around the run-time ID counter, every insertion into and erasure from the
// instance-ID map, managed-wrapper binding and object destruction. Main-thread lookups do not
// take it. Lock order: the persistent manager's main lock first, this one inside it.
Mutex& GetGlobalObjectMutex();

// For callers outside the object core (post-load queue, persistent manager, script binding,
// shutdown): take and release the global object mutex.
void LockObjectCreation();
void UnlockObjectCreation();
