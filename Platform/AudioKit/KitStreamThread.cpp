/*
 * Keeps the ring buffers of playing streams filled from a background thread. Each pass walks a
 * linked list and tops up the streams with decoded or user-supplied frames, converted to float.
 * Filling advances written and playback advances consumed, so samples cross between threads
 * without a lock, and seeks arrive as a changed request number. m_Mutex guards the list and the
 * pass counters; the thread lets go of it while filling, so that user callbacks can add or remove
 * streams.
 */
#include "Platform/AudioKit/Internal/KitStreamThread.h"

#include "Platform/AudioKit/Internal/KitObjects.h"

#include <chrono>
#include <cstring>

namespace AudioKit
{
namespace
{
// How often the thread looks at its streams when nobody asks.
constexpr auto kStreamThreadInterval = std::chrono::milliseconds(5);
// Restarts at the end of looping data that give no frame before the thread stops trying.
constexpr int kStreamEmptyLoops = 2;

// The caller must have checked that count frames are free. The copy splits where the ring ends:
// with a capacity of 10, a position of 8 and 5 frames, 2 go to the end and 3 to the start. The
// written counter itself never wraps to the capacity.
void WriteStreamRing(KitStream& stream, const float* frames, uint32_t count)
{
    const uint64_t written = stream.written.load(std::memory_order_relaxed);
    const uint32_t channels = static_cast<uint32_t>(stream.channels);
    uint32_t at = static_cast<uint32_t>(written % stream.capacityFrames);
    uint32_t done = 0;
    while (done < count)
    {
        const uint32_t run =
            count - done < stream.capacityFrames - at ? count - done : stream.capacityFrames - at;
        std::memcpy(stream.ring + static_cast<size_t>(at) * channels,
                    frames + static_cast<size_t>(done) * channels,
                    static_cast<size_t>(run) * channels * sizeof(float));
        done += run;
        at = 0;
    }
    // Published after the copy with release order, so a reader that acquires the counter also sees
    // the samples.
    stream.written.store(written + count, std::memory_order_release);
}

void SeekKitStream(KitStream& stream, uint64_t frame)
{
    if (stream.user)
    {
        stream.userPosition = frame;
        if (stream.owner != nullptr && stream.owner->setPositionCallback != nullptr)
            stream.owner->setPositionCallback(stream.owner, 0, static_cast<uint32_t>(frame), kTimeUnitPCM);
        return;
    }
    // After a failed seek the decoder's position cannot be relied on, so the stream ends instead
    // of playing from the wrong place.
    if (stream.decoder != nullptr && !stream.decoder->Seek(frame))
        stream.ended.store(true, std::memory_order_release);
}

// Frames decoded into the native scratch: the count, 0 at the end, -1 on bad data.
int64_t ReadKitStreamChunk(KitStream& stream, uint32_t frames)
{
    if (!stream.user)
        return stream.decoder != nullptr ? stream.decoder->Read(stream.scratch, frames) : -1;
    // A length of 0 means the user's data has no end. Otherwise the last chunk is cut to what is
    // left.
    if (stream.userLengthFrames != 0)
    {
        const uint64_t left = stream.userLengthFrames - stream.userPosition;
        if (left == 0)
            return 0;
        frames = frames < left ? frames : static_cast<uint32_t>(left);
    }
    const uint32_t bytes = frames * static_cast<uint32_t>(stream.channels * KitBytesPerSample(stream.format));
    // Frames the callback does not write are then zero rather than left over from the previous
    // chunk.
    std::memset(stream.scratch, 0, bytes);
    if (stream.owner != nullptr && stream.owner->readCallback != nullptr)
        stream.owner->readCallback(stream.owner, stream.scratch, bytes);
    stream.userPosition += frames;
    return frames;
}
} // namespace

void FillKitStream(KitStream* stream)
{
    KitStream& s = *stream;
    // A changed number asks for a jump to resetFrame. Acquire order makes a resetFrame stored
    // before the number visible here.
    const uint32_t request = s.resetRequested.load(std::memory_order_acquire);
    if (request != s.resetServed.load(std::memory_order_relaxed))
    {
        // Cleared before the seek, because a failing seek sets it again.
        s.ended.store(false, std::memory_order_relaxed);
        SeekKitStream(s, s.resetFrame);
        // Drops everything still queued from the old position. resetServed is published last, so
        // whoever sees it also sees the emptied ring.
        s.consumed.store(s.written.load(std::memory_order_relaxed), std::memory_order_relaxed);
        s.resetServed.store(request, std::memory_order_release);
    }
    float converted[4096];
    const uint32_t channels = static_cast<uint32_t>(s.channels);
    // The chunk must fit the conversion buffer of 4096 samples: six channels allow at most 682
    // frames.
    const uint32_t chunk = s.chunkFrames < 4096 / channels ? s.chunkFrames : 4096 / channels;
    int emptyLoops = 0;
    while (!s.ended.load(std::memory_order_relaxed) && !s.dead.load(std::memory_order_relaxed))
    {
        const uint64_t queued =
            s.written.load(std::memory_order_relaxed) - s.consumed.load(std::memory_order_acquire);
        // Filling stops unless a whole chunk fits, so queued frames are never overwritten. With
        // 9280 frames of capacity and 8500 queued, 780 are free and a chunk of 1024 has to wait.
        if (s.capacityFrames - queued < chunk)
            break;
        const int64_t got = ReadKitStreamChunk(s, chunk);
        if (got < 0)
        {
            s.ended.store(true, std::memory_order_release);
            break;
        }
        if (got == 0)
        {
            // Looping data that yields nothing would keep this loop spinning. Two empty reads in a
            // row each cause a restart and the third ends the stream; a read that gives frames
            // resets the count.
            if (!s.loop.load(std::memory_order_relaxed) || ++emptyLoops > kStreamEmptyLoops)
            {
                s.ended.store(true, std::memory_order_release);
                break;
            }
            SeekKitStream(s, 0);
            continue;
        }
        emptyLoops = 0;
        KitConvertToFloat(s.scratch, s.format, static_cast<size_t>(got) * channels, converted);
        WriteStreamRing(s, converted, static_cast<uint32_t>(got));
    }
}

// Frees the decoder and both buffers with the stream. No thread may be filling or reading it by
// then.
void DestroyKitStream(KitStream* stream)
{
    if (stream == nullptr)
        return;
    DestroyKitDecoder(stream->decoder);
    KitFree(stream->ring, kMemoryStreamDecode);
    KitFree(stream->scratch, kMemoryStreamDecode);
    KitDelete(stream, kMemoryNormal);
}

KitStreamThread::~KitStreamThread()
{
    Stop();
}

bool KitStreamThread::Start()
{
    if (m_Running)
        return true;
    m_Quit = false;
    m_Thread.SetName("AudioKitStream");
    if (!m_Thread.Start(&KitStreamThread::Entry, this))
        return false;
    m_Running = true;
    return true;
}

void KitStreamThread::Stop()
{
    if (!m_Running)
        return;
    {
        // Setting the flag under the mutex keeps the thread from missing it between testing its
        // condition and going to sleep.
        std::lock_guard<std::mutex> guard(m_Mutex);
        m_Quit = true;
    }
    m_WakeUp.notify_all();
    // Joined without holding the mutex, since the thread needs it to leave its loop.
    m_Thread.Join(false);
    m_Running = false;
    std::lock_guard<std::mutex> guard(m_Mutex);
    // Deleted streams the thread had no pass left to free.
    KitStream** link = &m_Head;
    while (*link != nullptr)
    {
        KitStream* stream = *link;
        // Live streams stay on the list, ready for a later Start or Remove.
        if (stream->dead.load())
        {
            *link = stream->nextInThread;
            DestroyKitStream(stream);
        }
        else
            link = &stream->nextInThread;
    }
    m_PassDone.notify_all();
}

void KitStreamThread::Add(KitStream* stream)
{
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        stream->nextInThread = m_Head;
        m_Head = stream;
    }
    Wake();
}

