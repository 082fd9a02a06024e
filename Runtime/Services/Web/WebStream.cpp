/*
 * Turns downloaded bytes into a readable file stream on a thread of its own. On the main thread
 * Feed packs the bytes into blocks and queues them; the decompression thread takes them in order,
 * parses the header from the first, creates a memory or disk-cache file stream and passes it the
 * payload. Update, back on the main thread, compares the processed size with the level ends and
 * publishes readiness. The queue has its own mutex, the state flags are atomic, and the list mutex
 * covers reference counts and replacement of the file stream.
 */
#include "Runtime/Services/Web/WebStream.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Services/Web/CompressedFileStreamDiskCache.h"
#include "Runtime/Services/Web/CompressedFileStreamMemory.h"
#include "Runtime/Services/Web/Internal/WebStreamLzmaAllocator.h"
#include "Runtime/Services/Web/UncompressedFileStream.h"
#include "Runtime/Services/Web/UncompressedFileStreamDiskCache.h"
#include "Runtime/Services/Web/WebStreamSettings.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Every stream whose levels are not all complete, oldest first. The recursive mutex also guards
// the reference counts and the creation and deletion of file streams.
struct WebStreamList
{
    Mutex mutex;
    WebStream* first = nullptr;
    WebStream* last = nullptr;
    int count = 0;

    void Link(WebStream* stream)
    {
        Mutex::AutoLock lock(mutex);
        stream->m_Previous = last;
        stream->m_Next = nullptr;
        if (last != nullptr)
            last->m_Next = stream;
        else
            first = stream;
        last = stream;
        stream->m_Linked = true;
        ++count;
    }

    void Unlink(WebStream* stream)
    {
        Mutex::AutoLock lock(mutex);
        // Makes a second call harmless: Update unlinks a completed stream, and its destructor
        // calls this again.
        if (!stream->m_Linked)
            return;
        if (stream->m_Previous != nullptr)
            stream->m_Previous->m_Next = stream->m_Next;
        else
            first = stream->m_Next;
        if (stream->m_Next != nullptr)
            stream->m_Next->m_Previous = stream->m_Previous;
        else
            last = stream->m_Previous;
        stream->m_Previous = stream->m_Next = nullptr;
        stream->m_Linked = false;
        --count;
    }
};

namespace
{
// Bounds the memory a stream holds between feeding and processing; Feed waits when it is reached.
constexpr int kWebStreamMaxBlocksInFlight = 9;
constexpr int kStreamBlockPoolMaxSpares = 4;
constexpr double kWebStreamPollSeconds = 0.05;
constexpr const char* kWebStreamHeaderError = "Invalid Vorna Web File (Can't parse header).";

WebStreamList& GetWebStreamList()
{
    static WebStreamList s_WebStreamList;
    return s_WebStreamList;
}

struct StreamBlockPool
{
    Mutex mutex;
    std::vector<uint8_t*> spares;
};

StreamBlockPool& GetStreamBlockPool()
{
    static StreamBlockPool s_StreamBlockPool;
    return s_StreamBlockPool;
}

// The comma expression runs the registration as part of a static initialiser and yields true as
// the value.
const bool s_WebStreamCleanupRegistered =
    (RegisterInitAndCleanup(nullptr, &StopAllWebStreamsForShutdown, 0), true);
} // namespace

void* WebStream::operator new(size_t size)
{
    return LabelledNew(size, MemoryLabel::File, 16);
}

void WebStream::operator delete(void* pointer)
{
    FreeWithLabel(pointer, MemoryLabel::File);
}

WebStream::WebStream(const char* cacheURL, int cacheVersion, uint32_t crc)
    : m_CacheURL(cacheURL ? cacheURL : ""), m_CacheVersion(cacheVersion), m_CRC(crc)
{
    // An atomic copy of "has a cache URL", which can be read while the decompression thread clears
    // the string itself.
    m_UsesCache.store(!m_CacheURL.empty(), std::memory_order_release);
    (void)s_WebStreamCleanupRegistered;
    m_Thread.SetName("WebStream");
    if (!m_Thread.Start(&WebStream::DecompressionThread, this))
        Fail("Invalid Vorna Web File (the decompression thread could not start).");
    GetWebStreamList().Link(this);
}

