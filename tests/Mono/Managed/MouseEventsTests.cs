using NUnit.Framework;
using CoroutineScripts;

namespace VornaEngine.Tests
{
// Pointer messages picked by camera rays against colliders. The screen is 200 x 100 pixels and
// the cameras look along +Z from the origin; at the screen's centre the ray meets "A" at
// (0, 0, 10), at x 143 it meets "B" at (5, 0, 10), and at x 10 nothing.
[TestFixture]
public class MouseEventsTests
{
    const float OverA = 100, OverB = 143, OverNothing = 10, Middle = 50;

    readonly System.Collections.Generic.List<GameObject> cameras =
        new System.Collections.Generic.List<GameObject>();

    [SetUp]
    public void StartScene()
    {
        PhysicsTestCalls.StartPhysics();
        MouseEventTestCalls.StartPointer();
        PointerReceiver.Take();
    }

    [TearDown]
    public void StopScene()
    {
        // Lets go of the button and leaves whatever was under the pointer, for the next test.
        MouseEventTestCalls.Frame(OverNothing, Middle, false, 1);
        TestScene.Clear();
        foreach (GameObject camera in cameras)
            Object.DestroyImmediate(camera);
        cameras.Clear();
        MouseEventTestCalls.StopPointer();
        PhysicsTestCalls.StopPhysics();
        PointerReceiver.Take();
    }

    static GameObject NewReceiver(string name, Vector3 position, bool withCollider = true,
                                  string script = "PointerReceiver")
    {
        int id = TestScene.NewGameObject(name);
        GameObject gameObject = ScriptComponentCalls.AddScript(id, "CoroutineScripts", script).gameObject;
        gameObject.transform.position = position;
        if (withCollider)
            gameObject.AddComponent<BoxCollider>().size = new Vector3(2, 2, 2);
        return gameObject;
    }

    Camera NewCamera(string name, float depth)
    {
        GameObject gameObject = new GameObject(name);
        cameras.Add(gameObject);
        Camera camera = gameObject.AddComponent<Camera>();
        camera.depth = depth;
        return camera;
    }

    static GameObject A()
    {
        return NewReceiver("A", new Vector3(0, 0, 10));
    }
    static GameObject B()
    {
        return NewReceiver("B", new Vector3(5, 0, 10));
    }

    // Runs one frame per pointer position and returns what the receivers logged.
    static string[] Frames(params object[] steps)
    {
        for (int i = 0; i < steps.Length; i += 2)
            Assert.IsTrue(MouseEventTestCalls.Frame((float)steps[i], Middle, (bool)steps[i + 1], 0));
        return PointerReceiver.Take();
    }

    [Test]
    public void MovingFromOneObjectToAnotherLeavesTheFirstBeforeEnteringTheSecond()
    {
        NewCamera("Camera", 0);
        A();
        B();
        CollectionAssert.AreEqual(
            new[] { "A enter", "A stay", "A stay", "A stay", "A exit", "B enter", "B stay", "B exit" },
            Frames(OverA, false, OverA, false, OverA, false, OverB, false, OverNothing, false));
    }

    [Test]
    public void PressAndReleaseOnOneObjectIsAClick()
    {
        NewCamera("Camera", 0);
        A();
        CollectionAssert.AreEqual(
            new[] { "A down", "A enter", "A stay", "A drag", "A stay", "A click", "A up", "A stay" },
            Frames(OverA, true, OverA, true, OverA, false));
    }

    [Test]
    public void ReleasingOverAnotherObjectIsNoClick()
    {
        NewCamera("Camera", 0);
        A();
        B();
        CollectionAssert.AreEqual(new[] { "A down", "A enter", "A stay", "A drag", "A exit", "B enter",
                                          "B stay", "A up", "B stay" },
                                  Frames(OverA, true, OverB, true, OverB, false));
    }

    [Test]
    public void ABodyTakesTheMessagesOfItsChildColliders()
    {
        NewCamera("Camera", 0);
        GameObject body = NewReceiver("Body", new Vector3(0, 0, 10), false);
        body.AddComponent<Rigidbody>().isKinematic = true;
        GameObject part = NewReceiver("Part", new Vector3(0, 0, 10), false);
        part.transform.parent = body.transform;
        part.AddComponent<BoxCollider>().size = new Vector3(2, 2, 2);
        CollectionAssert.AreEqual(new[] { "Body enter", "Body stay" }, Frames(OverA, false));
    }

