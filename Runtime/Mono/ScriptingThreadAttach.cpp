/*
 * Keeps a small table of threads attached to the runtime through this code, with a nesting count
 * for each. Attaching and detaching both search the table for the calling thread under one mutex,
 * so each attach needs a matching detach on the same thread. The two checks at the end ask the
 * runtime instead of the table, so they also accept threads that were never entered here.
 */
#include "Runtime/Mono/ScriptingThreadAttach.h"

#include "Runtime/Mono/ScriptingLog.h"

#include "Runtime/Core/Threads/Mutex.h"
#include <mono/metadata/threads.h>

namespace
{
struct AttachedThread
{
    pthread_t thread;
    MonoThread* runtimeThread;
    int count;
};

constexpr int kMaxAttachedThreads = 4;

Mutex& AttachMutex()
{
    static Mutex mutex;
    return mutex;
}

// An entry is free while its count is 0; its other fields mean nothing then, so searches test the
// count first.
AttachedThread g_AttachedThreads[kMaxAttachedThreads];
} // namespace

pthread_t AttachCurrentThreadToScripting(ScriptingDomainPtr domain)
{
    Mutex::AutoLock lock(AttachMutex());
    const pthread_t self = pthread_self();
    AttachedThread* freeEntry = nullptr;
    for (AttachedThread& entry : g_AttachedThreads)
    {
        if (entry.count != 0 && pthread_equal(entry.thread, self))
        {
            // A nested attach only counts up; its domain argument is not used.
            ++entry.count;
            return entry.thread;
        }
        // The search goes on past a free entry, since the thread's own entry may come later and
        // must not be duplicated.
        if (entry.count == 0 && freeEntry == nullptr)
            freeEntry = &entry;
    }
    if (freeEntry == nullptr)
    {
        LogScriptingError("Cannot attach a thread to the scripting runtime: all attach slots are taken");
        return 0;
    }
    freeEntry->thread = self;
    freeEntry->runtimeThread = mono_thread_attach(domain);
    freeEntry->count = 1;
    return self;
}

bool DetachCurrentThreadFromScripting()
{
    Mutex::AutoLock lock(AttachMutex());
    const pthread_t self = pthread_self();
    for (AttachedThread& entry : g_AttachedThreads)
    {
        if (entry.count == 0 || !pthread_equal(entry.thread, self))
            continue;
        // After two attaches the count is 2: the first detach leaves 1 and the thread stays
        // attached, the second reaches 0 and releases it.
        if (--entry.count == 0)
        {
            mono_thread_detach(entry.runtimeThread);
            entry = AttachedThread{};
        }
        return true;
    }
    return false;
}

bool IsCurrentThreadAttachedToScripting()
{
    // The runtime keeps the current domain per thread; threads it does not know have none.
    return mono_domain_get() != nullptr;
}

bool CheckCurrentThreadAttachedToScripting()
{
    if (IsCurrentThreadAttachedToScripting())
        return true;
    LogScriptingMessage("Thread is not attached to scripting runtime", kScriptingThreadNotAttachedMode);
    return false;
}
