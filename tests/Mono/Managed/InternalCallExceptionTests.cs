using System;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class InternalCallExceptionTests
{
    [Test]
    public void VornaExceptionRaisedNativelyIsCaughtInManagedCode()
    {
        VornaException caught =
            Assert.Throws<VornaException>(() => NativeCalls.RaiseVornaException("from native"));
        Assert.AreEqual("from native", caught.Message);
        Assert.AreEqual(unchecked((int)0x80004003), caught.HResult);
    }

    [Test]
    public void LongMessagesAreCutAt5119Characters()
    {
        VornaException caught =
            Assert.Throws<VornaException>(() => NativeCalls.RaiseLongVornaException(6000));
        Assert.AreEqual(5119, caught.Message.Length);
    }

    // A two-byte character split by the cut is dropped whole; the text before it is kept.
    [TestCase("", 2559)]
    [TestCase("x", 2560)]
    public void LongMessagesAreCutAtACharacterBoundary(string prefix, int kept)
    {
        string text = prefix + new string('\u00e9', 3000);
        VornaException caught = Assert.Throws<VornaException>(() => NativeCalls.RaiseVornaException(text));
        Assert.AreEqual(text.Substring(0, kept), caught.Message);
    }

    [Test]
    public void EmptyNullReferenceHasEmptyMessage()
    {
        NullReferenceException caught =
            Assert.Throws<NullReferenceException>(() => NativeCalls.RaiseNullReference());
        Assert.AreEqual("", caught.Message);
    }

    [Test]
    public void NativeFailureBecomesAManagedException()
    {
        VornaException caught = Assert.Throws<VornaException>(() => NativeCalls.FailNatively());
        StringAssert.Contains("native failure for the test", caught.Message);
    }

    [TestCase("plain ascii")]
    [TestCase("caf\u00e9 \u4e16\u754c \ud83d\ude00")]
    [TestCase("")]
    public void StringsCrossBothWaysUnchanged(string text)
    {
        Assert.AreEqual(text, NativeCalls.RoundTrip(text));
    }

    [Test]
    public void LongStringsCrossUnchanged()
    {
        string ascii = new string('a', 257);
        Assert.AreEqual(ascii, NativeCalls.RoundTrip(ascii));
        string shortest = new string('b', 256);
        Assert.AreEqual(shortest, NativeCalls.RoundTrip(shortest));
    }
}
}