// The thread is joined first because it uses the file stream and the queue. Once it has ended, the
// remaining blocks can go back to the pool without the queue mutex.
WebStream::~WebStream()
{
    m_Stop.store(true, std::memory_order_release);
    m_Thread.Join();
    WebStreamList& list = GetWebStreamList();
    {
        Mutex::AutoLock lock(list.mutex);
        delete m_FileStream.exchange(nullptr);
    }
    for (const QueuedBlock& queued : m_Queue)
        ReleaseStreamBlock(queued.block);
    m_Queue.clear();
    list.Unlink(this);
}

void WebStream::Retain()
{
    Mutex::AutoLock lock(GetWebStreamList().mutex);
    ++m_ReferenceCount;
}

void WebStream::Release()
{
    bool destroy = false;
    {
        Mutex::AutoLock lock(GetWebStreamList().mutex);
        destroy = --m_ReferenceCount <= 0;
    }
    // Outside the mutex: the destructor joins the thread, which may be waiting for it.
    if (destroy)
        delete this;
}

bool WebStream::IsInStreamList() const
{
    Mutex::AutoLock lock(GetWebStreamList().mutex);
    return m_Linked;
}

uint32_t WebStream::GetCompleteFileSize() const
{
    // The header belongs to the decompression thread until it is marked as parsed, so the size
    // reads as 0 before that.
    return IsHeaderParsed() ? m_Header.completeFileSize : 0;
}

void WebStream::SetThreadPriority(int priority)
{
    m_Thread.ChangePriority(static_cast<ThreadPriority>(priority));
}

// --- Feeding (main thread) ---

uint8_t* WebStream::AcquireStreamBlock()
{
    // Claims a place first and gives it back when over the limit. With nine blocks in flight the
    // count goes to 10, returns to 9, and the loop sleeps 0.05 s before it tries again.
    while (m_BlocksInFlight.fetch_add(1, std::memory_order_acq_rel) + 1 > kWebStreamMaxBlocksInFlight)
    {
        m_BlocksInFlight.fetch_sub(1, std::memory_order_acq_rel);
        // After an error the thread stops taking blocks, so waiting for a free place could go on
        // forever.
        if (HasError())
            return nullptr;
        Thread::SleepSeconds(kWebStreamPollSeconds);
    }
    StreamBlockPool& pool = GetStreamBlockPool();
    {
        Mutex::AutoLock lock(pool.mutex);
        if (!pool.spares.empty())
        {
            uint8_t* block = pool.spares.back();
            pool.spares.pop_back();
            return block;
        }
    }
    return static_cast<uint8_t*>(AllocateWithLabel(kWebStreamBlockSize, 16, MemoryLabel::File));
}

void WebStream::ReleaseStreamBlock(uint8_t* block)
{
    m_BlocksInFlight.fetch_sub(1, std::memory_order_acq_rel);
    StreamBlockPool& pool = GetStreamBlockPool();
    Mutex::AutoLock lock(pool.mutex);
    // The pool is shared by all streams and keeps at most four spares; a fifth block is freed.
    if (static_cast<int>(pool.spares.size()) >= kStreamBlockPoolMaxSpares)
        FreeWithLabel(block, MemoryLabel::File);
    else
        pool.spares.push_back(block);
}

