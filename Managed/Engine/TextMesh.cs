using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A string shown as a mesh in the scene.
public sealed class TextMesh : Component
{
    public extern string text
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
