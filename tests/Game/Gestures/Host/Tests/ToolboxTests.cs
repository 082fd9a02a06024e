using System.Reflection;
using NUnit.Framework;
using Gestures;
using Gestures.Demos;
using VornaEngine;

namespace GesturesTests
{
// The toolbox behaviours on the rig's 1/64 s frames, each fed gestures as the recognizers send
// them (the message with a gesture of the given phase), printing the state the issue names.
public class ToolboxTests
{
    Rig rig;

    [SetUp]
    public void MakeRig()
    {
        rig = new Rig();
    }

    [TearDown]
    public void EndRig()
    {
        Time.timeScale = 1f;
        rig.Dispose();
    }

    static void Call(MonoBehaviour behaviour, string method)
    {
        MethodInfo found = behaviour.GetType().GetMethod(
            method, BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic, null,
            System.Type.EmptyTypes, null);
        found.Invoke(behaviour, null);
    }

    static T Phased<T>(GestureState state)
        where T : PhasedGesture, new()
    {
        T gesture = new T();
        gesture.State = state;
        return gesture;
    }

    static DragGesture Drag(GestureState state, float x, float y)
    {
        DragGesture gesture = Phased<DragGesture>(state);
        gesture.Movement = new Vector2(x, y);
        return gesture;
    }

    // ---- orbit camera ----

    TBOrbitCamera Orbit(System.Action<TBOrbitCamera> setup = null)
    {
        GameObject target = rig.Make("Target");
        GameObject camera = rig.Make("OrbitCamera");
        TBOrbitCamera orbit = rig.Add<TBOrbitCamera>(camera);
        orbit.target = target.transform;
        if (setup != null)
            setup(orbit);
        rig.StartAll();
        return orbit;
    }

    // The start reads signed angles and the clamped distance; the current values ease from there.
    [Test]
    public void AnOrbitStartsAtItsSignedAnglesAndEasesIntoItsLimits()
    {
        TBOrbitCamera orbit = Orbit(o =>
                                    {
                                        o.transform.rotation = Quaternion.Euler(350f, 350f, 0f);
                                        o.initialDistance = 50f;
                                    });
        Assert.AreEqual(-10f, orbit.IdealPitch, 1e-3f);
        Assert.AreEqual(-10f, orbit.IdealYaw, 1e-3f);
        Assert.AreEqual(20f, orbit.IdealDistance);
        rig.Steps(30);
        Call(orbit, "LateUpdate");
        Assert.AreEqual(-10f, orbit.Pitch, 1e-3f);
        Assert.AreEqual(-10f, orbit.Yaw, 1e-3f);
        Assert.That(orbit.Distance, Is.LessThan(50f).And.GreaterThan(20f));
        orbit.IdealDistance = 100f;
        Assert.AreEqual(20f, orbit.IdealDistance);

        TBOrbitCamera steep = Orbit(o => o.transform.rotation = Quaternion.Euler(85f, 0f, 0f));
        Assert.AreEqual(80f, steep.IdealPitch, 1e-3f);
        rig.Steps(30);
        Call(steep, "LateUpdate");
        Assert.That(steep.Pitch, Is.LessThan(85f).And.GreaterThan(80f));
        Assert.AreEqual(-40f, TBOrbitCamera.ClampAngle(-400f, -75f, 75f));
        Assert.AreEqual(370f, TBOrbitCamera.ClampAngle(730f, -1000f, 1000f), "one step of 360 only");
    }

    // A two-finger drag pans only when allowed, against its plane's axes (or with them when
    // inverted); a reset eases the offset back.
    [TestCase(false, false, 0f)]
    [TestCase(true, false, -2f)]
    [TestCase(true, true, 2f)]
    public void ATwoFingerDragPansWhenAllowed(bool allowed, bool inverted, float expectedX)
    {
        TBOrbitCamera orbit = Orbit(o =>
                                    {
                                        o.allowPanning = allowed;
                                        o.invertPanningDirections = inverted;
                                    });
        orbit.gameObject.SendMessage(GestureMessages.TwoFingerDrag, Drag(GestureState.Active, 100f, 0f));
        Assert.AreEqual(expectedX, orbit.IdealPanOffset.x, 1e-4f);
        rig.Steps(2);
        Call(orbit, "LateUpdate");
        orbit.ResetPanning();
        Assert.AreEqual(Vector3.Zero, orbit.IdealPanOffset);
        float before = orbit.PanOffset.x;
        rig.Step();
        Call(orbit, "LateUpdate");
        Assert.AreEqual(before * (1f - Time.deltaTime * orbit.smoothPanningSpeed), orbit.PanOffset.x, 1e-4f);
    }

