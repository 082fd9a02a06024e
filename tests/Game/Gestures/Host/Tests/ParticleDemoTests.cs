using System.Collections.Generic;
using NUnit.Framework;
using Gestures.Demos;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// The demos that fire legacy particles, on the rig with the runner's test emitter: the finger-event
// demo's bursts, highlight and charge, the gesture demo's objects, and the swipe bursts and aim.
public class ParticleDemoTests
{
    const string kFlatShader = "Shader \"ParticleDemoTests/Flat\" { SubShader { Pass { Color (1,1,1,1) } } }";

    Rig rig;
    readonly List<Object> m_Made = new List<Object>();

    [SetUp]
    public void MakeRig()
    {
        rig = new Rig();
    }

    [TearDown]
    public void EndRig()
    {
        foreach (Object made in m_Made)
            if (made != null)
                Object.DestroyImmediate(made);
        m_Made.Clear();
        rig.Dispose();
    }

    Material NewMaterial(string name)
    {
        Material made = new Material(kFlatShader);
        made.name = name;
        m_Made.Add(made);
        return made;
    }

    // An object with a renderer showing its own material and, when asked, a test emitter of
    // fixed bursts.
    GameObject Shown(string name, bool emitter)
    {
        GameObject made = rig.Make(name);
        made.AddComponent<MeshRenderer>().sharedMaterial = NewMaterial(name + "Material");
        if (emitter)
        {
            ParticleEmitter particles = (ParticleEmitter)made.AddComponent("GesturesTestEmitter");
            particles.minEmission = 3f;
            particles.maxEmission = 3f;
        }
        return made;
    }

    static int Particles(GameObject obj)
    {
        return Native.EmitterParticleCount(obj.GetComponent<ParticleEmitter>());
    }

    static Touchwise.Finger Finger(int index)
    {
        return Touchwise.GetFinger(index);
    }

    static FingerMotionEvent Resting(Touchwise.Finger finger, GameObject on, MotionPhase phase,
                                     float restedFor)
    {
        FingerMotionEvent e = new FingerMotionEvent();
        e.Finger = finger;
        e.Selection = on;
        e.Phase = phase;
        e.StartTime = Time.time - restedFor;
        return e;
    }

    static T On<T>(T e, Touchwise.Finger finger, GameObject selection)
        where T : FingerEvent
    {
        e.Finger = finger;
        e.Selection = selection;
        return e;
    }

    static T Gesture<T>(T gesture, GameObject selection, params Touchwise.Finger[] fingers)
        where T : Gesture
    {
        gesture.Selection = selection;
        gesture.StartSelection = selection;
        foreach (Touchwise.Finger finger in fingers)
            gesture.Fingers.Add(finger);
        return gesture;
    }

    FingerTouchDemo Touches(out GameObject down, out GameObject up, out GameObject hover,
                            out GameObject charged)
    {
        down = Shown("Down", true);
        up = Shown("Up", true);
        hover = Shown("Hover", false);
        charged = Shown("Charged", true);
        GameObject demoObject = rig.Make("FingerTouch");
        demoObject.AddComponent<DemoScreenUI>();
        FingerTouchDemo demo = rig.Add<FingerTouchDemo>(demoObject);
        demo.fingerDownObject = down;
        demo.fingerUpObject = up;
        demo.hoverObject = hover;
        demo.stationaryObject = charged;
        demo.highlightMaterial = NewMaterial("Highlight");
        rig.StartAll();
        rig.Step();
        return demo;
    }

    [Test]
    public void FingersDownAndUpBurstTheirOwnObjectsAndHoverHighlights()
    {
        GameObject down, up, hover, charged;
        FingerTouchDemo demo = Touches(out down, out up, out hover, out charged);
        demo.gameObject.SendMessage(GestureMessages.FingerDown, On(new FingerDownEvent(), Finger(0), up));
        Assert.AreEqual(0, Particles(up), "a finger going down on the lift object");
        demo.gameObject.SendMessage(GestureMessages.FingerDown, On(new FingerDownEvent(), Finger(0), down));
        Assert.AreEqual(3, Particles(down));
        using (LogRecorder log = new LogRecorder())
        {
            demo.gameObject.SendMessage(GestureMessages.FingerUp, On(new FingerUpEvent(), Finger(0), up));
            demo.gameObject.SendMessage(GestureMessages.FingerUp, On(new FingerUpEvent(), Finger(1), null));
            Assert.AreEqual(1, log.Count(LogRecorder.LogType, "Finger lifted from Up at "));
            Assert.AreEqual(1, log.Count(LogRecorder.LogType, "Finger lifted from nothing at "));
        }
        Assert.AreEqual(3, Particles(up));

        Material normal = hover.GetComponent<Renderer>().sharedMaterial;
        FingerHoverEvent enter = On(new FingerHoverEvent(), Finger(0), hover);
        enter.Phase = HoverPhase.Enter;
        demo.gameObject.SendMessage(GestureMessages.FingerHover, enter);
        Assert.AreSame(demo.highlightMaterial, hover.GetComponent<Renderer>().sharedMaterial);
        Assert.AreEqual("Finger entered Hover", demo.UI.StatusText);
        FingerHoverEvent exit = On(new FingerHoverEvent(), Finger(0), hover);
        exit.Phase = HoverPhase.Exit;
        demo.gameObject.SendMessage(GestureMessages.FingerHover, exit);
        Assert.AreSame(normal, hover.GetComponent<Renderer>().sharedMaterial);
        Assert.AreEqual("Finger left Hover", demo.UI.StatusText);
    }

