using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// The on-screen keyboard. There is one system keyboard: each instance keeps its settings to
// show it again, and all of them read the same text.
[StructLayout(LayoutKind.Sequential)]
public class TouchScreenKeyboard
{
#pragma warning disable 649
    internal IntPtr m_Ptr;
#pragma warning restore 649

    public TouchScreenKeyboard(string text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                               bool multiline, bool secure, bool alert, string textPlaceholder)
    {
        TouchScreenKeyboard_InternalConstructorHelperArguments arguments =
            new TouchScreenKeyboard_InternalConstructorHelperArguments();
        arguments.keyboardType = Convert.ToUInt32(keyboardType);
        arguments.autocorrection = Convert.ToUInt32(autocorrection);
        arguments.multiline = Convert.ToUInt32(multiline);
        arguments.secure = Convert.ToUInt32(secure);
        arguments.alert = Convert.ToUInt32(alert);
        TouchScreenKeyboard_InternalConstructorHelper(ref arguments, text, textPlaceholder);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void TouchScreenKeyboard_InternalConstructorHelper(
        ref TouchScreenKeyboard_InternalConstructorHelperArguments arguments, string text,
        string textPlaceholder);

    public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType,
                                           bool autocorrection, bool multiline, bool secure, bool alert,
                                           string textPlaceholder)
    {
        return new TouchScreenKeyboard(text, keyboardType, autocorrection, multiline, secure, alert,
                                       textPlaceholder);
    }

    public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType,
                                           bool autocorrection, bool multiline, bool secure, bool alert)
    {
        return Open(text, keyboardType, autocorrection, multiline, secure, alert, "");
    }

    public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType,
                                           bool autocorrection, bool multiline, bool secure)
    {
        return Open(text, keyboardType, autocorrection, multiline, secure, false, "");
    }

    // Frees the native keyboard; later calls answer "", false or nothing.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Destroy();

    ~TouchScreenKeyboard()
    {
        Destroy();
    }

    public extern string text
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern bool hideInput
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool active
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool done
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }
}
}
