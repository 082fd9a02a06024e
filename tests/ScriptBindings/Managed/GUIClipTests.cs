using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class GUIClipTests
{
    [SetUp]
    public void StartGUI()
    {
        IMGUINative.StartGUI();
        IMGUINative.MakeMasterEventCurrent();
    }

    [TearDown]
    public void StopGUI()
    {
        IMGUINative.StopGUI();
    }

    static void Push(Rect rect)
    {
        IMGUINative.CallStatic(typeof(GUIClip), "Push", rect, new Vector2(0, 0), new Vector2(0, 0), false);
    }

    static void Pop()
    {
        IMGUINative.CallStatic(typeof(GUIClip), "Pop");
    }

    [Test]
    public void PushPopClipAndUnclip()
    {
        IMGUINative.BeginOnGUI(EventType.MouseDown, 30, 40);
        Assert.AreEqual(new Vector2(30, 40), Event.current.mousePosition);
        Push(new Rect(10, 20, 100, 50));
        Assert.AreEqual(new Vector2(20, 20), Event.current.mousePosition);
        Assert.AreEqual(new Vector2(11, 22), GUIClip.Unclip(new Vector2(1, 2)));
        Assert.AreEqual(new Vector2(1, 2), GUIClip.Clip(new Vector2(11, 22)));
        Vector2 p = new Vector2(5.5f, -3);
        Assert.AreEqual(p, GUIClip.Clip(GUIClip.Unclip(p)));
        Pop();
        Assert.AreEqual(new Vector2(30, 40), Event.current.mousePosition);
        IMGUINative.EndOnGUI();
        // Outside OnGUI the stack is empty.
        Assert.AreEqual(new Vector2(0, 0), GUIClip.Unclip(new Vector2(1, 2)));
    }

    [Test]
    public void UnbalancedAndRefusedCalls()
    {
        Native.BeginLogCapture();
        Push(new Rect(0, 0, 10, 10));
        string log = Native.EndLogCapture();
        StringAssert.Contains("GUIClip pushing empty stack not allowed.", log);

        IMGUINative.BeginOnGUI(EventType.Repaint, 0, 0);
        Native.BeginLogCapture();
        Pop();
        StringAssert.Contains("Invalid GUIClip stack popping", Native.EndLogCapture());
        Push(new Rect(0, 0, 10, 10));
        Native.BeginLogCapture();
        IMGUINative.EndOnGUI();
        StringAssert.Contains(
            "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)",
            Native.EndLogCapture());
    }

    [Test]
    public void TheMatrixMustBeInvertible()
    {
        IMGUINative.BeginOnGUI(EventType.Layout, 0, 0);
        Matrix4x4 moved =
            Matrix4x4.TRS(new Vector3(10, 0, 0), new Quaternion(0, 0, 0, 1), new Vector3(1, 1, 1));
        IMGUINative.CallStatic(typeof(GUIClip), "SetMatrix", moved);
        Assert.AreEqual(moved, IMGUINative.CallStatic(typeof(GUIClip), "GetMatrix"));
        Assert.AreEqual(new Vector2(11, 2), GUIClip.Unclip(new Vector2(1, 2)));
        Native.BeginLogCapture();
        IMGUINative.CallStatic(typeof(GUIClip), "SetMatrix", Matrix4x4.Scale(new Vector3(1, 1, 0)));
        StringAssert.Contains("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be " +
                                  "invertible. Did you scale by 0 on Z-axis?",
                              Native.EndLogCapture());
        Assert.AreEqual(moved, IMGUINative.CallStatic(typeof(GUIClip), "GetMatrix"));
        IMGUINative.EndOnGUI();
    }
}
}
