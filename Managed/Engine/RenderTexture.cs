using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A texture cameras and image filters draw into.
public class RenderTexture : Texture
{
    public override int width
    {
        get {
            return Internal_GetWidth(this);
        }
    }

    public override int height
    {
        get {
            return Internal_GetHeight(this);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern int Internal_GetWidth(RenderTexture texture);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int Internal_GetHeight(RenderTexture texture);
}
}
