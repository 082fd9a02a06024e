// Native calls of the web classes' C# tests: a loopback server of the tests' own with the files
// they read, the libcurl transport, and frames that hand reports over until a download is done.
#include "Platform/Http/CurlWWWTransport.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Services/Web/WWW.h"
#include "Runtime/Services/Web/WebStream.h"
#include "Tools/WebStreamPack/WebStreamWriter.h"
#include "tests/Support/LoopbackWebServer.h"

#include <chrono>
#include <memory>

namespace
{
// Serves temporary files from a loopback web server, so that managed tests can download them
// through the engine's web classes. One global record holds the whole setup between calls:
// starting fills it and swaps the transport in, stopping puts the earlier transport back and frees
// it. Pumping stands in for the player's frames and delivers reports until the download is ready
// or time runs out. Members are destroyed in reverse order, so the transport goes first, then the
// server, and the folder it serves last.
struct WebTestServer
{
    ScopedTempFolder root{"vorna-www"};
    std::unique_ptr<LoopbackWebServer> server;
    std::unique_ptr<CurlWWWTransport> transport;
    IWWWTransport* previous = nullptr;
};

std::unique_ptr<WebTestServer> g_WebTestServer;

// The server's base URL, "http://127.0.0.1:<port>".
MonoString* WebNative_StartServer()
{
    g_WebTestServer = std::make_unique<WebTestServer>();
    g_WebTestServer->root.Write("hello.txt", "hello from the loopback server");
    g_WebTestServer->root.Write("big.bin", std::string(300000, 'b'));
    const std::vector<WebStreamFile> files = {{"mainData", std::string(3000, 'm')},
                                              {"level0", std::string(200000, 'l')}};
    g_WebTestServer->root.Write("level.vornaweb", BuildWebStream(files, WebStreamWriteOptions()));
    // The same stream without its last 40 bytes: a complete file to the server, but one whose
    // content breaks off.
    std::string corrupt = BuildWebStream(files, WebStreamWriteOptions());
    corrupt.resize(corrupt.size() - 40);
    g_WebTestServer->root.Write("short.vornaweb", corrupt);
    g_WebTestServer->server = std::make_unique<LoopbackWebServer>(g_WebTestServer->root.Path());
    g_WebTestServer->transport = std::make_unique<CurlWWWTransport>();
    g_WebTestServer->previous = SetWWWTransport(g_WebTestServer->transport.get());
    return CreateScriptingStringFromStdString(g_WebTestServer->server->URL(""));
}

void WebNative_StopServer()
{
    if (!g_WebTestServer)
        return;
    // The earlier transport must be back in place before the reset, which deletes the one
    // installed until now.
    SetWWWTransport(g_WebTestServer->previous);
    g_WebTestServer.reset();
}

// Frames until the download is done; false after the given seconds.
MonoBoolean WebNative_PumpUntilDone(MonoObject* www, float seconds)
{
    WWW* download = static_cast<WWW*>(GetScriptingHandleRecord(www));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The time is checked before each round, so 0 seconds gives false without a look at the
    // download. A wrapper with no native download gives false at once.
    while (download != nullptr && std::chrono::steady_clock::now() < deadline)
    {
        // Waiting here keeps the loop from spinning while nothing has arrived.
        if (g_WebTestServer)
            g_WebTestServer->transport->WaitForReports(0.02);
        // Reports go first, so that the streams are updated with what this round brought in.
        DeliverWWWConnectionReports();
        UpdateWebStreams();
        if (download->IsDoneOrStreamReady())
            return true;
    }
    return false;
}

// The requests the server saw, one JSON text a line.
MonoString* WebNative_RequestLog()
{
    // Stays empty without a server. The last line ends in a newline too, so splitting the text on
    // newlines leaves an empty piece at the end.
    std::string text;
    if (g_WebTestServer)
        for (const std::string& line : g_WebTestServer->server->GetRequestLog())
            text += line + "\n";
    return CreateScriptingStringFromStdString(text);
}

const InternalCallBindingUnit s_WebNativeCalls(
    "BindingTests.WebNative",
    {
        {"VornaEngine.BindingTests.WebNative::StartServer", BindInternalCall<&WebNative_StartServer>()},
        {"VornaEngine.BindingTests.WebNative::StopServer", BindInternalCall<&WebNative_StopServer>()},
        {"VornaEngine.BindingTests.WebNative::PumpUntilDone", BindInternalCall<&WebNative_PumpUntilDone>()},
        {"VornaEngine.BindingTests.WebNative::RequestLog", BindInternalCall<&WebNative_RequestLog>()},
    });
} // namespace
