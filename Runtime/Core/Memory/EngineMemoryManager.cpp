/*
 * Serves labelled memory requests through a table that maps each label to an allocator, with the
 * thread's temporary stack and memory arena tried ahead of it. A fallback heap answers requests
 * before the main thread first attaches and again after teardown. The free functions at the end
 * try the short paths and hand the rest to the manager that GetMemoryManager keeps. When a block
 * is freed or resized its label is only a hint: if the allocator it names does not hold the block,
 * the others are searched. The main thread's detach asks for teardown, which runs once no attached
 * thread is left.
 */
#include "Runtime/Core/Memory/EngineMemoryManager.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Memory/Internal/OperatorNewDeleteLink.h"
#include "Runtime/Core/Memory/MemoryArena.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Threads/MainThreadID.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// The option only silences the out-of-memory report; a failed request returns null with or without
// it.
bool MayFail(int options)
{
    return (options & kAllocateOptionMayFail) != 0;
}

// The attribute has the compiler check the arguments against the format string, which is parameter
// 2, with the values starting at 3.
void AppendFormat(ScratchString& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendFormat(ScratchString& text, const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, not what it wrote. A
    // 1500-character result therefore appends the 1023 characters that fit before the terminator,
    // and a negative result (a format error) appends nothing.
    if (n > 0)
        text.append(buffer, (size_t)n < sizeof(buffer) ? (size_t)n : sizeof(buffer) - 1);
}

// A report that itself runs out of memory must not report again.
thread_local bool t_ReportingOutOfMemory = false;
} // namespace

EngineMemoryManager::EngineMemoryManager()
{
    LinkGlobalOperatorNewDelete();
    // Threshold 0 gives the heap one pool list. It locks because any thread may reach it, before
    // the other allocators exist as well as after they are gone.
    m_Fallback = Place<DynamicHeapAllocator>(kFallbackPoolSize, 0, true, "ALLOC_FALLBACK");
    // No table entry is ever null from here on, so AllocatorFor can fall back on entry 0 without a
    // check.
    for (BaseAllocator*& entry : m_LabelTable)
        entry = m_Fallback;
}

EngineMemoryManager::~EngineMemoryManager()
{
    if (m_Active.load())
        DestroyAllocators();
    // DestroyAllocators only clears m_TempAllocator and leaves the object itself alive, so its
    // destructor runs here through the second pointer.
    if (m_TempAllocatorObject)
        m_TempAllocatorObject->~TLSAllocator();
    // The fallback goes last: the label table points at it again after teardown, and it holds the
    // blocks handed out before activation.
    m_Fallback->~DynamicHeapAllocator();
}

// Builds an object in the manager's own m_Arena storage, so creating allocators needs no
// allocator. The space is never handed back: teardown runs destructors but does not lower
// m_ArenaUsed.
template <class T, class... Args> T* EngineMemoryManager::Place(Args&&... args)
{
    static_assert(alignof(T) <= kArenaSlack);
    // Rounds the offset up to a multiple of kArenaSlack, which must be a power of two for the mask
    // to work. With a slack of 16, an offset of 40 becomes 48.
    m_ArenaUsed = (m_ArenaUsed + kArenaSlack - 1) & ~(kArenaSlack - 1);
    // The set of placed objects is fixed, so running out is a build error in all but name.
    if (m_ArenaUsed + sizeof(T) > kArenaBytes)
        __builtin_trap();
    void* where = m_Arena + m_ArenaUsed;
    m_ArenaUsed += sizeof(T);
    return new (where) T(static_cast<Args&&>(args)...);
}

// Turns any requested alignment into a power of two of at least 16. Zero and negative values count
// as 1 and come out as 16.
int EngineMemoryManager::RaiseAlignment(int alignment)
{
    if (alignment < 1)
        alignment = 1;
    // A value with more than one bit set moves up to the next power of two: 24 has 27 leading
    // zeros, so it becomes 1 << 5 = 32.
    if (alignment & (alignment - 1))
        alignment = 1 << (32 - __builtin_clz((unsigned)alignment));
    // Setting the low four bits lifts small powers to 16 and keeps larger ones: 4 gives (3 | 15) +
    // 1 = 16, and 32 gives 31 + 1 = 32.
    return ((alignment - 1) | 15) + 1;
}

