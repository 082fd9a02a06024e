using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Script access to the engine log. Levels passed to the native side: 0 message, 1 warning, 2 error.
public sealed class Debug
{
    // Logged in place of a null object.
    const string NullText = "Null";

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_Log(int level, string msg, Object obj);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_LogException(Exception exception, Object obj);

    public static extern bool isDebugBuild
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    static string TextOf(object message)
    {
        return message != null ? message.ToString() : NullText;
    }

    public static void Log(object message)
    {
        Internal_Log(0, TextOf(message), null);
    }

    public static void Log(object message, Object context)
    {
        Internal_Log(0, TextOf(message), context);
    }

    public static void LogWarning(object message)
    {
        Internal_Log(1, TextOf(message), null);
    }

    public static void LogError(object message)
    {
        Internal_Log(2, TextOf(message), null);
    }

    public static void LogException(Exception exception)
    {
        Internal_LogException(exception, null);
    }

    public static void LogException(Exception exception, Object context)
    {
        Internal_LogException(exception, context);
    }
}
}
