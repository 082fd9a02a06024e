using NUnit.Framework;
using Gestures;
using VornaEngine;

namespace Game.GlobeTests
{
// The game camera's orbit from drags, pinches and pans, its globe-moved flag, the shake, and its
// smoothing under slow motion and a stopped game.
[TestFixture]
public class ShakeEffectTests
{
    GlobeRig rig;
    ShakeEffect camera;
    GlobeMessageProbe dialogProbe;
    GlobeMessageProbe statesProbe;

    [SetUp]
    public void Start()
    {
        rig = new GlobeRig();
        Native.SetDeviceGeneration((int)iPhoneGeneration.iPadModel3Early);
        GameObject dialog = rig.Make("Dialog");
        dialogProbe = dialog.AddComponent<GlobeMessageProbe>();
        GameObject states = rig.Make("States");
        statesProbe = states.AddComponent<GlobeMessageProbe>();
        camera = rig.Add<ShakeEffect>(rig.Make("Camera"));
        camera.orbitTarget = rig.Make("Globe").transform;
        camera.eventDialog = dialog.AddComponent<NationEventDialog>();
        camera.startDistance = 10f;
        // The engine starts the behaviour in its first frame.
        rig.Frame(GlobeRig.FrameSeconds);
        camera.screenStates = statesProbe;
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
    }

    static DragGesture Drag(float x, float y)
    {
        return new DragGesture { Movement = new Vector2(x, y) };
    }

    [Test]
    public void StartInstallsTheThreeRecognizersOnce()
    {
        DragRecognizer[] drags = camera.GetComponents<DragRecognizer>();
        Assert.AreEqual(2, drags.Length);
        Assert.AreEqual(1, drags[0].RequiredFingerCount);
        Assert.AreEqual(2, drags[1].RequiredFingerCount);
        Assert.AreEqual(GestureMessages.TwoFingerDrag, drags[1].EventMessageName);
        Assert.AreEqual(1, camera.GetComponents<PinchRecognizer>().Length);
        camera.InstallRecognizers();
        Assert.AreEqual(2, camera.GetComponents<DragRecognizer>().Length);
        Assert.AreEqual(1, camera.GetComponents<PinchRecognizer>().Length);
    }

    [Test]
    public void ADragTurnsTheGoalsByTheSpeedAndTheDeviceFactor()
    {
        camera.OnDrag(Drag(2f, 5f));
        Assert.AreEqual(2f * 80f * 0.02f, camera.goalYaw, 1e-4f);
        Assert.AreEqual(-5f * 80f * 0.02f, camera.goalPitch, 1e-4f,
                        "down the pitch limit of -20 it still fits");
        camera.OnDrag(Drag(0f, 100f));
        Assert.AreEqual(-20f, camera.goalPitch, "pitch stays within its limits");
        camera.OnDrag(Drag(1000f, 0f));
        Assert.Greater(camera.goalYaw, 1000f, "yaw is neither limited nor wrapped");
    }

    [TestCase(iPhoneGeneration.iPadModel3Early, 1f)]
    [TestCase(iPhoneGeneration.iPhoneOther, 1f)]
    [TestCase(iPhoneGeneration.iPadModel3Late, 0.5f)]
    [TestCase(iPhoneGeneration.iPodModel4, 0.5f)]
    [TestCase(iPhoneGeneration.Unknown, 0.5f)]
    public void TheSpeedFactorGoesByGeneration(iPhoneGeneration generation, float factor)
    {
        Assert.AreEqual(factor, ShakeEffect.SpeedFactorOf(generation));
        Native.SetDeviceGeneration((int)generation);
        GlobeRig.Send(camera, "Start");
        Assert.AreEqual(factor, camera.deviceSpeedFactor);
    }

