using System.Runtime.InteropServices;
using NUnit.Framework;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class GeometryTests
{
    [Test]
    public void Layouts()
    {
        Assert.AreEqual(24, Marshal.SizeOf(typeof(Bounds)));
        Assert.AreEqual(16, Marshal.SizeOf(typeof(Plane)));
        Assert.AreEqual(24, Marshal.SizeOf(typeof(Ray)));
    }

    [Test]
    public void BoundsDerivedCorners()
    {
        Bounds b = new Bounds(new Vector3(1f, 2f, 3f), new Vector3(2f, 4f, 6f));
        Assert.IsTrue(new Vector3(1f, 2f, 3f).Equals(b.extents));
        Assert.IsTrue(Vector3.Zero.Equals(b.min));
        Assert.IsTrue(new Vector3(2f, 4f, 6f).Equals(b.max));
        Assert.IsTrue(new Vector3(2f, 4f, 6f).Equals(b.size));
        b.min = new Vector3(-1f, 0f, 0f);
        Assert.IsTrue(new Vector3(2f, 4f, 6f).Equals(b.max));
        Assert.IsTrue(new Vector3(0.5f, 2f, 3f).Equals(b.center));
        Assert.IsTrue(new Vector3(1.5f, 2f, 3f).Equals(b.extents));
        b.max = new Vector3(3f, 4f, 6f);
        Assert.IsTrue(new Vector3(-1f, 0f, 0f).Equals(b.min));
    }

    [Test]
    public void BoundsThatTouchIntersect()
    {
        Bounds a = new Bounds(Vector3.Zero, new Vector3(2f, 2f, 2f));
        Bounds touching = new Bounds(new Vector3(2f, 0f, 0f), new Vector3(2f, 2f, 2f));
        Bounds apart = new Bounds(new Vector3(2.5f, 0f, 0f), new Vector3(2f, 2f, 2f));
        Bounds nan = new Bounds(new Vector3(float.NaN, 0f, 0f), new Vector3(2f, 2f, 2f));
        Assert.IsTrue(a.Intersects(touching));
        Assert.IsTrue(touching.Intersects(a));
        Assert.IsFalse(a.Intersects(apart));
        Assert.IsFalse(a.Intersects(nan));
    }

    [Test]
    public void BoundsEqualsAndHash()
    {
        Bounds a = new Bounds(new Vector3(1f, 0f, 0f), Vector3.Zero);
        Assert.IsTrue(a.Equals(new Bounds(new Vector3(1f, 0f, 0f), Vector3.Zero)));
        Assert.IsFalse(a.Equals(new Bounds(new Vector3(1f, 0f, 0f), new Vector3(0f, 0f, 1e-7f))));
        Assert.AreEqual(Bits.Of(1f), a.GetHashCode());
    }

    [Test]
    public void PlaneFromNormalAndPoint()
    {
        Plane p = new Plane(new Vector3(0f, 2f, 0f), new Vector3(0f, 5f, 0f));
        Assert.IsTrue(Vector3.Up.Equals(p.normal));
        Assert.AreEqual(-5f, p.distance);
    }

    // origin y, direction, whether it hits, enter
    [TestCase(0f, 0f, 1f, true, 5f)]
    [TestCase(10f, 0f, 1f, false, -5f)]
    [TestCase(0f, 1f, 0f, false, 0f)]
    public void PlaneRaycast(float originY, float dirX, float dirY, bool hits, float enter)
    {
        Plane p = new Plane(new Vector3(0f, 2f, 0f), new Vector3(0f, 5f, 0f));
        float result;
        Assert.AreEqual(
            hits, p.Raycast(new Ray(new Vector3(0f, originY, 0f), new Vector3(dirX, dirY, 0f)), out result));
        Assert.AreEqual(enter, result);
    }

    [Test]
    public void ZeroNormalPlaneNeverHits()
    {
        Plane p = new Plane(Vector3.Zero, new Vector3(1f, 2f, 3f));
        Assert.IsTrue(Vector3.Zero.Equals(p.normal));
        Assert.AreEqual(0f, p.distance);
        float enter;
        Assert.IsFalse(p.Raycast(new Ray(Vector3.Zero, Vector3.Up), out enter));
        Assert.AreEqual(0f, enter);
    }

    [Test]
    public void RayNormalisesItsDirection()
    {
        Ray r = new Ray(new Vector3(1f, 1f, 1f), new Vector3(0f, 0f, 5f));
        Assert.IsTrue(Vector3.Forward.Equals(r.direction));
        Assert.IsTrue(new Vector3(1f, 1f, 3f).Equals(r.PointAt(2f)));
        Ray tiny = new Ray(new Vector3(1f, 1f, 1f), new Vector3(0f, 0f, 1e-6f));
        Assert.IsTrue(new Vector3(1f, 1f, 1f).Equals(tiny.PointAt(100f)));
    }
}
}