    [Test]
    public void ARestingFingerChargesAfterItsDelayAndASecondFingerChangesNothing()
    {
        GameObject down, up, hover, charged;
        FingerTouchDemo demo = Touches(out down, out up, out hover, out charged);
        ParticleEmitter emitter = charged.GetComponent<ParticleEmitter>();
        Assert.AreSame(emitter, demo.chargeEmitter);
        Material normal = charged.GetComponent<Renderer>().sharedMaterial;

        // A finger that rested before the demo heard it start does not charge.
        demo.gameObject.SendMessage(GestureMessages.FingerStationary,
                                    Resting(Finger(1), charged, MotionPhase.Updated, 3f));
        Assert.IsFalse(Native.EmitterEmitting(emitter));

        demo.gameObject.SendMessage(GestureMessages.FingerStationary,
                                    Resting(Finger(0), charged, MotionPhase.Started, 0f));
        Assert.AreEqual(0, demo.stationaryFingerIndex);
        Assert.AreSame(demo.highlightMaterial, charged.GetComponent<Renderer>().sharedMaterial);
        demo.gameObject.SendMessage(GestureMessages.FingerStationary,
                                    Resting(Finger(0), charged, MotionPhase.Updated, 0.4f));
        Assert.IsFalse(Native.EmitterEmitting(emitter), "inside the delay");
        Assert.AreEqual("Charging with finger 0", demo.UI.StatusText);

        demo.gameObject.SendMessage(GestureMessages.FingerStationary,
                                    Resting(Finger(0), charged, MotionPhase.Updated, 3f));
        Assert.IsTrue(Native.EmitterEmitting(emitter));
        Assert.AreEqual(27.5f, emitter.minEmission, 1e-4f);
        Assert.AreEqual(27.5f, emitter.maxEmission, 1e-4f);
        Assert.AreEqual("Charge: 50.0 %", demo.UI.StatusText);

        // A second finger resting there neither restarts nor drives nor ends the charge.
        demo.gameObject.SendMessage(GestureMessages.FingerStationary,
                                    Resting(Finger(1), charged, MotionPhase.Started, 0f));
        demo.gameObject.SendMessage(GestureMessages.FingerStationary,
                                    Resting(Finger(1), charged, MotionPhase.Updated, 5.5f));
        demo.gameObject.SendMessage(GestureMessages.FingerStationary,
                                    Resting(Finger(1), charged, MotionPhase.Ended, 5.5f));
        Assert.AreEqual(0, demo.stationaryFingerIndex);
        Assert.AreEqual(27.5f, emitter.minEmission, 1e-4f);
        Assert.IsTrue(Native.EmitterEmitting(emitter));

        demo.gameObject.SendMessage(GestureMessages.FingerStationary,
                                    Resting(Finger(0), charged, MotionPhase.Updated, 9f));
        Assert.AreEqual(50f, emitter.maxEmission, 1e-4f, "full after the delay and the duration");
        demo.gameObject.SendMessage(GestureMessages.FingerStationary,
                                    Resting(Finger(0), charged, MotionPhase.Ended, 9f));
        Assert.AreEqual(-1, demo.stationaryFingerIndex);
        Assert.IsFalse(Native.EmitterEmitting(emitter));
        Assert.AreSame(normal, charged.GetComponent<Renderer>().sharedMaterial);
        Assert.AreEqual("", demo.UI.StatusText);
    }

    GestureBasicsDemo Basics(out GameObject tapped, out GameObject dragged, out GameObject swiped)
    {
        GameObject main = rig.Make("MainView");
        main.tag = "MainCamera";
        main.AddComponent<Camera>();
        main.transform.position = new Vector3(0f, 0f, -10f);
        tapped = Shown("Tapped", true);
        dragged = Shown("Dragged", true);
        swiped = Shown("Swiped", true);
        GameObject demoObject = rig.Make("Basics");
        demoObject.AddComponent<DemoScreenUI>();
        GestureBasicsDemo demo = rig.Add<GestureBasicsDemo>(demoObject);
        demo.tapObject = tapped;
        demo.dragObject = dragged;
        demo.swipeObject = swiped;
        rig.Add<SwipeBurstEmitter>(swiped);
        rig.StartAll();
        rig.Step();
        return demo;
    }