// The order of registration matters: GetAllocatorContaining searches in it and DestroyAllocators
// runs through it backwards. kMaxAllocators has to cover every allocator CreateAllocators
// registers, since ticking, searching and teardown go by this table.
void EngineMemoryManager::RegisterAllocator(BaseAllocator* allocator)
{
    if (m_AllocatorCount < kMaxAllocators)
        m_Allocators[m_AllocatorCount++] = allocator;
}

// The label is used as an index unchecked, so it must lie inside the table.
void EngineMemoryManager::RouteLabel(MemoryLabel label, BaseAllocator* allocator)
{
    m_LabelTable[static_cast<int32_t>(label)] = allocator;
}

BaseAllocator* EngineMemoryManager::GetAllocatorForLabel(MemoryLabel label) const
{
    const int32_t index = static_cast<int32_t>(label);
    return index >= 0 && index < kMemoryLabelCount ? m_LabelTable[index] : nullptr;
}

// A label outside the table is our own bug; serving it as Default keeps the caller alive.
BaseAllocator* EngineMemoryManager::AllocatorFor(MemoryLabel label) const
{
    BaseAllocator* allocator = GetAllocatorForLabel(label);
    return allocator ? allocator : m_LabelTable[0];
}

// Finds the owner of a pointer by asking each allocator in turn, so it costs more than a lookup by
// label and serves as the second resort when the label does not lead to the owner.
BaseAllocator* EngineMemoryManager::GetAllocatorContaining(const void* p) const
{
    if (TLSAllocator* temp = m_TempAllocator)
        if (temp->Contains(p))
            return temp;
    for (int i = 0; i < m_AllocatorCount; ++i)
        if (m_Allocators[i]->IsUsable() && m_Allocators[i]->Contains(p))
            return m_Allocators[i];
    // The fallback is not in m_Allocators and has to be asked separately. It can own blocks while
    // the manager is active: those from before activation and those labelled StaticString.
    if (m_Fallback->Contains(p))
        return m_Fallback;
    return nullptr;
}

void* EngineMemoryManager::Allocate(size_t size, int alignment, MemoryLabel label, int options,
                                    const char* file, int line)
{
    alignment = RaiseAlignment(alignment);
    if (!IsActive())
        return m_Fallback->Allocate(size, alignment);

    // Temporary memory is the thread's stack, straight (no arena serves it).
    if (label == MemoryLabel::TempAlloc)
    {
        // Each missing step (no temp allocator, no stack for this thread, no room on it) drops
        // through to the heap under the Default label. Such a block is still freed as TempAlloc by
        // its caller, and Deallocate then finds its real owner by searching.
        if (m_TempAllocator)
            if (StackAllocator* stack = TLSAllocator::GetCurrentThreadStack())
                if (void* p = stack->Allocate(size, alignment))
                    return p;
        label = MemoryLabel::Default;
    }
    // The calling thread's memory arena, when it fills one, takes the small requests first.
    else if (MemoryArena* arena = MemoryArena::GetCurrent())
        if (void* p = arena->Allocate(size, alignment, label))
            return p;

    // Counted only here, so requests met by the stack, the arena or the inactive fallback do not
    // show up as heap allocations.
    CountHeapAllocation();
    if (void* p = AllocatorFor(label)->Allocate(size, alignment))
        return p;
    if (!MayFail(options))
        ReportOutOfMemory(size, alignment, label, line, file);
    return nullptr;
}

