using System;
using System.Collections.Generic;
using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class ApplicationTests
{
    [TearDown]
    public void StopCapture()
    {
        EngineState.StopLogCapture();
        Application.RegisterLogCallback(null);
    }

    static string SentCall(Action send)
    {
        EngineState.StartLogCapture();
        send();
        string[] messages = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        Assert.AreEqual(1, messages.Length);
        StringAssert.StartsWith("External Call: ", messages[0]);
        return messages[0].Substring("External Call: ".Length);
    }

    static IEnumerable<TestCaseData> ExternalCalls()
    {
        yield return new TestCaseData("f", new object[0]).Returns("f();");
        yield return new TestCaseData("f", new object[] { 1, 2.5f }).Returns("f(1, 2.5);");
        yield return new TestCaseData("f", new object[] { null, 0.25 }).Returns("f(null, 0.25);");
        yield return new TestCaseData("f", new object[] { (short)-3, (uint)4, (ushort)5, (byte)6 })
            .Returns("f(-3, 4, 5, 6);");
        yield return new TestCaseData("f", new object[] { true, 7L }).Returns("f(\"True\", \"7\");");
        yield return new TestCaseData("f", new object[] { '"', 'a' }).Returns("f(\"\\\"\", \"a\");");
        yield return new TestCaseData("f", new object[] { "a\"b\\c\nd\re\0f\u2028\u2029" })
            .Returns("f(\"a\\\"b\\\\c\\nd\\ref\");");
        yield return new TestCaseData("f", new object[] {
            new object[] { 1, new int[] { 2, 3 }, null }
        }).Returns("f(new Array(1, new Array(2, 3), null));");
    }

    // The request goes to the shell, which has none here: bound, quiet, nothing thrown.
    [Test]
    public void CaptureScreenshotReachesTheEngine()
    {
        EngineState.StartLogCapture();
        Application.CaptureScreenshot("shot.png");
        Application.CaptureScreenshot("shot.png", 4);
        string[] messages = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        Assert.AreEqual(0, messages.Length);
    }

    [TestCaseSource("ExternalCalls")]
    public string ExternalCallSendsOneLineOfCallText(string name, object[] args)
    {
        return SentCall(() => Application.ExternalCall(name, args));
    }

    [Test]
    public void ExternalCallFormatsFloatsWithAPointInEveryCulture()
    {
        CultureInfo saved = Thread.CurrentThread.CurrentCulture;
        Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
        try
        {
            Assert.AreEqual("f(1, 2.5);", SentCall(() => Application.ExternalCall("f", 1, 2.5f)));
        }
        finally
        {
            Thread.CurrentThread.CurrentCulture = saved;
        }
    }

    [TestCase("", ExpectedResult = "")]
    [TestCase("go();", ExpectedResult = "go();")]
    [TestCase("go()", ExpectedResult = "go();")]
    public string ExternalEvaluateEndsTheScriptWithOneSemicolon(string script)
    {
        return SentCall(() => Application.ExternalEvaluate(script));
    }

    [Test]
    public void ExternalCallIsAPlainLogEntry()
    {
        EngineState.StartLogCapture();
        Application.ExternalCall("f");
        Assert.AreEqual(new int[] { 4 }, EngineState.LoggedModes());
    }

    [Test]
    public void TargetFrameRateIsUnsetUntilAScriptSetsIt()
    {
        Assert.AreEqual(-1, Application.targetFrameRate);
        Application.targetFrameRate = 60;
        Assert.AreEqual(60, Application.targetFrameRate);
        Application.targetFrameRate = -1;
    }

    [Test]
    public void VersionsArePackedComparably()
    {
        Assert.AreEqual("4.5.4f1", Application.vornaVersion);
        int current = Application.GetNumericVornaVersion(Application.vornaVersion);
        Assert.That(current, Is.GreaterThan(Application.GetNumericVornaVersion("4.5.2f1")));
        Assert.That(current, Is.LessThan(Application.GetNumericVornaVersion("4.6.0b1")));
        Assert.AreEqual(0, Application.GetNumericVornaVersion(null));
        // No build settings are loaded here.
        Assert.AreEqual(0, Application.GetBuildVornaVersion());
    }

    [Test]
    public void ThePlayerIsAHandheldPlayerWithoutAHostingPage()
    {
        Assert.AreEqual(RuntimePlatform.IPhonePlayer, Application.platform);
        Assert.AreEqual(8, (int)Application.platform);
        Assert.IsTrue(Application.isPlaying);
        Assert.IsFalse(Application.isEditor);
        Assert.IsTrue(Application.isPlayer);
        Assert.IsFalse(Application.isWebPlayer);
        Assert.IsFalse(Application.webSecurityEnabled);
        Assert.AreEqual("", Application.webSecurityHostUrl);
        Assert.AreEqual("", Application.srcValue);
        Assert.AreEqual(Application.absoluteURL, Application.absoluteUrl);
    }

    [Test]
    public void DataFoldersLieInTheBundle()
    {
        // This host sets no bundle folder.
        StringAssert.EndsWith("Data", Application.dataPath);
        Assert.AreEqual(Application.dataPath + "/Raw", Application.streamingAssetsPath);
    }

    [Test]
    public void LevelQueriesWithoutBuildSettings()
    {
        Assert.AreEqual(0, Application.levelCount);
        Assert.AreEqual(0f, Application.GetStreamProgressForLevel(0));
        Assert.AreEqual(1f, Application.GetStreamProgressForLevel("any"));
        Assert.IsFalse(Application.CanStreamedLevelBeLoaded(0));
        Assert.IsFalse(Application.CanStreamedLevelBeLoaded(-1));
        Assert.AreEqual(0, Application.streamedBytes);
        Assert.IsFalse(Application.isLoadingLevel);
    }

    [Test]
    public void ALevelTheBuildLacksIsReportedAndGivesNoOperation()
    {
        EngineState.StartLogCapture();
        Assert.IsNull(Application.LoadLevelAsync("Nowhere"));
        Application.LoadLevelAdditive(3);
        string[] messages = EngineState.LoggedMessages();
        Assert.AreEqual(2, messages.Length);
        Assert.AreEqual(
            "Level 'Nowhere' (-1) couldn't be loaded because it has not been added to the build settings.\n" +
                "To add a level to the build settings use the menu File->Build Settings...",
            messages[0]);
        StringAssert.StartsWith("Level '' (3) couldn't be loaded", messages[1]);
    }

    [Test]
    public void LogHandlerHearsEveryEntryUntilRemoved()
    {
        // NUnit runs the tests off the main thread, where only a threaded handler is called.
        List<string> heard = new List<string>();
        Application.RegisterLogCallbackThreaded((message, stackTrace, type) =>
                                                    heard.Add(type + " " + message));
        Debug.Log("one");
        Debug.LogWarning("two");
        Debug.LogError("three");
        Application.RegisterLogCallbackThreaded(null);
        Debug.Log("unheard");
        Assert.AreEqual(new string[] { "3 one", "2 two", "0 three" }, heard.ToArray());
    }

    [Test]
    public void AThrowingLogHandlerDoesNotReachTheLoggingScript()
    {
        Application.RegisterLogCallbackThreaded((message, stackTrace, type) =>
                                                { throw new InvalidOperationException("handler"); });
        Assert.DoesNotThrow(() => Debug.Log("to a broken handler"));
    }

    [Test]
    public void PrioritySetWhileTheLoadingThreadIsIdleIsNotKept()
    {
        ThreadPriority before = Application.backgroundLoadingPriority;
        Application.backgroundLoadingPriority =
            before == ThreadPriority.High ? ThreadPriority.Low : ThreadPriority.High;
        Assert.AreEqual(before, Application.backgroundLoadingPriority);
    }

    [Test]
    public void NoModesAreAlwaysAuthorized()
    {
        Assert.IsTrue(Application.HasUserAuthorization((UserAuthorization)0));
        Assert.AreEqual(0, Application.GetUserAuthorizationRequestMode());
    }

    [Test]
    public void ReachabilityAndLanguageAreKnownCodes()
    {
        Assert.That((int)Application.internetReachability, Is.InRange(0, 2));
        Assert.That((int)Application.systemLanguage, Is.InRange(0, 40));
    }

    [Test]
    public void DontDestroyOnLoadIgnoresAMissingOrDestroyedObject()
    {
        Assert.DoesNotThrow(() => Application.DontDestroyOnLoad(null));
        GameObject gone = new GameObject("Gone");
        Object.DestroyImmediate(gone);
        Assert.DoesNotThrow(() => Application.DontDestroyOnLoad(gone));
    }
}
}
