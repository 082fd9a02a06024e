/*
 * Hands textures from one thread to another through a vector guarded by a mutex. Draining swaps
 * the vector out first and uploads from its own list, and the byte total decides whether appends
 * are blocked meanwhile. The queue stores bare pointers and owns nothing, so a texture must be
 * removed before it is destroyed.
 */
#include "Runtime/Textures/Internal/TextureUploadQueue.h"

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <vector>

namespace
{
struct TextureUploadQueueState
{
    Mutex mutex;
    std::vector<Texture2D*> textures;
};

TextureUploadQueueState& GetTextureUploadQueueState()
{
    static TextureUploadQueueState s_TextureUploadQueue;
    return s_TextureUploadQueue;
}
} // namespace

void AppendToTextureUploadQueue(Texture2D* texture)
{
    TextureUploadQueueState& queue = GetTextureUploadQueueState();
    queue.mutex.Lock();
    queue.textures.push_back(texture);
    queue.mutex.Unlock();
    // The sleep comes after Unlock, since sleeping with the lock held would stall a drain.
    Thread::SleepSeconds(0.001);
}

void RemoveFromTextureUploadQueue(Texture2D* texture)
{
    TextureUploadQueueState& queue = GetTextureUploadQueueState();
    Mutex::AutoLock lock(queue.mutex);
    // Drops every entry for the texture, so one queued twice leaves no pointer behind.
    queue.textures.erase(std::remove(queue.textures.begin(), queue.textures.end(), texture),
                         queue.textures.end());
}

void DrainTextureUploadQueue(int lockedBytes)
{
    TextureUploadQueueState& queue = GetTextureUploadQueueState();
    queue.mutex.Lock();
    std::vector<Texture2D*> textures;
    textures.swap(queue.textures);
    int64_t bytes = 0;
    for (Texture2D* texture : textures)
        bytes += texture->GetCompleteImageSize();
    bool locked = true;
    // With lockedBytes 1000, two textures of 600 bytes sum to 1200 and keep the lock, while a
    // total of exactly 1000 releases it.
    if (textures.empty() || bytes <= lockedBytes)
    {
        queue.mutex.Unlock();
        locked = false;
    }
    for (Texture2D* texture : textures)
        if (texture->HasPixels())
            texture->UploadTexture(false);
    if (locked)
        queue.mutex.Unlock();
}

size_t GetTextureUploadQueueLength()
{
    TextureUploadQueueState& queue = GetTextureUploadQueueState();
    Mutex::AutoLock lock(queue.mutex);
    return queue.textures.size();
}

Mutex& GetTextureUploadQueueMutex()
{
    return GetTextureUploadQueueState().mutex;
}
