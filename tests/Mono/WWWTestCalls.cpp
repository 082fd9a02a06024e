// Internal calls through which the C# tests of downloads in coroutines reach a loopback server
// of their own and hand the transport's reports over between frames, as the shell does.
#include "Platform/Http/CurlWWWTransport.h"
#include "Runtime/Bindings/ScreenReadPermission.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Services/Web/WWW.h"
#include "Runtime/Services/Web/WebStream.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Mono/AssetBundleTestCalls.h"
#include "tests/Support/LoopbackWebServer.h"

#include <memory>

namespace
{
// Members are destroyed in reverse order: the transport goes first, then the server, and last the
// folder whose files it serves. Keep the folder declared before the server. The transport that was
// installed earlier is only remembered, not owned.
struct CoroutineWebServer
{
    ScopedTempFolder root{"vorna-coroutine-www"};
    std::unique_ptr<LoopbackWebServer> server;
    std::unique_ptr<CurlWWWTransport> transport;
    IWWWTransport* previous = nullptr;
};

// Null until StartServer and again after StopServer. StopServer and DeliverReports test it, so
// both may be called with no server running.
std::unique_ptr<CoroutineWebServer> g_CoroutineWebServer;

// Writes the files, starts a server on their folder and installs a transport in place of the
// current one. Pair each call with StopServer, which puts the earlier transport back.
MonoString* WWWCalls_StartServer()
{
    g_CoroutineWebServer = std::make_unique<CoroutineWebServer>();
    g_CoroutineWebServer->root.Write("greeting.txt", "hello coroutine");
    g_CoroutineWebServer->root.Write("greetings.vornaweb", BuildTestBundleStream(true, ""));
    g_CoroutineWebServer->root.Write("greetings-raw.vornaweb", BuildTestBundleStream(false, ""));
    std::string cut = BuildTestBundleStream(true, "");
    // Keeps the first half, rounded down: a stream of 1001 bytes leaves 500. The server delivers
    // this file whole, so the download itself succeeds and only the stream inside it ends early.
    cut.resize(cut.size() / 2);
    g_CoroutineWebServer->root.Write("greetings-cut.vornaweb", cut);
    g_CoroutineWebServer->server = std::make_unique<LoopbackWebServer>(g_CoroutineWebServer->root.Path());
    g_CoroutineWebServer->transport = std::make_unique<CurlWWWTransport>();
    // The setter gets a raw pointer while ownership stays with the global, so the transport must
    // be uninstalled before the global is reset.
    g_CoroutineWebServer->previous = SetWWWTransport(g_CoroutineWebServer->transport.get());
    return CreateScriptingStringFromStdString(g_CoroutineWebServer->server->URL(""));
}

void WWWCalls_StopServer()
{
    // Without a start there is no earlier transport to put back; a second stop also ends here.
    if (!g_CoroutineWebServer)
        return;
    // Must come before the reset, which destroys the transport that is still installed at this
    // point.
    SetWWWTransport(g_CoroutineWebServer->previous);
    g_CoroutineWebServer.reset();
}

// Waits a little for the transport, then hands its reports over and steps the web streams, as
// the player loop does.
void WWWCalls_DeliverReports()
{
    // Only the wait needs the server; reports and streams are handled without one too.
    if (g_CoroutineWebServer)
        g_CoroutineWebServer->transport->WaitForReports(0.02);
    // Reports go out before the streams are stepped, so that data which arrived during the wait
    // can reach them within the same call.
    DeliverWWWConnectionReports();
    UpdateWebStreams();
}

// "<width>x<height>" of a texture's image; "" for none.
MonoString* WWWCalls_TextureSize(MonoObject* texture)
{
    Texture2D* native = ScriptingToObject<Texture2D>(texture);
    if (native == nullptr)
        return CreateScriptingStringFromStdString("");
    // An image 64 wide and 32 high gives "64x32".
    return CreateScriptingStringFromStdString(std::to_string(native->GetDataWidth()) + "x" +
                                              std::to_string(native->GetDataHeight()));
}

// A finished download seen through another: the same body, refused by its cross-domain check.
class RefusedWWW final : public WWW
{
  public:
    // Takes over one reference to the inner download without retaining it; the destructor releases
    // it. The pointer must not be null, as the forwarding methods use it unchecked.
    explicit RefusedWWW(WWW* inner) : WWW(false, 0, 0), m_Inner(inner) {}

