using System.Collections.Generic;
using NUnit.Framework;
using Gestures;
using Gestures.Demos;
using VornaEngine;

namespace GesturesTests
{
// The demo scripts' own logic on the rig: the template grid and its blink, the pinch-and-twist
// materials, and the small demos' texts and toggles.
public class DemoTests
{
    const string kFlatShader = "Shader \"DemoTests/Flat\" { SubShader { Pass { Color (1,1,1,1) } } }";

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

    T Keep<T>(T made)
        where T : Object
    {
        m_Made.Add(made);
        return made;
    }

    PointCloudGestureTemplate Template(string name, int points)
    {
        PointCloudGestureTemplate t = Keep(ScriptableObject.CreateInstance<PointCloudGestureTemplate>());
        t.name = name;
        t.ClearPoints();
        for (int i = 0; i < points; ++i)
            t.AddPoint(0, i, i % 2);
        t.FinishPoints();
        return t;
    }

    TemplateShapesDemo Shapes(int templates)
    {
        GameObject prefab = rig.Make("ShapePrefab");
        prefab.AddComponent<LineRenderer>();
        PointCloudGestureRenderer shape = prefab.AddComponent<PointCloudGestureRenderer>();
        GameObject demo = rig.Make("Shapes");
        demo.SetActive(false);
        PointCloudRegognizer recognizer = demo.AddComponent<PointCloudRegognizer>();
        for (int i = 0; i < templates; ++i)
            recognizer.Templates.Add(Template("T" + i, 4));
        TemplateShapesDemo shapes = rig.Add<TemplateShapesDemo>(demo);
        shapes.rendererPrefab = shape;
        demo.SetActive(true);
        rig.StartAll();
        foreach (PointCloudGestureRenderer r in shapes.Renderers)
            m_Made.Add(r.gameObject);
        return shapes;
    }

    [Test]
    public void FourTemplatesFillTwoRowsCentredOnTheDemo()
    {
        TemplateShapesDemo shapes = Shapes(4);
        Vector3[] cells = { new Vector3(0f, 0f, 0f), new Vector3(1.25f, 0f, 0f), new Vector3(0f, 1f, 0f),
                            new Vector3(1.25f, 1f, 0f) };
        Assert.AreEqual(4, shapes.Renderers.Count);
        for (int i = 0; i < 4; ++i)
        {
            Assert.AreEqual(0f, Vector3.Distance(cells[i], shapes.Renderers[i].transform.localPosition),
                            1e-5f, "cell " + i);
            Assert.AreEqual("T" + i, shapes.Renderers[i].name);
        }
        Transform root = shapes.Renderers[0].transform.parent;
        Assert.AreEqual(0f, Vector3.Distance(new Vector3(-5f, -4f, 0f), root.localPosition), 1e-5f);
        Assert.AreEqual(8f, root.localScale.x);
        Assert.AreSame(shapes.Renderers[2], shapes.FindTemplateRenderer(shapes.Renderers[2].template));
    }

    [Test]
    public void ThreeTemplatesLeaveTheLastRowOutOfTheVerticalShift()
    {
        TemplateShapesDemo shapes = Shapes(3);
        Transform root = shapes.Renderers[0].transform.parent;
        Assert.AreEqual(-5f, root.localPosition.x, 1e-5f);
        Assert.AreEqual(0f, root.localPosition.y, 1e-5f);
    }

    [Test]
    public void ATemplateOfOnePointDrawsNothingAndAnUnknownOneBlinksNothing()
    {
        TemplateShapesDemo shapes = Shapes(1);
        PointCloudGestureRenderer shape = shapes.Renderers[0];
        LineRenderer line = shape.GetComponent<LineRenderer>();
        Assert.IsFalse(line.useWorldSpace);
        Assert.IsFalse(shape.Render(Template("Dot", 1)));
        Assert.IsTrue(shape.Render(Template("Line", 2)));
        PointCloudGesture recognised = new PointCloudGesture();
        recognised.RecognizedTemplate = Template("Unknown", 4);
        recognised.MatchScore = 0.5f;
        shapes.gameObject.SendMessage(GestureMessages.CustomGesture, recognised);
        Assert.IsNull(shapes.FindTemplateRenderer(recognised.RecognizedTemplate));
    }