// Tops up the last queued block before it takes a new one. If that block has 100 bytes free and
// 250 arrive, 100 complete it and 150 start the next.
void WebStream::Feed(const uint8_t* bytes, uint32_t length, bool isDone)
{
    while (length > 0)
    {
        uint8_t* block = nullptr;
        uint32_t filled = 0;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            if (!m_Queue.empty() && m_Queue.back().filled < kWebStreamBlockSize)
            {
                block = m_Queue.back().block;
                filled = m_Queue.back().filled;
                // Taken out of the queue so that the thread cannot grab the block while it is
                // filled without the lock. Only Feed appends, so pushing it back keeps the order.
                m_Queue.pop_back();
            }
        }
        if (block == nullptr)
        {
            block = AcquireStreamBlock();
            // The stream has failed, so the remaining bytes are dropped; the end of data is still
            // recorded below.
            if (block == nullptr)
                break;
        }
        const uint32_t copied = kWebStreamBlockSize - filled < length ? kWebStreamBlockSize - filled : length;
        memcpy(block + filled, bytes, copied);
        {
            Mutex::AutoLock lock(m_QueueMutex);
            m_Queue.push_back(QueuedBlock{filled + copied, block});
        }
        bytes += copied;
        length -= copied;
    }
    // Set after the last block is queued, because the thread reads this flag with an empty queue
    // as the end of the data.
    if (isDone)
        m_AllDataReceived.store(true, std::memory_order_release);
}

bool WebStream::IsDone() const
{
    // A failed stream counts as done, so that its waiters wake up and can read the error.
    if (HasError())
        return true;
    // With a CRC to check, readiness is not enough: the stream must also have finished, since an
    // error from ending the file stream is picked up there.
    return IsReady() && (m_CRC == 0 || IsFinished());
}

// --- The decompression thread ---

int WebStream::DecompressionThread(void* stream)
{
    static_cast<WebStream*>(stream)->RunDecompression();
    return 0;
}

void WebStream::Fail(const std::string& text)
{
    // The first error wins. Its text is written before the flag is set with release order, so a
    // thread that sees the flag can read the text.
    if (HasError())
        return;
    m_ErrorText = text;
    m_Error.store(true, std::memory_order_release);
}

void WebStream::RunDecompression()
{
    while (!m_Stop.load(std::memory_order_acquire))
    {
        // Read before the queue is examined. In the other order, a last block queued between the
        // two reads would be missed and the stream would end early.
        const bool allReceived = m_AllDataReceived.load(std::memory_order_acquire);
        QueuedBlock taken{0, nullptr};
        bool drained = false;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            // A partly filled block stays queued until all data has arrived, because Feed may
            // still add to it.
            if (!m_Queue.empty() && (m_Queue.front().filled >= kWebStreamBlockSize || allReceived))
            {
                taken = m_Queue.front();
                m_Queue.pop_front();
            }
            else
                drained = m_Queue.empty() && allReceived;
        }
        if (drained)
        {
            CheckFileLength();
            return;
        }
        if (taken.block == nullptr)
        {
            Thread::SleepSeconds(kWebStreamPollSeconds);
            continue;
        }
        const bool processed = ProcessBlock(taken.block, taken.filled);
        ReleaseStreamBlock(taken.block);
        // False ends the thread at once; the branches that return it have already recorded an
        // error.
        if (!processed)
            return;
    }
    // Stopped: a disk-cache stream stores nothing of an incomplete payload.
    if (FileStream* file = GetFileStream())
        file->EndOfStream();
}