    static DragGesture Drag(GestureState state, Vector2 at, GameObject selection, Touchwise.Finger finger)
    {
        DragGesture drag = Gesture(new DragGesture(), selection, finger);
        drag.State = state;
        drag.Position = at;
        return drag;
    }

    [Test]
    public void OnlyADragThatStartsOnTheDragObjectMovesItAndOnlyItsOwnFinger()
    {
        GameObject tapped, dragged, swiped;
        GestureBasicsDemo demo = Basics(out tapped, out dragged, out swiped);
        Vector2 centre = new Vector2(Screen.width / 2f, Screen.height / 2f);

        demo.gameObject.SendMessage(GestureMessages.Drag,
                                    Drag(GestureState.Began, centre, tapped, Finger(0)));
        demo.gameObject.SendMessage(
            GestureMessages.Drag,
            Drag(GestureState.Active, centre + new Vector2(50f, 0f), tapped, Finger(0)));
        Assert.AreEqual(Vector3.Zero, dragged.transform.position, "started off the object");
        Assert.AreEqual(-1, demo.dragFingerIndex);

        demo.gameObject.SendMessage(GestureMessages.Drag,
                                    Drag(GestureState.Began, centre, dragged, Finger(0)));
        Assert.AreEqual(0, demo.dragFingerIndex);
        Assert.AreEqual(3, Particles(dragged));
        demo.gameObject.SendMessage(
            GestureMessages.Drag, Drag(GestureState.Active, centre + new Vector2(80f, 0f), null, Finger(1)));
        Assert.AreEqual(Vector3.Zero, dragged.transform.position, "another finger's drag");
        Vector2 to = centre + new Vector2(40f, 20f);
        demo.gameObject.SendMessage(GestureMessages.Drag, Drag(GestureState.Active, to, null, Finger(0)));
        Assert.AreEqual(0f, Vector3.Distance(DemoBase.GetWorldPos(to), dragged.transform.position), 1e-4f);
        Assert.AreNotEqual(Vector3.Zero, dragged.transform.position);
        Assert.AreEqual(0f, dragged.transform.position.z, 1e-4f);
        demo.gameObject.SendMessage(GestureMessages.Drag, Drag(GestureState.Completed, to, null, Finger(0)));
        Assert.AreEqual(-1, demo.dragFingerIndex);
        Assert.AreEqual("Dropped by " + Finger(0), demo.UI.StatusText);

        TapGesture tap = Gesture(new TapGesture(), dragged, Finger(2));
        demo.gameObject.SendMessage(GestureMessages.Tap, tap);
        Assert.AreEqual("Dropped by " + Finger(0), demo.UI.StatusText, "a tap on another object");
        tap = Gesture(new TapGesture(), tapped, Finger(2));
        demo.gameObject.SendMessage(GestureMessages.Tap, tap);
        Assert.AreEqual("Tapped with " + Finger(2), demo.UI.StatusText);
        Assert.AreEqual(3, Particles(tapped));
    }

    [Test]
    public void ASwipeFromItsObjectBurstsAlongItAtTheSwipesSpeed()
    {
        GameObject tapped, dragged, swiped;
        GestureBasicsDemo demo = Basics(out tapped, out dragged, out swiped);
        ParticleEmitter emitter = swiped.GetComponent<ParticleEmitter>();
        Assert.IsFalse(Native.EmitterEmitting(emitter), "bursts only");
        SwipeGesture swipe = Gesture(new SwipeGesture(), tapped, Finger(0));
        swipe.Direction = CompassDirection.Left;
        swipe.Speed = 1000f;
        swipe.Move = new Vector2(-120f, 0f);
        demo.gameObject.SendMessage(GestureMessages.Swipe, swipe);
        Assert.AreEqual(0, Particles(swiped), "started on another object");

        swipe.StartSelection = swiped;
        using (LogRecorder log = new LogRecorder())
        {
            demo.gameObject.SendMessage(GestureMessages.Swipe, swipe);
            Assert.AreEqual(1, log.Count(LogRecorder.LogType, "Swiped Left with "));
        }
        Assert.AreEqual(3, Particles(swiped));
        Assert.AreEqual(4f, emitter.localVelocity.z, 1e-5f, "4 x 0.001 x 1000");
        Assert.AreEqual(-1f, (swiped.transform.rotation * Vector3.Forward).x, 1e-5f);
    }

