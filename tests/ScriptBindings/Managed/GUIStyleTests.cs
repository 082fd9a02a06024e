using System;
using System.Reflection;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class GUIStyleTests
{
    const BindingFlags kAny = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance;

    static object Invoke(object target, string name, params object[] arguments)
    {
        try
        {
            return target.GetType().GetMethod(name, kAny).Invoke(target, arguments);
        }
        catch (TargetInvocationException e)
        {
            throw e.InnerException;
        }
    }

    [Test]
    public void WrappersAreMadeOnceAndPointIntoTheStyle()
    {
        GUIStyle style = new GUIStyle();
        Assert.AreSame(style.normal, style.normal);
        Assert.AreSame(style.margin, style.margin);
        Assert.AreNotSame(style.normal, style.hover);
        style.normal.textColor = new Color(0.25f, 0.5f, 1f, 1f);
        Assert.AreEqual(new Color(0.25f, 0.5f, 1f, 1f), style.normal.textColor);
        // A new state: opaque black text, no background.
        GUIStyleState state = new GUIStyleState();
        Assert.AreEqual(new Color(0f, 0f, 0f, 1f), state.textColor);
        Assert.IsNull(state.background);
    }

    [Test]
    public void AssigningAnOffsetCopiesItsValues()
    {
        GUIStyle style = new GUIStyle();
        RectOffset before = style.margin;
        RectOffset given = new RectOffset(1, 2, 3, 4);
        style.margin = given;
        given.left = 40;
        Assert.AreEqual(1, style.margin.left);
        Assert.AreSame(before, style.margin);
        Assert.AreEqual(4, before.bottom);
    }

    [Test]
    public void ACopyHasItsOwnRecord()
    {
        GUIStyle source = new GUIStyle();
        source.name = "source";
        source.fixedHeight = 12f;
        GUIStyle copy = new GUIStyle(source);
        copy.name = "copy";
        Assert.AreEqual("source", source.name);
        Assert.AreEqual(12f, copy.fixedHeight);
        Assert.AreNotSame(source.normal, copy.normal);
        Assert.AreSame(GUIStyle.none, GUIStyle.none);
    }

    [TestCase("GetStyleStatePtr", 8)]
    [TestCase("GetStyleStatePtr", -1)]
    [TestCase("GetRectOffsetPtr", 4)]
    public void IndicesOutsideTheRecordAreRefused(string method, int index)
    {
        Assert.Throws<ArgumentOutOfRangeException>(() => Invoke(new GUIStyle(), method, index));
    }

    [Test]
    public void AssignRectOffsetOutsideTheRecordIsRefused()
    {
        RectOffset offset = new RectOffset(1, 1, 1, 1);
        FieldInfo pointer = typeof(RectOffset).GetField("m_Ptr", kAny);
        Assert.Throws<ArgumentOutOfRangeException>(
            () => Invoke(new GUIStyle(), "AssignRectOffset", 4, pointer.GetValue(offset)));
    }

    [Test]
    public void RectOffsetsGrowAndShrinkRectangles()
    {
        RectOffset offset = new RectOffset(1, 2, 3, 4);
        Assert.AreEqual(3, offset.horizontal);
        Assert.AreEqual(7, offset.vertical);
        Assert.AreEqual(new Rect(9, 17, 103, 57), offset.Add(new Rect(10, 20, 100, 50)));
        Assert.AreEqual(new Rect(11, 23, 97, 43), offset.Remove(new Rect(10, 20, 100, 50)));
        Assert.AreEqual(-3f, new RectOffset(5, 5, 0, 0).Remove(new Rect(0, 0, 7, 1)).width);
    }

    [Test]
    public void AStyleWithoutRecordRaisesGetRef()
    {
        GUIStyle style = new GUIStyle();
        FieldInfo pointer = typeof(GUIStyle).GetField("m_Ptr", kAny);
        IntPtr saved = (IntPtr)pointer.GetValue(style);
        pointer.SetValue(style, IntPtr.Zero);
        try
        {
            NullReferenceException e = Assert.Throws<NullReferenceException>(() =>
                                                                             { string n = style.name; });
            Assert.AreEqual("GetRef", e.Message);
        }
        finally
        {
            pointer.SetValue(style, saved);
        }
    }

    [Test]
    public void HeightDependsOnWidthOnlyForWrappedTextWithoutFixedHeight()
    {
        GUIStyle style = new GUIStyle();
        style.wordWrap = true;
        Assert.IsTrue((bool)Invoke(style, "HeightDependsOnWidth"));
        style.fixedHeight = 20f;
        Assert.IsFalse((bool)Invoke(style, "HeightDependsOnWidth"));
        style.fixedHeight = 0f;
        style.imagePosition = ImagePosition.ImageOnly;
        Assert.IsFalse((bool)Invoke(style, "HeightDependsOnWidth"));
    }
}
}
