#pragma once

// The engine's labelled allocation calls. Every native allocation names a MemoryLabel; the
// memory manager routes it to that label's allocator. Results are aligned to at least 16 bytes.
// file and line name the call site for the out-of-memory report and default to the caller's.

#include "Runtime/Core/Memory/MemoryLabel.h"

#include <cstddef>

class EngineMemoryManager;

enum AllocateOptions : int
{
    kAllocateOptionNone = 0,
    // Return null instead of printing the out-of-memory report.
    kAllocateOptionMayFail = 1,
};

// Null when memory runs out (after the report, unless kAllocateOptionMayFail).
void* AllocateWithLabel(size_t size, int alignment, MemoryLabel label, int options = kAllocateOptionNone,
                        const char* file = __builtin_FILE(), int line = __builtin_LINE());
// Storage for an object constructed in place right after; never null (throws std::bad_alloc
// after the report).
void* LabelledNew(size_t size, MemoryLabel label, int alignment, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE());
// Keeps the contents up to the lesser size. On null the old block stays valid. The block may
// come from any label; a null pointer allocates.
void* ReallocateWithLabel(void* p, size_t size, int alignment, MemoryLabel label,
                          int options = kAllocateOptionNone, const char* file = __builtin_FILE(),
                          int line = __builtin_LINE());
// Null is ignored. The label need not be the one the block was allocated with: the owner is
// searched for. A pointer no allocator owns is reported and left alone.
void FreeWithLabel(void* p, MemoryLabel label);

// Every engine thread attaches before its work and detaches after it; the main thread's first
// attach creates the allocators and its detach at exit tears them down.
void AttachCurrentThreadToMemoryManager();
void DetachCurrentThreadFromMemoryManager();

// The process-wide manager, built on first use in static storage and never destroyed, so
// allocation works from the first static constructor on.
EngineMemoryManager& GetMemoryManager();
