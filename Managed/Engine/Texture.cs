using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The base of every texture: its size and how it is filtered.
public class Texture : Object
{
    public Texture()
    {
    }

    // Height's slot comes before width's.
    public virtual int height
    {
        get {
            return Internal_GetHeight(this);
        }
    }

    public virtual int width
    {
        get {
            return Internal_GetWidth(this);
        }
    }

    public extern FilterMode filterMode
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int Internal_GetWidth(Texture texture);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int Internal_GetHeight(Texture texture);
}
}
