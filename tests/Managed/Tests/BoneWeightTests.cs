using NUnit.Framework;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class BoneWeightTests
{
    static BoneWeight Make(float w0, float w1, float w2, float w3, int i0, int i1, int i2, int i3)
    {
        BoneWeight weight = new BoneWeight();
        weight.weight0 = w0;
        weight.weight1 = w1;
        weight.weight2 = w2;
        weight.weight3 = w3;
        weight.boneIndex0 = i0;
        weight.boneIndex1 = i1;
        weight.boneIndex2 = i2;
        weight.boneIndex3 = i3;
        return weight;
    }

    [Test]
    public void TheHashMixesTheIndicesAndTheWeightsRawBits()
    {
        Assert.AreEqual(0, Make(0, 0, 0, 0, 0, 0, 0, 0).GetHashCode());
        Assert.AreEqual(4, Make(0, 0, 0, 0, 0, 1, 0, 0).GetHashCode());
        Assert.AreEqual(unchecked((int)0xF0000000), Make(1, 0, 0, 0, 0, 0, 0, 0).GetHashCode());
        // Raw bits: -0 hashes apart from 0 where its sign bit is not shifted out.
        Assert.AreEqual(unchecked((int)0xF8000000), Make(0, 0, -0f, 0, 0, 0, 0, 0).GetHashCode());
    }

    [Test]
    public void EqualityComparesTheIndicesThenTheWeights()
    {
        BoneWeight a = Make(0.5f, 0.25f, 0.25f, 0, 1, 2, 3, 4);
        Assert.IsTrue(a.Equals(Make(0.5f, 0.25f, 0.25f, 0, 1, 2, 3, 4)));
        Assert.IsFalse(a.Equals(Make(0.5f, 0.25f, 0.25f, 0, 1, 2, 3, 5)));
        Assert.IsFalse(a.Equals(Make(0.5f, 0.25f, 0.5f, 0, 1, 2, 3, 4)));
        Assert.IsFalse(a.Equals(new Vector4(0.5f, 0.25f, 0.25f, 0)));
        Assert.IsFalse(a.Equals(null));
        // Weights compare as the float equality does: 0 equals -0, and NaN equals NaN.
        Assert.IsTrue(Make(0, 0, 0, 0, 0, 0, 0, 0).Equals(Make(0, 0, -0f, 0, 0, 0, 0, 0)));
        BoneWeight notANumber = Make(float.NaN, 0, 0, 0, 0, 0, 0, 0);
        Assert.IsTrue(notANumber.Equals(Make(float.NaN, 0, 0, 0, 0, 0, 0, 0)));
    }
}
}
