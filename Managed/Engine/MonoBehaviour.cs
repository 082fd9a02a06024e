using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The base class of script components. The engine makes them (never `new`): it creates the
// instance, runs its constructor and calls its message methods.
public partial class MonoBehaviour : Behaviour
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern MonoBehaviour();
}
}
