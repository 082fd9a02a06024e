#pragma once

#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
#include "Runtime/Core/Memory/Internal/HeapAllocationCounter.h"
#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/ScratchString.h"
#include "Runtime/Core/Memory/TLSAllocator.h"
#include "Runtime/Core/Memory/VornaDefaultAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// Routes every label to one allocator and owns the built-in allocators, which live in an arena
// inside the manager (no heap needed). Until the main thread first attaches, and again after it
// detaches at exit, the manager is inactive and everything comes from "ALLOC_FALLBACK".
//
// The tables change only at creation (the main thread's first attach) and at teardown, which the
// main thread's detach asks for and the last attached thread to leave carries out (an engine
// thread that outlives the main thread's detach may still be freeing through the allocators);
// allocation paths only read them. Each allocator protects itself.
class EngineMemoryManager
{
  public:
    static constexpr int kMaxAllocators = 16;
    static constexpr size_t kMainThreadTempSize = 128 * 1024;
    static constexpr size_t kThreadTempSize = 64 * 1024;
    static constexpr size_t kFallbackPoolSize = 1024 * 1024;

    EngineMemoryManager();
    // The process-wide manager is never destroyed; others release what they created.
    ~EngineMemoryManager();
    EngineMemoryManager(const EngineMemoryManager&) = delete;
    EngineMemoryManager& operator=(const EngineMemoryManager&) = delete;

    void* Allocate(size_t size, int alignment, MemoryLabel label, int options, const char* file, int line);
    void* Reallocate(void* p, size_t size, int alignment, MemoryLabel label, int options, const char* file,
                     int line);
    void Deallocate(void* p, MemoryLabel label);

    // Gives the calling thread its temporary stack (tempSize bytes, or 0 for the default:
    // 128 KB for the main thread's first attach, which also creates the allocators, else
    // 64 KB). A thread already attached keeps its stack.
    void AttachThread(size_t tempSize);
    // Lets every allocator forget the calling thread and frees its stack. The main thread's
    // detach asks for the teardown (DestroyAllocators), which runs once no attached thread is
    // left: at once, or when the last other thread detaches.
    void DetachThread();
    // Once: builds the temporary allocator and the five registered allocators, routes the
    // labels and makes the manager active.
    void CreateAllocators();
    // The teardown DetachThread asks for: inactive again, registered allocators destroyed,
    // every label back on the fallback allocator. Allocators are never created a second time.
    void DestroyAllocators();
    void TickAllocators(bool cleanup);

    // Null for label numbers outside the table.
    BaseAllocator* GetAllocatorForLabel(MemoryLabel label) const;
    // The temporary allocator (for the calling thread), then each registered allocator that is
    // usable, then the fallback; null when none holds p.
    BaseAllocator* GetAllocatorContaining(const void* p) const;
    int GetAllocatorCount() const { return m_AllocatorCount; }
    BaseAllocator* GetAllocator(int index) const { return m_Allocators[index]; }
    BaseAllocator* GetFallbackAllocator() const { return m_Fallback; }
    TLSAllocator* GetTemporaryAllocator() const { return m_TempAllocator; }
    bool IsActive() const { return m_Active.load(std::memory_order_acquire); }
    // The allocator of label NewDelete while the manager is active, else null: the global
    // operator new and delete go to it straight, without routing.
    IphoneNewLabelAllocator* GetNewDeleteAllocator() const
    {
        return m_NewDelete.load(std::memory_order_acquire);
    }
    // The same of the process-wide manager, without building it: null until it is active.
    static IphoneNewLabelAllocator* GetProcessNewDeleteAllocator()
    {
        return s_ProcessNewDelete.load(std::memory_order_acquire);
    }
    // Allocations and reallocations served by a heap (not the temporary stack) since start-up,
    // by every active manager of the process; benchmarks read it to count what a steady frame
    // allocates. Not for the allocating path: it sums the threads' counts.
    uint64_t GetHeapAllocationCount() const { return HeapAllocationCounter::Total(); }
    static void CountHeapAllocation() { HeapAllocationCounter::Add(); }
    bool AreAllocatorsCreated() const { return m_Created; }
    // Threads holding a temporary stack now (the main thread included).
    int GetAttachedThreadCount() const { return m_AttachedThreads.load(std::memory_order_acquire); }

    // Prints and logs the report with the memory overview; does not stop the program.
    void ReportOutOfMemory(size_t size, int alignment, MemoryLabel label, int line, const char* file);
    void AppendMemoryOverview(ScratchString& text) const;

    // Alignment actually used for a request: a multiple of 16, at least 16.
    static int RaiseAlignment(int alignment);

  private:
    template <class T, class... Args> T* Place(Args&&... args);
    void RegisterAllocator(BaseAllocator* allocator);
    void RouteLabel(MemoryLabel label, BaseAllocator* allocator);
    BaseAllocator* AllocatorFor(MemoryLabel label) const;
    void ReportUnownedPointer(const void* p, MemoryLabel label, const char* call);

    static constexpr size_t kArenaSlack = 16;
    static constexpr size_t kArenaBytes = sizeof(DynamicHeapAllocator) + sizeof(TLSAllocator) +
                                          4 * sizeof(VornaDefaultAllocator) +
                                          sizeof(IphoneNewLabelAllocator) + 7 * kArenaSlack;

    alignas(16) unsigned char m_Arena[kArenaBytes];
    size_t m_ArenaUsed = 0;
    int m_AllocatorCount = 0;
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    bool m_Created = false;
    std::atomic<bool> m_Active{false};
    std::atomic<int> m_AttachedThreads{0};
    std::atomic<bool> m_TeardownAsked{false};
    std::atomic<IphoneNewLabelAllocator*> m_NewDelete{nullptr};
    static inline constinit std::atomic<IphoneNewLabelAllocator*> s_ProcessNewDelete{nullptr};
    TLSAllocator* m_TempAllocator = nullptr;
    TLSAllocator* m_TempAllocatorObject = nullptr;
    DynamicHeapAllocator* m_Fallback = nullptr;
    BaseAllocator* m_LabelTable[kMemoryLabelCount] = {};
};

// The process-wide manager's report and overview.
void ReportOutOfMemory(size_t size, int alignment, MemoryLabel label, int line, const char* file);
void AppendMemoryOverview(ScratchString& text);
