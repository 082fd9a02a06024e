using System;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class StackTraceUtilityTests
{
    static Exception Thrown(Func<Exception> make)
    {
        try
        {
            throw make();
        }
        catch (Exception e)
        {
            return e;
        }
    }

    static string FrameOfThisMethod(int unused, string alsoUnused)
    {
        return StackTraceUtility.ExtractStackTrace();
    }

    [Test]
    public void ExtractStackTraceFormatsFramesWithParameterTypesAndLocation()
    {
        string trace = FrameOfThisMethod(0, null);
        string first = trace.Split('\n')[0];
        StringAssert.StartsWith(
            "VornaEngine.Tests.StackTraceUtilityTests:FrameOfThisMethod(Int32, String) (at ", first);
        StringAssert.EndsWith("StackTraceUtilityTests.cs:23)", first);
    }

    [Test]
    public void ExceptionTextUsesTheInnermostMessageAndTrace()
    {
        Exception innermost = Thrown(() => new InvalidOperationException("innermost"));
        Exception middle = Thrown(() => new ArgumentException("middle", innermost));
        Exception outer = Thrown(() => new Exception("outer", middle));

        string text = StackTraceUtility.ExceptionToText(outer);
        string message = text.Substring(0, text.IndexOf('\n'));
        Assert.AreEqual("InvalidOperationException: innermost", message);
        int inner = text.IndexOf(innermost.StackTrace, StringComparison.Ordinal);
        int rethrowMiddle = text.IndexOf("Rethrow as ArgumentException: middle\n", StringComparison.Ordinal);
        int rethrowOuter = text.IndexOf("Rethrow as Exception: outer\n", StringComparison.Ordinal);
        Assert.That(inner, Is.GreaterThan(0));
        Assert.That(rethrowMiddle, Is.GreaterThan(inner));
        Assert.That(rethrowOuter, Is.GreaterThan(rethrowMiddle));
    }

    [TestCase("")]
    [TestCase("   ")]
    public void BlankMessageGivesTheTypeNameAlone(string blank)
    {
        string text = StackTraceUtility.ExceptionToText(Thrown(() => new InvalidOperationException(blank)));
        Assert.AreEqual("InvalidOperationException", text.Substring(0, text.IndexOf('\n')));
    }
}
}
