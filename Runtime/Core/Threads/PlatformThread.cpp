/*
 * Starts, prioritises and joins a POSIX thread for a Thread object. Create stores the handle and
 * the priority the system gave the thread; UpdatePriority derives later priorities from that
 * starting value, and Join waits and then clears the handle. Without a handle, UpdatePriority and
 * Join do nothing.
 */
#include "Runtime/Core/Threads/PlatformThread.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Core/Threads/Internal/SchedulingPriority.h"
#include "Runtime/Core/Threads/Thread.h"

#include <sched.h>

int PlatformThread::Create(Thread* thread, size_t stackSize, int processor)
{
    m_Processor = processor;
    pthread_attr_t attributes;
    pthread_attr_t* usedAttributes = nullptr;
    // A stack size of 0 keeps the system's default attributes.
    if (stackSize != 0)
    {
        pthread_attr_init(&attributes);
        const int stackResult = pthread_attr_setstacksize(&attributes, stackSize);
        if (stackResult != 0)
        {
            // Initialised attributes are destroyed on each path out, this early return included.
            pthread_attr_destroy(&attributes);
            return stackResult;
        }
        usedAttributes = &attributes;
    }
    pthread_t handle;
    const int result = pthread_create(&handle, usedAttributes, &ThreadEntryPoint, thread);
    if (usedAttributes != nullptr)
        pthread_attr_destroy(usedAttributes);
    if (result != 0)
        return result;

    m_Thread = handle;
    m_HasThread = true;
    int policy;
    sched_param parameters;
    // Read before any priority change, because the normal and below-normal levels are computed
    // from it.
    if (pthread_getschedparam(m_Thread, &policy, &parameters) == 0)
        m_StartPriority = parameters.sched_priority;
    // A priority chosen before the thread existed is applied now.
    if (thread->GetPriority() != kNormalPriority)
        UpdatePriority(thread->GetPriority());
    return 0;
}

void PlatformThread::UpdatePriority(int priority)
{
    if (!m_HasThread)
        return;
    int policy;
    sched_param parameters;
    if (pthread_getschedparam(m_Thread, &policy, &parameters) != 0)
    {
        ReportLogMessage("pthread_getschedparam(m_Thread, &policy, &param)", 0, __FILE__, __LINE__,
                         kLogModeError);
        return;
    }
    // With a starting priority of 31 and a range of 15 to 47, below normal becomes 15 + 16 / 2 =
    // 23.
    const int target = ComputeSchedulingPriority(priority, m_StartPriority, sched_get_priority_min(policy),
                                                 sched_get_priority_max(policy));
    // Skips the system call when nothing would change, as when the policy's range is a single
    // value.
    if (target == parameters.sched_priority)
        return;
    parameters.sched_priority = target;
    if (pthread_setschedparam(m_Thread, policy, &parameters) != 0)
        ReportLogMessage("pthread_setschedparam(m_Thread, policy, &param)", 0, __FILE__, __LINE__,
                         kLogModeError);
}

void PlatformThread::Join(const char* name)
{
    if (m_HasThread && pthread_equal(m_Thread, pthread_self()))
        ReportLogMessage(FormatString("***Thread '%s' tried to join itself!***", name ? name : ""), 0,
                         __FILE__, __LINE__, kLogModeError);
    if (!m_HasThread)
        return;
    const int result = pthread_join(m_Thread, nullptr);
    if (result != 0)
        ReportLogMessage(FormatString("Error joining threads: %d", result), 0, __FILE__, __LINE__,
                         kLogModeError);
    // Cleared even when joining reported an error, so a second Join returns at once instead of
    // using the old handle.
    m_HasThread = false;
    m_Thread = pthread_t{};
}
