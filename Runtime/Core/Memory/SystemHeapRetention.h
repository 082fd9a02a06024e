#pragma once

// The system heap keeps the pages freed at its top for the next allocations instead of handing
// them back at once. The GL driver mallocs and frees its per-frame client-vertex uploads (a few
// megabytes of 64 KB blocks) around every frame; with the C library's default threshold each
// frame's frees shrink the heap and the next frame faults every page in again, which on a
// virtual machine cost the player about a fifth of its main thread. Blocks up to a few megabytes
// come from the heap, larger ones are mapped on their own and returned when freed. Once, at the
// start of the process, before other threads run.
void RetainSystemHeapPages();