void EngineMemoryManager::Deallocate(void* p, MemoryLabel label)
{
    if (!p)
        return;
    // Arena blocks lie inside chunks no allocator hands out blocks from: asked first.
    if (MemoryArena::Deallocate(p))
        return;
    const bool active = IsActive();
    if (active)
    {
        if (label == MemoryLabel::TempAlloc)
        {
            if (TLSAllocator* temp = m_TempAllocator)
                if (temp->TryDeallocate(p))
                    return;
        }
        else
        {
            // The usual case: the block came from the allocator its label names, and one call both
            // checks and frees it. A wrong label costs only the search below.
            if (AllocatorFor(label)->DeallocateIfOwned(p))
                return;
        }
    }
    // Reached while inactive, for temporary blocks that went to the heap, and for blocks freed
    // under another label than they were allocated with. While inactive the allocator table is
    // empty, which leaves the fallback to ask.
    if (BaseAllocator* owner = GetAllocatorContaining(p))
    {
        owner->Deallocate(p);
        return;
    }
    // Handing an unknown pointer to the system heap would corrupt it; after teardown at exit
    // blocks of the destroyed allocators arrive here and are left alone quietly.
    if (active)
        ReportUnownedPointer(p, label, "FreeWithLabel");
}

void* EngineMemoryManager::Reallocate(void* p, size_t size, int alignment, MemoryLabel label, int options,
                                      const char* file, int line)
{
    if (!p)
        return Allocate(size, alignment, label, options, file, line);
    alignment = RaiseAlignment(alignment);
    // Asked before the active check and the label, because a block in an arena can carry any label
    // but TempAlloc and only the arena can resize it.
    if (MemoryArena::Owns(p))
        return MemoryArena::Reallocate(p, size, alignment, label, options, file, line);
    if (!IsActive())
        return m_Fallback->Contains(p) ? m_Fallback->Reallocate(p, size, alignment) : nullptr;

    if (label == MemoryLabel::TempAlloc)
    {
        if (TLSAllocator* temp = m_TempAllocator)
            if (void* moved = temp->Reallocate(p, size, alignment))
                return moved;
        // The temp allocator did not resize the block, so it goes on as a Default request. If the
        // block still lies on the stack, the owner search below finds it there and the contents
        // move to the heap.
        label = MemoryLabel::Default;
    }

    CountHeapAllocation();
    BaseAllocator* allocator = AllocatorFor(label);
    if (allocator->Contains(p))
    {
        void* moved = allocator->Reallocate(p, size, alignment);
        if (!moved && !MayFail(options))
            ReportOutOfMemory(size, alignment, label, line, file);
        return moved;
    }

    BaseAllocator* owner = GetAllocatorContaining(p);
    if (!owner)
    {
        ReportUnownedPointer(p, label, "ReallocateWithLabel");
        return nullptr;
    }
    // The block belongs to another allocator than its label names, so it moves to where the label
    // leads. If this fails, the old block is untouched and still the caller's.
    void* moved = Allocate(size, alignment, label, options, file, line);
    if (!moved)
        return nullptr;
    const size_t oldSize = owner->GetBlockSize(p);
    // Copies the smaller of the two sizes, so neither block is overrun: shrinking 64 bytes to 40
    // copies 40, growing 64 to 100 copies 64. The old block is freed only after the copy.
    memcpy(moved, p, oldSize < size ? oldSize : size);
    owner->Deallocate(p);
    return moved;
}

// The message is formatted in a buffer on the call stack, cut at 255 characters, so building it
// asks nothing of the allocators.
void EngineMemoryManager::ReportUnownedPointer(const void* p, MemoryLabel label, const char* call)
{
    char message[256];
    snprintf(message, sizeof(message), "%s: %p (label %s) belongs to no allocator; it is left alone", call, p,
             GetMemoryLabelName(label));
    ReportLogMessage(message, 0, "", __LINE__, kLogModeError, 0, 0);
}

