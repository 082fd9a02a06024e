using System.Runtime.InteropServices;

namespace VornaEngine
{
// The common base of the values a coroutine yields to tell the host when to resume it.
[StructLayout(LayoutKind.Sequential)]
public class YieldInstruction
{
}
}
