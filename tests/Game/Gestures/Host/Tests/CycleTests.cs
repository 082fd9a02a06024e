using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// The recognizer cycle on a driver fed scripted tracks at 1/64 s frames, heard through the
// driver's global events.
public class CycleTests
{
    Rig m_Rig;

    [SetUp]
    public void Make()
    {
        m_Rig = new Rig();
    }

    [TearDown]
    public void End()
    {
        m_Rig.Dispose();
    }

    ProbeRecognizer Probe(string message, int fingers = 1, int gestures = 1)
    {
        GameObject holder = m_Rig.Make(message);
        holder.SetActive(false);
        ProbeRecognizer probe = m_Rig.Add<ProbeRecognizer>(holder);
        probe.EventMessageName = message;
        probe.RequiredFingerCount = fingers;
        probe.MaxSimultaneousGestures = gestures;
        holder.SetActive(true);
        return probe;
    }

    static Vector2 P(float x, float y)
    {
        return new Vector2(x, y);
    }

    string Trace
    {
        get {
            return m_Rig.trace.Text;
        }
    }

    [TestCase(false, true, true, 1, GestureUpdateMode.Clusters)]
    [TestCase(false, true, true, 3, GestureUpdateMode.Clusters)]
    [TestCase(true, true, true, 1, GestureUpdateMode.Exclusive)]
    [TestCase(false, false, true, 2, GestureUpdateMode.Exclusive)]
    [TestCase(false, true, false, 2, GestureUpdateMode.Exclusive)]
    [TestCase(false, false, true, 1, GestureUpdateMode.PerFinger)]
    [TestCase(false, true, false, 1, GestureUpdateMode.PerFinger)]
    public void TheModeComesFromExclusivityClusteringAndFingerCount(bool exclusive, bool clustering,
                                                                    bool manager, int fingers,
                                                                    GestureUpdateMode expected)
    {
        Assert.AreEqual(expected, TypedGestureRecognizer<ProbeGesture>.ChooseUpdateMode(exclusive, clustering,
                                                                                        manager, fingers));
    }

    [Test]
    public void PerFingerModeGivesGestureIToFingerIAndIgnoresTheRest()
    {
        ProbeRecognizer probe = Probe("OnEach", 1, 2);
        probe.clustering = false;
        m_Rig.StartAll();
        m_Rig.timeline.Hold(0, 0, 2, P(10f, 10f)).Hold(1, 0, 3, P(20f, 20f)).Hold(2, 0, 3, P(30f, 30f));
        m_Rig.Steps(5);
        Assert.AreEqual(string.Join("\n",
                                    new[] {
                                        "f0 OnEach Started (10,10) fingers=0 cluster=0 sel=- start=-",
                                        "f0 OnEach Updated (10,10) fingers=0 cluster=0 sel=- start=-",
                                        "f0 OnEach Started (20,20) fingers=1 cluster=0 sel=- start=-",
                                        "f0 OnEach Updated (20,20) fingers=1 cluster=0 sel=- start=-",
                                        "f1 OnEach Updated (10,10) fingers=0 cluster=0 sel=- start=-",
                                        "f1 OnEach Updated (20,20) fingers=1 cluster=0 sel=- start=-",
                                        "f2 OnEach Updated (10,10) fingers=0 cluster=0 sel=- start=-",
                                        "f2 OnEach Updated (20,20) fingers=1 cluster=0 sel=- start=-",
                                        "f3 OnEach Ended (10,10) fingers=0 cluster=0 sel=- start=-",
                                        "f3 OnEach Updated (20,20) fingers=1 cluster=0 sel=- start=-",
                                        "f4 OnEach Ended (20,20) fingers=1 cluster=0 sel=- start=-",
                                    }),
                        Trace);
        Assert.AreEqual(GestureState.Idle, probe.Gestures[0].State);
        Assert.AreEqual(GestureState.Idle, probe.Gestures[1].State);
    }

