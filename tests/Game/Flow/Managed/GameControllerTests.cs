using System;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Threading;
using AI;
using NUnit.Framework;
using Toolkit2DTests;
using Gestures;
using VornaEngine;

namespace Game.FlowTests
{
// The controller's own machinery: buttons named after operations, the typewriter, the list
// spring, what it sets up when it wakes, and its names.
[TestFixture]
public class GameControllerTests
{
    FlowRig rig;
    LogRecorder log;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        log = new LogRecorder();
    }

    [TearDown]
    public void Stop()
    {
        log.Dispose();
        rig.Dispose();
        Native.SetDeviceGeneration(0);
    }

    GameController Controller()
    {
        return rig.Add<GameController>(rig.Make("Controller"));
    }

    [Test]
    public void AButtonNameCallsItsOperationWithTheDigitAsArgumentOrWithout()
    {
        GameController controller = Controller();
        controller.Dispatch("ToggleGameSpeed_");
        Assert.AreEqual(GameController.FastSpeed, Time.timeScale);
        controller.Dispatch("ToggleGameSpeed7");
        Assert.AreEqual(GameController.FastSpeed, Time.timeScale, "no speed operation takes an integer");

        controller.screenPanels = new[] { rig.Make("Screen0").transform, rig.Make("Screen1").transform };
        controller.Dispatch("ShowScreen1");
        Assert.AreEqual(1, controller.currentScreen);
        Assert.AreEqual(GameController.HiddenPanel, controller.screenPanels[0].localPosition);
        Assert.AreEqual(Vector3.Zero, controller.screenPanels[1].localPosition);
        controller.Dispatch("SetGameState3");
        Assert.AreEqual(6, controller.currentScreen);
    }

    [Test]
    public void AButtonThatNamesNoOperationDoesNothingAndAFailingOneIsLogged()
    {
        GameController controller = Controller();
        controller.Dispatch("NoSuchOperation_");
        controller.Dispatch("LetterTableKeys_");
        controller.Dispatch("");
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);

