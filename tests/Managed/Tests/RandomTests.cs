using NUnit.Framework;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class RandomTests
{
    [TearDown]
    public void Reseed()
    {
        NativeRandom.Seed(12345u);
    }

    [Test]
    public void StepFollowsXorShift128()
    {
        NativeRandom.SetState(1u, 2u, 3u, 4u);
        float unused = Random.value;
        uint s = 1u ^ (1u << 11);
        s ^= s >> 8;
        Assert.AreEqual(4u ^ (4u >> 19) ^ s, NativeRandom.GetW());
    }

    [Test]
    public void SeedingFromTheSameSecondRepeatsTheSequence()
    {
        NativeRandom.Seed(1700000000u);
        float a1 = Random.value;
        int a2 = Random.Range(0, 1000000);
        NativeRandom.Seed(1700000000u);
        Assert.AreEqual(a1, Random.value);
        Assert.AreEqual(a2, Random.Range(0, 1000000));
    }

    [Test]
    public void UnitDrawReachesBothEnds()
    {
        // From (0, 0, 0, w) a step gives w ^ (w >> 19): 0x7FFFF0 draws all 23 low bits set.
        NativeRandom.SetState(0u, 0u, 0u, 0x7FFFF0u);
        Assert.AreEqual(1f, Random.value);
        NativeRandom.SetState(0u, 0u, 0u, 0u);
        Assert.AreEqual(0f, Random.value);
        NativeRandom.SetState(0u, 0u, 0u, 0x7FFFF0u);
        Assert.AreEqual(0f, Random.Range(0f, 1f));
        NativeRandom.SetState(0u, 0u, 0u, 0u);
        Assert.AreEqual(1f, Random.Range(0f, 1f));
    }

    [Test]
    public void IntegerRanges()
    {
        for (int i = 0; i < 2000; i++)
        {
            int up = Random.Range(0, 10);
            Assert.That(up, Is.InRange(0, 9));
            int down = Random.Range(10, 0);
            Assert.That(down, Is.InRange(1, 10));
            Assert.AreEqual(0, Random.Range(0, 1));
            Assert.That(Random.Range(-5, 5), Is.InRange(-5, 4));
            Assert.That(Random.Range(int.MinValue, int.MaxValue), Is.InRange(int.MinValue, int.MaxValue - 1));
        }
    }

    [Test]
    public void EqualBoundsReturnThemWithoutADraw()
    {
        NativeRandom.SetState(1u, 2u, 3u, 4u);
        Assert.AreEqual(5, Random.Range(5, 5));
        Assert.AreEqual(4u, NativeRandom.GetW());
        Assert.AreEqual(1f, Random.Range(1f, 1f));
    }

    [Test]
    public void SpheresAndRotations()
    {
        for (int i = 0; i < 500; i++)
        {
            Assert.AreEqual(1f, Random.onUnitSphere.magnitude, 1e-5f);
            Assert.LessOrEqual(Random.insideUnitSphere.magnitude, 1.00001f);
            Quaternion q = Random.rotation;
            Assert.AreEqual(1f, Mathf.Sqrt(Quaternion.Dot(q, q)), 1e-5f);
            Assert.GreaterOrEqual(q.w, 0f);
        }
    }

    [Test]
    public void EachCallAdvancesByItsDraws()
    {
        NativeRandom.SetState(1u, 2u, 3u, 4u);
        Vector3 unused = Random.insideUnitSphere;
        uint afterThree = NativeRandom.GetW();
        NativeRandom.SetState(1u, 2u, 3u, 4u);
        float a = Random.value;
        a = Random.value;
        a = Random.value;
        Assert.AreEqual(afterThree, NativeRandom.GetW());
    }
}
}
