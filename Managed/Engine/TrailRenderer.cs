using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A fading ribbon left behind a moving object.
public sealed class TrailRenderer : Renderer
{
    // Seconds a point of the trail lives.
    public extern float time
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
