using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// The loopback server of the download tests and the report hand-over between frames.
public static class WWWCalls
{
    // The server's base URL.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string StartServer();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopServer();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DeliverReports();
    // "<width>x<height>" of the texture's image.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string TextureSize(Texture2D texture);
    // The download's body as one its cross-domain check refused.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RefuseCrossDomain(WWW www);
    // Whether the texture may be read back; the screen readable again.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool ReadAllowed(Texture2D texture);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AllowScreenReads();
}
}
