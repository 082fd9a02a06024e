using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class CameraTests
{
    readonly List<GameObject> made = new List<GameObject>();

    Camera MakeCamera(string name)
    {
        GameObject gameObject = new GameObject(name);
        made.Add(gameObject);
        return gameObject.AddComponent<Camera>();
    }

    [TearDown]
    public void DestroyMade()
    {
        foreach (GameObject gameObject in made)
            Object.DestroyImmediate(gameObject);
        made.Clear();
    }

    [Test]
    public void SettingsReachTheNativeCamera()
    {
        Camera camera = MakeCamera("camera");
        camera.fieldOfView = 45f;
        Assert.AreEqual(45f, camera.GetFieldOfViewAlias);
        camera.nearClipPlane = 0.5f;
        camera.farClipPlane = 500f;
        Assert.AreEqual(0.5f, camera.nearClipPlane);
        Assert.AreEqual(500f, camera.farClipPlane);
        camera.orthographic = true;
        Assert.IsTrue(camera.IsOrthographic);
        camera.orthographicSize = 3f;
        Assert.AreEqual(3f, camera.orthographicSize);
        camera.orthographic = false;
        camera.cullingMask = 1 << 4;
        Assert.AreEqual(1 << 4, camera.cullingMask);
        Assert.AreEqual(-1, camera.eventMask);
        camera.clearFlags = CameraClearFlags.SolidColor;
        Assert.AreEqual(CameraClearFlags.SolidColor, camera.clearFlags);
        camera.transparencySortMode = TransparencySortMode.Orthographic;
        camera.backgroundColor = new Color(0.1f, 0.2f, 0.3f, 0.4f);
        Assert.AreEqual(new Color(0.1f, 0.2f, 0.3f, 0.4f), camera.backgroundColor);
        camera.rect = new Rect(0.5f, 0f, 0.5f, 1f);
        Assert.AreEqual(new Rect(0.5f, 0f, 0.5f, 1f), camera.rect);
        Rect pixels = camera.pixelRect;
        Assert.AreEqual(pixels.width, camera.pixelWidth);
        Assert.AreEqual(pixels.height, camera.pixelHeight);
        Assert.IsNull(camera.targetTexture);
    }

    [Test]
    public void WorldAndScreenPointsAgreeWithHandValues()
    {
        Camera camera = MakeCamera("camera");
        camera.fieldOfView = 90f;
        Rect pixels = camera.pixelRect;
        // At 90 degrees the top edge at distance 10 is 10 above the axis.
        Vector3 top = camera.WorldToScreenPoint(new Vector3(0f, 10f, 10f));
        Assert.AreEqual(pixels.x + pixels.width * 0.5f, top.x, 1e-3f);
        Assert.AreEqual(pixels.y + pixels.height, top.y, 1e-3f);
        Assert.AreEqual(10f, top.z, 1e-4f);
        Vector3 centre = camera.WorldToScreenPoint(new Vector3(0f, 0f, 4f));
        Assert.AreEqual(pixels.y + pixels.height * 0.5f, centre.y, 1e-3f);
        Assert.AreEqual(new Vector3(0f, 0f, 0f), camera.WorldToScreenPoint(new Vector3(0f, 0f, 0f)));

        Vector3 back = camera.ScreenToWorldPoint(
            new Vector3(pixels.x + pixels.width * 0.5f, pixels.y + pixels.height, 10f));
        Assert.AreEqual(0f, back.x, 1e-3f);
        Assert.AreEqual(10f, back.y, 1e-3f);
        Assert.AreEqual(10f, back.z, 1e-3f);

        Ray ray = camera.ScreenPointToRay(
            new Vector3(pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f, 0f));
        Assert.AreEqual(0f, ray.direction.x, 1e-5f);
        Assert.AreEqual(1f, ray.direction.z, 1e-5f);
        Assert.AreEqual(0f, ray.origin.x, 1e-5f);
    }

    [Test]
    public void ACustomProjectionHoldsUntilReset()
    {
        Camera camera = MakeCamera("camera");
        Matrix4x4 implicitProjection = camera.projectionMatrix;
        Matrix4x4 custom = Matrix4x4.Scale(new Vector3(2f, 3f, 4f));
        camera.projectionMatrix = custom;
        camera.fieldOfView = 20f;
        Assert.AreEqual(custom, camera.projectionMatrix);
        camera.ResetProjectionMatrix();
        Assert.AreNotEqual(custom, camera.projectionMatrix);
        Assert.AreNotEqual(implicitProjection, camera.projectionMatrix);
        camera.fieldOfView = 60f;
        Assert.AreEqual(implicitProjection, camera.projectionMatrix);
    }

    [Test]
    public void TheMainCameraIsTheEnabledTaggedOne()
    {
        Camera plain = MakeCamera("plain");
        Assert.IsNull(Camera.main);
        Camera tagged = MakeCamera("tagged");
        tagged.gameObject.tag = "MainCamera";
        Assert.AreSame(tagged, Camera.main);
        Assert.AreSame(Camera.main, Camera.MainCamera);
        tagged.enabled = false;
        Assert.IsNull(Camera.main);
        Assert.IsNotNull(plain);
    }

    [Test]
    public void ComponentShortcutsFindTheFirstOfTheirKind()
    {
        Camera camera = MakeCamera("camera");
        GameObject gameObject = camera.gameObject;
        Assert.AreSame(camera, gameObject.camera);
        Assert.AreSame(camera, camera.camera);
        Assert.IsNull(camera.light);
        Assert.IsNull(gameObject.renderer);
        Assert.IsNull(gameObject.rigidbody);
        Assert.IsNull(camera.collider);
        MeshRenderer renderer = gameObject.AddComponent<MeshRenderer>();
        Light light = (Light)gameObject.AddComponent("Light");
        Assert.AreSame(renderer, camera.renderer);
        Assert.AreSame(light, gameObject.light);
    }

    // An order kept by depth is checked by the count alone: it must change with every depth set,
    // even to the same value, and a camera's other settings must leave it.
    [Test]
    public void SettingAnyCamerasDepthChangesTheDepthChangeCount()
    {
        Camera first = MakeCamera("first");
        Camera second = MakeCamera("second");
        int before = Camera.depthChangeCount;
        first.fieldOfView = 30f;
        second.orthographic = true;
        Assert.AreEqual(0f, first.depth + second.depth);
        Assert.AreEqual(before, Camera.depthChangeCount);
        second.depth = 3f;
        int afterOne = Camera.depthChangeCount;
        Assert.AreNotEqual(before, afterOne);
        first.depth = first.depth;
        Assert.AreNotEqual(afterOne, Camera.depthChangeCount);
    }

    [Test]
    public void AllCamerasFillAnArrayLongEnough()
    {
        Camera first = MakeCamera("first");
        Camera second = MakeCamera("second");
        second.depth = -5f;
        int count = Camera.allCamerasCount;
        Assert.GreaterOrEqual(count, 2);
        Camera[] exact = new Camera[count];
        Assert.AreEqual(count, Camera.GetAllCameras(exact));
        List<Camera> listed = new List<Camera>(exact);
        Assert.Less(listed.IndexOf(second), listed.IndexOf(first));

        Camera[] longer = new Camera[count + 1];
        Camera marker = first;
        longer[count] = marker;
        Assert.AreEqual(count, Camera.GetAllCameras(longer));
        Assert.AreSame(marker, longer[count]);

        System.ArgumentException thrown =
            Assert.Throws<System.ArgumentException>(() => Camera.GetAllCameras(new Camera[count - 1]));
        Assert.AreEqual("Passed in array to fill with cameras is to small to hold the number of cameras. " +
                            "Use Camera.allCamerasCount to get the needed size.",
                        thrown.Message);
        Assert.Throws<System.NullReferenceException>(() => Camera.GetAllCameras(null));
    }
}
}