    const uint8_t* GetData() override { return m_Inner->GetData(); }
    const uint8_t* GetPartialData() override { return m_Inner->GetPartialData(); }
    size_t GetSize() override { return m_Inner->GetSize(); }
    size_t GetPartialSize() override { return m_Inner->GetPartialSize(); }
    double GetETA() override { return m_Inner->GetETA(); }
    void LockPartialData() override { m_Inner->LockPartialData(); }
    void UnlockPartialData() override { m_Inner->UnlockPartialData(); }
    void Cancel() override { m_Inner->Cancel(); }
    float GetProgress() override { return m_Inner->GetProgress(); }
    float GetUploadProgress() override { return m_Inner->GetUploadProgress(); }
    std::string GetUrl() override { return m_Inner->GetUrl(); }
    bool IsDownloadComplete() override { return m_Inner->IsDownloadComplete(); }
    void WaitForStream() override { m_Inner->WaitForStream(); }
    int GetType() override { return m_Inner->GetType(); }
    bool IsDone() override { return m_Inner->IsDone(); }
    // The one answer that is not forwarded: whatever the inner download reports, this one stays
    // refused.
    int GetSecurityPolicy() override { return 0; }

  private:
    // Private, so outside code can neither delete a wrapper directly nor put one on the stack; its
    // life ends through the reference count.
    ~RefusedWWW() override { m_Inner->Release(); }

    WWW* m_Inner;
};

// Swaps the download behind a live C# object for a wrapper around it. The wrapper inherits the
// handle's reference, hence no retain or release here. A second call wraps the wrapper, which
// changes no answer.
void WWWCalls_RefuseCrossDomain(MonoObject* www)
{
    if (WWW* inner = static_cast<WWW*>(GetScriptingHandleRecord(www)))
        SetScriptingHandleRecord(www, new RefusedWWW(inner));
}

MonoBoolean WWWCalls_ReadAllowed(MonoObject* texture)
{
    Texture2D* native = ScriptingToObject<Texture2D>(texture);
    // A missing native texture counts as not readable, so a false result alone does not prove a
    // refusal.
    return native != nullptr && native->IsReadAllowed();
}

void WWWCalls_AllowScreenReads()
{
    ResetScreenReadPermission();
}

// Mono finds an internal call by its full name, so each string must match the namespace, class and
// method of the C# declaration exactly.
const InternalCallBindingUnit s_WWWTestCalls(
    "Tests.WWWCalls",
    {
        {"VornaEngine.Tests.WWWCalls::StartServer", BindInternalCall<&WWWCalls_StartServer>()},
        {"VornaEngine.Tests.WWWCalls::StopServer", BindInternalCall<&WWWCalls_StopServer>()},
        {"VornaEngine.Tests.WWWCalls::DeliverReports", BindInternalCall<&WWWCalls_DeliverReports>()},
        {"VornaEngine.Tests.WWWCalls::TextureSize", BindInternalCall<&WWWCalls_TextureSize>()},
        {"VornaEngine.Tests.WWWCalls::RefuseCrossDomain", BindInternalCall<&WWWCalls_RefuseCrossDomain>()},
        {"VornaEngine.Tests.WWWCalls::ReadAllowed", BindInternalCall<&WWWCalls_ReadAllowed>()},
        {"VornaEngine.Tests.WWWCalls::AllowScreenReads", BindInternalCall<&WWWCalls_AllowScreenReads>()},
    });
} // namespace
