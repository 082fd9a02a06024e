using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// The gesture set-up in a scene built in code, on the rig's driver.
public class GestureSetupTests : RecognizerFixture
{
    TBGestureSetup Setup(string name, GameObject target = null)
    {
        GameObject holder = rig.Make(name);
        TBGestureSetup setup = holder.AddComponent<TBGestureSetup>();
        setup.messageTarget = target;
        setup.Start();
        // What it made is updated after the driver, as the player would.
        for (int n = 0; n < setup.transform.childCount; n++)
        {
            foreach (MonoBehaviour made in setup.transform.GetChild(n)
                         .gameObject.GetComponents<MonoBehaviour>())
                rig.Adopt(made);
        }
        return setup;
    }

    static string Listing(TBGestureSetup setup)
    {
        string text = "";
        for (int n = 0; n < setup.transform.childCount; n++)
        {
            GameObject node = setup.transform.GetChild(n).gameObject;
            text += node.name + "\n";
            foreach (MonoBehaviour c in node.GetComponents<MonoBehaviour>())
            {
                text += "  " + c.GetType().Name;
                GestureRecognizer r = c as GestureRecognizer;
                FingerEventEmitter e = c as FingerEventEmitter;
                if (r != null)
                {
                    text += " " + r.eventMessageName + " fingers=" + r.RequiredFingerCount +
                            " gestures=" + r.maxSimultaneousGestures;
                    if (r is TapRecognizer)
                        text += " taps=" + ((TapRecognizer)r).requiredTapCount;
                    Assert.AreSame(setup.picker, r.picker, r.eventMessageName);
                    Assert.AreEqual(setup.messageTarget, r.eventMessageTarget, r.eventMessageName);
                }
                if (e != null)
                {
                    Assert.AreSame(setup.picker, e.picker);
                    Assert.AreEqual(setup.messageTarget, e.messageTarget);
                }
                text += "\n";
            }
        }
        return text;
    }

    [Test]
    public void ItBuildsThreeNodesOfFourDetectorsAndElevenRecognizers()
    {
        GameObject target = rig.Make("Target");
        TBGestureSetup setup;
        using (LogRecorder log = new LogRecorder())
        {
            setup = Setup("Setup", target);
            Assert.AreEqual(0, log.Count(LogRecorder.WarningType),
                            "pinch and twist are made without the warning");
        }
        Assert.AreEqual(Join("FingerEvents", "  FingerDownEmitter", "  FingerUpEmitter",
                             "  FingerMotionEmitter", "  FingerHoverEmitter", "OneFingerGestures",
                             "  TapRecognizer OnTap fingers=1 gestures=2 taps=1",
                             "  DragRecognizer OnDrag fingers=1 gestures=2",
                             "  SwipeRecognizer OnSwipe fingers=1 gestures=2",
                             "  LongPressRecognizer OnLongPress fingers=1 gestures=2",
                             "  TapRecognizer OnDoubleTap fingers=1 gestures=2 taps=2", "TwoFingerGestures",
                             "  PinchRecognizer OnPinch fingers=2 gestures=1",
                             "  TwistRecognizer OnTwist fingers=2 gestures=1",
                             "  DragRecognizer OnTwoFingerDrag fingers=2 gestures=2",
                             "  TapRecognizer OnTwoFingerTap fingers=2 gestures=2 taps=1",
                             "  SwipeRecognizer OnTwoFingerSwipe fingers=2 gestures=2",
                             "  LongPressRecognizer OnTwoFingerLongPress fingers=2 gestures=2", ""),
                        Listing(setup));
        Assert.AreEqual(GestureMessages.TwoFingerDrag, "OnTwoFingerDrag", "the orbit camera's pan message");
        Assert.IsNull(setup.GetComponent<Touchwise>(), "the rig's driver is used, not a second one");
        Assert.AreSame(setup.GetComponent<ScreenPicker>(), setup.picker);
    }

