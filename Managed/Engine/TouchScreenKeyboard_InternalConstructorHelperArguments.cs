using System.Runtime.InteropServices;

namespace VornaEngine
{
// The keyboard's settings as its native constructor takes them; each flag 0 or 1.
[StructLayout(LayoutKind.Sequential)]
internal struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    public uint keyboardType;
    public uint autocorrection;
    public uint multiline;
    public uint secure;
    public uint alert;
}
}
