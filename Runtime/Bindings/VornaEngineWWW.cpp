// Native side of the scripts' WWW class: starting a download, its done state, body, error and
// response headers, a texture made from its body, and letting it go. The managed object holds one reference
// of the native download in its first field.
#include "Runtime/Bindings/ScreenReadPermission.h"
#include "Runtime/Bindings/WWWScriptDownloads.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Mono/IScriptDownloads.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ManagedRecordLayout.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/AssetBundle.h"
#include "Runtime/Services/Web/WWW.h"
#include "Runtime/Textures/ImageLoading.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstddef>
#include <cstring>
#include <mono/metadata/object.h>

namespace
{
// A download cache as scripts see it: the name, bytes used and expiration time it keeps.
struct CacheIndexRecord
{
    // A managed string reference, not a native string; the record has to keep the shape of the
    // managed struct it mirrors.
    MonoString* name;
    int64_t bytesUsed;
    int32_t expires;
};

// Gives the size and the offset of each field under its managed name. On a 64-bit build the
// offsets are 0, 8 and 16 and the size is 24, with four bytes of padding after expires. A field
// added to the struct needs an entry here too.
const ManagedRecordLayout s_CacheIndexLayout("CacheIndex", sizeof(CacheIndexRecord),
                                             {{"name", offsetof(CacheIndexRecord, name)},
                                              {"bytesUsed", offsetof(CacheIndexRecord, bytesUsed)},
                                              {"expires", offsetof(CacheIndexRecord, expires)}});

// A null object and a handle whose pointer was taken out by DestroyWWW end the same way, in an
// exception. The raise does not return, so the dereference below sees a real download.
WWW& WWWChecked(MonoObject* self)
{
    WWW* download = self ? static_cast<WWW*>(GetScriptingHandleRecord(self)) : nullptr;
    if (download == nullptr)
        RaiseNullReferenceException("WWW class has already been disposed.");
    return *download;
}

// Shared by the bytes and the texture readers, which log it and answer null for a cached download.
constexpr const char* kWWWCachedDataMessage =
    "WWWCached data can only be accessed using the assetBundle property!";

// Headers arrive as one flat array of names and values in turn, and are gathered into a map before
// the download is created.
void WWW_InitWWW(MonoObject* self, MonoString* url, MonoArray* postData, MonoArray* headers)
{
    const std::string address = ScriptingStringArgumentToString(url);
    WWWHeaders headerMap;
    if (headers != nullptr)
    {
        const int length = GetScriptingArrayLength(headers);
        // Stops one short of the end so that i + 1 is always a valid index. Length 4 reads the
        // pairs at 0 and 2; length 5 reads the same two and ignores the unpaired last string;
        // length 0 or 1 reads nothing.
        for (int i = 0; i < length - 1; i += 2)
            headerMap[ScriptingStringArgumentToString(
                GetScriptingArrayString(headers, static_cast<size_t>(i)))] =
                ScriptingStringArgumentToString(GetScriptingArrayString(headers, static_cast<size_t>(i + 1)));
    }
    const void* body = nullptr;
    // -1 stands for no post data at all, which keeps it apart from an empty array, whose length is
    // 0.
    int bodyLength = -1;
    if (postData != nullptr)
    {
        bodyLength = GetScriptingArrayLength(postData);
        // An empty array has no first element to take the address of, so its body stays null.
        body = bodyLength > 0 ? GetScriptingArrayElementAddress(postData, 0, 1) : nullptr;
    }
    WWW* download = CreateWWW(address.c_str(), body, bodyLength, headerMap, false, 0, 0);
    // From here the managed object holds the reference that DestroyWWW later releases.
    SetScriptingHandleRecord(self, download);
}

// Takes the pointer out first: a second call, or a later member, finds the handle disposed.
void WWW_DestroyWWW(MonoObject* self, MonoBoolean cancel)
{
    // Reads the handle without WWWChecked, because disposing twice has to be quiet rather than
    // raise.
    WWW* download = static_cast<WWW*>(GetScriptingHandleRecord(self));
    SetScriptingHandleRecord(self, nullptr);
    if (download == nullptr)
        return;
    // Cancel has to come before Release, which may give up the last reference and with it the
    // download.
    if (cancel)
        download->Cancel();
    download->Release();
}

// Not the same test as IsDownloadComplete, which decides whether the bytes, texture and bundle
// calls below use the body.
MonoBoolean WWW_get_isDone(MonoObject* self)
{
    return WWWChecked(self).IsDoneOrStreamReady();
}

// Null tells scripts there was no error, as distinct from an error with empty text.
MonoString* WWW_get_error(MonoObject* self)
{
    const char* error = WWWChecked(self).GetError();
    return error ? CreateScriptingString(error) : nullptr;
}

MonoString* WWW_get_responseHeadersString(MonoObject* self)
{
    return CreateScriptingStringFromStdString(WWWChecked(self).GetResponseHeaders());
}

MonoArray* WWW_get_bytes(MonoObject* self)
{
    WWW& download = WWWChecked(self);
    if (download.GetType() == WWW::kWWWCachedDownload)
    {
        ReportLogMessage(kWWWCachedDataMessage, 0, __FILE__, __LINE__, kLogModeError);
        return nullptr;
    }
    // Only the value 1 lets the body through; any other raises, even before the download is
    // complete.
    if (download.GetSecurityPolicy() != 1)
        RaiseSecurityException("No valid crossdomain policy available to allow access");
    // An unfinished download gives an empty array rather than null, so scripts can read its length
    // without a test.
    if (!download.IsDownloadComplete())
        return NewScriptingArray(mono_get_byte_class(), 0);
    const size_t size = download.GetSize();
    MonoArray* bytes = NewScriptingArray(mono_get_byte_class(), size);
    // Copied into the managed array, so the script's bytes don't depend on the download staying
    // alive. The test on size avoids asking for element 0 of an empty array.
    if (size > 0)
        memcpy(GetScriptingArrayElementAddress(bytes, 0, 1), download.GetData(), size);
    return bytes;
}

// A new texture of the downloaded image; the error image while the download is not complete.
MonoObject* WWW_GetTexture(MonoObject* self, MonoBoolean markNonReadable)
{
    WWW& download = WWWChecked(self);
    if (download.GetType() == WWW::kWWWCachedDownload)
    {
        ReportLogMessage(kWWWCachedDataMessage, 0, __FILE__, __LINE__, kLogModeError);
        return nullptr;
    }
    Texture2D* texture = CreateTexture2DFromCode(4, MemoryLabel::Texture);
    if (download.IsDownloadComplete())
        LoadMemoryBufferIntoTexture(*texture, download.GetData(), download.GetSize(), false,
                                    markNonReadable != 0);
    else
        LoadMemoryBufferIntoTexture(*texture, nullptr, 0, false, markNonReadable != 0);
    // A body its cross-domain check refused may not be read back, from the texture or the screen.
    if (download.GetSecurityPolicy() != 1)
    {
        // Unlike the bytes call, a refused body still yields a texture, which can be shown but not
        // read. The marks are set before the texture is handed to the script.
        texture->SetReadAllowed(false);
        DenyScreenReads();
    }
    return GetOrCreateScriptingObject(texture);
}

// Made once per download: later calls hand out the same bundle while it lives.
MonoObject* WWW_get_assetBundle(MonoObject* self)
{
    WWW& download = WWWChecked(self);
    // Checked ahead of the lookup of an existing bundle, so a refused policy also stops repeated
    // calls.
    if (download.GetSecurityPolicy() != 1)
        RaiseSecurityException("No valid crossdomain policy available to allow access");
    // Found by instance ID and not by a stored pointer: once the bundle is destroyed the lookup
    // gives null, and the code below makes a new one.
    if (Object* made = DereferenceInstanceID(download.GetStreamObjectID()))
        return GetOrCreateScriptingObject(made);
    if (!download.IsDownloadComplete())
    {
        ErrorString("The asset bundle of a download can't be made before the download is done.");
        return nullptr;
    }
    WebStream* stream = download.GetWebStream();
    if (stream == nullptr)
    {
        ErrorString("The download of " + download.GetUrl() +
                    " is not an asset bundle: it is no web-stream file.");
        return nullptr;
    }
    // The stream has to be ready before the bundle is loaded from it.
    download.WaitForStream();
    std::string error;
    AssetBundle* bundle = LoadAssetBundleFromWebStream(*stream, true, error);
    if (bundle == nullptr)
    {
        ErrorString("The download of " + download.GetUrl() + " made no asset bundle: " + error);
        return nullptr;
    }
    // Stored only after a successful load, so a failed attempt leaves no ID behind and a later
    // call tries again.
    download.SetStreamObjectID(bundle->GetInstanceID());
    return GetOrCreateScriptingObject(bundle);
}

// Coroutines that yield a WWW handle wait for its download.
class WWWScriptDownloads final : public IScriptDownloads
{
  public:
    // Tells a live handle from a disposed one without raising, unlike WWWChecked.
    bool HoldsDownload(ScriptingObjectPtr handle) override
    {
        return GetScriptingHandleRecord(handle) != nullptr;
    }
    void CallWhenDone(ScriptingObjectPtr handle, DelayedCallFunction callback, Object* owner, void* userData,
                      DelayedCallCleanup cleanup) override
    {
        WWW::CallWhenDone(static_cast<WWW*>(GetScriptingHandleRecord(handle)), callback, owner, userData,
                          cleanup);
    }
    DelayedCallFunction GetWaitCall() override { return &WWW::CallWhenDoneStep; }
};

// One instance is enough, since the class has no state: what a wait needs comes in with the
// arguments.
WWWScriptDownloads s_WWWScriptDownloads;

} // namespace

// Stands outside the unnamed namespace so that other sources can link to it. The object behind the
// reference has static lifetime, so callers may keep it but must not delete it.
IScriptDownloads& GetWWWScriptDownloads()
{
    return s_WWWScriptDownloads;
}

namespace
{
const InternalCallBindingUnit
    s_WWWBindings("WWW", {
                             {"VornaEngine.WWW::InitWWW", BindInternalCall<&WWW_InitWWW>()},
                             {"VornaEngine.WWW::DestroyWWW", BindInternalCall<&WWW_DestroyWWW>()},
                             {"VornaEngine.WWW::get_isDone", BindInternalCall<&WWW_get_isDone>()},
                             {"VornaEngine.WWW::get_error", BindInternalCall<&WWW_get_error>()},
                             {"VornaEngine.WWW::get_responseHeadersString",
                              BindInternalCall<&WWW_get_responseHeadersString>()},
                             {"VornaEngine.WWW::get_bytes", BindInternalCall<&WWW_get_bytes>()},
                             {"VornaEngine.WWW::GetTexture", BindInternalCall<&WWW_GetTexture>()},
                             {"VornaEngine.WWW::get_assetBundle", BindInternalCall<&WWW_get_assetBundle>()},
                         });
} // namespace
