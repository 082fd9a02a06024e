/*
 * Holds what downloads have in common: the reference count, the error text, the hand-over of
 * response bytes to a WebStream and the wait for completion. DetectWebStream is called again as
 * data arrives; it first settles whether the response is a stream and from then on feeds the
 * stream just the new bytes. CallWhenDone ties a wait to a record that keeps the download alive,
 * CallWhenDoneStep polls it, and the cleanup lets it go.
 */
#include "Runtime/Services/Web/WWW.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/EngineVersion.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Services/Web/WebStream.h"
#include "Runtime/Services/Web/iPhoneWWW.h"

#include <cstring>

namespace
{
// The delayed call's record of WWW::CallWhenDone.
struct WWWCallWhenDoneRecord
{
    // Null, or a download on which this record owns one reference.
    WWW* download;
    DelayedCallFunction callback;
    Object* object;
    void* userData;
    DelayedCallCleanup cleanup;
};

// Ends a wait. The record is freed last because the steps before it still read its fields.
void WWWCallWhenDoneCleanup(void* userData)
{
    WWWCallWhenDoneRecord* record = static_cast<WWWCallWhenDoneRecord*>(userData);
    if (record->download != nullptr)
        record->download->Release();
    if (record->cleanup != nullptr)
        record->cleanup(record->userData);
    FreeWithLabel(record, MemoryLabel::Network);
}

int WWWCallWhenDoneMatches(void* userData, void* matchData)
{
    // Comparing record addresses singles out one wait, even when the same object has several with
    // the same step function.
    return userData == matchData ? 1 : 0;
}
} // namespace

void* WWW::operator new(size_t size)
{
    return LabelledNew(size, MemoryLabel::Network, 16);
}

void WWW::operator delete(void* pointer)
{
    FreeWithLabel(pointer, MemoryLabel::Network);
}

WWW::WWW(bool cached, int cacheVersion, uint32_t crc)
    : m_Cached(cached), m_CacheVersion(cacheVersion), m_CRC(crc)
{
}

WWW::~WWW()
{
    // Pairs with the Retain in DetectWebStream.
    if (m_WebStream != nullptr)
        m_WebStream->Release();
}

void WWW::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_acq_rel);
}

void WWW::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 means the last reference has just
    // gone.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

bool WWW::IsDoneOrStreamReady() const
{
    WWW* self = const_cast<WWW*>(this);
    // Once a stream exists its answer replaces the download's own, so a ready stream can end a
    // wait while bytes still arrive.
    return m_WebStream != nullptr ? m_WebStream->IsDone() : self->IsDone();
}

const char* WWW::GetError()
{
    // A composed error is kept, and the returned pointer lasts only until m_ErrorCache changes.
    if (!m_ErrorCache.empty())
        return m_ErrorCache.c_str();
    if (m_WebStream != nullptr && m_WebStream->HasError())
    {
        m_ErrorCache = m_WebStream->GetErrorText() + " URL: " + GetUrl();
        return m_ErrorCache.c_str();
    }
    return nullptr;
}

bool WWW::IsCached()
{
    return m_WebStream != nullptr ? m_WebStream->HasCacheURL() : m_Cached;
}

void WWW::SetThreadPriority(int priority)
{
    // Kept so that a stream created later by DetectWebStream starts with this priority.
    m_ThreadPriority = priority;
    if (m_WebStream != nullptr)
        m_WebStream->SetThreadPriority(priority);
}

void WWW::DetectWebStream(bool isDone)
{
    if (!m_StreamCheckDone)
    {
        LockPartialData();
        WebStreamHeader header;
        const uint8_t* data = GetPartialData();
        const size_t size = GetPartialSize();
        // No data counts as needing more bytes. Neither branch below then applies, and the next
        // call parses again from the start.
        const int result =
            data ? ParseWebStreamHeader(header, data, data + size) : kWebStreamHeaderNeedsMoreBytes;
        UnlockPartialData();
        if (result == kWebStreamHeaderNotAStream)
            m_StreamCheckDone = true;
        else if (result == kWebStreamHeaderParsed)
        {
            const std::string url = m_Cached ? GetUrl() : std::string();
            m_WebStream =
                new WebStream(m_Cached ? url.c_str() : nullptr, m_Cached ? m_CacheVersion : 0, m_CRC);
            m_WebStream->SetThreadPriority(m_ThreadPriority);
            m_WebStream->Retain();
            m_StreamCheckDone = true;
        }
    }
    if (m_WebStream != nullptr)
    {
        LockPartialData();
        const uint8_t* data = GetPartialData();
        const size_t size = GetPartialSize();
        // With 1000 bytes fed and 1500 present, the stream gets 500 bytes from offset 1000. The
        // first feed starts at 0 and so includes the header, which the stream parses for itself.
        // When nothing new arrived, an empty feed still passes on the end.
        if (size > m_BytesFed)
            m_WebStream->Feed(data + m_BytesFed, static_cast<uint32_t>(size - m_BytesFed), isDone);
        else if (isDone)
            m_WebStream->Feed(nullptr, 0, true);
        m_BytesFed = static_cast<uint32_t>(size);
        UnlockPartialData();
    }
}

void WWW::CallWhenDone(WWW* download, DelayedCallFunction callback, Object* object, void* userData,
                       DelayedCallCleanup cleanup)
{
    DelayedCallManager* calls = GetDelayedCallManagerPtr();
    WWWCallWhenDoneRecord* record = static_cast<WWWCallWhenDoneRecord*>(
        AllocateWithLabel(sizeof(WWWCallWhenDoneRecord), 16, MemoryLabel::Network));
    *record = WWWCallWhenDoneRecord{download, callback, object, userData, cleanup};
    if (download != nullptr)
        download->Retain();
    if (calls == nullptr)
    {
        // Without a manager the wait ends here: the reference is dropped and the caller's cleanup
        // runs, but the callback does not.
        WWWCallWhenDoneCleanup(record);
        return;
    }
    calls->ScheduleCall(&WWW::CallWhenDoneStep, object, 0.0f, record, -1.0f, &WWWCallWhenDoneCleanup,
                        kCoroutineYieldMode);
}

void WWW::CallWhenDoneStep(Object* object, void* userData)
{
    WWWCallWhenDoneRecord* record = static_cast<WWWCallWhenDoneRecord*>(userData);
    // A null download counts as done. Returning early leaves the call scheduled for the next poll.
    if (record->download != nullptr && !record->download->IsDoneOrStreamReady())
        return;
    // The callback may destroy the object; its calls then go with it.
    const int32_t objectID = object ? object->GetInstanceID() : 0;
    record->callback(object, record->userData);
    // Looked up again by ID, since the pointer may dangle after the callback.
    Object* still = Object::IDToPointer(objectID);
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr(); calls && still)
        calls->CancelCalls(still, &WWW::CallWhenDoneStep, &WWWCallWhenDoneMatches, record);
}

WWW* CreateWWW(const char* url, const void* body, int bodyLength, const WWWHeaders& headers, bool cached,
               int cacheVersion, uint32_t crc)
{
    WWWHeaders copied = headers;
    if (url != nullptr && strlen(url) > 3 && memcmp(url, "http", 4) == 0)
        copied[kWWWEngineVersionHeader] = kEngineVersionString;
    return new iPhoneWWW(url ? url : "", body, bodyLength, copied, cached, cacheVersion, crc);
}
