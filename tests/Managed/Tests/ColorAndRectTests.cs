using System.Runtime.InteropServices;
using NUnit.Framework;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class ColorAndRectTests
{
    [Test]
    public void Layouts()
    {
        Assert.AreEqual(16, Marshal.SizeOf(typeof(Color)));
        Assert.AreEqual(4, Marshal.SizeOf(typeof(Color32)));
        Assert.AreEqual(16, Marshal.SizeOf(typeof(Rect)));
    }

    [Test]
    public void ThreeChannelColourIsOpaque()
    {
        Assert.AreEqual(1f, new Color(0.1f, 0.2f, 0.3f).a);
    }

    [TestCase(2f, 1f)]
    [TestCase(-1f, 0f)]
    [TestCase(0.5f, 0.5f)]
    public void LerpClampsTAndIncludesAlpha(float t, float channel)
    {
        Color c = Color.Lerp(Color.Clear, new Color(1f, 1f, 1f, 1f), t);
        Assert.IsTrue(new Color(channel, channel, channel, channel).Equals(c));
    }

    [Test]
    public void EqualityOperatorIsApproximateEqualsIsExact()
    {
        Color a = new Color(0.5f, 0.5f, 0.5f, 0.5f);
        Color b = new Color(0.500001f, 0.500001f, 0.500001f, 0.500001f);
        Assert.IsTrue(a == b);
        Assert.IsFalse(a != b);
        Assert.IsFalse(a.Equals(b));
        Assert.IsFalse(a.Equals(new Vector4(0.5f, 0.5f, 0.5f, 0.5f)));
        Assert.AreEqual(new Vector4(0.5f, 0.5f, 0.5f, 0.5f).GetHashCode(), a.GetHashCode());
    }

    [Test]
    public void NamedColours()
    {
        Assert.IsTrue(new Color(1f, 235f / 255f, 4f / 255f, 1f).Equals(Color.Yellow));
        Assert.IsTrue(new Color(0f, 0f, 0f, 0f).Equals(Color.Clear));
        Assert.IsTrue(new Color(0f, 0f, 0f, 1f).Equals(Color.Black));
    }

    // channel in, byte out
    [TestCase(1.5f, 255)]
    [TestCase(-0.5f, 0)]
    [TestCase(0.5f, 127)]
    [TestCase(1f, 255)]
    [TestCase(0.999f, 254)]
    [TestCase(float.NaN, 0)]
    public void FromColorClampsScalesAndTruncates(float channel, int expected)
    {
        Color32 c = new Color(channel, channel, channel, channel);
        Assert.AreEqual(expected, c.r);
        Assert.AreEqual(expected, c.a);
    }

    [Test]
    public void ToColorDividesBy255()
    {
        Color c = new Color32(255, 0, 127, 255);
        Assert.IsTrue(new Color(1f, 0f, 127f / 255f, 1f).Equals(c));
        Assert.AreEqual(0.49803922f, c.b, 1e-8f);
    }

    [Test]
    public void RectMaximumEdgesAreExclusive()
    {
        Rect r = new Rect(0f, 0f, 10f, 10f);
        Assert.IsTrue(r.Contains(new Vector2(0f, 0f)));
        Assert.IsTrue(r.Contains(new Vector2(9.99f, 9.99f)));
        Assert.IsFalse(r.Contains(new Vector2(10f, 5f)));
        Assert.IsFalse(r.Contains(new Vector2(5f, 10f)));
        Assert.IsTrue(r.Contains(new Vector3(5f, 5f, 100f)));
        Assert.IsFalse(r.Contains(new Vector2(float.NaN, 5f)));
    }

    [Test]
    public void NegativeWidthContainsNothing()
    {
        Rect r = new Rect(10f, 0f, -5f, 5f);
        Assert.AreEqual(5f, r.xMax);
        Assert.IsFalse(r.Contains(new Vector2(7f, 1f)));
        Assert.IsFalse(r.Contains(new Vector2(10f, 1f)));
    }

    [Test]
    public void FromMinMaxAndAccessors()
    {
        Rect r = Rect.FromMinMax(1f, 2f, 4f, 8f);
        Assert.AreEqual(1f, r.x);
        Assert.AreEqual(2f, r.y);
        Assert.AreEqual(3f, r.width);
        Assert.AreEqual(6f, r.height);
        Assert.AreEqual(8f, r.yMax);
        r.Set(0f, 0f, 1f, 1f);
        Assert.AreEqual(1f, r.xMax);
        Assert.IsTrue(r.Equals(new Rect(r)));
    }

    [Test]
    public void RectEqualityOperatorsUseOrdinaryComparison()
    {
        Rect a = new Rect(float.NaN, 0f, 1f, 1f);
        Rect b = new Rect(float.NaN, 0f, 1f, 1f);
        Assert.IsFalse(a == b);
        Assert.IsTrue(a != b);
        Assert.IsTrue(a.Equals(b));
        Assert.IsTrue(new Rect(1f, 2f, 3f, 4f) == new Rect(1f, 2f, 3f, 4f));
    }

    [Test]
    public void RectHashTakesWidthSecond()
    {
        int one = Bits.Of(1f);
        Assert.AreEqual(one << 2, new Rect(0f, 0f, 1f, 0f).GetHashCode());
        Assert.AreEqual(one >> 2, new Rect(0f, 1f, 0f, 0f).GetHashCode());
        Assert.AreEqual(one >> 1, new Rect(0f, 0f, 0f, 1f).GetHashCode());
    }
}
}
