#pragma once

#include <cstddef>

// Fresh system blocks of several megabytes are offered to the kernel's transparent huge pages:
// the first touch of such a block then faults once per 2 MB rather than once per 4 KB page,
// which is most of what a large download or load pays for fresh memory (on a virtual machine
// each fault is several microseconds). Advice only: where the kernel keeps no huge pages, or
// only on request and none is free, the block is used as it is.
constexpr size_t kHugePageAdviceMinBytes = size_t(4) << 20;

// The whole 2 MB pages inside [block, block + bytes); nothing below kHugePageAdviceMinBytes.
void AdviseHugePages(void* block, size_t bytes);