// Gives the calling thread its temporary stack, and on the main thread's first call creates the
// allocators too. A nonzero tempSize overrides either default size. A thread that already has a
// stack returns early and is not counted twice.
void EngineMemoryManager::AttachThread(size_t tempSize)
{
    size_t size = kThreadTempSize;
    if (CurrentThreadIsMainThread() && !m_Created)
    {
        CreateAllocators();
        size = kMainThreadTempSize;
    }
    if (tempSize != 0)
        size = tempSize;

    // Read after CreateAllocators, which sets it. It is null before the main thread has attached
    // and after teardown, and the thread then gets no stack.
    TLSAllocator* temp = m_TempAllocator;
    if (!temp || TLSAllocator::GetCurrentThreadStack())
        return;
    // The stack's own object cannot live on the stack it describes, so it is taken from the heap
    // under the Manager label.
    void* memory =
        Allocate(sizeof(StackAllocator), 16, MemoryLabel::Manager, kAllocateOptionNone, "", __LINE__);
    if (!memory)
        return;
    temp->AttachThread(new (memory) StackAllocator(size, "ALLOC_TEMP_THREAD"));
    m_AttachedThreads.fetch_add(1, std::memory_order_acq_rel);
}

void EngineMemoryManager::DetachThread()
{
    // Noted before the detach calls below, which may take the stack away. Only a thread that was
    // counted on attaching may lower the count.
    const bool attached = m_TempAllocator != nullptr && TLSAllocator::GetCurrentThreadStack() != nullptr;
    for (int i = 0; i < m_AllocatorCount; ++i)
        m_Allocators[i]->DetachThread();
    if (TLSAllocator* temp = m_TempAllocator)
        temp->DetachThread();
    // The request is made before the count drops, so whichever thread leaves last sees it; the
    // exchange lets only one of them tear down.
    if (CurrentThreadIsMainThread())
        m_TeardownAsked.store(true, std::memory_order_seq_cst);
    // fetch_sub returns the value before the subtraction, hence the - 1. With the main thread and
    // two workers attached, the main thread's detach leaves 2 and tears nothing down; the second
    // worker to leave gets 0, finds the request and does it.
    const int left = attached ? m_AttachedThreads.fetch_sub(1, std::memory_order_seq_cst) - 1
                              : m_AttachedThreads.load(std::memory_order_seq_cst);
    if (left == 0 && m_TeardownAsked.exchange(false, std::memory_order_seq_cst))
        DestroyAllocators();
}

void EngineMemoryManager::CreateAllocators()
{
    // m_Created stays set through teardown, so the allocators are built once in a manager's life
    // and a later attach does not bring them back.
    if (m_Created)
        return;

    // Not registered with the others, so searching, ticking, detaching and destroying each handle
    // it on its own.
    m_TempAllocatorObject = Place<TLSAllocator>("ALLOC_TEMP_THREAD", *this);
    m_TempAllocator = m_TempAllocatorObject;

    BaseAllocator* defaultAllocator = Place<VornaDefaultAllocator>("ALLOC_DEFAULT");
    RegisterAllocator(defaultAllocator);
    // Every label starts at the default allocator and the routes below replace single entries, so
    // this loop has to come before them.
    for (BaseAllocator*& entry : m_LabelTable)
        entry = defaultAllocator;
    RouteLabel(MemoryLabel::TempAlloc, m_TempAllocator);
    // The fallback outlives DestroyAllocators, so blocks of this label stay valid after the other
    // allocators are gone.
    RouteLabel(MemoryLabel::StaticString, m_Fallback);

    IphoneNewLabelAllocator* newDelete = Place<IphoneNewLabelAllocator>();
    RegisterAllocator(newDelete);
    RouteLabel(MemoryLabel::NewDelete, newDelete);

    BaseAllocator* gameObject = Place<VornaDefaultAllocator>("ALLOC_GAMEOBJECT");
    RegisterAllocator(gameObject);
    BaseAllocator* gfx = Place<VornaDefaultAllocator>("ALLOC_GFX");
    RegisterAllocator(gfx);
    BaseAllocator* profiler = Place<VornaDefaultAllocator>("ALLOC_PROFILER");
    RegisterAllocator(profiler);

    for (MemoryLabel label :
         {MemoryLabel::DynamicGeometry, MemoryLabel::VertexData, MemoryLabel::ImmediateGeometry,
          MemoryLabel::Geometry, MemoryLabel::BatchedGeometry, MemoryLabel::Texture})
        RouteLabel(label, gfx);
    RouteLabel(MemoryLabel::BaseObject, gameObject);
    for (MemoryLabel label :
         {MemoryLabel::Profiler, MemoryLabel::MemoryProfiler, MemoryLabel::MemoryProfilerString})
        RouteLabel(label, profiler);

    m_Created = true;
    // Set only after the tables are complete. The release store lets a thread that reads true with
    // acquire ordering see all the routes written above.
    m_Active.store(true, std::memory_order_release);
    m_NewDelete.store(newDelete, std::memory_order_release);
    // Only the process-wide manager publishes its allocator here; another instance keeps its own
    // to itself.
    if (this == &GetMemoryManager())
        s_ProcessNewDelete.store(newDelete, std::memory_order_release);
}

