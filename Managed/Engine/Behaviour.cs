using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A component that can be switched on and off; enabled behaviours on active game objects are
// updated.
public class Behaviour : Component
{
    public extern bool enabled
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
