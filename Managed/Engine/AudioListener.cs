using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The ear of the scene.
public sealed class AudioListener : Behaviour
{
    // The master volume of every source that does not ignore it.
    public static extern float volume
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
