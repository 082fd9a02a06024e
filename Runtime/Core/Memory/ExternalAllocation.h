#pragma once

#include <cstddef>

// A record of memory held outside the engine heap (GPU textures and buffers), keyed by an
// address or a tagged handle. Any thread may call these.

// owner defaults to key when null. A key already recorded is reported and keeps its first
// record. Key 0 is ignored.
void TrackExternalAllocation(const void* key, size_t size, const void* owner, const char* file, int line);
// Key 0 and unknown keys are ignored.
void UntrackExternalAllocation(const void* key);