void KitStreamThread::Remove(KitStream* stream)
{
    std::unique_lock<std::mutex> guard(m_Mutex);
    // A user callback may remove a stream in the middle of a pass, even the one being filled.
    // Waiting for the pass to end would then block the thread on itself, so the stream is only
    // marked, and Entry frees it after the pass. Other threads wait, and for them the stream is
    // gone on return.
    const bool onThread = m_Running && pthread_equal(pthread_self(), m_ThreadID);
    if (onThread && m_InPass)
    {
        stream->dead.store(true);
        return;
    }
    m_PassDone.wait(guard, [this] { return !m_InPass; });
    for (KitStream** link = &m_Head; *link != nullptr; link = &(*link)->nextInThread)
        if (*link == stream)
        {
            *link = stream->nextInThread;
            break;
        }
    DestroyKitStream(stream);
}

bool KitStreamThread::HasStreams()
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    return m_Head != nullptr;
}

void KitStreamThread::FillAndWait()
{
    std::unique_lock<std::mutex> guard(m_Mutex);
    // Without the thread the caller does the filling itself.
    if (!m_Running)
    {
        for (KitStream* stream = m_Head; stream != nullptr; stream = stream->nextInThread)
            if (!stream->dead.load())
                FillKitStream(stream);
        return;
    }
    // A pass already under way does not count, as it may have gone by the caller's stream. If the
    // last number was 5, the caller waits for 6, and the running pass can finish as 5 at most.
    // m_Quit ends the wait when the thread stops.
    const uint64_t wanted = ++m_RequestedPass;
    m_WakeUp.notify_all();
    m_PassDone.wait(guard, [this, wanted] { return m_FinishedPass >= wanted || m_Quit; });
}

