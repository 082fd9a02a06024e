using System;
using System.IO;
using System.Runtime.CompilerServices;
using System.Text;

namespace VornaEngine
{
// Console output of managed code, written to the engine log as it comes (nothing buffered).
public class VornaLogWriter : TextWriter
{
    public static void Install()
    {
        Console.SetOut(new VornaLogWriter());
    }

    public override Encoding Encoding
    {
        get {
            return Encoding.UTF8;
        }
    }

    public override void Write(char value)
    {
        WriteStringToVornaLog(value.ToString());
    }

    public override void Write(string value)
    {
        WriteStringToVornaLog(value);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void WriteStringToVornaLog(string text);
}
}