bool WebStream::ProcessBlock(const uint8_t* bytes, uint32_t length)
{
    if (!IsHeaderParsed())
    {
        // The whole header must lie in the first block: a result of "needs more bytes" fails here
        // too. Returning true lets the loop end through m_Stop.
        if (ParseWebStreamHeader(m_Header, bytes, bytes + length) != kWebStreamHeaderParsed)
        {
            Fail(kWebStreamHeaderError);
            m_Stop.store(true, std::memory_order_release);
            return true;
        }
        // Published only once m_Header is filled in, as other threads read the header after seeing
        // this flag.
        m_HeaderParsed.store(true, std::memory_order_release);
        bytes += m_Header.headerSize;
        length -= m_Header.headerSize;
    }
    FileStream* file = GetFileStream();
    bool created = false;
    if (file == nullptr)
    {
        file = CreateFileStream();
        // CreateFileStream has already recorded the reason for a null result.
        if (file == nullptr)
        {
            m_Stop.store(true, std::memory_order_release);
            return false;
        }
        created = true;
    }
    file->ProcessData(bytes, length);
    // Switching to memory works only on the first piece, since the blocks of earlier pieces have
    // already been given back.
    if (file->HasError())
    {
        // A disk-cache stream that cannot take the first data (no room, a file it cannot make)
        // gives way to the memory kind, which gets the same bytes.
        if (created && !m_CacheURL.empty())
        {
            file->EndOfStream();
            {
                // UpdateWebStreams holds this mutex while it uses file streams, so the old one
                // cannot be deleted under it.
                Mutex::AutoLock lock(GetWebStreamList().mutex);
                m_FileStream.store(nullptr, std::memory_order_release);
                delete file;
            }
            // An empty URL makes CreateFileStream choose the memory kind.
            m_CacheURL.clear();
            m_UsesCache.store(false, std::memory_order_release);
            file = CreateFileStream();
            if (file != nullptr)
                file->ProcessData(bytes, length);
        }
        if (file == nullptr || file->HasError())
        {
            if (file != nullptr)
            {
                Fail(file->GetError());
                file->EndOfStream();
            }
            return false;
        }
    }
    m_BytesProcessed += length;
    return true;
}

FileStream* WebStream::CreateFileStream()
{
    Mutex::AutoLock lock(GetWebStreamList().mutex);
    FileStream* file = nullptr;
    if (m_Header.compressed)
    {
        if (!m_CacheURL.empty())
            file = new CompressedFileStreamDiskCache(m_CacheURL, m_CacheVersion);
        else
            file = new CompressedFileStreamMemory();
    }
    else
    {
        // A plain stream's size comes from its header: one without a file size (version 1), or
        // whose file size is below its header size, has none.
        if (m_Header.streamVersion < 2 || m_Header.completeFileSize < m_Header.headerSize)
        {
            Fail(kWebStreamHeaderError);
            return nullptr;
        }
        // A complete size of 1100 with a 100-byte header leaves a payload of 1000. The check above
        // keeps this unsigned subtraction from wrapping.
        const uint32_t total = m_Header.completeFileSize - m_Header.headerSize;
        const uint32_t limit = GetWebStreamSettings().maxPayloadBytes;
        // Checked before a file stream is created for this size, which comes from the downloaded
        // header.
        if (total > limit)
        {
            char text[128];
            snprintf(text, sizeof(text),
                     "Invalid Vorna Web File (payload of %u bytes above the limit of %u).",
                     static_cast<unsigned>(total), static_cast<unsigned>(limit));
            Fail(text);
            return nullptr;
        }
        if (!m_CacheURL.empty())
            file = new UncompressedFileStreamDiskCache(total, m_CacheURL, m_CacheVersion);
        else
            file = new UncompressedFileStream(total);
    }
    // The CRC is set before the stream is published and before it receives any data.
    file->SetExpectedCrc(m_CRC);
    m_FileStream.store(file, std::memory_order_release);
    return file;
}

void WebStream::CheckFileLength()
{
    FileStream* file = GetFileStream();
    if (file == nullptr)
    {
        // Everything arrived but the header never did.
        Fail("Bad file length.");
        m_Finished.store(true, std::memory_order_release);
        return;
    }
    // The sizes must match exactly: 980 bytes processed of 1000 is an error. If an error is
    // already recorded, Finish runs and Fail keeps the earlier text.
    if (file->GetProcessedSize() != file->GetTotalSize() && !HasError())
    {
        Fail("Bad file length.");
        m_Finished.store(true, std::memory_order_release);
        file->EndOfStream();
        return;
    }
    Finish();
}

