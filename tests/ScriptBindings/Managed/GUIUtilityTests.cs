using System;
using System.Collections;
using System.Reflection;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class GUIUtilityTests
{
    const BindingFlags kAny = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static;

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

    static void AssertPoint(Vector3 expected, Vector3 actual)
    {
        Assert.AreEqual(expected.x, actual.x, 1e-4f, "x");
        Assert.AreEqual(expected.y, actual.y, 1e-4f, "y");
        Assert.AreEqual(expected.z, actual.z, 1e-4f, "z");
    }

    static Matrix4x4 Translation(float x, float y)
    {
        return Matrix4x4.TRS(new Vector3(x, y, 0f), Quaternion.Identity, Vector3.One);
    }

    [Test]
    public void RotateAroundPivotTurnsAboutThePivotOnTopOfTheMatrix()
    {
        GUIPass.Run(EventType.Repaint, 0, 0,
                    () =>
                    {
                        GUIUtility.RotateAroundPivot(90f, new Vector2(10f, 20f));
                        // The pivot stays, a point one to its right turns to one below it.
                        AssertPoint(new Vector3(10f, 20f, 0f),
                                    GUI.matrix.MultiplyPoint3x4(new Vector3(10f, 20f, 0f)));
                        AssertPoint(new Vector3(10f, 21f, 0f),
                                    GUI.matrix.MultiplyPoint3x4(new Vector3(11f, 20f, 0f)));
                        // Under a translation the pivot is placed without it, the rotation comes after it.
                        GUI.matrix = Translation(5f, 0f);
                        GUIUtility.RotateAroundPivot(90f, new Vector2(10f, 20f));
                        AssertPoint(new Vector3(10f, 21f, 0f),
                                    GUI.matrix.MultiplyPoint3x4(new Vector3(6f, 20f, 0f)));
                    });
    }

    [Test]
    public void ScaleAroundPivotKeepsThePivotInPlace()
    {
        GUIPass.Run(EventType.Repaint, 0, 0,
                    () =>
                    {
                        GUIUtility.ScaleAroundPivot(new Vector2(2f, 3f), new Vector2(10f, 20f));
                        AssertPoint(new Vector3(10f, 20f, 0f),
                                    GUI.matrix.MultiplyPoint3x4(new Vector3(10f, 20f, 0f)));
                        AssertPoint(new Vector3(12f, 23f, 0f),
                                    GUI.matrix.MultiplyPoint3x4(new Vector3(11f, 21f, 0f)));
                    });
    }

    [Test]
    public void ExitGUIEndsThePassQuietlyAlsoWhenWrapped()
    {
        Assert.IsTrue(GUIPass.EndGUIFromException(new ExitGUIException()));
        Assert.IsTrue(GUIPass.EndGUIFromException(new TargetInvocationException(new ExitGUIException())));
        Assert.IsFalse(GUIPass.EndGUIFromException(new InvalidOperationException()));
        Assert.IsFalse(GUIPass.EndGUIFromException(null));
        bool after = false;
        Native.BeginLogCapture();
        GUIPass.Run(EventType.Repaint, 0, 0,
                    () =>
                    {
                        GUIUtility.ExitGUI();
                        after = true;
                    });
        Assert.IsFalse(after);
        Assert.AreEqual("", Native.EndLogCapture());
    }

    [Test]
    public void GUICallsOutsideAPassAreRefused()
    {
        Assert.Throws<ArgumentException>(() => GUI.Label(new Rect(0, 0, 10, 10), "x", GUIStyle.none));
        Assert.Throws<ArgumentException>(() =>
                                         { GUISkin s = GUI.skin; });
        // Between passes every request is a fresh ID.
        Assert.AreNotEqual(GUIUtility.GetControlID(FocusType.Passive),
                           GUIUtility.GetControlID(FocusType.Passive));
    }

    [Test]
    public void StateObjectsAreKeptPerIDAndType()
    {
        object first = GUIUtility.GetStateObject(typeof(Stack), 501);
        Assert.AreSame(first, GUIUtility.GetStateObject(typeof(Stack), 501));
        Assert.AreSame(first, GUIUtility.QueryStateObject(typeof(object), 501));
        object other = GUIUtility.GetStateObject(typeof(ObjectStack), 501);
        Assert.AreNotSame(first, other);
        Assert.IsNull(GUIUtility.QueryStateObject(typeof(string), 501));
        Assert.Throws<System.Collections.Generic.KeyNotFoundException>(
            () => GUIUtility.QueryStateObject(typeof(Stack), 99999));
    }

    [Test]
    public void StateObjectsOfIDsNoLongerRequestedLeaveTheCache()
    {
        Type cache = typeof(GUIUtility).Assembly.GetType("VornaEngine.GUIControlStateCache");
        GUIUtility.GetStateObject(typeof(Stack), 777);
        for (int pass = 0; pass < 600; ++pass)
        {
            GUIUtility.GetStateObject(typeof(Stack), 778);
            GUIPass.Run(EventType.Repaint, 0, 0,
                        () =>
                        {});
        }
        Assert.Throws<System.Collections.Generic.KeyNotFoundException>(
            () => GUIUtility.QueryStateObject(typeof(Stack), 777));
        Assert.IsNotNull(GUIUtility.QueryStateObject(typeof(Stack), 778));
        Assert.IsNotNull(cache);
    }

    static Rect[] Scaled(Rect position, TextureScaleMode mode, float aspect)
    {
        MethodInfo method = typeof(GUI).GetMethod("ComputeScaledTextureRects", kAny);
        object[] arguments = { position, mode, aspect, null, null };
        bool done = (bool)method.Invoke(null, arguments);
        return done ? new[] { (Rect)arguments[3], (Rect)arguments[4] } : null;
    }

    [Test]
    public void TextureScaleModes()
    {
        Rect position = new Rect(0, 0, 200, 100);
        Rect[] fit = Scaled(position, TextureScaleMode.Fit, 1f);
        Assert.AreEqual(new Rect(50, 0, 100, 100), fit[0]);
        Assert.AreEqual(new Rect(0, 0, 1, 1), fit[1]);
        Rect[] crop = Scaled(position, TextureScaleMode.Crop, 1f);
        Assert.AreEqual(position, crop[0]);
        Assert.AreEqual(new Rect(0, 0.25f, 1, 0.5f), crop[1]);
        Rect[] stretch = Scaled(position, TextureScaleMode.Stretch, 1f);
        Assert.AreEqual(new Rect(0, 0, 1, 1), stretch[1]);
        // Equal aspects: everything, unchanged.
        Assert.AreEqual(new Rect(0, 0, 1, 1), Scaled(position, TextureScaleMode.Crop, 2f)[1]);
        Assert.AreEqual(position, Scaled(position, TextureScaleMode.Fit, 2f)[0]);
        // A zero height gives an undefined aspect, which takes the second branch.
        Assert.IsNotNull(Scaled(new Rect(0, 0, 0, 0), TextureScaleMode.Fit, 1f));
        Assert.IsNull(Scaled(position, (TextureScaleMode)3, 1f));
    }

    [Test]
    public void DrawTextureOutsideRepaintDrawsAndLogsNothing()
    {
        Native.BeginLogCapture();
        GUIPass.Run(EventType.MouseDown, 0, 0, () => GUI.DrawTexture(new Rect(0, 0, 10, 10), null));
        Assert.AreEqual("", Native.EndLogCapture());
        Native.BeginLogCapture();
        GUIPass.Run(EventType.Repaint, 0, 0, () => GUI.DrawTexture(new Rect(0, 0, 10, 10), null));
        StringAssert.Contains("texture is null", Native.EndLogCapture());
    }

    [Test]
    public void TooltipsAndTints()
    {
        GUIPass.Run(EventType.Repaint, 0, 0,
                    () =>
                    {
                        Assert.AreEqual("", GUI.tooltip);
                        Assert.IsNull(GUI.mouseTooltip);
                        GUI.tooltip = "tip";
                        Assert.AreEqual("tip", GUI.tooltip);
                        Assert.AreEqual(new Color(1, 1, 1, 1), GUI.color);
                        GUI.backgroundColor = new Color(1, 0, 0, 1);
                        Assert.AreEqual(new Color(1, 0, 0, 1), GUI.backgroundColor);
                        Assert.AreEqual(1, GUI.depth);
                        Assert.IsFalse(GUI.changed);
                    });
    }
}
}