    [Test]
    public void OnlyAFastDragMovesTheGlobe()
    {
        // A 1/30 s frame: |d|² / dt > 15000 from |d|² > 500.
        camera.OnDrag(Drag(20f, 10f));
        Assert.IsFalse(camera.globeMoved, "500 is not above the threshold");
        Assert.IsEmpty(dialogProbe.heard);
        camera.OnDrag(Drag(20f, 11f));
        Assert.IsTrue(camera.globeMoved);
        CollectionAssert.AreEqual(new[] { "SetTapBlocked True", "HidePanels" }, dialogProbe.heard);
        CollectionAssert.AreEqual(new[] { "SetGlobeMoved True" }, statesProbe.heard);
    }

    [Test]
    public void APinchZoomsMovesTheGlobeAndHoldsDragsForAQuarterSecond()
    {
        camera.goalDistance = 10f;
        camera.OnPinch(new PinchGesture { GapDelta = 1.5f });
        Assert.AreEqual(7f, camera.goalDistance, 1e-5f);
        Assert.IsTrue(camera.globeMoved);
        CollectionAssert.AreEqual(new[] { "SetTapBlocked True" }, dialogProbe.heard,
                                  "a pinch hides no panels");
        camera.OnDrag(Drag(5f, 0f));
        Assert.AreEqual(0f, camera.goalYaw, "a drag within 0.25 s is ignored");
        rig.Frame(0.2);
        camera.OnDrag(Drag(5f, 0f));
        Assert.AreEqual(0f, camera.goalYaw);
        rig.Frame(0.06);
        camera.OnDrag(Drag(5f, 0f));
        Assert.AreEqual(8f, camera.goalYaw, 1e-4f);
    }

    [Test]
    public void APanMovesThePanGoalAlongThePlaneAndHoldsDrags()
    {
        camera.OnTwoFingerDrag(Drag(10f, 0f));
        Assert.AreEqual(Vector3.Zero, camera.goalPan, "panning is off by default");
        camera.panning = true;
        camera.OnTwoFingerDrag(Drag(10f, 5f));
        Assert.AreEqual(-0.2f, camera.goalPan.x, 1e-5f);
        Assert.AreEqual(-0.1f, camera.goalPan.y, 1e-5f);
        camera.panInverted = true;
        camera.OnTwoFingerDrag(Drag(10f, 5f));
        Assert.AreEqual(0f, camera.goalPan.x, 1e-5f);
        camera.OnDrag(Drag(5f, 0f));
        Assert.AreEqual(0f, camera.goalYaw, "held after the pan");
    }

    [Test]
    public void TheGlobeMovedFlagClearsOnceEveryFingerIsLifted()
    {
        camera.OnPinch(new PinchGesture { GapDelta = 0.1f });
        Native.SetKey(GlobeRig.MouseKey, true);
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.IsTrue(camera.globeMoved, "the button is still held");
        Native.SetKey(GlobeRig.MouseKey, false);
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.IsFalse(camera.globeMoved);
        CollectionAssert.AreEqual(new[] { "SetTapBlocked True", "SetTapBlocked False" }, dialogProbe.heard);
        CollectionAssert.AreEqual(new[] { "SetGlobeMoved True", "SetGlobeMoved False" }, statesProbe.heard);
    }

    [Test]
    public void LockedGesturesDoNothingAndTheZoomGoalIsClamped()
    {
        camera.LockAndZoomTo(50f);
        Assert.AreEqual(20f, camera.goalDistance, "the far limit");
        camera.OnDrag(Drag(50f, 50f));
        camera.OnPinch(new PinchGesture { GapDelta = 1f });
        Assert.AreEqual(0f, camera.goalYaw);
        Assert.AreEqual(20f, camera.goalDistance);
        Assert.IsFalse(camera.globeMoved);
        camera.UnlockAndZoomTo(0f);
        Assert.AreEqual(1f, camera.goalDistance, "the near limit");
    }

