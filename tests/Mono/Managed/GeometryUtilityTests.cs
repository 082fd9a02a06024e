using NUnit.Framework;
using System;
using System.Reflection;

namespace VornaEngine.Tests
{
[TestFixture]
public class GeometryUtilityTests
{
    [Test]
    public void TheIdentityMatrixGivesTheUnitCube()
    {
        Plane[] planes = GeometryUtility.FrustumPlanesOfMatrix(Matrix4x4.Identity);
        Vector3[] normals = { new Vector3(1, 0, 0),  new Vector3(-1, 0, 0), new Vector3(0, 1, 0),
                              new Vector3(0, -1, 0), new Vector3(0, 0, 1),  new Vector3(0, 0, -1) };
        Assert.AreEqual(6, planes.Length);
        for (int i = 0; i < 6; ++i)
        {
            Assert.AreEqual(normals[i], planes[i].normal, "plane " + i);
            Assert.AreEqual(1f, planes[i].distance, "plane " + i);
        }
    }

    [Test]
    public void BoxesBehindAPlaneAreOutside()
    {
        Plane[] planes = GeometryUtility.FrustumPlanesOfMatrix(Matrix4x4.Identity);
        Vector3 none = new Vector3(0, 0, 0);
        Assert.IsTrue(GeometryUtility.TestPlanesAABB(planes, new Bounds(none, none)));
        Assert.IsTrue(GeometryUtility.TestPlanesAABB(planes, new Bounds(new Vector3(1f, 0, 0), none)));
        Assert.IsFalse(GeometryUtility.TestPlanesAABB(planes, new Bounds(new Vector3(1.0001f, 0, 0), none)));
        Assert.IsTrue(GeometryUtility.TestPlanesAABB(
            planes, new Bounds(new Vector3(1.5f, 0, 0), new Vector3(1.2f, 1, 1))));
        Assert.IsTrue(GeometryUtility.TestPlanesAABB(new Plane[0], new Bounds(new Vector3(100, 0, 0), none)));
        Assert.IsTrue(GeometryUtility.TestPlanesAABB(null, new Bounds(new Vector3(100, 0, 0), none)));

        // Only the first 32 planes are tested.
        Plane[] many = new Plane[33];
        for (int i = 0; i < 32; ++i)
            many[i] = planes[0];
        many[32] = planes[1];
        Assert.IsTrue(GeometryUtility.TestPlanesAABB(many, new Bounds(new Vector3(5, 0, 0), none)));
    }

    static Plane RawPlane(Vector3 normal, float distance)
    {
        object boxed = new Plane();
        BindingFlags flags = BindingFlags.NonPublic | BindingFlags.Instance;
        typeof(Plane).GetField("m_Normal", flags).SetValue(boxed, normal);
        typeof(Plane).GetField("m_Distance", flags).SetValue(boxed, distance);
        return (Plane)boxed;
    }

    // The centre's side and the extents' reach are summed apart, then added: summed in one run,
    // this box would round to just outside the plane it touches.
    [Test]
    public void TheCentresSideAndTheExtentsReachAreSummedApart()
    {
        Plane[] planes = { RawPlane(new Vector3(0, 0.6f, 1), 0) };
        Bounds box = new Bounds(new Vector3(-1, 0.1f, 1), new Vector3(0, 0, 0));
        box.extents = new Vector3(-1e-8f, -0.1f, -1);
        Assert.IsTrue(GeometryUtility.TestPlanesAABB(planes, box));
    }

    [Test]
    public void CameraPlanesHoldWhatTheCameraSees()
    {
        GameObject gameObject = new GameObject("camera");
        try
        {
            Camera camera = gameObject.AddComponent<Camera>();
            Plane[] planes = GeometryUtility.FrustumPlanesOfCamera(camera);
            Vector3 small = new Vector3(0.1f, 0.1f, 0.1f);
            Assert.IsTrue(GeometryUtility.TestPlanesAABB(planes, new Bounds(new Vector3(0, 0, 10), small)));
            Assert.IsFalse(GeometryUtility.TestPlanesAABB(planes, new Bounds(new Vector3(0, 0, -10), small)));
        }
        finally
        {
            Object.DestroyImmediate(gameObject);
        }
    }

    [TestCase(null, 0)]
    [TestCase("", 0)]
    [TestCase("a", -390611389)]
    [TestCase("123456789", -873187034)]
    [TestCase("Base Layer.Idle", 1432961145)]
    [TestCase("\u00e9", 235179326)]
    public void NameHashesAreTheirCRC32(string name, int expected)
    {
        Assert.AreEqual(expected, Animator.StringToHash(name));
    }

    // The player draws no gizmos: every call returns at once, whatever its arguments, and says
    // nothing in the log or on the console.
    [Test]
    public void GizmosDrawNothingAndReportNothing()
    {
        EngineState.StartLogCapture();
        try
        {
            Gizmos.color = new Color(1, 0, 0, 1);
            Gizmos.matrix = Matrix4x4.Identity;
            Gizmos.DrawLine(new Vector3(0, 0, 0), new Vector3(1, 1, 1));
            Gizmos.DrawWireSphere(new Vector3(0, 0, 0), 2f);
            Gizmos.DrawWireSphere(new Vector3(float.NaN, 0, 0), -1f);
            Gizmos.DrawWireCube(new Vector3(0, 0, 0), new Vector3(1, 1, 1));
            Gizmos.DrawCube(new Vector3(0, 0, 0), new Vector3(float.PositiveInfinity, -1, 0));
            Assert.AreEqual(0, EngineState.LoggedMessages().Length);
            Assert.AreEqual("", EngineState.ConsoleText());
        }
        finally
        {
            EngineState.StopLogCapture();
        }
    }

    [Test]
    public void TheMainDisplayIsTheScreen()
    {
        Display main = Display.main;
        Assert.AreSame(Display.displays[0], main);
        Assert.AreEqual(Screen.width, main.systemWidth);
        Assert.AreEqual(Screen.height, main.systemHeight);
        Assert.AreEqual(main.systemWidth, main.renderingWidth);
        Assert.AreEqual(main.systemHeight, main.renderingHeight);
        main.Activate();
        // Another display draws to the main one, so activating reports nothing done.
        MethodInfo activate =
            typeof(Display).GetMethod("ActivateDisplayImpl", BindingFlags.NonPublic | BindingFlags.Static);
        Assert.AreEqual(0, activate.Invoke(null, new object[] { IntPtr.Zero }));
        Resolution current = Screen.currentResolution;
        Assert.AreEqual(Screen.width, current.width);
        Assert.AreEqual(60, current.refreshRate);
        QualitySettings.SetQualityLevel(2);
    }
}
}
