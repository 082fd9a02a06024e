using NUnit.Framework;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class QuaternionTests
{
    const float kHalf = 0.70710678f;

    static void AssertNear(Quaternion expected, Quaternion actual)
    {
        Assert.AreEqual(expected.x, actual.x, 1e-5f, "x");
        Assert.AreEqual(expected.y, actual.y, 1e-5f, "y");
        Assert.AreEqual(expected.z, actual.z, 1e-5f, "z");
        Assert.AreEqual(expected.w, actual.w, 1e-5f, "w");
    }

    static void AssertNear(Vector3 expected, Vector3 actual)
    {
        Assert.AreEqual(expected.x, actual.x, 1e-4f, "x");
        Assert.AreEqual(expected.y, actual.y, 1e-4f, "y");
        Assert.AreEqual(expected.z, actual.z, 1e-4f, "z");
    }

    [Test]
    public void IdentityIsNeutral()
    {
        Quaternion q = new Quaternion(0.1f, 0.2f, 0.3f, 0.9f);
        Assert.IsTrue(q.Equals(Quaternion.Identity * q));
        Assert.IsTrue(q.Equals(q * Quaternion.Identity));
        Vector3 v = new Vector3(1f, 2f, 3f);
        Assert.IsTrue(v.Equals(Quaternion.Identity * v));
    }

    [Test]
    public void TwoQuarterTurnsMakeAHalfTurn()
    {
        Quaternion quarter = new Quaternion(0f, kHalf, 0f, kHalf);
        AssertNear(new Quaternion(0f, 1f, 0f, 0f), quarter * quarter);
    }

    [Test]
    public void EqualityIsByDotSoTheNegationDiffers()
    {
        Quaternion q = new Quaternion(0f, 1f, 0f, 0f);
        Quaternion minus = new Quaternion(-q.x, -q.y, -q.z, -q.w);
        Assert.IsFalse(q == minus);
        Assert.IsTrue(q != minus);
        Assert.AreEqual(0f, Quaternion.Angle(q, minus));
    }

    [Test]
    public void AngleNeverTakesTheArcCosineAboveOne()
    {
        Quaternion slightlyLong = new Quaternion(0f, 0f, 0f, 1.0000001f);
        Assert.AreEqual(0f, Quaternion.Angle(slightlyLong, Quaternion.Identity));
        Assert.AreEqual(90f, Quaternion.Angle(Quaternion.Identity, new Quaternion(0f, kHalf, 0f, kHalf)),
                        1e-3f);
    }

    [Test]
    public void MultiplyVectorRotatesAndScalesByNonUnitQuaternions()
    {
        Quaternion quarter = new Quaternion(0f, kHalf, 0f, kHalf);
        AssertNear(new Vector3(0f, 0f, -1f), quarter * new Vector3(1f, 0f, 0f));
        // Nothing normalises q: twice the quarter turn maps (1, 0, 0) to (-3, 0, -4).
        Quaternion doubled = new Quaternion(0f, 2f * kHalf, 0f, 2f * kHalf);
        AssertNear(new Vector3(-3f, 0f, -4f), doubled * new Vector3(1f, 0f, 0f));
    }

    [Test]
    public void EulerFormsAgreeAndRoundTripInDegrees()
    {
        Quaternion a = Quaternion.Euler(0f, 90f, 0f);
        Quaternion b = Quaternion.Euler(new Vector3(0f, 90f, 0f));
        Assert.IsTrue(a.Equals(b));
        AssertNear(new Quaternion(0f, kHalf, 0f, kHalf), a);
        AssertNear(new Vector3(0f, 90f, 0f), a.eulerAngles);
        AssertNear(new Vector3(30f, 45f, 60f), Quaternion.Euler(30f, 45f, 60f).eulerAngles);
    }

    [Test]
    public void AngleAxis()
    {
        AssertNear(new Quaternion(0f, kHalf, 0f, kHalf), Quaternion.AngleAxis(90f, new Vector3(0f, 5f, 0f)));
        Assert.IsTrue(Quaternion.Identity.Equals(Quaternion.AngleAxis(90f, new Vector3(0f, 1e-7f, 0f))));
    }

    [Test]
    public void FromToAndLookRotation()
    {
        Quaternion turn = Quaternion.FromToRotation(new Vector3(1f, 0f, 0f), new Vector3(0f, 0f, -2f));
        AssertNear(new Vector3(0f, 0f, -1f), turn * new Vector3(1f, 0f, 0f));
        Quaternion look = Quaternion.LookRotation(new Vector3(1f, 0f, 0f));
        AssertNear(new Vector3(1f, 0f, 0f), look * Vector3.Forward);
        AssertNear(Vector3.Up, look * Vector3.Up);
        // Forward along up: still a rotation that looks along forward.
        Quaternion upwards = Quaternion.LookRotation(Vector3.Up, Vector3.Up);
        AssertNear(Vector3.Up, upwards * Vector3.Forward);
        Assert.IsTrue(Quaternion.Identity.Equals(Quaternion.LookRotation(Vector3.Zero)));
    }

    [Test]
    public void InterpolationClampsTAndInverseIsTheConjugate()
    {
        Quaternion a = Quaternion.Identity;
        Quaternion b = new Quaternion(0f, kHalf, 0f, kHalf);
        AssertNear(b, Quaternion.Slerp(a, b, 2f));
        AssertNear(a, Quaternion.Lerp(a, b, -1f));
        AssertNear(Quaternion.Euler(0f, 45f, 0f), Quaternion.Slerp(a, b, 0.5f));
        // Lerp takes the shorter way: towards -b it still lands on b's rotation.
        Quaternion minusB = new Quaternion(0f, -kHalf, 0f, -kHalf);
        AssertNear(b, Quaternion.Lerp(a, minusB, 1f));
        Quaternion q = new Quaternion(1f, 2f, 3f, 4f);
        Assert.IsTrue(new Quaternion(-1f, -2f, -3f, 4f).Equals(Quaternion.Inverse(q)));
    }

    [Test]
    public void HashAndEquals()
    {
        Assert.AreEqual(Bits.Of(1f) >> 1, Quaternion.Identity.GetHashCode());
        Assert.IsFalse(Quaternion.Identity.Equals(new Vector4(0f, 0f, 0f, 1f)));
    }
}
}
