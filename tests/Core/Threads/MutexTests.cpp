/*
 * Exercises the locks and the semaphore with real threads. Results travel through a struct handed
 * to the thread entry and are read after the join, which makes the thread's writes visible. The
 * semaphore round trip is the exception: there the two signals alone order access to the shared
 * value.
 */
#include "Runtime/Core/Threads/LightweightMutex.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

#include <gtest/gtest.h>

namespace
{
TEST(Mutex, IsRecursiveForItsOwner)
{
    Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    {
        // This is the third hold after Lock and TryLock. The scope gives back one, so two Unlock
        // calls remain.
        Mutex::AutoLock again(mutex);
        // The owner's probe succeeds, so it answers false.
        EXPECT_FALSE(mutex.IsLocked());
    }
    mutex.Unlock();
    mutex.Unlock();
    EXPECT_FALSE(mutex.IsLocked());
}

struct Probe
{
    Mutex* mutex;
    // Both flags start opposite to what the locked case expects, so a thread that never ran cannot
    // pass it.
    bool lockedSeen = false;
    bool tryLockTook = true;
};

int ProbeFromOtherThread(void* data)
{
    Probe& probe = *static_cast<Probe*>(data);
    probe.lockedSeen = probe.mutex->IsLocked();
    probe.tryLockTook = probe.mutex->TryLock();
    // The thread that took the mutex has to release it, since ownership is per thread.
    if (probe.tryLockTook)
        probe.mutex->Unlock();
    return 0;
}

TEST(Mutex, OtherThreadSeesItLocked)
{
    Mutex mutex;
    Probe probe{&mutex};
    mutex.Lock();
    Thread thread;
    ASSERT_TRUE(thread.Start(&ProbeFromOtherThread, &probe));
    // The mutex stays held until the join, so the whole probe runs against a locked mutex.
    thread.Join();
    mutex.Unlock();
    EXPECT_TRUE(probe.lockedSeen);
    EXPECT_FALSE(probe.tryLockTook);

    Probe unlocked{&mutex};
    ASSERT_TRUE(thread.Start(&ProbeFromOtherThread, &unlocked));
    thread.Join();
    EXPECT_FALSE(unlocked.lockedSeen);
    EXPECT_TRUE(unlocked.tryLockTook);
}

struct Counter
{
    LightweightMutex lock;
    long value = 0; // guarded by lock; a plain long so that a broken lock loses updates
};

int AddMany(void* data)
{
    Counter& counter = *static_cast<Counter*>(data);
    for (int i = 0; i < 20000; ++i)
    {
        LightweightMutex::AutoLock guard(counter.lock);
        counter.value = counter.value + 1;
    }
    return 0;
}

TEST(LightweightMutex, ExcludesUnderContention)
{
    Counter counter;
    Thread threads[4];
    for (Thread& thread : threads)
        ASSERT_TRUE(thread.Start(&AddMany, &counter));
    // The calling thread adds its share as a fifth contender, hence 5 * 20000 = 100000.
    AddMany(&counter);
    for (Thread& thread : threads)
        thread.Join();
    EXPECT_EQ(counter.value, 5 * 20000);
}

struct PingPong
{
    Semaphore ping;
    Semaphore pong;
    int rounds = 0;
    int last = 0; // written alternately; the semaphores order the writes
};

int Ponger(void* data)
{
    PingPong& game = *static_cast<PingPong*>(data);
    for (int i = 0; i < game.rounds; ++i)
    {
        game.ping.WaitForSignal();
        // Turns 0 into 1. A second pass without a reset would give 3 and a skipped one would leave
        // 0, so the check for 1 catches both.
        game.last = game.last * 2 + 1;
        game.pong.Signal();
    }
    return 0;
}

TEST(Semaphore, PingPongBetweenTwoThreads)
{
    PingPong game;
    // Set before the start because the other thread reads it as its loop bound.
    game.rounds = 1000;
    Thread thread;
    ASSERT_TRUE(thread.Start(&Ponger, &game));
    for (int i = 0; i < game.rounds; ++i)
    {
        // Must come before the ping: from that signal until the pong, the value belongs to the
        // other thread.
        game.last = 0;
        game.ping.Signal();
        game.pong.WaitForSignal();
        ASSERT_EQ(game.last, 1);
    }
    thread.Join();
}

TEST(Semaphore, CountsSignalsAndDrainsWithoutBlocking)
{
    Semaphore semaphore;
    EXPECT_FALSE(semaphore.TryWaitForSignal());
    semaphore.Signal();
    semaphore.Signal();
    // Takes one of the two stored signals; the next try takes the other and the last finds none.
    semaphore.WaitForSignal();
    EXPECT_TRUE(semaphore.TryWaitForSignal());
    EXPECT_FALSE(semaphore.TryWaitForSignal());
}
} // namespace
