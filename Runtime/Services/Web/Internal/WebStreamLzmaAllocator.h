#pragma once
// The allocator the LZMA decoder of compressed web streams uses. A request of exactly 8 MiB
// (the dictionary of a stream packed with an 8 MiB dictionary) is served from one buffer that
// is allocated on first use and kept for the next stream while no stream holds it; everything
// else is allocated normally under the File label. Any thread.
#include <cstddef>

constexpr size_t kWebStreamKeptDictionarySize = 8388608;

void* WebStreamLzmaAlloc(size_t count, size_t size);
void WebStreamLzmaFree(void* pointer);
// Releases the kept buffer (engine shutdown).
void ReleaseWebStreamLzmaBuffer();
// Whether the kept buffer exists and whether a stream holds it (tests).
bool HasKeptWebStreamLzmaBuffer();
bool IsKeptWebStreamLzmaBufferInUse();