    // The drag found under the default name is used; a recognizer of another kind under that name
    // is not, and a one-finger drag of the orbit's own (exclusive, no second receiver) is added.
    [TestCase(false)]
    [TestCase(true)]
    public void TheOrbitAddsOnlyTheRecognizersItLacks(bool otherKind)
    {
        GameObject camera = rig.Make("OrbitCamera");
        if (otherKind)
            camera.AddComponent<TapRecognizer>().EventMessageName = GestureMessages.Drag;
        else
            camera.AddComponent<DragRecognizer>();
        TBOrbitCamera orbit = rig.Add<TBOrbitCamera>(camera);
        orbit.target = rig.Make("Target").transform;
        rig.StartAll();
        DragRecognizer[] drags = camera.GetComponents<DragRecognizer>();
        Assert.AreEqual(2, drags.Length);
        Assert.AreEqual(1, camera.GetComponents<PinchRecognizer>().Length);
        Assert.AreEqual(otherKind, drags[0].IsExclusive);
        Assert.AreEqual(otherKind ? SelectionTarget.None : SelectionTarget.Default, drags[0].SendMessageTo);
        Assert.AreEqual(GestureMessages.Drag, drags[0].EventMessageName);
        DragRecognizer pan = drags[1];
        Assert.AreEqual(GestureMessages.TwoFingerDrag, pan.EventMessageName);
        Assert.AreEqual(2, pan.RequiredFingerCount);
        Assert.AreEqual(1, pan.MaxSimultaneousGestures);
        Assert.IsTrue(pan.IsExclusive);
        Assert.IsFalse(pan.RequireSameDirection);
    }

    [Test]
    public void AnOrbitDragTurnsTheIdealYawAndAPinchHoldsDragsBriefly()
    {
        TBOrbitCamera orbit = Orbit();
        rig.Step();
        orbit.gameObject.SendMessage(GestureMessages.Drag, Drag(GestureState.Active, 10f, 0f));
        Assert.AreEqual(16f, orbit.IdealYaw, 1e-4f);
        // A pinch, then a drag 0.125 s later: ignored; 0.25 s after the pinch it counts again.
        PinchGesture pinch = Phased<PinchGesture>(GestureState.Active);
        pinch.GapDelta = 1f;
        orbit.gameObject.SendMessage(GestureMessages.Pinch, pinch);
        Assert.AreEqual(8f, orbit.IdealDistance, 1e-4f);
        rig.Steps(8);
        orbit.gameObject.SendMessage(GestureMessages.Drag, Drag(GestureState.Active, 10f, 0f));
        Assert.AreEqual(16f, orbit.IdealYaw, 1e-4f);
        rig.Steps(9);
        orbit.gameObject.SendMessage(GestureMessages.Drag, Drag(GestureState.Active, 10f, 0f));
        Assert.AreEqual(32f, orbit.IdealYaw, 1e-4f);
    }

    [Test]
    public void OrbitPitchIsClampedAndAPausedGameHoldsTheEasing()
    {
        TBOrbitCamera orbit = Orbit();
        rig.Step();
        orbit.gameObject.SendMessage(GestureMessages.Drag, Drag(GestureState.Active, 0f, -100f));
        Assert.AreEqual(80f, orbit.IdealPitch);
        Assert.AreEqual(-20f, TBOrbitCamera.ClampAngle(-400f, -20f, 80f));
        Assert.AreEqual(10f, TBOrbitCamera.ClampAngle(370f, -20f, 80f));
        // At time scale 0 the easing holds its values and gives no NaN.
        Time.timeScale = 0f;
        float pitch = orbit.Pitch;
        rig.Step();
        Call(orbit, "LateUpdate");
        Assert.AreEqual(pitch, orbit.Pitch);
        Assert.IsFalse(float.IsNaN(orbit.transform.position.x));
        Time.timeScale = 1f;
        rig.Step();
        Call(orbit, "LateUpdate");
        Assert.Greater(orbit.Pitch, pitch);
    }

