#pragma once
// Copies an animator's memory tree (the avatar memory with its controller's memory below it).
// Copied into an InPlaceAllocator over a block of MeasureAvatarMemory bytes at 16-byte
// alignment, the tree is one position-independent block: its OffsetPtrs are self-relative, so
// the block may be copied whole (a recording frame) and copied back over it (a playback seek).

#include "Runtime/Animator/Kinara/Allocator.h"

#include <cstddef>

namespace kinara
{
struct AvatarMemory;

// Null when an allocation fails; what the partial copy took is not given back (the allocator is
// an in-place one over a measured block).
AvatarMemory* CopyAvatarMemory(const AvatarMemory& source, memory::Allocator& allocator);
// The bytes CopyAvatarMemory takes from an InPlaceAllocator over a 16-byte aligned block.
size_t MeasureAvatarMemory(const AvatarMemory& source);
} // namespace kinara
