using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// What the rendering tests read of native state that scripts do not see.
public static class RenderingCalls
{
    // A null graphics device, once, for the rest of the process.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void UseNullGfxDevice();

    // -1 when the renderer holds no property values of its own.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int RendererPropertyCount(Renderer renderer);

    // NaN when the renderer holds no float for the ID.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float RendererFloat(Renderer renderer, int nameID);
}
}