    // ---- pinch scale, twist, pinch zoom ----

    [Test]
    public void APinchOfFiftyRaisesTheIdealScaleByAHalf()
    {
        GameObject thing = rig.Make("Scaled");
        TBPinchScale scale = rig.Add<TBPinchScale>(thing);
        rig.StartAll();
        PinchGesture pinch = Phased<PinchGesture>(GestureState.Active);
        pinch.GapDelta = 50f;
        thing.SendMessage(GestureMessages.Pinch, pinch);
        Assert.AreEqual(1.5f, scale.IdealScaleAmount, 1e-5f);
        thing.SendMessage(GestureMessages.Pinch, pinch);
        Assert.AreEqual(2f, scale.IdealScaleAmount, 1e-5f, "clamped to the maximum");
        rig.Steps(64);
        Assert.AreEqual(2f, thing.transform.localScale.x, 1e-3f);
        // Weights scale the axes of the new size: a zero weight flattens its axis once the amount
        // changes again.
        scale.scaleWeights = new Vector3(1f, 0f, 1f);
        scale.IdealScaleAmount = 0.1f;
        Assert.AreEqual(0.5f, scale.IdealScaleAmount, "clamped to the minimum");
        rig.Step();
        Assert.AreEqual(0f, thing.transform.localScale.y);
        Assert.Less(thing.transform.localScale.x, 2f);
    }

    [Test]
    public void ATwistTurnsAboutTheChosenAxis()
    {
        GameObject thing = rig.Make("Turned");
        TBTwistRotate twist = rig.Add<TBTwistRotate>(thing);
        twist.rotationAxis = TBTwistRotate.Axis.WorldZ;
        rig.StartAll();
        TwistGesture gesture = Phased<TwistGesture>(GestureState.Active);
        gesture.RotationDelta = 30f;
        thing.SendMessage(GestureMessages.Twist, gesture);
        Assert.AreEqual(30f, thing.transform.eulerAngles.z, 1e-3f);
        twist.rotationAxis = TBTwistRotate.Axis.ObjectX;
        Assert.AreEqual(0f, Vector3.Distance(thing.transform.right, twist.GetRotationAxis()), 1e-5f);
        // About the reference camera's viewing direction.
        GameObject view = rig.Make("View");
        view.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
        twist.referenceCamera = view.AddComponent<Camera>();
        twist.rotationAxis = TBTwistRotate.Axis.CameraZ;
        Assert.AreEqual(0f, Vector3.Distance(view.transform.forward, twist.GetRotationAxis()), 1e-5f);
        twist.rotationAxis = (TBTwistRotate.Axis)9;
        using (LogRecorder log = new LogRecorder())
        {
            Assert.AreEqual(Vector3.Forward, twist.GetRotationAxis());
            Assert.AreEqual(1, log.Count(LogRecorder.WarningType, "9"), log.All);
        }
    }

