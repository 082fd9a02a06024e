using System;
using NUnit.Framework;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class GradientTests
{
    [Test]
    public void ANewGradientIsOpaqueWhiteFromZeroToOne()
    {
        Gradient gradient = new Gradient();
        Assert.AreEqual(new Color(1, 1, 1, 1), gradient.Evaluate(0.5f));
        Assert.AreEqual(2, gradient.colorKeys.Length);
        Assert.AreEqual(2, gradient.alphaKeys.Length);
        Assert.AreEqual(1f, gradient.colorKeys[1].time);
    }

    [Test]
    public void KeysComeBackQuantisedAndEvaluationClampsTime()
    {
        Gradient gradient = new Gradient();
        gradient.SetKeys(new[] { new GradientColorKey(new Color(1, 0, 0, 1), 0f),
                                 new GradientColorKey(new Color(0, 0, 1, 1), 1f) },
                         new[] { new GradientAlphaKey(1f, 0f), new GradientAlphaKey(0.5f, 1f) });
        GradientAlphaKey[] alpha = gradient.alphaKeys;
        Assert.AreEqual(128f / 255f, alpha[1].alpha, 1e-6f);
        Assert.AreEqual(new Color(1, 0, 0, 1), gradient.Evaluate(-3f));
        Color end = gradient.Evaluate(7f);
        Assert.AreEqual(0f, end.r);
        Assert.AreEqual(1f, end.b);
        Assert.AreEqual(128f / 255f, end.a, 1e-6f);

        gradient.colorKeys = new[] { new GradientColorKey(new Color(1, 0, 0, 1), 0.5f),
                                     new GradientColorKey(new Color(0, 0, 1, 1), 1f) };
        Assert.AreEqual(32768f / 65535f, gradient.colorKeys[0].time);
    }

    [Test]
    public void RefusedKeysChangeNothing()
    {
        Gradient gradient = new Gradient();
        gradient.colorKeys = null;
        gradient.alphaKeys = new GradientAlphaKey[9];
        gradient.SetKeys(new GradientColorKey[] { new GradientColorKey(new Color(0, 0, 0, 1), 0.5f) }, null);
        Assert.AreEqual(new Color(1, 1, 1, 1), gradient.Evaluate(0.25f));
        Assert.AreEqual(2, gradient.alphaKeys.Length);
    }
}
}
