using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class TextureTests
{
    readonly List<Object> made = new List<Object>();

    Texture2D Make(int width, int height)
    {
        Texture2D texture = new Texture2D(width, height, TextureFormat.ARGB32, false);
        made.Add(texture);
        return texture;
    }

    [TearDown]
    public void DestroyMade()
    {
        foreach (Object each in made)
            Object.DestroyImmediate(each);
        made.Clear();
    }

    [Test]
    public void PixelsWrittenReadBackAndSurviveAPNG()
    {
        Texture2D texture = Make(4, 2);
        Assert.AreEqual(4, texture.width);
        Assert.AreEqual(2, texture.height);
        texture.filterMode = FilterMode.Point;
        texture.SetPixel(3, 1, new Color(1f, 0f, 0f, 1f));
        texture.SetPixel(0, 0, new Color(0f, 0f, 1f, 0f));
        texture.Apply();
        Assert.AreEqual(1f, texture.GetPixel(3, 1).r);
        Assert.AreEqual(0f, texture.GetPixel(3, 1).b);

        byte[] png = texture.EncodeToPNG();
        Assert.IsNotNull(png);
        Assert.AreEqual(new byte[] { 0x89, (byte)'P', (byte)'N', (byte)'G' }, new byte[] { png[0], png[1], png[2], png[3] });

        Texture2D loaded = Make(1, 1);
        Assert.IsTrue(loaded.LoadImage(png));
        Assert.AreEqual(4, loaded.width);
        Assert.AreEqual(2, loaded.height);
        Assert.AreEqual(1f, loaded.GetPixel(3, 1).r);
        Assert.AreEqual(1f, loaded.GetPixel(0, 0).b);
    }

    [Test]
    public void BytesThatAreNoImageGiveTheErrorImage()
    {
        Texture2D texture = Make(4, 4);
        Assert.IsTrue(texture.LoadImage(new byte[] { 1, 2, 3 }));
        Assert.AreEqual(8, texture.width);
        Assert.IsTrue(texture.LoadImage(null));
    }

    [TestCase(-1, 4)]
    [TestCase(4, 20000)]
    public void RefusedSizesRaiseAndLeaveNoTexture(int width, int height)
    {
        Texture2D texture = null;
        VornaException thrown = Assert.Throws<VornaException>(() => texture = new Texture2D(width, height));
        Assert.AreEqual("Failed to create texture because of invalid parameters.", thrown.Message);
        Assert.IsNull(texture);
    }

    [Test]
    public void ATextureMadeUnreadableRefusesPixelCalls()
    {
        Texture2D texture = Make(2, 2);
        texture.name = "Sealed";
        texture.Apply(false, true);
        string expected = "Texture 'Sealed' is not readable, the texture memory can not be accessed from scripts. " +
                          "You can make the texture readable in the Texture Import Settings.";
        Assert.AreEqual(expected, Assert.Throws<VornaException>(() => texture.GetPixel(0, 0)).Message);
        Assert.Throws<VornaException>(() => texture.SetPixel(0, 0, new Color(1f, 1f, 1f, 1f)));
        Assert.Throws<VornaException>(() => texture.EncodeToPNG());
        Assert.Throws<VornaException>(() => texture.Apply());
        Assert.AreEqual(2, texture.width);
    }

    [Test]
    public void ADestroyedTextureIsNull()
    {
        Texture2D texture = new Texture2D(2, 2);
        Object.DestroyImmediate(texture);
        Assert.Throws<System.NullReferenceException>(() => texture.GetPixel(0, 0));
        Assert.Throws<System.NullReferenceException>(() => Assert.AreEqual(0, texture.width));
    }
}
}