    // A plain object follows its drag's first finger across the plane facing the camera at once;
    // another finger's drag leaves it alone, and switching the behaviour off ends the drag.
    [Test]
    public void ADraggedObjectFollowsItsFirstFingerOnly()
    {
        GameObject view = rig.Make("View");
        Camera camera = view.AddComponent<Camera>();
        GameObject box = rig.Make("Box");
        box.transform.position = new Vector3(0f, 0f, 10f);
        TBDragObject drag = rig.Add<TBDragObject>(box);
        drag.raycastCamera = camera;
        rig.StartAll();
        Touchwise.Finger finger = new Touchwise.Finger(0);
        finger.Update(true, new Vector2(300f, 200f), 1f, 1f / 64f, null);
        DragGesture gesture = Drag(GestureState.Began, 0f, 0f);
        gesture.Fingers.Add(finger);
        drag.HandleDrag(gesture);
        Assert.IsTrue(drag.Dragging);

        finger.Update(true, new Vector2(340f, 200f), 1f + 1f / 64f, 1f / 64f, null);
        gesture.State = GestureState.Active;
        Vector3 from, to;
        Assert.IsTrue(
            drag.ProjectScreenPointOnDragPlane(box.transform.position, finger.PreviousPosition, out from));
        Assert.IsTrue(drag.ProjectScreenPointOnDragPlane(box.transform.position, finger.Position, out to));
        drag.HandleDrag(gesture);
        Assert.AreEqual(to.x - from.x, box.transform.position.x, 1e-4f);
        Assert.Greater(box.transform.position.x, 0f);
        Assert.AreEqual(10f, box.transform.position.z, 1e-4f, "on the plane facing the camera");

        Touchwise.Finger other = new Touchwise.Finger(1);
        other.Update(true, new Vector2(100f, 100f), 1f, 1f / 64f, null);
        other.Update(true, new Vector2(150f, 100f), 1f + 1f / 64f, 1f / 64f, null);
        DragGesture second = Drag(GestureState.Active, 0f, 0f);
        second.Fingers.Add(other);
        Vector3 kept = box.transform.position;
        drag.HandleDrag(second);
        Assert.AreEqual(kept, box.transform.position);
        Assert.IsTrue(drag.Dragging);
        drag.enabled = false;
        Assert.IsFalse(drag.Dragging);
    }

    [Test]
    public void PinchZoomDolliesOrNarrowsTheLens()
    {
        GameObject cameraObject = rig.Make("ZoomCamera");
        Camera lens = cameraObject.AddComponent<Camera>();
        lens.fieldOfView = 60f;
        cameraObject.AddComponent<PinchRecognizer>();
        TBPinchCameraZoom zoom = rig.Add<TBPinchCameraZoom>(cameraObject);
        rig.StartAll();
        PinchGesture pinch = Phased<PinchGesture>(GestureState.Active);
        pinch.GapDelta = 10f;
        cameraObject.SendMessage(GestureMessages.Pinch, pinch);
        Assert.AreEqual(15f, zoom.ZoomAmount, 1e-4f);
        Assert.AreEqual(15f, cameraObject.transform.position.z, 1e-4f, "dollied along its forward axis");
        Assert.AreEqual(0.3f, zoom.ZoomPercent, 1e-5f);
        zoom.zoomMethod = TBPinchCameraZoom.ZoomMethod.Lens;
        cameraObject.SendMessage(GestureMessages.Pinch, pinch);
        Assert.AreEqual(30f, lens.fieldOfView, 1e-4f);
        // Equal limits leave no range: 0 rather than a division by zero.
        zoom.minZoomAmount = zoom.maxZoomAmount = 5f;
        zoom.ZoomAmount = 9f;
        Assert.AreEqual(0f, zoom.ZoomPercent);
    }

    // The design's own figures: 60 stores the upper bound 50, which narrows a 40 degree lens to its
    // floor of 0.1 (or an orthographic size of 30 to 0.1); 25 is half the default range.
    [TestCase(false)]
    [TestCase(true)]
    public void AZoomAmountPastItsBoundsStopsThereAndTheLensAtItsFloor(bool orthographic)
    {
        GameObject cameraObject = rig.Make("LensCamera");
        Camera lens = cameraObject.AddComponent<Camera>();
        lens.fieldOfView = 40f;
        lens.orthographic = orthographic;
        lens.orthographicSize = 30f;
        cameraObject.AddComponent<PinchRecognizer>();
        TBPinchCameraZoom zoom = rig.Add<TBPinchCameraZoom>(cameraObject);
        zoom.zoomMethod = TBPinchCameraZoom.ZoomMethod.Lens;
        rig.StartAll();
        Assert.AreEqual(40f, zoom.DefaultFov, 1e-4f);
        zoom.ZoomAmount = 25f;
        Assert.AreEqual(0.5f, zoom.ZoomPercent, 1e-5f);
        Assert.AreEqual(orthographic ? 5f : 15f, orthographic ? lens.orthographicSize : lens.fieldOfView,
                        1e-4f);
        zoom.ZoomAmount = 60f;
        Assert.AreEqual(50f, zoom.ZoomAmount);
        Assert.AreEqual(0.1f, orthographic ? lens.orthographicSize : lens.fieldOfView, 1e-5f);
        Assert.AreEqual(orthographic ? 40f : 30f, orthographic ? lens.fieldOfView : lens.orthographicSize,
                        1e-4f, "the other lens value is left alone");
    }

