using System.Runtime.CompilerServices;

namespace VornaTests
{
// An internal call that nothing registers.
public static class Unbound
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Missing();
}
}