    [Test]
    public void AnExclusiveGestureWaitsUntilExactlyItsFingersTouch()
    {
        ProbeRecognizer probe = Probe("OnPair", 2);
        probe.IsExclusive = true;
        m_Rig.StartAll();
        m_Rig.timeline.Hold(0, 0, 4, P(10f, 10f)).Hold(1, 0, 4, P(30f, 10f)).Hold(2, 0, 1, P(900f, 900f));
        m_Rig.Steps(3);
        Assert.AreEqual("f2 OnPair Started (20,10) fingers=0,1 cluster=0 sel=- start=-\n" +
                            "f2 OnPair Updated (20,10) fingers=0,1 cluster=0 sel=- start=-",
                        Trace);
    }

    [Test]
    public void TwoFingersWithoutClusteringRunExclusivelyOnAllTouches()
    {
        ProbeRecognizer probe = Probe("OnPair", 2);
        probe.clustering = false;
        m_Rig.StartAll();
        Assert.IsNull(probe.ClusterManager, "no cluster manager is looked up");
        // Far apart: no cluster would hold both, the touches do.
        m_Rig.timeline.Hold(0, 0, 1, P(0f, 0f)).Hold(1, 0, 1, P(1000f, 0f));
        m_Rig.Steps(3);
        Assert.AreEqual("f0 OnPair Started (500,0) fingers=0,1 cluster=0 sel=- start=-\n" +
                            "f0 OnPair Updated (500,0) fingers=0,1 cluster=0 sel=- start=-\n" +
                            "f1 OnPair Updated (500,0) fingers=0,1 cluster=0 sel=- start=-\n" +
                            "f2 OnPair Ended (500,0) fingers=0,1 cluster=0 sel=- start=-",
                        Trace);
    }

    [Test]
    public void AGestureCompletedInItsFirstFrameIsIdleAtTheEndOfThatFrame()
    {
        ProbeRecognizer probe = Probe("OnOnce");
        probe.completeAtOnce = true;
        probe.ResetMode = GestureResetMode.Immediate;
        m_Rig.StartAll();
        m_Rig.timeline.Hold(0, 0, 0, P(5f, 5f));
        m_Rig.Step();
        Assert.AreEqual("f0 OnOnce Started (5,5) fingers=0 cluster=1 sel=- start=-\n" +
                            "f0 OnOnce Ended (5,5) fingers=0 cluster=1 sel=- start=-",
                        Trace);
        Assert.AreEqual(GestureState.Idle, probe.Gestures[0].State);
        Assert.AreEqual(0, Touchwise.GetFinger(0).Recognizers.Count);
    }

    [Test]
    public void AllFingersUpResetsInTheFirstFrameAfterTheClusterIsGone()
    {
        ProbeRecognizer probe = Probe("OnOnce");
        probe.completeAtOnce = true;
        m_Rig.StartAll();
        Assert.AreEqual(GestureResetMode.AllFingersUp, probe.ResetMode, "the default reset mode");
        Assert.AreSame(Touchwise.DefaultClusterManager, probe.ClusterManager);
        m_Rig.timeline.Hold(0, 0, 3, P(5f, 5f));
        m_Rig.Steps(4);
        Assert.AreEqual(GestureState.Completed, probe.Gestures[0].State,
                        "its cluster still holds the finger");
        Assert.AreEqual(0, Touchwise.GetFinger(0).Recognizers.Count, "released when it completed");
        m_Rig.Step();
        Assert.AreEqual(GestureState.Idle, probe.Gestures[0].State);
        Assert.AreEqual(2, m_Rig.trace.Lines.Count, "no second gesture while the cluster stayed");
    }