    // Teleport and fly-to points are projected onto the camera's right-up plane: a teleport moves
    // at once, a flight eases there.
    [Test]
    public void APanTeleportsAndFliesWithinItsPlane()
    {
        GameObject panned = rig.Make("Panned");
        panned.AddComponent<DragRecognizer>();
        TBPan pan = rig.Add<TBPan>(panned);
        rig.StartAll();
        Assert.AreEqual(new Vector3(1f, 2f, 0f), pan.ConstrainToPanningPlane(new Vector3(1f, 2f, 5f)));
        pan.TeleportTo(new Vector3(4f, 0f, 7f));
        Assert.AreEqual(new Vector3(4f, 0f, 0f), panned.transform.position);
        // The first frame's time step is whatever the clock held before; from the second on 1/64 s.
        rig.Step();
        pan.FlyTo(new Vector3(-4f, 0f, 7f));
        Assert.AreEqual(new Vector3(-4f, 0f, 0f), pan.IdealPosition);
        rig.Step();
        float x = panned.transform.position.x;
        Assert.That(x, Is.LessThan(4f).And.GreaterThan(-4f));
        rig.Steps(200);
        Assert.AreEqual(-4f, panned.transform.position.x, 1e-3f);
        Assert.AreEqual(pan.ConstrainToMoveArea(new Vector3(9f, 9f, 9f)), new Vector3(9f, 9f, 9f),
                        "no move area: any point");
    }

    // ---- drag-look, pan, hover ----

    [Test]
    public void DragLookSpeedsUpTowardTheDragAndSlowsAfterIt()
    {
        GameObject looker = rig.Make("Looker");
        looker.AddComponent<DragRecognizer>();
        TBDragLook look = rig.Add<TBDragLook>(looker);
        rig.StartAll();
        // The first frame's time step is whatever the clock held before; from the second on it is 1/64 s.
        rig.Step();
        looker.SendMessage(GestureMessages.Drag, Drag(GestureState.Active, 2f, 0f));
        rig.Step();
        // 40 per second toward 2 x 8 = 16 degrees a second: a share of 40/64 of the way.
        Assert.AreEqual(16f * 40f / 64f, look.AngularVelocity.x, 1e-3f);
        Assert.IsTrue(look.UserControlled);
        float afterOne = look.transform.eulerAngles.y;
        Assert.Less(afterOne, 360f);
        Assert.Greater(afterOne, 359f, "a drag to the right turns to the left");
        looker.SendMessage(GestureMessages.Drag, Drag(GestureState.Completed, 0f, 0f));
        float velocity = look.AngularVelocity.x;
        rig.Step();
        Assert.AreEqual(velocity * (1f - 10f / 64f), look.AngularVelocity.x, 1e-3f);
        // Looking at a point hands the rotation back to the smoothing.
        look.LookAt(looker.transform.position + new Vector3(0f, 0f, 5f));
        Assert.IsFalse(look.UserControlled);
    }

