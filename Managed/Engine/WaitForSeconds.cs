using System.Runtime.InteropServices;

namespace VornaEngine
{
// Resumes the yielding coroutine after the delay; the host reads the field directly.
[StructLayout(LayoutKind.Sequential)]
public sealed class WaitForSeconds : YieldInstruction
{
#pragma warning disable 414
    float seconds;
#pragma warning restore 414

    public WaitForSeconds(float seconds)
    {
        this.seconds = seconds;
    }
}
}
