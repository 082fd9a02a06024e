using System;
using System.Reflection;
using System.Threading;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class RuntimeSupportTests
{
    [TearDown]
    public void StopCapture()
    {
        EngineState.StopLogCapture();
    }

    static void RaiseUnhandled(object thrown)
    {
        MethodInfo handler =
            typeof(UnhandledExceptionHandler)
                .GetMethod("OnUnhandledException", BindingFlags.Static | BindingFlags.NonPublic);
        // Off the main thread the native handler returns instead of ending the process.
        Exception failure = null;
        Thread worker = new Thread(() => {
            try
            {
                handler.Invoke(null, new object[] { null, new UnhandledExceptionEventArgs(thrown, true) });
    }
    catch (Exception e)
    {
        failure = e;
    }
});
worker.Start();
worker.Join();
Assert.IsNull(failure);
}

[Test]
public void AnUncaughtChainIsLoggedOutermostFirst()
{
    Exception outer = new InvalidOperationException("outer", new ArgumentException("inner"));
    EngineState.StartLogCapture();
    RaiseUnhandled(outer);
    string[] messages = EngineState.LoggedMessages();
    Assert.AreEqual(2, messages.Length);
    Assert.AreEqual("Unhandled Exception: " + outer, messages[0]);
    Assert.AreEqual("Inner Exception: " + outer.InnerException, messages[1]);
}

[Test]
public void AThrownObjectThatIsNoExceptionIsNotLogged()
{
    EngineState.StartLogCapture();
    RaiseUnhandled("not an exception");
    Assert.AreEqual(0, EngineState.LoggedMessages().Length);
}

[Test]
public void ConsoleOutputReachesTheEngineLog()
{
    System.IO.TextWriter saved = Console.Out;
    EngineState.StartLogCapture();
    try
    {
        VornaLogWriter.Install();
        Console.WriteLine("to the log");
        Console.Out.Write((string)null);
        Console.Write('x');
    }
    finally
    {
        Console.SetOut(saved);
    }
    Assert.AreEqual("to the log" + Environment.NewLine + "x", EngineState.ConsoleText());
}

[Test]
public void VornaExceptionsReportTheInvalidPointerCode()
{
    Assert.AreEqual(unchecked((int)0x80004003), new VornaException("message").HResult);
    Assert.AreEqual(unchecked((int)0x80004003), new VornaException().HResult);
    Assert.AreEqual(unchecked((int)0x80004003), new InvalidPointerException().HResult);
}

class Handle : NativeHandleObject
{
}

[Test]
public void AHandleWithoutARecordEqualsNullAndForeignObjects()
{
    Handle gone = new Handle();
    Assert.IsTrue(gone.Equals(null));
    Assert.IsTrue(gone.Equals("not a handle"));
    Assert.IsFalse(gone);
}

[Test]
public void TextLabelsCarryTheirText()
{
    Assert.AreEqual("Caption", new TextLabelAttribute(TextLabelKind.Caption).ToString());
    Assert.AreEqual("free text", new TextLabelAttribute("free text").ToString());
}
}
}
