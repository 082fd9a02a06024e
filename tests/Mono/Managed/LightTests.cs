using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class LightTests
{
    GameObject gameObject;
    Light light;

    [SetUp]
    public void MakeLight()
    {
        gameObject = new GameObject("Lamp");
        light = (Light)gameObject.AddComponent("Light");
    }

    [TearDown]
    public void DestroyLight()
    {
        Object.DestroyImmediate(gameObject);
    }

    [Test]
    public void ANewLightIsAWhitePointLight()
    {
        Assert.AreEqual(LightType.Point, light.type);
        Assert.AreEqual(1f, light.intensity);
        Assert.AreEqual(10f, light.range);
        Color color = light.color;
        Assert.AreEqual(1f, color.r);
        Assert.AreEqual(1f, color.a);
        Assert.AreEqual(LightRenderMode.Auto, light.renderMode);
        Assert.IsFalse(light.alreadyLightmapped);
        Assert.IsNull(light.flare);
    }

    [TestCase(2f, 2f)]
    [TestCase(9f, 8f)]
    [TestCase(-1f, 0f)]
    [TestCase(10f, 8f)]
    [TestCase(float.NaN, 0f)]
    public void IntensityIsKeptWithinZeroToEight(float set, float expected)
    {
        light.intensity = set;
        Assert.AreEqual(expected, light.intensity);
    }

    [TestCase(5f, 5f)]
    [TestCase(-5f, 0f)]
    [TestCase(float.NaN, 0f)]
    public void RangeIsNeverNegative(float set, float expected)
    {
        light.range = set;
        Assert.AreEqual(expected, light.range);
    }

    [Test]
    public void WithoutRenderSettingsTheAmbientIsBlack()
    {
        Assert.AreEqual(0f, RenderSettings.ambientLight.r);
    }
}
}
