using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A text read from the bundle; the bytes may hold zero bytes and text that is not UTF-8.
public class TextAsset : Object
{
    public extern string text
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern byte[] bytes
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public override string ToString()
    {
        return text;
    }
}
}