void EngineMemoryManager::DestroyAllocators()
{
    // Cleared only if it is this manager's allocator, so tearing down a second instance leaves the
    // process-wide one in place.
    if (m_NewDelete.load(std::memory_order_relaxed) == s_ProcessNewDelete.load(std::memory_order_relaxed))
        s_ProcessNewDelete.store(nullptr, std::memory_order_release);
    m_NewDelete.store(nullptr, std::memory_order_release);
    // The published pointers and the active flag are withdrawn before the first destructor runs,
    // so that later requests turn to the fallback instead of an allocator being destroyed.
    m_Active.store(false, std::memory_order_release);
    m_TempAllocator = nullptr;
    for (int i = m_AllocatorCount - 1; i >= 0; --i)
    {
        // Only the destructor is called, since the object lies in m_Arena and there is no memory
        // to free.
        m_Allocators[i]->~BaseAllocator();
        m_Allocators[i] = nullptr;
    }
    m_AllocatorCount = 0;
    for (BaseAllocator*& entry : m_LabelTable)
        entry = m_Fallback;
}

void EngineMemoryManager::TickAllocators(bool cleanup)
{
    if (TLSAllocator* temp = m_TempAllocator)
        temp->Tick(cleanup);
    for (int i = 0; i < m_AllocatorCount; ++i)
        m_Allocators[i]->Tick(cleanup);
}