    [Test]
    public void TheStartDistanceIsKeptOutsideTheLimitsOnlyTheGoalIsClamped()
    {
        camera.startDistance = 40f;
        rig.Frame(GlobeRig.FrameSeconds);
        GlobeRig.Send(camera, "Start");
        Assert.AreEqual(20f, camera.goalDistance);
        // Start comes after this frame's step: no real time has passed since, so the camera sits
        // at 40; the next frame's step takes a tenth of the way (3 x 1/30 s).
        Assert.AreEqual(40f, camera.currentDistance, 1e-3f);
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.AreEqual(38f, camera.currentDistance, 1e-3f);
    }

    [Test]
    public void TheShakeAddsUpAndDecaysToRest()
    {
        camera.ResetShake();
        camera.ResetShake();
        Assert.AreEqual(0.5f, camera.shakeAmount, 1e-6f);
        Assert.AreEqual(0.004f, camera.shakeDecay);
        camera.Apply();
        Assert.LessOrEqual(camera.shakeOffset.magnitude, 0.5f + 1e-5f, "within the amount before the step");
        Assert.AreEqual(0.5f - (0.004f + 0.5f * 0.005f), camera.shakeAmount, 1e-6f);
        int frames = 1;
        while (camera.shakeAmount > ShakeEffect.ShakeEnd && frames < 1000)
        {
            camera.Apply();
            frames++;
        }
        Assert.Less(frames, 120);
        // The last step may take the amount below 0, where it changes nothing more.
        Vector3 last = camera.shakeOffset;
        camera.Apply();
        Assert.AreEqual(last, camera.shakeOffset);
        Assert.LessOrEqual(last.magnitude, 0.004f + 1e-5f, "the last shake was at most one decay step");
    }

    [Test]
    public void TheCameraSitsOnItsOrbitLookingAtTheTarget()
    {
        camera.smoothing = false;
        camera.goalYaw = 30f;
        camera.goalPitch = 20f;
        camera.goalDistance = 12f;
        camera.Apply();
        Assert.AreEqual(12f, (camera.transform.position - camera.orbitTarget.position).magnitude, 1e-3f);
        Vector3 toTarget = (camera.orbitTarget.position - camera.transform.position).normalized;
        Assert.AreEqual(1f, Vector3.Dot(toTarget, camera.transform.forward), 1e-4f);
    }

    [Test]
    public void SmoothingKeepsItsRealPaceAndHoldsWhenTheGameStops()
    {
        camera.goalYaw = 40f;
        Time.timeScale = 0.5f;
        rig.RunReal(0.1);
        // Three frames of 1/30 real s, each a factor of 4/30 of the way left.
        Assert.AreEqual(40.0 * (1.0 - System.Math.Pow(1.0 - 4.0 / 30.0, 3)), camera.currentYaw, 0.01);

        camera.goalPan = new Vector3(4f, 0f, 0f);
        camera.ResetShake();
        Time.timeScale = 0f;
        float yaw = camera.currentYaw;
        rig.Frame(0.0);
        camera.OnDrag(Drag(0f, 0f));
        Assert.AreEqual(yaw, camera.currentYaw, "held");
        Assert.IsFalse(float.IsNaN(camera.currentDistance) || float.IsNaN(camera.currentPitch) ||
                       float.IsNaN(camera.currentPan.x));
        Assert.IsFalse(float.IsNaN(camera.transform.position.x));
        Assert.IsFalse(camera.globeMoved);
    }

    // On the frame the game drops from triple speed to the pause, whose frame time still ran at
    // the old scale, the zoom and the turn take one frame's real step, not three hundred.
    [Test]
    public void SmoothingKeepsItsRealPaceAcrossAChangeOfSpeed()
    {
        camera.goalYaw = 40f;
        Time.timeScale = 3f;
        rig.RunReal(2.0 * GlobeRig.FrameSeconds);
        Time.timeScale = 0.01f;
        rig.Frame(3.0 * GlobeRig.FrameSeconds, GlobeRig.FrameSeconds);
        // Three frames of 1/30 real s, each a factor of 4/30 of the way left.
        Assert.AreEqual(40.0 * (1.0 - System.Math.Pow(1.0 - 4.0 / 30.0, 3)), camera.currentYaw, 0.01);
    }
}
}
