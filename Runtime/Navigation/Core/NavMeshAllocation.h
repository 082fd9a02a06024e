#pragma once

// Every allocation of the navigation core and the crowd: the engine allocator under the
// Navigation label, 16-byte aligned. navRealloc keeps the old block when it fails (null).

#include <cstddef>

void* navAlloc(size_t size);
void* navRealloc(void* pointer, size_t size);
void navFree(void* pointer);