    [Test]
    public void PinchAndTwistTogetherShowTheirOwnMaterial()
    {
        GameObject target = rig.Make("Target");
        MeshRenderer shown = target.AddComponent<MeshRenderer>();
        Material normal = Keep(new Material(kFlatShader));
        shown.sharedMaterial = normal;
        GameObject demo = rig.Make("PinchTwist");
        PinchTwistDemo pinchTwist = rig.Add<PinchTwistDemo>(demo);
        pinchTwist.target = target.transform;
        pinchTwist.pinchMaterial = Keep(new Material(kFlatShader));
        pinchTwist.rotationMaterial = Keep(new Material(kFlatShader));
        pinchTwist.pinchAndRotationMaterial = Keep(new Material(kFlatShader));
        rig.StartAll();
        Assert.AreSame(normal, pinchTwist.defaultMaterial);

        TwistGesture twist = new TwistGesture();
        twist.State = GestureState.Began;
        demo.SendMessage(GestureMessages.Twist, twist);
        twist.State = GestureState.Active;
        twist.RotationDelta = 20f;
        demo.SendMessage(GestureMessages.Twist, twist);
        Assert.AreEqual(20f, target.transform.localEulerAngles.z, 1e-3f);
        Assert.AreSame(pinchTwist.rotationMaterial, shown.sharedMaterial);

        PinchGesture pinch = new PinchGesture();
        pinch.State = GestureState.Began;
        demo.SendMessage(GestureMessages.Pinch, pinch);
        Assert.AreSame(pinchTwist.pinchAndRotationMaterial, shown.sharedMaterial);
        pinch.State = GestureState.Active;
        pinch.GapDelta = 10f;
        demo.SendMessage(GestureMessages.Pinch, pinch);
        Assert.AreEqual(1.2f, target.transform.localScale.x, 1e-5f);
        pinch.State = GestureState.Completed;
        demo.SendMessage(GestureMessages.Pinch, pinch);
        Assert.AreSame(pinchTwist.rotationMaterial, shown.sharedMaterial);
        twist.State = GestureState.Completed;
        demo.SendMessage(GestureMessages.Twist, twist);
        Assert.AreSame(normal, shown.sharedMaterial);
    }

    DemoScreenUI Overlaid<T>(string name, out T demo)
        where T : DemoBase
    {
        GameObject made = rig.Make(name);
        DemoScreenUI ui = made.AddComponent<DemoScreenUI>();
        demo = rig.Add<T>(made);
        return ui;
    }

    [TestCase(600f, 400f, 1f, 1f)]
    [TestCase(1200f, 800f, 2f, 2f)]
    [TestCase(1024f, 768f, 1.7066667f, 1.92f)]
    public void TheOverlayScalesItsVirtualScreenToTheScreen(float width, float height, float x, float y)
    {
        Vector3 scale = DemoScreenUI.VirtualScreenScale(width, height);
        Assert.AreEqual(x, scale.x, 1e-5f);
        Assert.AreEqual(y, scale.y, 1e-5f);
        Assert.AreEqual(1f, scale.z);
    }

    [Test]
    public void TheSmallDemosHandTheirTextsToTheOverlay()
    {
        BlankDemo blank;
        InfoDemo info;
        NoteDemo note;
        ToggleDemo toggle;
        DemoScreenUI blankUI = Overlaid("Blank", out blank);
        DemoScreenUI infoUI = Overlaid("Info", out info);
        DemoScreenUI noteUI = Overlaid("Note", out note);
        note.helpText = "A scene note.";
        note.statusText = "Ready.";
        DemoScreenUI toggleUI = Overlaid("Toggle", out toggle);
        GameObject switched = rig.Make("Switched");
        toggle.first = switched.AddComponent<DemoScreenUI>();
        rig.StartAll();
        Assert.AreEqual("", blankUI.helpText, "no help text, so no help button");
        Assert.AreSame(blankUI, blank.UI);
        Assert.IsNotEmpty(infoUI.helpText);
        Assert.AreEqual("A scene note.", noteUI.helpText);
        Assert.AreEqual("Ready.", noteUI.StatusText);
        Assert.IsNotEmpty(toggleUI.helpText);
        toggle.ToggleFirst();
        Assert.IsFalse(toggle.first.enabled);
        toggle.ToggleFirst();
        Assert.IsTrue(toggle.first.enabled);
        toggle.ToggleSecond();
    }
}
}
