using System;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class GUIElementTests
{
    [TearDown]
    public void DestroyElements()
    {
        GUINative.DestroyAll();
    }

    [Test]
    public void TextAndSizeOfAGUIText()
    {
        GUIText text = GUINative.MakeText("old");
        text.text = "Über 9000";
        Assert.AreEqual("Über 9000", GUINative.TextOf(text));
        text.fontSize = 24;
        Assert.AreEqual(24, GUINative.FontSizeOf(text));
        // Stored as given: the layout refuses what a font cannot do.
        text.fontSize = -3;
        Assert.AreEqual(-3, GUINative.FontSizeOf(text));
    }

    [Test]
    public void ColourTextureAndInsetOfAGUITexture()
    {
        GUITexture texture = GUINative.MakeTexture(1.5f, -2f, 30f, 40.25f, 0f);
        Assert.AreEqual(new Color(0.5f, 0.5f, 0.5f, 0.5f), texture.color);
        texture.color = new Color(1f, 0.25f, 0f, 0.75f);
        Assert.AreEqual(new Color(1f, 0.25f, 0f, 0.75f), texture.color);
        Assert.IsNotNull(texture.texture);
        Assert.AreEqual(new Rect(1.5f, -2f, 30f, 40.25f), texture.pixelInset);
        texture.pixelInset = new Rect(-32f, -32f, 64f, 64f);
        Rect inset = texture.pixelInset;
        Assert.AreEqual(-32f, inset.x);
        Assert.AreEqual(-32f, inset.y);
        Assert.AreEqual(64f, inset.width);
        Assert.AreEqual(64f, inset.height);
    }

    [Test]
    public void TheElementsOwnTestIsHalfOpen()
    {
        GUITexture texture = GUINative.MakeTexture(100f, 200f, 50f, 40f, 0f);
        Assert.IsTrue(texture.HitTest(new Vector3(100f, 200f, 7f)));
        Assert.IsTrue(texture.HitTest(new Vector3(149.5f, 239.5f, 0f)));
        Assert.IsFalse(texture.HitTest(new Vector3(150f, 220f, 0f)));
        Assert.IsFalse(texture.HitTest(new Vector3(120f, 240f, 0f)));
    }

    [Test]
    public void TheLayersHitTestFindsTheGreaterDepth()
    {
        GUILayer layer = GUINative.MakeLayer(0f, 0f, 1f, 1f);
        GUITexture back = GUINative.MakeTexture(10f, 10f, 100f, 100f, 1f);
        GUITexture front = GUINative.MakeTexture(50f, 50f, 100f, 100f, 2f);
        Assert.IsNull(layer.HitTest(new Vector3(60f, 60f, 0f)), "before the layer has rendered");
        GUINative.Render(layer);
        Assert.AreSame(front, layer.HitTest(new Vector3(60f, 60f, 0f)));
        Assert.AreSame(back, layer.HitTest(new Vector3(20f, 20f, 0f)));
        Assert.IsNull(layer.HitTest(new Vector3(300f, 300f, 0f)));
        Assert.IsNull(layer.HitTest(new Vector3(320f, 20f, 0f)), "outside the viewport");
    }

    [Test]
    public void DrawTextureReadsItsRecord()
    {
        InternalDrawTextureArguments arguments = new InternalDrawTextureArguments();
        arguments.screenRect = new Rect(0f, 0f, 10f, 10f);
        arguments.sourceRect = new Rect(0f, 0f, 1f, 1f);
        arguments.color = new Color32(128, 128, 128, 128);
        Native.BeginLogCapture();
        Graphics.DrawTexture(ref arguments);
        StringAssert.Contains("DrawGUITexture: texture is null", Native.EndLogCapture());
        arguments.texture = GUINative.MakeTexture(0f, 0f, 1f, 1f, 0f).texture;
        arguments.leftBorder = 2;
        Native.BeginLogCapture();
        Graphics.DrawTexture(ref arguments);
        Assert.AreEqual("", Native.EndLogCapture());
    }

    [Test]
    public void ADestroyedElementRaises()
    {
        GUIText text = GUINative.MakeText("gone");
        GUINative.DestroyElement(text);
        Assert.Throws<NullReferenceException>(delegate { text.text = "x"; });
        GUITexture texture = GUINative.MakeTexture(0f, 0f, 1f, 1f, 0f);
        GUINative.DestroyElement(texture);
        Assert.Throws<NullReferenceException>(delegate { Color c = texture.color; });
        Assert.Throws<NullReferenceException>(delegate { texture.HitTest(new Vector3(0f, 0f, 0f)); });
    }
}
}
