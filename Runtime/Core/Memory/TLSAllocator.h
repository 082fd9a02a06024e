#pragma once

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"

class EngineMemoryManager;

// The temporary allocator: every call goes to the calling thread's own StackAllocator, found
// through one process-wide thread-local slot. A thread that never attached gets null and
// false. The table of attached stacks serves the statistics.
class TLSAllocator final : public BaseAllocator
{
  public:
    static constexpr int kMaxThreads = 128;

    // Stacks handed to AttachThread were allocated from owner with label Manager and are freed
    // back to it at DetachThread.
    TLSAllocator(const char* name, EngineMemoryManager& owner);
    ~TLSAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    // Null also when p is neither the thread's top block nor held by its stack.
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) const override;
    bool IsUsable() const override;
    bool CheckIntegrity() override;
    size_t GetUsedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetReservedBytes() const override;
    size_t GetBlockSize(const void* p) const override;
    void* GetProfilerHeader(const void* p) const override;
    // Binds stack to the calling thread. A thread that already has one keeps it; the new one is
    // destroyed then.
    void AttachThread(StackAllocator* stack) override;
    // Unbinds, destroys and frees the calling thread's stack.
    void DetachThread() override;
    void Tick(bool cleanup) override;

    // Frees p only when the calling thread's stack holds it; says whether it did.
    bool TryDeallocate(void* p);
    static StackAllocator* GetCurrentThreadStack() { return t_Stack; }

  private:
    void DestroyStack(StackAllocator* stack);

    // Shared by every instance: a thread has one temporary stack.
    static inline constinit thread_local StackAllocator* t_Stack = nullptr;

    EngineMemoryManager& m_Owner;
    mutable Mutex m_TableMutex;
    StackAllocator* m_Table[kMaxThreads] = {};
};
