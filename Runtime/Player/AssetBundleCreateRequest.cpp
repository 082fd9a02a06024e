/*
 * Turns bytes in memory into an AssetBundle over time: Create feeds them to a web stream and
 * schedules Step, which polls Update until the stream has finished or failed. Update then loads
 * the bundle, drops the stream and resumes the waiting coroutine. m_Done marks the end for success
 * and failure alike; a failed request just has no bundle.
 */
#include "Runtime/Player/AssetBundleCreateRequest.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Player/AssetBundle.h"
#include "Runtime/Services/Web/FileStream.h"
#include "Runtime/Services/Web/WebStream.h"
#include "Runtime/Services/Web/WebStreamHeader.h"

#include <limits>
#include <string>

namespace
{
// Requests share the same object and callback, so the user data tells them apart when one is
// cancelled.
int MatchesRequest(void* userData, void* matchData)
{
    return userData == matchData ? 1 : 0;
}
} // namespace

AssetBundleCreateRequest* AssetBundleCreateRequest::Create(const uint8_t* bytes, size_t length)
{
    AssetBundleCreateRequest* request = new AssetBundleCreateRequest();
    WebStreamHeader header;
    // Feed takes a 32-bit length; without the bound, 2^32 + 10 bytes would be cut to 10.
    const bool stream = bytes != nullptr && length <= std::numeric_limits<uint32_t>::max() &&
                        ParseWebStreamHeader(header, bytes, bytes + length) == kWebStreamHeaderParsed;
    if (!stream)
    {
        ErrorString("The bytes handed to AssetBundle.CreateFromMemory are not an asset bundle: they do not "
                    "begin with a whole web-stream header.");
        request->m_Done = true;
        return request;
    }
    request->m_Stream = new WebStream(nullptr, 0, 0);
    request->m_Stream->Retain();
    request->m_Stream->Feed(bytes, (uint32_t)length, true);
    DelayedCallManager* calls = GetDelayedCallManagerPtr();
    if (calls == nullptr)
    {
        // No manager would run Step, so the load is finished here, waiting for the stream.
        request->Update(true);
        return request;
    }
    // The manager itself is the call's object: it lives as long as calls are run.
    request->Retain();
    // The scheduled call owns the reference just taken; ReleaseStep gives it back.
    calls->ScheduleCall(&AssetBundleCreateRequest::Step, calls, 0.0f, request, -1.0f,
                        &AssetBundleCreateRequest::ReleaseStep, kCoroutineYieldMode);
    return request;
}

AssetBundleCreateRequest::~AssetBundleCreateRequest()
{
    if (m_Stream != nullptr)
        m_Stream->Release();
}

float AssetBundleCreateRequest::GetProgress() const
{
    // Tested first because a finished request has no stream. Below, 50 of 200 bytes give 0.25, and
    // an unknown total gives 0 rather than a division by zero.
    if (m_Done)
        return 1.0f;
    FileStream* files = m_Stream != nullptr ? m_Stream->GetFileStream() : nullptr;
    const uint32_t total = files != nullptr ? files->GetTotalSize() : 0;
    return total > 0 ? (float)files->GetProcessedSize() / (float)total : 0.0f;
}

AssetBundle* AssetBundleCreateRequest::GetAssetBundle() const
{
    // Looking the ID up each time avoids keeping a pointer that would dangle once the bundle is
    // unloaded.
    return m_AssetBundleID != 0 ? dynamic_cast<AssetBundle*>(DereferenceInstanceID(m_AssetBundleID))
                                : nullptr;
}

bool AssetBundleCreateRequest::Update(bool wait)
{
    if (m_Done)
        return true;
    if (!wait && !m_Stream->IsFinished() && !m_Stream->HasError())
        return false;
    std::string error;
    if (AssetBundle* bundle = LoadAssetBundleFromWebStream(*m_Stream, m_CompatibilityChecks, error))
        m_AssetBundleID = bundle->GetInstanceID();
    else
        ErrorString("AssetBundle.CreateFromMemory made no bundle: " + error);
    // The bundle holds the stream from now on.
    m_Stream->Release();
    m_Stream = nullptr;
    // Set before the coroutine resumes, so it sees a finished request; later calls return early
    // and don't reach the null stream.
    m_Done = true;
    InvokeCoroutine();
    return true;
}

void AssetBundleCreateRequest::Step(Object* object, void* userData)
{
    AssetBundleCreateRequest* request = static_cast<AssetBundleCreateRequest*>(userData);
    // The cancel may drop the last reference through ReleaseStep, so request must not be used
    // after it.
    if (request->Update(false))
        if (DelayedCallManager* calls = GetDelayedCallManagerPtr(); calls != nullptr && calls == object)
            calls->CancelCalls(object, &AssetBundleCreateRequest::Step, &MatchesRequest, request);
}

void AssetBundleCreateRequest::ReleaseStep(void* userData)
{
    static_cast<AssetBundleCreateRequest*>(userData)->Release();
}