// Covers the registered allocators; the temp and fallback allocators are not in the table and so
// are not listed.
void EngineMemoryManager::AppendMemoryOverview(ScratchString& text) const
{
    text += "Memory overview\n\n";
    for (int i = 0; i < m_AllocatorCount; ++i)
    {
        const BaseAllocator* allocator = m_Allocators[i];
        if (!allocator)
            continue;
        AppendFormat(text, "\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                     allocator->GetUsedBytes(), allocator->GetPeakBytes(), allocator->GetReservedBytes());
    }
}

void EngineMemoryManager::ReportOutOfMemory(size_t size, int alignment, MemoryLabel label, int line,
                                            const char* file)
{
    if (t_ReportingOutOfMemory)
        return;
    t_ReportingOutOfMemory = true;
    try
    {
        ScratchString text;
        // Takes the room in one request, so the lines appended within it need no further memory at
        // a time when there may be none.
        text.reserve(30720);
        text += "Could not allocate memory: System out of memory!\n";
        AppendFormat(text, "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size, alignment,
                     GetMemoryLabelName(label));
        AppendFormat(text, "Allocation happend at: Line:%d in %s\n", line, file ? file : "");
        AppendMemoryOverview(text);
        PrintConsole("%s", text.c_str());
        ReportLogMessage(text.c_str(), 0, "", __LINE__, 0x8011, 0, 0);
    }
    catch (const std::bad_alloc&)
    {
        // Not even the report's text could be had: say the essential part without it.
        PrintConsole("Could not allocate memory: System out of memory!\n");
    }
    // Reached after the full report and after the short one, so the next failure on this thread is
    // reported again.
    t_ReportingOutOfMemory = false;
}

// The manager is built on first use in static storage, so it needs no heap. Only a pointer to it
// is a static object, so no destructor runs at exit and blocks freed late still find a manager.
EngineMemoryManager& GetMemoryManager()
{
    alignas(EngineMemoryManager) static unsigned char s_Storage[sizeof(EngineMemoryManager)];
    static EngineMemoryManager* s_Manager = new (s_Storage) EngineMemoryManager();
    return *s_Manager;
}

namespace
{
[[gnu::noinline]] void* AllocateWithLabelSlowly(size_t size, int alignment, MemoryLabel label, int options,
                                                const char* file, int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}
} // namespace

namespace
{
// What AllocateWithLabel does past the arena's common case.
[[gnu::noinline]] void* AllocateWithLabelOutOfLine(size_t size, int alignment, MemoryLabel label, int options,
                                                   const char* file, int line)
{
    if (label == MemoryLabel::TempAlloc)
    {
        // AllocateInBlock16 takes no alignment, so a larger one, such as 32, goes to the manager,
        // which passes it to the stack's general Allocate. So does a request this call turns down.
        if (alignment <= 16)
            if (StackAllocator* stack = TLSAllocator::GetCurrentThreadStack())
                if (void* p = stack->AllocateInBlock16(size))
                    return p;
    }
    else if (MemoryArena* arena = MemoryArena::GetCurrent())
        if (void* p = arena->Allocate(size, alignment, label))
            return p;
    return AllocateWithLabelSlowly(size, alignment, label, options, file, line);
}
} // namespace

// Temporary memory is carved here straight from the thread's stack, without the manager's
// routing: the most frequent request, and the cheapest. A thread has a stack only once it
// attached to an active manager. A thread filling an arena (a whole file being read) takes its
// small blocks from it, as the manager would, without the way through the manager: two or more
// per object read. The arena's common case comes first and calls nothing, so it saves no
// registers for the rest.
void* AllocateWithLabel(size_t size, int alignment, MemoryLabel label, int options, const char* file,
                        int line)
{
    if (label != MemoryLabel::TempAlloc)
        if (MemoryArena* arena = MemoryArena::GetCurrent())
            if (void* p = arena->AllocateInline(size, alignment, label))
                return p;
    return AllocateWithLabelOutOfLine(size, alignment, label, options, file, line);
}

// Throws instead of returning null, as a new expression expects. With kAllocateOptionNone an
// active manager has already reported the failure by then.
void* LabelledNew(size_t size, MemoryLabel label, int alignment, const char* file, int line)
{
    void* p = GetMemoryManager().Allocate(size, alignment, label, kAllocateOptionNone, file, line);
    if (!p)
        throw std::bad_alloc();
    return p;
}

namespace
{
// Out of line, so the first-block path below saves no registers.
[[gnu::noinline]] void* ReallocateExistingWithLabel(void* p, size_t size, int alignment, MemoryLabel label,
                                                    int options, const char* file, int line)
{
    return GetMemoryManager().Reallocate(p, size, alignment, label, options, file, line);
}
} // namespace

void* ReallocateWithLabel(void* p, size_t size, int alignment, MemoryLabel label, int options,
                          const char* file, int line)
{
    // An array's first block: a plain allocation, with its short paths.
    if (!p)
        return AllocateWithLabel(size, alignment, label, options, file, line);
    return ReallocateExistingWithLabel(p, size, alignment, label, options, file, line);
}

void FreeWithLabel(void* p, MemoryLabel label)
{
    // The top of the thread's stack, the usual temporary block, can be nothing else.
    if (label == MemoryLabel::TempAlloc)
        if (StackAllocator* stack = TLSAllocator::GetCurrentThreadStack())
            if (stack->FreeTopInBlock(p))
                return;
    // Takes everything else, including temporary blocks that are not on top of the stack or that
    // went to the heap.
    GetMemoryManager().Deallocate(p, label);
}

// Zero selects the default stack size. A thread that attaches before the main thread has created
// the allocators gets no stack and may call this again later.
void AttachCurrentThreadToMemoryManager()
{
    GetMemoryManager().AttachThread(0);
}

void DetachCurrentThreadFromMemoryManager()
{
    GetMemoryManager().DetachThread();
}

void ReportOutOfMemory(size_t size, int alignment, MemoryLabel label, int line, const char* file)
{
    GetMemoryManager().ReportOutOfMemory(size, alignment, label, line, file);
}

void AppendMemoryOverview(ScratchString& text)
{
    GetMemoryManager().AppendMemoryOverview(text);
}