    [Test]
    public void AnExistingPickerIsReusedAndTheTargetDefaultsToItsOwnObject()
    {
        GameObject holder = rig.Make("Setup");
        ScreenPicker existing = holder.AddComponent<ScreenPicker>();
        TBGestureSetup setup = holder.AddComponent<TBGestureSetup>();
        setup.Start();
        Assert.AreSame(existing, setup.picker);
        Assert.AreEqual(1, holder.GetComponents<ScreenPicker>().Length);
        Assert.AreEqual(holder, setup.messageTarget);
    }

    // As after a level load that kept the first set-up: the second finds it, builds nothing and
    // takes its messages.
    [Test]
    public void ASecondSetUpTakesOverTheFirstSoEachGestureIsReportedOnce()
    {
        GameObject oldTarget = rig.Make("OldTarget");
        MessageCounter old = oldTarget.AddComponent<MessageCounter>();
        TBGestureSetup first = Setup("First", oldTarget);
        GameObject newTarget = rig.Make("NewTarget");
        MessageCounter heard = newTarget.AddComponent<MessageCounter>();
        TBGestureSetup second = Setup("Second", newTarget);
        Assert.AreEqual(0, second.transform.childCount);
        Assert.AreSame(first.tapRecognizer, second.tapRecognizer);
        Assert.AreSame(first, TBGestureSetup.Built);

        tracks.Tap(0, 2, P(100f, 100f));
        rig.Steps(8);
        Assert.AreEqual(1, heard.Of(GestureMessages.Tap));
        Assert.AreEqual(1, heard.Of(GestureMessages.FingerDown));
        Assert.AreEqual(0, old.Of(GestureMessages.Tap));
        int taps = 0;
        foreach (string line in Lines(rig.trace.Text))
        {
            if (line.Split(' ')[1] == GestureMessages.Tap)
                taps++;
        }
        Assert.AreEqual(1, taps, rig.trace.Text);
    }

    // Two fingers side by side moving slowly together (too slow for a swipe): the two-finger drag
    // (the orbit camera's pan) and nothing else of the set.
    [Test]
    public void TwoFingersDraggingTogetherReportOnlyTheTwoFingerDrag()
    {
        TBGestureSetup setup = Setup("Setup", rig.Make("Target"));
        tracks.TwoFingerDrag(2, P(200f, 200f), P(200f, 230f), 40f, 30);
        rig.Steps(36);
        string gestures = "";
        foreach (string line in Lines(rig.trace.Text))
        {
            string[] words = line.Split(' ');
            if (words[1].StartsWith("OnFinger"))
                continue;
            if (words[2] != "Updated")
                gestures += words[0] + " " + words[1] + " " + words[2] + "; ";
        }
        Assert.AreEqual("f7 OnTwoFingerDrag Started; f33 OnTwoFingerDrag Ended; ", gestures, rig.trace.Text);
        Assert.AreEqual(GestureState.Idle, setup.twoFingerDragRecognizer.Gestures[0].State);
    }

    [Test]
    public void APickerWhoseCameraWasDestroyedFallsBackToTheMainCamera()
    {
        GameObject gone = rig.Make("GoneCamera");
        Camera dead = gone.AddComponent<Camera>();
        GameObject holder = rig.Make("Picker");
        ScreenPicker picker = holder.AddComponent<ScreenPicker>();
        picker.cameras = new Camera[] { dead };
        Object.DestroyImmediate(gone);
        RaycastHit hit;
        using (LogRecorder log = new LogRecorder())
        {
            Assert.IsFalse(picker.Raycast(P(10f, 10f), out hit));
            Assert.AreEqual(0, log.Count(LogRecorder.ErrorType));
        }
        Assert.AreEqual(Camera.MainCamera == null ? 0 : 1, picker.cameras.Length);
        GameObject main = rig.Make("Main");
        main.tag = "MainCamera";
        Camera camera = main.AddComponent<Camera>();
        Assert.IsFalse(picker.Raycast(P(10f, 10f), out hit));
        Assert.AreEqual(new Camera[] { camera }, picker.cameras);
    }
}
}
