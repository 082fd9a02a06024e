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
        Assert.AreEqual(new byte[] { 0x89, (byte)'P', (byte)'N', (byte)'G' },
                        new byte[] { png[0], png[1], png[2], png[3] });

        Texture2D loaded = Make(1, 1);
        Assert.IsTrue(loaded.LoadImage(png));
        Assert.AreEqual(4, loaded.width);
        Assert.AreEqual(2, loaded.height);
        Assert.AreEqual(1f, loaded.GetPixel(3, 1).r);
        Assert.AreEqual(1f, loaded.GetPixel(0, 0).b);
    }

    static Color Float(Color32 c)
    {
        return new Color(c.r / 255f, c.g / 255f, c.b / 255f, c.a / 255f);
    }

    [Test]
    public void BlocksOfPixelsReadAndWriteWhatSinglePixelsDo()
    {
        Texture2D texture = Make(5, 4);
        for (int y = 0; y < 4; y++)
        {
            for (int x = 0; x < 5; x++)
                texture.SetPixel(x, y, new Color(x / 4f, y / 3f, 0.5f, (x + y) / 7f));
        }
        Color32[] block = texture.GetPixels32(1, 2, 3, 2);
        Assert.AreEqual(6, block.Length);
        // Rows bottom first, each left to right.
        Assert.AreEqual(texture.GetPixel(1, 2), Float(block[0]));
        Assert.AreEqual(texture.GetPixel(3, 3), Float(block[5]));
        Color[] floats = texture.GetPixels(1, 2, 3, 2);
        Assert.AreEqual(texture.GetPixel(2, 3), floats[4]);
        Assert.AreEqual(20, texture.GetPixels32().Length);

        block[0] = new Color32(10, 20, 30, 40);
        texture.SetPixels32(1, 2, 3, 2, block);
        Assert.AreEqual(Float(new Color32(10, 20, 30, 40)), texture.GetPixel(1, 2));
        floats[0] = new Color(1f, 0f, 0f, 0.5f);
        texture.SetPixels(1, 2, 3, 2, floats);
        Assert.AreEqual(1f, texture.GetPixel(1, 2).r);
        Assert.AreEqual(128, texture.GetPixels32(1, 2, 1, 1)[0].a);
        // A pixel written through a block and one by one store the same bytes.
        texture.SetPixel(0, 0, new Color(0.3f, 0.6f, 0.9f, 0.45f));
        texture.SetPixels(4, 0, 1, 1, new[] { new Color(0.3f, 0.6f, 0.9f, 0.45f) });
        Assert.AreEqual(texture.GetPixels32(0, 0, 1, 1)[0], texture.GetPixels32(4, 0, 1, 1)[0]);

        Texture2D copy = Make(5, 4);
        copy.SetPixels32(texture.GetPixels32());
        Assert.AreEqual(texture.GetPixels32(), copy.GetPixels32());
        Assert.AreEqual(0, texture.GetPixels32(5, 4, 0, 0).Length);
    }

    [TestCase(-1, 0, 2, 2)]
    [TestCase(0, -1, 2, 2)]
    [TestCase(4, 0, 2, 1)]
    [TestCase(0, 3, 1, 2)]
    [TestCase(0, 0, -1, 1)]
    [TestCase(1, 1, int.MaxValue, 1)]
    public void ABlockOutsideTheTextureIsRefusedAndChangesNothing(int x, int y, int width, int height)
    {
        Texture2D texture = Make(5, 4);
        texture.name = "Map";
        texture.SetPixels32(new Color32[20]);
        var thrown = Assert.Throws<System.ArgumentException>(() => texture.GetPixels32(x, y, width, height));
        StringAssert.Contains("lies outside the 5 x 4 texture 'Map'", thrown.Message);
        Assert.Throws<System.ArgumentException>(() => texture.GetPixels(x, y, width, height));
        var white = new Color32[4];
        for (int i = 0; i < white.Length; i++)
            white[i] = new Color32(255, 255, 255, 255);
        Assert.Throws<System.ArgumentException>(() => texture.SetPixels32(x, y, width, height, white));
        Assert.Throws<System.ArgumentException>(() => texture.SetPixels(x, y, width, height, new Color[4]));
        Assert.AreEqual(new Color32[20], texture.GetPixels32());
    }

    [Test]
    public void AColourArrayThatDoesNotHoldTheBlockIsRefused()
    {
        Texture2D texture = Make(4, 4);
        StringAssert.Contains(
            "holds 3 colours, the 2 x 2 block needs 4",
            Assert.Throws<System.ArgumentException>(() => texture.SetPixels32(0, 0, 2, 2, new Color32[3]))
                .Message);
        Assert.Throws<System.ArgumentException>(() => texture.SetPixels(new Color[15]));
        Assert.Throws<System.ArgumentException>(() => texture.SetPixels32(null));
        texture.Apply(false, true);
        Assert.Throws<VornaException>(() => texture.GetPixels32());
    }

    [Test]
    public void BytesThatAreNoImageGiveTheErrorImage()
    {
        Texture2D texture = Make(4, 4);
        // The answer is true all the same: the texture shows the error image.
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
        string expected =
            "Texture 'Sealed' is not readable, the texture memory can not be accessed from scripts. " +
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