void WebStream::Finish()
{
    FileStream* file = GetFileStream();
    file->EndOfStream();
    if (file->HasError())
        Fail(file->GetError());
    // Stored after any error from EndOfStream, so whoever sees the stream as finished also sees
    // that error.
    m_Finished.store(true, std::memory_order_release);
}

// --- Updating (main thread) ---

void WebStream::Update()
{
    FileStream* file = GetFileStream();
    if (HasError() || file == nullptr)
        return;
    const int levelCount = static_cast<int>(m_Header.levels.size());
    if (m_LevelsComplete >= levelCount)
        return;
    const uint32_t processed = file->GetProcessedSize();
    int i = m_LevelsComplete;
    // Level ends are offsets into the uncompressed payload. With ends at 100, 300 and 900 and 350
    // bytes processed, i stops at 2.
    while (i < levelCount && processed >= m_Header.levels[static_cast<size_t>(i)].uncompressedEnd)
        ++i;
    if (i == m_LevelsComplete)
        return;
    const int type = file->GetType();
    if (type == kCompressedFileStreamMemory || type == kUncompressedFileStream)
    {
        uint8_t** blocks = file->GetMemoryBlocks();
        // Only the first memory block is passed on, so the readable length is capped at one block.
        const uint32_t readable =
            processed < kFileStreamMemoryBlockSize ? processed : kFileStreamMemoryBlockSize;
        // When the directory cannot be read yet, m_LevelsComplete stays as it was and the next
        // update tries again.
        if (!file->ParseDirectory(blocks ? blocks[0] : nullptr, readable, false))
            return;
    }
    else if (!IsFinished())
        return;
    m_LevelsComplete = i;
    m_Ready.store(i >= static_cast<int>(m_Header.levelsToLoadFirst), std::memory_order_release);
    // With every level complete there is nothing left to update, so the stream leaves the list.
    if (i == levelCount)
        GetWebStreamList().Unlink(this);
}

void WebStream::WaitAndUpdate()
{
    // Waiting for the thread first lets Update see the final processed size.
    m_Thread.Join(false);
    Update();
}

void UpdateWebStreams()
{
    WebStreamList& list = GetWebStreamList();
    Mutex::AutoLock lock(list.mutex);
    WebStream* stream = list.first;
    while (stream != nullptr)
    {
        // Read before Update, which may unlink the stream and clear its m_Next.
        WebStream* next = stream->m_Next;
        stream->Update();
        stream = next;
    }
}

void StopAllWebStreamsForShutdown()
{
    WebStreamList& list = GetWebStreamList();
    std::vector<WebStream*> streams;
    {
        Mutex::AutoLock lock(list.mutex);
        for (WebStream* stream = list.first; stream != nullptr; stream = stream->m_Next)
            streams.push_back(stream);
    }
    // Joined without the list mutex, because the threads need it to create or replace a file
    // stream and would otherwise never end.
    for (WebStream* stream : streams)
    {
        stream->m_Stop.store(true, std::memory_order_release);
        stream->m_Thread.Join();
    }
    {
        Mutex::AutoLock lock(list.mutex);
        // Streams are only unlinked here; deleting them is left to their last Release.
        while (list.first != nullptr)
            list.Unlink(list.first);
    }
    // The shared buffers are freed after the joins, when the stopped threads can no longer use
    // them.
    StreamBlockPool& pool = GetStreamBlockPool();
    {
        Mutex::AutoLock lock(pool.mutex);
        for (uint8_t* block : pool.spares)
            FreeWithLabel(block, MemoryLabel::File);
        pool.spares.clear();
    }
    ReleaseWebStreamLzmaBuffer();
}

int GetWebStreamListCount()
{
    WebStreamList& list = GetWebStreamList();
    Mutex::AutoLock lock(list.mutex);
    return list.count;
}

// Counts idle spares only, not blocks that are queued or being processed.
int GetStreamBlockPoolCount()
{
    StreamBlockPool& pool = GetStreamBlockPool();
    Mutex::AutoLock lock(pool.mutex);
    return static_cast<int>(pool.spares.size());
}
