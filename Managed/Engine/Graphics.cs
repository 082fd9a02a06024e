using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Drawing on the screen outside the scene.
public sealed class Graphics
{
    // Draws a texture rectangle on the screen; a null texture is logged and draws nothing.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DrawTexture(ref InternalDrawTextureArguments arguments);
}
}
