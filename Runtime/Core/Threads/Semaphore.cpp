/*
 * Wraps an unnamed POSIX semaphore and logs failing calls with their errno. The three waits share
 * one pattern: repeat while a signal handler interrupts, then tell an expected miss from a real
 * failure.
 */
#include "Runtime/Core/Threads/Semaphore.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Strings/FormatString.h"

#include <cerrno>
#include <ctime>

namespace
{
void ReportSemaphoreFailure(const char* verb, int error, int line)
{
    ReportLogMessage(FormatString("Failed to %s a semaphore (errno:%d)\n", verb, error), 0, __FILE__, line,
                     kLogModeError);
}
} // namespace

Semaphore::Semaphore()
{
    // The zeros mean the semaphore is not shared between processes and starts with a count of 0.
    m_Valid = sem_init(&m_Semaphore, 0, 0) == 0;
    if (!m_Valid)
        ReportSemaphoreFailure("open", errno, __LINE__);
}

Semaphore::~Semaphore()
{
    // Only a semaphore that was initialised may be destroyed.
    if (m_Valid && sem_destroy(&m_Semaphore) != 0)
        ReportSemaphoreFailure("close", errno, __LINE__);
}

void Semaphore::Signal()
{
    if (sem_post(&m_Semaphore) != 0)
        ReportSemaphoreFailure("post to", errno, __LINE__);
}

void Semaphore::WaitForSignal()
{
    // An interrupted wait is not a failure: a signal handler ran, so wait again.
    int result;
    do
        result = sem_wait(&m_Semaphore);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        ReportSemaphoreFailure("wait on", errno, __LINE__);
}

bool Semaphore::WaitForSignalFor(double seconds)
{
    timespec deadline;
    // sem_timedwait takes an absolute time on this clock, so a retry after an interruption does
    // not lengthen the wait.
    clock_gettime(CLOCK_REALTIME, &deadline);
    const long nanoseconds = seconds > 0 ? long(seconds * 1e9) : 0;
    deadline.tv_sec += nanoseconds / 1000000000L;
    deadline.tv_nsec += nanoseconds % 1000000000L;
    // The nanoseconds must stay below one billion. Waiting 2.75 s from a clock at .4 s gives
    // 1150000000, which carries to one more second and 150000000.
    if (deadline.tv_nsec >= 1000000000L)
    {
        ++deadline.tv_sec;
        deadline.tv_nsec -= 1000000000L;
    }
    int result;
    do
        result = sem_timedwait(&m_Semaphore, &deadline);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    if (errno != ETIMEDOUT)
        ReportSemaphoreFailure("wait on", errno, __LINE__);
    return false;
}

bool Semaphore::TryWaitForSignal()
{
    int result;
    do
        result = sem_trywait(&m_Semaphore);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    // EAGAIN only means that the count was zero.
    if (errno != EAGAIN)
        ReportSemaphoreFailure("wait on", errno, __LINE__);
    return false;
}