    [Test]
    public void APhasedGestureThatFailsReportsItsEnd()
    {
        ProbeRecognizer probe = Probe("OnFail");
        probe.failOnLift = true;
        m_Rig.StartAll();
        List<GestureState> states = new List<GestureState>();
        probe.OnGesture += g => states.Add(g.State);
        m_Rig.timeline.Hold(0, 0, 0, P(5f, 5f));
        m_Rig.Steps(2);
        Assert.AreEqual(new[] { GestureState.Began, GestureState.Active, GestureState.Failed },
                        states.ToArray());
        StringAssert.EndsWith("f1 OnFail Ended (5,5) fingers=0 cluster=1 sel=- start=-", Trace);
    }

    // Who hears a reported gesture besides the subscribers and the global event: the target, then
    // the second receiver the setting names, never the target twice.
    [TestCase(SelectionTarget.Default, true, "target current")]
    [TestCase(SelectionTarget.StartSelection, true, "target start")]
    [TestCase(SelectionTarget.CurrentSelection, true, "target current")]
    [TestCase(SelectionTarget.None, true, "target")]
    [TestCase((SelectionTarget)7, true, "target")]
    [TestCase(SelectionTarget.Default, false, "")]
    public void AReportGoesToTheTargetAndTheChosenSelection(SelectionTarget second, bool messages,
                                                            string heard)
    {
        ProbeRecognizer probe = Probe(GestureMessages.Tap);
        probe.SendMessageTo = second;
        probe.UseSendMessage = messages;
        MessageCounter target = m_Rig.Make("target").AddComponent<MessageCounter>();
        MessageCounter start = m_Rig.Make("start").AddComponent<MessageCounter>();
        MessageCounter current = m_Rig.Make("current").AddComponent<MessageCounter>();
        probe.EventMessageTarget = target.gameObject;
        m_Rig.StartAll();
        int called = 0;
        probe.OnGesture += g => called++;
        ProbeGesture gesture = probe.Gestures[0];
        gesture.StartSelection = start.gameObject;
        gesture.Selection = current.gameObject;
        probe.Raise(gesture);
        string text = "";
        foreach (MessageCounter c in new[] { target, start, current })
        {
            Assert.LessOrEqual(c.Of(GestureMessages.Tap), 1, c.name);
            if (c.Of(GestureMessages.Tap) == 1)
                text += (text.Length > 0 ? " " : "") + c.name;
        }
        Assert.AreEqual(heard, text);
        Assert.AreEqual(1, called);
        Assert.AreEqual(1, m_Rig.trace.Lines.Count, "the global event");

        // The selection that is the target itself hears it once.
        gesture.Selection = target.gameObject;
        probe.SendMessageTo = SelectionTarget.CurrentSelection;
        probe.Raise(gesture);
        Assert.AreEqual(messages ? 2 : 0, target.Of(GestureMessages.Tap));
    }

    // Without gesture objects the exclusive mode has nothing to run: no report, no error. A
    // recognizer destroyed mid-gesture leaves the registry and its fingers.
    [Test]
    public void ARecognizerWithoutGesturesRunsNothingAndADestroyedOneLetsGo()
    {
        ProbeRecognizer empty = Probe("OnEmpty", 2, 0);
        empty.IsExclusive = true;
        ProbeRecognizer held = Probe("OnHeld");
        held.clustering = false;
        m_Rig.StartAll();
        m_Rig.timeline.Hold(0, 0, 5, P(5f, 5f)).Hold(1, 0, 5, P(9f, 5f));
        using (LogRecorder log = new LogRecorder())
        {
            m_Rig.Steps(2);
            Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
        }
        Assert.AreEqual(0, empty.Gestures.Count);
        StringAssert.DoesNotContain("OnEmpty", Trace);
        Assert.Contains(held, Touchwise.GetFinger(0).Recognizers);
        Object.DestroyImmediate(held.gameObject);
        Assert.IsEmpty(Touchwise.GetFinger(0).Recognizers);
        Assert.IsFalse(Touchwise.RegisteredRecognizers.Contains(held));
    }

