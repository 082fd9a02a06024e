using System;
using System.Runtime.InteropServices;
using NUnit.Framework;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class VectorTests
{
    [Test]
    public void LayoutsArePackedFloats()
    {
        Assert.AreEqual(8, Marshal.SizeOf(typeof(Vector2)));
        Assert.AreEqual(12, Marshal.SizeOf(typeof(Vector3)));
        Assert.AreEqual(16, Marshal.SizeOf(typeof(Vector4)));
        Assert.AreEqual(8, (int)Marshal.OffsetOf(typeof(Vector3), "z"));
    }

    // x of the difference from zero, and whether Equal holds; NotEqual must be its opposite.
    [TestCase(1e-6f, true)]
    [TestCase(1e-5f, false)]
    [TestCase(9.99e-6f, true)]
    public void ApproximateEqualityAgainstTheThreshold(float x, bool equal)
    {
        Assert.AreEqual(equal, new Vector3(x, 0f, 0f) == Vector3.Zero);
        Assert.AreEqual(!equal, new Vector3(x, 0f, 0f) != Vector3.Zero);
        Assert.AreEqual(equal, new Vector2(x, 0f) == Vector2.Zero);
        Assert.AreEqual(equal, new Vector4(x, 0f, 0f, 0f) == Vector4.Zero);
    }

    [Test]
    public void TheDifferenceOf1e5SquaresToExactlyTheThreshold()
    {
        Assert.AreEqual(0x2EDBE6FE, Bits.Of(Vector3.SqrMagnitude(new Vector3(1e-5f, 0f, 0f))));
    }

    [Test]
    public void NaNIsNeitherEqualNorNotEqualYetEqualsItsCopy()
    {
        Vector3 v = new Vector3(float.NaN, 0f, 0f);
        Vector3 copy = v;
        Assert.IsFalse(v == copy);
        Assert.IsFalse(v != copy);
        object boxed = v;
        Assert.IsTrue(boxed.Equals((object)v));
        Vector4 w = new Vector4(0f, 0f, 0f, float.NaN);
        Assert.IsFalse(Vector4.Equal(w, w));
        Assert.IsFalse(Vector4.NotEqual(w, w));
    }

    [Test]
    public void EqualsNeedsTheSameTypeAndExactComponents()
    {
        Assert.IsFalse(new Vector3(1f, 2f, 3f).Equals(new Vector4(1f, 2f, 3f, 0f)));
        Assert.IsFalse(new Vector3(1f, 2f, 3f).Equals(null));
        Assert.IsFalse(new Vector3(1f, 2f, 3f).Equals(new Vector3(1f, 2f, 3.000001f)));
        Assert.IsTrue(new Vector3(0f, 0f, 0f).Equals(new Vector3(-0f, 0f, 0f)));
    }

    [TestCase(1e-6f, 0f)]
    [TestCase(2e-5f, 1f)]
    public void NormalizeZeroesShortVectors(float x, float expected)
    {
        Vector3 v = new Vector3(x, 0f, 0f);
        Assert.AreEqual(expected, v.normalized.x);
        Assert.AreEqual(expected, Vector3.Normalize(v).x);
        v.Normalize();
        Assert.AreEqual(expected, v.x);
        Vector2 v2 = new Vector2(x, 0f);
        Assert.AreEqual(expected, v2.normalized.x);
        Assert.AreEqual(x, v2.x);
        Assert.AreEqual(expected, new Vector4(x, 0f, 0f, 0f).normalized.x);
    }

    [Test]
    public void NormalizeOfNaNIsZero()
    {
        Assert.IsTrue(Vector3.Zero.Equals(new Vector3(float.NaN, 0f, 0f).normalized));
    }

    [Test]
    public void StepTowards()
    {
        Vector3 target = new Vector3(3f, 4f, 0f);
        Vector3 step = Vector3.StepTowards(Vector3.Zero, target, 1f);
        Assert.AreEqual(0.6f, step.x, 1e-7f);
        Assert.AreEqual(0.8f, step.y, 1e-7f);
        Assert.AreEqual(0f, step.z);
        Assert.IsTrue(target.Equals(Vector3.StepTowards(Vector3.Zero, target, 5f)));
        Assert.IsTrue(target.Equals(Vector3.StepTowards(Vector3.Zero, target, 7f)));
        Assert.IsTrue(target.Equals(Vector3.StepTowards(target, target, 0f)));
        Assert.AreEqual(-0.6f, Vector3.StepTowards(Vector3.Zero, target, -1f).x, 1e-7f);
    }

    [TestCase(1.5f, 1f)]
    [TestCase(-1f, 0f)]
    [TestCase(0.5f, 0.5f)]
    public void LerpClampsT(float t, float clamped)
    {
        Vector3 a = new Vector3(1f, 2f, 3f);
        Vector3 b = new Vector3(5f, 6f, 7f);
        Assert.IsTrue(Vector3.Lerp(a, b, clamped).Equals(Vector3.Lerp(a, b, t)));
        Assert.IsTrue(Vector2.Lerp(a, b, clamped).Equals(Vector2.Lerp(a, b, t)));
        Assert.IsTrue(Vector4.Lerp(a, b, clamped).Equals(Vector4.Lerp(a, b, t)));
    }

    [Test]
    public void LerpWithNaNGivesNaN()
    {
        Assert.IsNaN(Vector3.Lerp(Vector3.Zero, Vector3.One, float.NaN).x);
    }

    [Test]
    public void DotRoundsOnceNotPerProduct()
    {
        // a = 1 + 3 ulp: rounding a * a to float first would give exactly 3 * 2^-22.
        float a = Bits.FromInt(0x3F800003);
        Vector3 u = new Vector3(a, 1f, 0f);
        Vector3 v = new Vector3(a, -1f, 0f);
        Assert.AreEqual((float)((double)a * a - 1.0), Vector3.Dot(u, v));
        Assert.AreNotEqual(Bits.FromInt(0x35400000), Vector3.Dot(u, v));
    }

    [Test]
    public void CrossAndScale()
    {
        Assert.IsTrue(Vector3.Forward.Equals(Vector3.Cross(Vector3.Right, Vector3.Up)));
        Assert.IsTrue(new Vector3(4f, 10f, 18f)
                          .Equals(Vector3.Scale(new Vector3(1f, 2f, 3f), new Vector3(4f, 5f, 6f))));
    }

    [Test]
    public void IndexersCheckTheRange()
    {
        Vector3 v = new Vector3(1f, 2f, 3f);
        Assert.AreEqual(3f, v[2]);
        Assert.Throws<IndexOutOfRangeException>(() => v[3] = 1f);
        Assert.Throws<IndexOutOfRangeException>(() =>
                                                { float unused = v[-1]; });
        Assert.IsTrue(new Vector3(1f, 2f, 3f).Equals(v));
        Vector4 w = new Vector4();
        w[3] = 5f;
        Assert.AreEqual(5f, w.w);
        Assert.Throws<IndexOutOfRangeException>(() => w[4] = 1f);
    }

    [Test]
    public void Hashes()
    {
        Assert.AreEqual(1065353216, new Vector2(1f, 0f).GetHashCode());
        Assert.AreEqual(-33554432, new Vector2(0f, 1f).GetHashCode());
        Assert.AreEqual(1065353216 >> 2, new Vector3(0f, 0f, 1f).GetHashCode());
        Assert.AreEqual(unchecked((int)0xBF800000) >> 2, new Vector3(0f, 0f, -1f).GetHashCode());
        Assert.AreEqual(unchecked((int)0xBF800000) >> 1, new Vector4(0f, 0f, 0f, -1f).GetHashCode());
    }

    [Test]
    public void Conversions()
    {
        Vector3 v3 = new Vector4(1f, 2f, 3f, 4f);
        Vector4 back = v3;
        Assert.IsTrue(new Vector4(1f, 2f, 3f, 0f).Equals(back));
        Vector3 fromV2 = new Vector2(1f, 2f);
        Assert.IsTrue(new Vector3(1f, 2f, 0f).Equals(fromV2));
        Vector2 fromV3 = new Vector3(1f, 2f, 3f);
        Assert.IsTrue(new Vector2(1f, 2f).Equals(fromV3));
    }

    [Test]
    public void DistanceAndMagnitude()
    {
        Assert.AreEqual(5f, Vector3.Distance(new Vector3(3f, 4f, 0f), Vector3.Zero));
        Assert.AreEqual(5f, Vector2.Distance(new Vector2(3f, 4f), Vector2.Zero));
        Assert.AreEqual(25f, new Vector3(3f, 4f, 0f).sqrMagnitude);
        Assert.AreEqual(2f, new Vector4(1f, 1f, 1f, 1f).magnitude);
    }

    [Test]
    public void TextShowsEveryComponentInOrder()
    {
        Assert.AreEqual(string.Format("({0:F1}, {1:F1}, {2:F1})", 1f, 2.5f, -3f),
                        new Vector3(1f, 2.5f, -3f).ToString());
        Assert.AreEqual(new Vector4(1f, 2f, 3f, 4f).ToString(), new Quaternion(1f, 2f, 3f, 4f).ToString());
    }
}
}