    [Test]
    public void EachCompassDirectionHasItsVectorAndOthersAnError()
    {
        var cases = new[] {
            new { dir = CompassDirection.Right, v = new Vector3(1f, 0f, 0f) },
            new { dir = CompassDirection.Left, v = new Vector3(-1f, 0f, 0f) },
            new { dir = CompassDirection.Up, v = new Vector3(0f, 1f, 0f) },
            new { dir = CompassDirection.Down, v = new Vector3(0f, -1f, 0f) },
            new { dir = CompassDirection.UpLeft, v = new Vector3(-0.5f, 0.5f, 0f) },
            new { dir = CompassDirection.UpRight, v = new Vector3(0.5f, 0.5f, 0f) },
            new { dir = CompassDirection.DownRight, v = new Vector3(0.5f, -0.5f, 0f) },
            new { dir = CompassDirection.DownLeft, v = new Vector3(-0.5f, -0.5f, 0f) },
        };
        foreach (var c in cases)
            Assert.AreEqual(c.v, SwipeBurstEmitter.DirectionVector(c.dir), c.dir.ToString());
        foreach (CompassDirection other in new[] { CompassDirection.None,
                                                   CompassDirection.Up | CompassDirection.Left })
            using (LogRecorder log = new LogRecorder())
            {
                Assert.AreEqual(Vector3.Zero, SwipeBurstEmitter.DirectionVector(other));
                Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "Not a swipe direction: " + other));
            }
    }

    [Test]
    public void SwipeAimFollowsTheMainDirectionsOrTheMove()
    {
        GameObject aimed = Shown("Aimed", true);
        DirectionalEmitter directions = aimed.AddComponent<DirectionalEmitter>();
        directions.emitter = aimed.GetComponent<ParticleEmitter>();
        Transform[] references = new Transform[4];
        float[] yaws = { -90f, 90f, 0f, 180f };
        for (int i = 0; i < 4; ++i)
        {
            references[i] = rig.Make("Reference" + i).transform;
            references[i].rotation = Quaternion.Euler(0f, yaws[i], 0f);
        }
        directions.leftReference = references[0];
        directions.rightReference = references[1];
        directions.upReference = references[2];
        directions.downReference = references[3];
        SwipeAimDemo aim = aimed.AddComponent<SwipeAimDemo>();
        Assert.AreSame(directions, aim.emitter);
        aim.useSwipeDirection = true;

        SwipeGesture swipe = Gesture(new SwipeGesture(), aimed, Finger(0));
        swipe.Direction = CompassDirection.Right;
        aimed.SendMessage(GestureMessages.Swipe, swipe);
        Assert.AreEqual(1f, (aimed.transform.rotation * Vector3.Forward).x, 1e-5f);
        Assert.AreEqual(3, Particles(aimed));
        aimed.transform.rotation = Quaternion.Identity;
        swipe.Direction = CompassDirection.UpLeft;
        aimed.SendMessage(GestureMessages.Swipe, swipe);
        Assert.AreEqual(Quaternion.Identity, aimed.transform.rotation, "a diagonal fires nothing");

        aim.useSwipeDirection = false;
        swipe.Move = new Vector2(-40f, 0f);
        aimed.SendMessage(GestureMessages.Swipe, swipe);
        Assert.AreEqual(-1f, (aimed.transform.rotation * Vector3.Forward).x, 1e-5f);
    }

    // A scene without emitters: a swipe aims and fires nothing and raises no error.
    [Test]
    public void WithoutAnEmitterTheAimAndTheBurstDoNothing()
    {
        GameObject aimed = rig.Make("Aimed");
        DirectionalEmitter directions = aimed.AddComponent<DirectionalEmitter>();
        directions.rightReference = rig.Make("Right").transform;
        directions.rightReference.rotation = Quaternion.Euler(0f, 90f, 0f);
        SwipeAimDemo aim = aimed.AddComponent<SwipeAimDemo>();
        SwipeBurstEmitter burst = aimed.AddComponent<SwipeBurstEmitter>();
        rig.StartAll();
        rig.Step();
        Assert.IsNull(burst.emitter);
        SwipeGesture swipe = Gesture(new SwipeGesture(), aimed, Finger(0));
        swipe.Direction = CompassDirection.Right;
        swipe.Move = new Vector2(0f, 50f);
        using (LogRecorder log = new LogRecorder())
        {
            foreach (bool byDirection in new[] { false, true })
            {
                aim.useSwipeDirection = byDirection;
                aimed.SendMessage(GestureMessages.Swipe, swipe);
            }
            burst.Emit(CompassDirection.Up, 1000f);
            Assert.AreEqual(0, log.Count(LogRecorder.ErrorType) + log.Count(LogRecorder.ExceptionType),
                            log.All);
        }
        Assert.AreEqual(Quaternion.Identity, aimed.transform.rotation);
    }
}
}
