#pragma once

#include <semaphore.h>

// A counting semaphore, first-in-first-out, starting at 0. Failures are logged as
// "Failed to <verb> a semaphore (errno:<n>)" and not retried.
class Semaphore
{
  public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Signal();
    // Blocks until the count is positive, then takes one.
    void WaitForSignal();
    // Takes one when the count is positive; never blocks. Lets an owner drain the count
    // instead of recreating the semaphore under a thread that may be signalling it.
    bool TryWaitForSignal();
    // Blocks until the count is positive (takes one, true) or the seconds have passed (false).
    bool WaitForSignalFor(double seconds);

  private:
    sem_t m_Semaphore;
    bool m_Valid;
};
