#pragma once

// The textures the loading thread read, waiting for the main thread to upload them. One list
// behind one (recursive) mutex.

#include <cstddef>

class Mutex;
class Texture2D;

// Loading thread: appends under the lock, then sleeps 1 ms so the main thread gets the processor.
void AppendToTextureUploadQueue(Texture2D* texture);
// A texture going away leaves the queue.
void RemoveFromTextureUploadQueue(Texture2D* texture);
// Main thread: takes the whole queue and uploads each texture that has pixels, in queue order.
// While more than lockedBytes of pixels are uploaded the lock stays held, so the loading thread
// waits at its next append; below that it may append meanwhile, for the next drain.
void DrainTextureUploadQueue(int lockedBytes);
size_t GetTextureUploadQueueLength();
// For tests that watch the lock from another thread.
Mutex& GetTextureUploadQueueMutex();
