using System.Runtime.CompilerServices;

namespace VornaEngine.BindingTests
{
// The loopback server and the transport the web tests download through.
static class WebNative
{
    // The server's base URL.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string StartServer();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopServer();
    // Frames until the download is done; false when it did not end in time.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool PumpUntilDone(WWW www, float seconds);
    // The server's requests so far, one JSON text a line.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string RequestLog();
}
}
