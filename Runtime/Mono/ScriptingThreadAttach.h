#pragma once
// Attachment of foreign threads to the runtime. A thread must be attached before it calls
// managed code; attaches nest and are counted. At most four foreign threads at once.
#include "Runtime/Mono/ScriptingTypes.h"

#include <pthread.h>

// The calling thread's identifier, or 0 (nothing attached, logged) when all entries are taken
// by other threads.
pthread_t AttachCurrentThreadToScripting(ScriptingDomainPtr domain);
// True when the calling thread was attached; it leaves the runtime at its last detach.
bool DetachCurrentThreadFromScripting();

// Whether managed code may run on the calling thread (the runtime's main thread, a thread
// attached above, or one of the runtime's own threads).
bool IsCurrentThreadAttachedToScripting();
// Logs "Thread is not attached to scripting runtime" and answers false when it is not.
bool CheckCurrentThreadAttachedToScripting();