    // A pitch read as 350 is -10; a long drag stops at the clamp either way. Without user input a
    // drag is kept but moves nothing; an ideal rotation set after a drag turns the view back, each
    // frame by a spherical step of 7 x the frame time.
    [TestCase(true, -100f, -60f)]
    [TestCase(true, 100f, 60f)]
    [TestCase(false, 100f, -10f)]
    public void DragLookClampsItsPitchAndHandsBackToTheIdealRotation(bool input, float dragY, float pitch)
    {
        GameObject looker = rig.Make("Looker");
        looker.AddComponent<DragRecognizer>();
        looker.transform.rotation = Quaternion.Euler(350f, 0f, 0f);
        TBDragLook look = rig.Add<TBDragLook>(looker);
        look.allowUserInput = input;
        rig.StartAll();
        rig.Step();
        looker.SendMessage(GestureMessages.Drag, Drag(GestureState.Active, 0f, dragY));
        rig.Steps(64);
        Assert.IsTrue(look.Dragging);
        Assert.AreEqual(input, look.UserControlled);
        float read = looker.transform.localEulerAngles.x;
        Assert.AreEqual(pitch, read > 180f ? read - 360f : read, 1e-2f);

        looker.SendMessage(GestureMessages.Drag, Drag(GestureState.Completed, 0f, 0f));
        Assert.IsFalse(look.Dragging);
        look.IdealRotation = Quaternion.Identity;
        Quaternion from = looker.transform.rotation;
        rig.Step();
        Quaternion expected = Quaternion.Slerp(from, Quaternion.Identity, Time.deltaTime * 7f);
        Assert.AreEqual(expected.x, looker.transform.rotation.x, 1e-4f);
        Assert.AreEqual(expected.w, looker.transform.rotation.w, 1e-4f);
    }

    // With no physics hit (nothing to hit here) a tap turns nothing.
    [Test]
    public void ATapOnEmptySpaceTurnsNothing()
    {
        GameObject main = rig.Make("Main");
        main.tag = "MainCamera";
        main.AddComponent<Camera>();
        main.AddComponent<TapRecognizer>();
        TBTapLookAt tapLook = rig.Add<TBTapLookAt>(main);
        rig.StartAll();
        Quaternion before = main.transform.rotation;
        TapGesture tap = new TapGesture();
        tap.Position = new Vector2(500f, 50f);
        main.SendMessage(GestureMessages.Tap, tap);
        Assert.AreEqual(before, main.transform.rotation);
        Assert.IsTrue(tapLook.enabled);
    }

    [Test]
    public void APanMovesAgainstTheDragAlongItsOwnAxesAndTellsItsListeners()
    {
        GameObject panned = rig.Make("Panned");
        panned.AddComponent<DragRecognizer>();
        TBPan pan = rig.Add<TBPan>(panned);
        pan.smoothSpeed = 0f;
        Vector3 heard = Vector3.Zero;
        pan.OnPan += (source, move) => heard += move;
        rig.StartAll();
        panned.SendMessage(GestureMessages.Drag, Drag(GestureState.Active, 3f, 0f));
        rig.Step();
        Assert.AreEqual(-3f, panned.transform.position.x, 1e-5f);
        Assert.AreEqual(3f, heard.x, 1e-5f);
        // A drag that ended moves nothing more.
        panned.SendMessage(GestureMessages.Drag, Drag(GestureState.Completed, 3f, 0f));
        rig.Step();
        Assert.AreEqual(-3f, panned.transform.position.x, 1e-5f);
    }

    [Test]
    public void ABehaviourWithoutItsRecognizerWarnsAndSwitchesOff()
    {
        GameObject bare = rig.Make("Bare");
        TBPan pan = rig.Add<TBPan>(bare);
        using (LogRecorder log = new LogRecorder())
        {
            rig.StartAll();
            Assert.AreEqual(1, log.Count(LogRecorder.WarningType,
                                         "The game object 'Bare' has no DragRecognizer for its TBPan"));
        }
        Assert.IsFalse(pan.enabled);
    }

    [Test]
    public void HoverScalesTheObjectWhileAFingerIsOver()
    {
        GameObject hovered = rig.Make("Hovered");
        hovered.transform.localScale = new Vector3(1f, 2f, 1f);
        rig.Add<TBHoverScale>(hovered).hoverScaleFactor = 2f;
        rig.StartAll();
        FingerHoverEvent enter = new FingerHoverEvent();
        enter.Phase = HoverPhase.Enter;
        hovered.SendMessage(GestureMessages.FingerHover, enter);
        Assert.AreEqual(4f, hovered.transform.localScale.y);
        FingerHoverEvent exit = new FingerHoverEvent();
        exit.Phase = HoverPhase.Exit;
        hovered.SendMessage(GestureMessages.FingerHover, exit);
        Assert.AreEqual(2f, hovered.transform.localScale.y);
    }