        controller.eventQueue = null;
        controller.Dispatch("ClearQueues_");
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "ClearQueues_"), log.All);
    }

    [Test]
    public void TextTypesLetterByLetterBehindACursorAtItsRealSpeed()
    {
        GameController controller = Controller();
        plkTextMesh label = rig.Label("Label", "");
        controller.StartCoroutine(controller.TypeText("abc", label, 0.1f));
        Assert.AreEqual("_", label.text);
        rig.RunReal(0.1 + FlowRig.FrameSeconds);
        Assert.AreEqual("a_", label.text);
        rig.RunReal(0.3);
        Assert.AreEqual("abc", label.text);

        // Three times as fast a game types in the same real time.
        Time.timeScale = GameController.FastSpeed;
        controller.StartCoroutine(controller.TypeText("xyz", label, 0.1f));
        rig.RunReal(0.1 + FlowRig.FrameSeconds);
        Assert.AreEqual("x_", label.text);
        rig.RunReal(0.3);
        Assert.AreEqual("xyz", label.text);
    }

    [Test]
    public void AnEmptyTextIsSetOnceAndTheTypingEndsAfterOneWait()
    {
        GameController controller = Controller();
        plkTextMesh label = rig.Label("Label", "old");
        bool ended = false;
        controller.StartCoroutine(Ended(controller.TypeText("", label, 0.1f), () => ended = true));
        Assert.AreEqual("", label.text);
        rig.RunReal(0.1 + FlowRig.FrameSeconds);
        Assert.IsTrue(ended);
    }

    static System.Collections.IEnumerator Ended(System.Collections.IEnumerator inner, System.Action ended)
    {
        while (inner.MoveNext())
            yield return inner.Current;
        ended();
    }

    [Test]
    public void TheListFollowsTheDragAndSpringsBackToItsEnds()
    {
        GameController controller = Controller();
        controller.listContent = rig.Make("List").transform;
        controller.listTop = 2f;
        controller.listBottom = -2f;
        controller.springSwitch = rig.Make("Spring").AddComponent<UpSpinner>();
        controller.OnDragList(new DragGesture { Movement = new Vector2(0f, 1000f) });
        Assert.AreEqual(4f, controller.listContent.localPosition.y, 1e-5f);
        rig.RunGame(3.0);
        Assert.AreEqual(2f, controller.listContent.localPosition.y, "back at the top exactly");

        controller.OnDragList(new DragGesture { Movement = new Vector2(0f, -1500f) });
        rig.RunGame(3.0);
        Assert.AreEqual(-2f, controller.listContent.localPosition.y);

        controller.springSwitch.enabled = false;
        controller.OnDragList(new DragGesture { Movement = new Vector2(0f, -500f) });
        rig.RunGame(1.0);
        Assert.AreEqual(-4f, controller.listContent.localPosition.y, 1e-5f,
                        "without the spring the list stays");
    }

    [TestCase(3, true)]
    [TestCase(8, true)]
    [TestCase(10, true)]
    [TestCase(11, true)]
    [TestCase(9, false)]
    [TestCase(12, false)]
    [TestCase(0, false)]
    public void OldDevicesAreTheFourThatLoseTheHaze(int generation, bool old)
    {
        Assert.AreEqual(old, GameController.IsOldDevice((iPhoneGeneration)generation));
    }

    [Test]
    public void WakingLocksTheDialogDisablesTheCameraAndTakesTheRestoredQuality()
    {
        GameObject holder = rig.Make("Controller");
        holder.SetActive(false);
        GameController controller = holder.AddComponent<GameController>();
        controller.nationDialog = rig.Make("Dialog").AddComponent<NationEventDialog>();
        controller.cameraRig = rig.Make("Camera").AddComponent<ShakeEffect>();
        controller.hazeLayer = rig.Make("Haze").AddComponent<MeshRenderer>();
        controller.glowBack = rig.Make("Glow").AddComponent<MeshRenderer>();
        PlayerPrefs.SetInt(GameController.QualityPreferenceKey, 9);
        Native.SetDeviceGeneration(8);
        holder.SetActive(true);

        Assert.IsTrue(controller.nationDialog.inputLocked);
        Assert.IsFalse(controller.cameraRig.enabled);
        Assert.AreEqual(4, controller.qualityLevel, "a stored level beyond the five is the highest");
        Assert.IsFalse(controller.hazeLayer.enabled);
        Assert.IsFalse(controller.glowBack.enabled);
        Assert.AreEqual(0, controller.eventQueue.Count);
    }

    // The log's type of an ordinary line.
    const int LogLine = 3;

    static void RaiseCloudChange(IList<object> keys)
    {
        // Looked up by name: the manager's base class is of an assembly these tests do not take.
        var handlers =
            (Action<IList<object>>)Type.GetType("iCloudManager, Assembly-CSharp-firstpass")
                .GetField("KeyValueStoreDidChangeEvent", BindingFlags.Static | BindingFlags.NonPublic)
                .GetValue(null);
        handlers(keys);
    }

    // Another device's values arrived: the progress is read again and the screen on show redrawn,
    // the selection's opponent range and the main menu's completion.
    [Test]
    public void ACloudChangeReadsTheProgressAgainAndRedrawsTheScreenOnShow()
    {
        GameController controller = Controller();
        controller.progress = rig.Make("Record").AddComponent<ProgressRecord>();
        controller.valueText = rig.Label("Value", "");
        controller.opponentText = rig.Label("Opponents", "");
        controller.currentScreen = ScreenId.AllianceSelection;
        // Two wins of the first alliance unlock a fourth.
        ((FakeCloud)CloudPrefs.Cloud).PutCloudOnly(ProgressRecord.PlayedKey(0), 2);
        ((FakeCloud)CloudPrefs.Cloud).PutCloudOnly(ProgressRecord.WonKey(0), 2);
        RaiseCloudChange(new List<object> { ProgressRecord.WonKey(0) });
        Assert.AreEqual(2, controller.progress.won[0], log.All);
        Assert.AreEqual(5, controller.maxOpponents);
        Assert.AreEqual("5", controller.opponentText.text);
        Assert.AreEqual(1, log.Count(LogLine, ProgressRecord.WonKey(0)), log.All);

        controller.currentScreen = ScreenId.MainMenu;
        RaiseCloudChange(null);
        Assert.AreEqual(1, log.Count(LogLine, GameTexts.Get("flow", "cloudNoKeys")), log.All);
        rig.RunReal(2.0);
        Assert.Greater(controller.progress.completion, 0f);
        Assert.AreEqual(controller.progress.completion.ToString(CultureInfo.InvariantCulture) +
                            GameTexts.Get("flow", "completionSuffix"),
                        controller.valueText.text);
    }

    [Test]
    public void TheLetterTableFollowsTheTexts()
    {
        GameController controller = Controller();
        string cipher = GameTexts.Get("flow", "cipherLetters");
        Assert.AreEqual(cipher, controller.LetterTableKeys());
        Assert.AreEqual(cipher.Length, controller.letterTable.Count);
        Assert.AreEqual(GameTexts.Get("flow", "plainLetters").Substring(0, 1),
                        controller.letterTable[0].Value);
    }

    [Test]
    public void SpriteNamesDoNotChangeWithThePlayersLanguage()
    {
        CultureInfo before = Thread.CurrentThread.CurrentCulture;
        try
        {
            Thread.CurrentThread.CurrentCulture = new CultureInfo("tr-TR");
            Assert.AreEqual("i", GameController.BranchLetter((int)TechTree.Branches.Intelligence));
        }
        finally
        {
            Thread.CurrentThread.CurrentCulture = before;
        }
    }
}
}