    [Test]
    public void TwoDimensionalCollidersTakeThePointerWhereNoThreeDimensionalOneDoes()
    {
        Physics2DTestCalls.StartPhysics2D();
        try
        {
            NewCamera("Camera", 0);
            GameObject body = NewReceiver("Body2D", new Vector3(0, 0, 10), false);
            body.AddComponent<Rigidbody2D>().isKinematic = true;
            GameObject part = NewReceiver("Part2D", new Vector3(0, 0, 10), false);
            part.transform.parent = body.transform;
            part.AddComponent<BoxCollider2D>().size = new Vector2(2, 2);
            GameObject flat = NewReceiver("Flat", new Vector3(5, 0, 10), false);
            flat.AddComponent<BoxCollider2D>().size = new Vector2(2, 2);
            CollectionAssert.AreEqual(
                new[] { "Body2D enter", "Body2D stay", "Body2D exit", "Flat enter", "Flat stay" },
                Frames(OverA, false, OverB, false));
            B();
            CollectionAssert.AreEqual(new[] { "Flat exit", "B enter", "B stay" }, Frames(OverB, false));
        }
        finally
        {
            TestScene.Clear();
            Physics2DTestCalls.StopPhysics2D();
        }
    }

    [Test]
    public void LayerTwoAndLayersOutsideTheCullingMaskAreNeverHit()
    {
        Camera camera = NewCamera("Camera", 0);
        GameObject a = A();
        a.layer = 2;
        CollectionAssert.IsEmpty(Frames(OverA, false));
        a.layer = 9;
        camera.cullingMask = ~(1 << 9);
        CollectionAssert.IsEmpty(Frames(OverA, false));
        camera.cullingMask = -1;
        CollectionAssert.AreEqual(new[] { "A enter", "A stay" }, Frames(OverA, false));
    }

    [Test]
    public void WhenTheGuiTookTheMouseThePointerLeavesAndNothingIsFound()
    {
        NewCamera("Camera", 0);
        A();
        Frames(OverA, true);
        Assert.IsTrue(MouseEventTestCalls.Frame(OverA, Middle, false, 1));
        CollectionAssert.AreEqual(new[] { "A up", "A exit" }, PointerReceiver.Take());
    }

    [Test]
    public void TheLaterCameraDecides()
    {
        NewCamera("Near", 0);
        Camera far = NewCamera("Far", 1);
        A();
        // The later camera reaches past A at z 10 only with its far plane beyond it.
        far.farClipPlane = 5;
        far.clearFlags = CameraClearFlags.Depth;
        CollectionAssert.AreEqual(new[] { "A enter", "A stay" }, Frames(OverA, false),
                                  "keeps the earlier hit");
        far.clearFlags = CameraClearFlags.SolidColor;
        CollectionAssert.AreEqual(new[] { "A exit" }, Frames(OverA, false), "clears the earlier hit");
        far.farClipPlane = 0;
        far.clearFlags = CameraClearFlags.Skybox;
        CollectionAssert.IsEmpty(Frames(OverA, false), "no tests, but clears");
        far.farClipPlane = 100;
        CollectionAssert.AreEqual(new[] { "A enter", "A stay" }, Frames(OverA, false));
    }

    [Test]
    public void ACameraWhoseViewportMissesThePointerFindsNothing()
    {
        Camera camera = NewCamera("Camera", 0);
        A();
        camera.rect = new Rect(0.6f, 0, 0.4f, 1);
        CollectionAssert.IsEmpty(Frames(OverA, false));
        Assert.AreEqual(120f, camera.pixelRect.x, 1e-3f);
    }

    [Test]
    public void ADestroyedTargetIsToldNothingMore()
    {
        NewCamera("Camera", 0);
        GameObject a = A();
        Frames(OverA, true);
        Object.DestroyImmediate(a);
        CollectionAssert.IsEmpty(Frames(OverA, false));
    }

    [Test]
    public void ATargetThatDestroysItselfWhenClickedIsToldNothingMoreInThatFrame()
    {
        NewCamera("Camera", 0);
        NewReceiver("V", new Vector3(0, 0, 10), true, "VanishingPointerReceiver");
        Frames(OverA, true);
        EngineState.StartLogCapture();
        string[] received = Frames(OverA, false);
        string[] logged = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        CollectionAssert.AreEqual(new[] { "V click" }, received);
        CollectionAssert.IsEmpty(logged, "no message goes to the destroyed target");
    }

    [Test]
    public void AllCamerasAreListedInTheArrayGiven()
    {
        Camera first = NewCamera("First", 0);
        Camera second = NewCamera("Second", 1);
        int count = Camera.allCamerasCount;
        Camera[] cameras = new Camera[count + 1];
        Assert.AreEqual(count, Camera.GetAllCameras(cameras));
        CollectionAssert.Contains(cameras, first);
        Assert.Less(System.Array.IndexOf(cameras, first), System.Array.IndexOf(cameras, second));
        Assert.IsNull(cameras[count]);
        Assert.Throws<System.ArgumentException>(() => Camera.GetAllCameras(new Camera[count - 1]));
        Assert.Throws<System.NullReferenceException>(() => Camera.GetAllCameras(null));
    }
}
}