    [Test]
    public void HoverShowsItsMaterialUntilAnyOtherPhase()
    {
        const string kFlat = "Shader \"ToolboxTests/Flat\" { SubShader { Pass { Color (1,1,1,1) } } }";
        GameObject hovered = rig.Make("HoveredMaterial");
        MeshRenderer shown = hovered.AddComponent<MeshRenderer>();
        Material normal = new Material(kFlat);
        Material lit = new Material(kFlat);
        shown.sharedMaterial = normal;
        rig.Add<TBHoverMaterial>(hovered).hoverMaterial = lit;
        rig.StartAll();
        foreach (HoverPhase phase in new[] { HoverPhase.Exit, HoverPhase.None })
        {
            FingerHoverEvent enter = new FingerHoverEvent();
            enter.Phase = HoverPhase.Enter;
            hovered.SendMessage(GestureMessages.FingerHover, enter);
            Assert.AreSame(lit, shown.sharedMaterial);
            FingerHoverEvent other = new FingerHoverEvent();
            other.Phase = phase;
            hovered.SendMessage(GestureMessages.FingerHover, other);
            Assert.AreSame(normal, shown.sharedMaterial, phase.ToString());
        }
        Object.DestroyImmediate(normal);
        Object.DestroyImmediate(lit);
    }

    // ---- billboard and light pulse ----

    [Test]
    public void TheBillboardFacesTheCamera()
    {
        GameObject cameraObject = rig.Make("BillboardCamera");
        Camera view = cameraObject.AddComponent<Camera>();
        cameraObject.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
        GameObject board = rig.Make("Board");
        FaceCameraBillboard billboard = rig.Add<FaceCameraBillboard>(board);
        billboard.cameraToFace = view;
        rig.StartAll();
        rig.Step();
        Vector3 forward = board.transform.forward;
        Assert.AreEqual(-1f, forward.x, 1e-4f, "pointing back at the camera");
        Assert.AreEqual(1f, board.transform.up.y, 1e-4f);
    }

    [Test]
    public void TheLightPulsesBySineNoiseAndFlicker()
    {
        GameObject lamp = rig.Make("Lamp");
        Light light = lamp.AddComponent<Light>();
        LightPulse pulse = rig.Add<LightPulse>(lamp);
        pulse.intensityWave = LightPulse.Wave.Sine;
        rig.StartAll();
        rig.Step();
        Assert.AreEqual(0.5f + 0.05f * Mathf.Sin(5f * 0.017453292f) + 0.05f, light.intensity, 1e-5f);
        float low = 1f, high = 0f;
        for (int i = 0; i < 100; ++i)
        {
            rig.Step();
            low = Mathf.Min(low, light.intensity);
            high = Mathf.Max(high, light.intensity);
        }
        Assert.GreaterOrEqual(low, 0.5f - 1e-5f);
        Assert.LessOrEqual(high, 0.6f + 1e-5f);
        // 360 stays; the step to 365 starts again at 0.
        pulse.intensityPhase = 355f;
        rig.Step();
        Assert.AreEqual(360f, pulse.intensityPhase);
        rig.Step();
        Assert.AreEqual(0f, pulse.intensityPhase);

        pulse.intensityWave = LightPulse.Wave.Noise;
        pulse.target = LightPulse.Target.Both;
        pulse.rangeWave = LightPulse.Wave.Noise;
        rig.Step();
        Assert.That(light.intensity, Is.InRange(0.5f, 0.6f));
        Assert.That(light.range, Is.InRange(10f, 12f));
        Assert.AreEqual(0f, pulse.intensityPhase, "the phase advances only for the sine");

        pulse.mode = LightPulse.Mode.Flicker;
        int flickers = 0;
        for (int i = 0; i < 2000; ++i)
        {
            rig.Step();
            Assert.That(light.intensity == 0.4f || light.intensity == 0.5f);
            flickers += light.intensity == 0.4f ? 1 : 0;
        }
        Assert.That(flickers, Is.InRange(50, 150), "about one frame in twenty");
    }
}
}