void KitStreamThread::Wake()
{
    m_WakeUp.notify_all();
}

int KitStreamThread::Entry(void* self)
{
    KitStreamThread& thread = *static_cast<KitStreamThread*>(self);
    thread.m_ThreadID = pthread_self();
    std::unique_lock<std::mutex> guard(thread.m_Mutex);
    while (!thread.m_Quit)
    {
        // The timeout gives streams a regular pass without any request, while a request from
        // FillAndWait cuts the sleep short.
        thread.m_WakeUp.wait_for(guard, kStreamThreadInterval,
                                 [&thread]
                                 { return thread.m_Quit || thread.m_RequestedPass > thread.m_FinishedPass; });
        if (thread.m_Quit)
            break;
        // Read before the pass starts, so requests that arrive during it are left for the next
        // one.
        const uint64_t target = thread.m_RequestedPass;
        thread.m_InPass = true;
        // Filling can take long and runs user callbacks, which may call Add or Remove, and both
        // need this mutex.
        guard.unlock();
        thread.RunPass();
        guard.lock();
        thread.m_InPass = false;
        // Streams released during the pass by its own callbacks.
        KitStream** link = &thread.m_Head;
        while (*link != nullptr)
        {
            KitStream* stream = *link;
            if (stream->dead.load())
            {
                *link = stream->nextInThread;
                DestroyKitStream(stream);
            }
            else
                link = &stream->nextInThread;
        }
        if (target > thread.m_FinishedPass)
            thread.m_FinishedPass = target;
        thread.m_PassDone.notify_all();
    }
    thread.m_PassDone.notify_all();
    return 0;
}

void KitStreamThread::RunPass()
{
    // While the pass runs the list only grows at its head (removals wait for the pass), so the
    // nodes after the head read here stay valid.
    KitStream* head;
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        head = m_Head;
    }
    for (KitStream* stream = head; stream != nullptr; stream = stream->nextInThread)
        if (!stream->dead.load())
            FillKitStream(stream);
}
} // namespace AudioKit
