using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The animator component; scripts use it here for the hashes of state and parameter names.
public sealed class Animator : Behaviour
{
    // The CRC-32 of the name's bytes (UTF-8); 0 for null and for the empty name.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int StringToHash(string name);
}
}
