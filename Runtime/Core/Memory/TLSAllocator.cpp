/*
 * Serves temporary memory from the calling thread's own stack, reached through t_Stack without a
 * lock. A thread has to pass through AttachThread before its allocations can succeed, and
 * DetachThread ends that by destroying the stack. The byte counters instead walk m_Table, which
 * m_TableMutex guards, and add up the listed stacks.
 */
#include "Runtime/Core/Memory/TLSAllocator.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Core/Memory/Internal/ConditionalLock.h"
#include "Runtime/Core/Memory/StackAllocator.h"

#include <atomic>

namespace
{
using Lock = ConditionalLock<Mutex>;

std::atomic<int> s_InstanceCount{0};
} // namespace

TLSAllocator::TLSAllocator(const char* name, EngineMemoryManager& owner) : BaseAllocator(name), m_Owner(owner)
{
    // fetch_add returns the count before this instance: 0 for the first, 1 for a second one alive
    // beside it, which is reported.
    if (s_InstanceCount.fetch_add(1) != 0)
        ReportLogMessage("Only one instance of the TLS allocator is allowed because of TLS implementation", 0,
                         "", __LINE__, kLogModeError, 0, 0);
}

TLSAllocator::~TLSAllocator()
{
    s_InstanceCount.fetch_sub(1);
}

void* TLSAllocator::Allocate(size_t size, int alignment)
{
    return t_Stack ? t_Stack->Allocate(size, alignment) : nullptr;
}

void* TLSAllocator::Reallocate(void* p, size_t size, int alignment)
{
    StackAllocator* stack = t_Stack;
    // A null p skips the ownership test and is passed on as it is. A block from another thread's
    // stack fails the test and stays untouched.
    if (!stack || (p && p != stack->GetTop() && !stack->Contains(p)))
        return nullptr;
    return stack->Reallocate(p, size, alignment);
}

void TLSAllocator::Deallocate(void* p)
{
    // Unlike TryDeallocate, this does not test who holds p, so the caller must be on the thread
    // that allocated it.
    if (t_Stack)
        t_Stack->Deallocate(p);
}

bool TLSAllocator::TryDeallocate(void* p)
{
    StackAllocator* stack = t_Stack;
    if (!stack || (p != stack->GetTop() && !stack->Contains(p)))
        return false;
    stack->Deallocate(p);
    return true;
}

bool TLSAllocator::Contains(const void* p) const
{
    return t_Stack && t_Stack->Contains(p);
}

bool TLSAllocator::IsUsable() const
{
    return t_Stack != nullptr;
}

bool TLSAllocator::CheckIntegrity()
{
    return true;
}

size_t TLSAllocator::GetUsedBytes() const
{
    Lock lock(m_TableMutex, true);
    size_t total = 0;
    // Detached threads leave null slots between used ones, so the loop cannot stop at the first
    // null.
    for (StackAllocator* stack : m_Table)
        if (stack)
            total += stack->GetUsedBytes();
    return total;
}

size_t TLSAllocator::GetUsedBytesWithOverhead() const
{
    Lock lock(m_TableMutex, true);
    size_t total = 0;
    for (StackAllocator* stack : m_Table)
        if (stack)
            total += stack->GetUsedBytesWithOverhead();
    return total;
}

size_t TLSAllocator::GetReservedBytes() const
{
    Lock lock(m_TableMutex, true);
    size_t total = 0;
    for (StackAllocator* stack : m_Table)
        if (stack)
            total += stack->GetReservedBytes();
    return total;
}

size_t TLSAllocator::GetBlockSize(const void* p) const
{
    return t_Stack ? t_Stack->GetBlockSize(p) : 0;
}

void* TLSAllocator::GetProfilerHeader(const void*) const
{
    return nullptr;
}

void TLSAllocator::AttachThread(StackAllocator* stack)
{
    if (!stack)
        return;
    if (t_Stack)
    {
        // The bound stack may still hold live blocks, so it stays. This call took ownership of the
        // new one and must free it.
        DestroyStack(stack);
        return;
    }
    t_Stack = stack;
    // Threads attach concurrently; the table is only for statistics, so a full one just
    // leaves the stack unlisted.
    Lock lock(m_TableMutex, true);
    for (StackAllocator*& slot : m_Table)
    {
        if (!slot)
        {
            slot = stack;
            break;
        }
    }
}

void TLSAllocator::DetachThread()
{
    StackAllocator* stack = t_Stack;
    if (!stack)
        return;
    t_Stack = nullptr;
    {
        // Unlisted before it is destroyed: a counter holding the mutex finishes with the stack
        // first, and later ones no longer find it.
        Lock lock(m_TableMutex, true);
        for (StackAllocator*& slot : m_Table)
            if (slot == stack)
                slot = nullptr;
    }
    DestroyStack(stack);
}

void TLSAllocator::DestroyStack(StackAllocator* stack)
{
    // The object and its memory end separately: the destructor is run by hand, then the owner
    // takes the block back.
    stack->~StackAllocator();
    m_Owner.Deallocate(stack, MemoryLabel::Manager);
}

void TLSAllocator::Tick(bool) {}
