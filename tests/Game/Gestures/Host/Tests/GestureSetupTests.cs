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
                    text += " " + r.EventMessageName + " fingers=" + r.RequiredFingerCount +
                            " gestures=" + r.MaxSimultaneousGestures;
                    if (r is TapRecognizer)
                        text += " taps=" + ((TapRecognizer)r).RequiredTapCount;
                    Assert.AreSame(setup.picker, r.Picker, r.EventMessageName);
                    Assert.AreEqual(setup.messageTarget, r.EventMessageTarget, r.EventMessageName);
                }
                if (e != null)
                {
                    Assert.AreSame(setup.picker, e.Picker);
                    Assert.AreEqual(setup.messageTarget, e.MessageTarget);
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

    // One tap: each target heard it once, as a finger down and a tap, and the trace holds one tap
    // per target.
    void TapHeardOnceBy(params MessageCounter[] targets)
    {
        tracks.Tap(0, 2, P(100f, 100f));
        rig.Steps(8);
        foreach (MessageCounter heard in targets)
        {
            Assert.AreEqual(1, heard.Of(GestureMessages.Tap), heard.name);
            Assert.AreEqual(1, heard.Of(GestureMessages.FingerDown), heard.name);
        }
        int taps = 0;
        foreach (string line in Lines(rig.trace.Text))
        {
            if (line.Split(' ')[1] == GestureMessages.Tap)
                taps++;
        }
        Assert.AreEqual(targets.Length, taps, rig.trace.Text);
    }

    // Two set-ups in one scene: each builds its own set, which reports to its own target.
    [Test]
    public void SetUpsAliveTogetherEachKeepTheirOwnSetAndTarget()
    {
        GameObject firstTarget = rig.Make("FirstTarget");
        MessageCounter firstHeard = firstTarget.AddComponent<MessageCounter>();
        TBGestureSetup first = Setup("First", firstTarget);
        GameObject secondTarget = rig.Make("SecondTarget");
        MessageCounter secondHeard = secondTarget.AddComponent<MessageCounter>();
        TBGestureSetup second = Setup("Second", secondTarget);
        Assert.AreEqual(3, second.transform.childCount);
        Assert.AreNotSame(first.tapRecognizer, second.tapRecognizer);
        Assert.AreEqual(firstTarget, first.messageTarget);
        Assert.AreEqual(firstTarget, first.tapRecognizer.EventMessageTarget);
        Assert.AreEqual(firstTarget, first.fingerDownDetector.MessageTarget);

        TapHeardOnceBy(firstHeard, secondHeard);
    }

    // A set kept through a level load is taken over by the new level's first set-up, which builds
    // nothing, so each gesture is reported once; a second set-up of that level builds its own. At
    // the next load the set reports to its builder's own target again until it is taken over.
    [Test]
    public void ASetCarriedThroughALevelLoadIsTakenOverByOneSetUp()
    {
        GameObject oldTarget = rig.Make("OldTarget");
        MessageCounter old = oldTarget.AddComponent<MessageCounter>();
        TBGestureSetup kept = Setup("Kept", oldTarget);
        Assert.IsFalse(kept.CarriedOver);
        kept.OnLevelWasLoaded(1);
        Assert.IsTrue(kept.CarriedOver);

        GameObject newTarget = rig.Make("NewTarget");
        MessageCounter heard = newTarget.AddComponent<MessageCounter>();
        TBGestureSetup taker = Setup("Taker", newTarget);
        Assert.AreEqual(0, taker.transform.childCount);
        Assert.AreSame(kept.tapRecognizer, taker.tapRecognizer);
        Assert.AreSame(kept.picker, taker.picker);
        Assert.IsFalse(kept.CarriedOver);
        Assert.AreEqual(oldTarget, kept.messageTarget, "the builder keeps its own target field");
        Assert.AreEqual(newTarget, kept.doubleTapRecognizer.EventMessageTarget);
        Assert.AreEqual(newTarget, kept.fingerHoverDetector.MessageTarget);

        GameObject otherTarget = rig.Make("OtherTarget");
        MessageCounter other = otherTarget.AddComponent<MessageCounter>();
        TBGestureSetup builder = Setup("Builder", otherTarget);
        Assert.AreEqual(3, builder.transform.childCount);

        TapHeardOnceBy(heard, other);
        Assert.AreEqual(0, old.Of(GestureMessages.Tap));

        // The taker's level goes, its target with it: the kept set skips the dead target.
        Object.DestroyImmediate(taker.gameObject);
        Object.DestroyImmediate(newTarget);
        using (LogRecorder log = new LogRecorder())
        {
            tracks.Tap(0, 10, P(100f, 100f));
            rig.Steps(8);
            Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), "no message to a destroyed target");
        }
        Assert.AreEqual(2, other.Of(GestureMessages.Tap));
        kept.OnLevelWasLoaded(2);
        Assert.IsTrue(kept.CarriedOver);
        Assert.AreEqual(oldTarget, kept.tapRecognizer.EventMessageTarget);
        Assert.AreEqual(oldTarget, kept.fingerUpDetector.MessageTarget);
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
        picker.Cameras = new Camera[] { dead };
        Object.DestroyImmediate(gone);
        RaycastHit hit;
        using (LogRecorder log = new LogRecorder())
        {
            Assert.IsFalse(picker.Raycast(P(10f, 10f), out hit));
            Assert.AreEqual(0, log.Count(LogRecorder.ErrorType));
        }
        Assert.AreEqual(Camera.MainCamera == null ? 0 : 1, picker.Cameras.Length);
        GameObject main = rig.Make("Main");
        main.tag = "MainCamera";
        Camera camera = main.AddComponent<Camera>();
        Assert.IsFalse(picker.Raycast(P(10f, 10f), out hit));
        Assert.AreEqual(new Camera[] { camera }, picker.Cameras);
    }
}
}