    [Test]
    public void SettingTheSameStateCallsNothing()
    {
        ProbeGesture gesture = new ProbeGesture();
        int calls = 0;
        gesture.StateChanged += g => calls++;
        gesture.State = GestureState.Active;
        gesture.State = GestureState.Active;
        Assert.AreEqual(1, calls);
        Assert.AreEqual(GestureState.Idle, gesture.PreviousState);
        Assert.AreEqual(GesturePhase.Updated, gesture.Phase);
    }

    // Setting the fingers copies them: the gesture never shares the collection it was handed.
    [Test]
    public void SettingTheFingersCopiesThem()
    {
        ProbeGesture gesture = new ProbeGesture();
        FingerCollection handed = new FingerCollection();
        handed.Add(new Touchwise.Finger(0));
        handed.Add(new Touchwise.Finger(1));
        gesture.Fingers = handed;
        Assert.AreEqual(2, gesture.Fingers.Count);
        Assert.AreNotSame(handed, gesture.Fingers);
        Assert.AreSame(handed[1], gesture.Fingers[1]);
        gesture.Fingers.Clear();
        Assert.AreEqual(2, handed.Count);

        gesture.Fingers = handed;
        gesture.Fingers = GestureRecognizer.EmptyFingers;
        Assert.AreEqual(0, gesture.Fingers.Count);
        gesture.Fingers.Add(new Touchwise.Finger(2));
        Assert.AreEqual(0, GestureRecognizer.EmptyFingers.Count);
        gesture.Fingers = null;
        Assert.AreEqual(0, gesture.Fingers.Count);
    }

    [Test]
    public void FingersAreRecentForLessThanAQuarterSecond()
    {
        Assert.IsFalse(GestureRecognizer.AreFingersRecent(new FingerCollection(), 1f));
        Touchwise.Finger finger = new Touchwise.Finger(0);
        finger.Update(true, Vector2.Zero, 1f, 1f / 64f, null);
        FingerCollection fingers = new FingerCollection();
        fingers.Add(finger);
        Assert.IsTrue(GestureRecognizer.AreFingersRecent(fingers, 1f + 15f / 64f));
        Assert.IsFalse(GestureRecognizer.AreFingersRecent(fingers, 1.25f));
    }

    // Woken and started: the defaults come from the recognizer and its object, the cluster manager
    // from its object or the driver; without clustering none is looked up.
    [Test]
    public void ARecognizerTakesItsDefaultsAndClusterManagerFromItsObject()
    {
        GameObject holder = m_Rig.Make("Own");
        FingerClusterManager own = holder.AddComponent<FingerClusterManager>();
        ScreenPicker picker = holder.AddComponent<ScreenPicker>();
        ProbeRecognizer probe = m_Rig.Add<ProbeRecognizer>(holder);
        ProbeRecognizer plain = m_Rig.Add<ProbeRecognizer>(m_Rig.Make("Plain"));
        GameObject alone = m_Rig.Make("Alone");
        alone.SetActive(false);
        ProbeRecognizer unclustered = m_Rig.Add<ProbeRecognizer>(alone);
        unclustered.clustering = false;
        alone.AddComponent<FingerClusterManager>();
        alone.SetActive(true);
        m_Rig.StartAll();
        Assert.AreSame(own, probe.ClusterManager);
        Assert.AreSame(Touchwise.DefaultClusterManager, plain.ClusterManager);
        Assert.IsNull(unclustered.ClusterManager);
        Assert.AreEqual(ProbeRecognizer.DefaultMessage, probe.EventMessageName);
        Assert.AreEqual(GestureResetMode.AllFingersUp, probe.ResetMode);
        Assert.AreEqual(holder, probe.EventMessageTarget);
        Assert.AreSame(picker, probe.Picker);
        Assert.IsNull(plain.Picker);
        Assert.Contains(probe, Touchwise.RegisteredRecognizers);
        probe.enabled = false;
        Assert.IsFalse(Touchwise.RegisteredRecognizers.Contains(probe));
    }
}
}
