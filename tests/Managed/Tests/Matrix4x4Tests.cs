using System;
using System.Runtime.InteropServices;
using NUnit.Framework;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class Matrix4x4Tests
{
    static Matrix4x4 Counting()
    {
        Matrix4x4 m = new Matrix4x4();
        for (int i = 0; i < 16; i++)
            m[i] = i;
        return m;
    }

    [Test]
    public void StoredColumnByColumn()
    {
        Assert.AreEqual(64, Marshal.SizeOf(typeof(Matrix4x4)));
        Assert.AreEqual(4, (int)Marshal.OffsetOf(typeof(Matrix4x4), "m10"));
        Assert.AreEqual(16, (int)Marshal.OffsetOf(typeof(Matrix4x4), "m01"));
        Matrix4x4 m = Counting();
        Assert.AreEqual(1f, m[1, 0]);
        Assert.AreEqual(4f, m[0, 1]);
        Assert.AreEqual(4f, m[4, 0]);
        Assert.AreEqual(14f, m.m23);
    }

    [TestCase(16)]
    [TestCase(-1)]
    public void SingleIndexOutsideTheMatrixThrows(int index)
    {
        Matrix4x4 m = Counting();
        Assert.Throws<IndexOutOfRangeException>(() =>
                                                { float unused = m[index]; });
        Assert.Throws<IndexOutOfRangeException>(() => m[index] = 0f);
    }

    [Test]
    public void TwoIndexFormsCheckOnlyTheSum()
    {
        Matrix4x4 m = Counting();
        Assert.Throws<IndexOutOfRangeException>(() =>
                                                { float unused = m[0, 4]; });
        Assert.AreEqual(4f, m[4, 0]);
    }

    [Test]
    public void MultiplyPoint()
    {
        Vector3 p = new Vector3(1f, 2f, 3f);
        Assert.IsTrue(p.Equals(Matrix4x4.Identity.MultiplyPoint(p)));
        Matrix4x4 halving = Matrix4x4.Identity;
        halving.m33 = 2f;
        Assert.IsTrue(new Vector3(0.5f, 1f, 1.5f).Equals(halving.MultiplyPoint(p)));
        Matrix4x4 flat = Matrix4x4.Identity;
        flat.m33 = 0f;
        Assert.IsTrue(float.IsInfinity(flat.MultiplyPoint(p).x));
    }

    [Test]
    public void VectorsIgnoreTranslationPoints3x4IgnoreTheLastRow()
    {
        Matrix4x4 m = Matrix4x4.Identity;
        m.m03 = 10f;
        m.m33 = 2f;
        Vector3 p = new Vector3(1f, 2f, 3f);
        Assert.IsTrue(p.Equals(m.MultiplyVector(p)));
        Assert.IsTrue(new Vector3(11f, 2f, 3f).Equals(m.MultiplyPoint3x4(p)));
        Assert.IsTrue(new Vector3(2f, 3f, 4f)
                          .Equals(Matrix4x4.Scale(new Vector3(2f, 3f, 4f)).MultiplyPoint3x4(Vector3.One)));
    }

    [Test]
    public void ProductsRowTimesColumn()
    {
        Matrix4x4 m = Counting();
        Matrix4x4 p = m * Matrix4x4.Identity;
        Assert.IsTrue(m.Equals(p));
        Matrix4x4 square = m * m;
        // Row 0 of m is (0, 4, 8, 12), column 0 is (0, 1, 2, 3).
        Assert.AreEqual(0f * 0f + 4f * 1f + 8f * 2f + 12f * 3f, square[0, 0]);
        Vector4 v = m * new Vector4(1f, 0f, 0f, 0f);
        Assert.IsTrue(m.GetColumn(0).Equals(v));
    }

    [Test]
    public void EqualIsApproximateEqualsIsExact()
    {
        Matrix4x4 a = Counting();
        Matrix4x4 b = Counting();
        b[5] += 0.000001f;
        Assert.IsTrue(a == b);
        Assert.IsFalse(a != b);
        Assert.IsFalse(a.Equals(b));
        Assert.IsTrue(a.Equals(Counting()));
        Assert.AreEqual(a.GetHashCode(), Counting().GetHashCode());
    }

    [Test]
    public void InverseAndTRS()
    {
        Quaternion q = Quaternion.Euler(10f, 20f, 30f);
        Matrix4x4 trs = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), q, new Vector3(2f, 2f, 2f));
        Vector3 p = new Vector3(1f, 0f, 0f);
        Vector3 expected = q * new Vector3(2f, 0f, 0f) + new Vector3(1f, 2f, 3f);
        Assert.IsTrue(expected == trs.MultiplyPoint3x4(p));
        Assert.IsTrue(Matrix4x4.Identity == trs * trs.inverse);
        Matrix4x4 set = new Matrix4x4();
        set.SetTRS(new Vector3(1f, 2f, 3f), q, new Vector3(2f, 2f, 2f));
        Assert.IsTrue(trs.Equals(set));
    }

    [Test]
    public void SingularInverseReturnsTheInput()
    {
        Matrix4x4 singular = Matrix4x4.Scale(new Vector3(2f, 0f, 3f));
        singular.m03 = 5f;
        Assert.IsTrue(singular.Equals(Matrix4x4.Inverse(singular)));
    }
}
}
