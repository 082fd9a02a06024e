using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Routes exceptions nobody caught into the engine log, then to the engine's own handling.
public class UnhandledExceptionHandler
{
    const string UnhandledTitle = "Unhandled Exception: ";
    const string InnerTitle = "Inner Exception: ";

    // Called by the scripting host once the script assemblies are loaded.
    static void RegisterUECatcher()
    {
        AppDomain.CurrentDomain.UnhandledException += OnUnhandledException;
    }

    static void OnUnhandledException(object sender, UnhandledExceptionEventArgs args)
    {
        Exception exception = args.ExceptionObject as Exception;
        if (exception != null)
            LogExceptionChain(UnhandledTitle, exception);
        NativeUnhandledExceptionHandler();
    }

    static void LogExceptionChain(string title, Exception exception)
    {
        Debug.LogError(title + exception.ToString());
        if (exception.InnerException != null)
            LogExceptionChain(InnerTitle, exception.InnerException);
    }

    // On the main thread this ends the process; elsewhere it returns.
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void NativeUnhandledExceptionHandler();
}
}
