using NUnit.Framework;
using VornaEngine;

namespace Game.GlobeTests
{
// The easing curves and the two growing effects with their tint fades.
[TestFixture]
public class ExpandingEffectsTests
{
    GlobeRig rig;

    [SetUp]
    public void Start()
    {
        rig = new GlobeRig();
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
    }

    [Test]
    public void TheCurvesMeetTheirEndsAndMiddles()
    {
        Assert.AreEqual(3f, Easing.InOutExpo(0f, 3f, 5f, 2f));
        Assert.AreEqual(8f, Easing.InOutExpo(2f, 3f, 5f, 2f));
        Assert.AreEqual(0.5f, Easing.InOutExpo(1f, 0f, 1f, 2f), 1e-6f);
        Assert.AreEqual(0.5f, Easing.InOutQuad(1f, 0f, 1f, 2f), 1e-6f);
        Assert.AreEqual(1f, Easing.InOutQuad(2f, 0f, 1f, 2f), 1e-6f);
        Assert.AreEqual(0.125f, Easing.InOutQuad(0.5f, 0f, 1f, 2f), 1e-6f);
        Assert.AreEqual(7f, Easing.Linear(1f, 5f, 4f, 2f));
    }

    const string kTinted = @"Shader ""Tests/Tinted"" {
    Properties { _TintColor (""Tint"", Color) = (1,1,1,1) _GlowColor (""Glow"", Color) = (1,1,1,1) }
    SubShader { Pass { Lighting Off } }
}";
    const string kPlain = @"Shader ""Tests/Plain"" {
    Properties { _MainTex (""Base"", 2D) = ""white"" {} }
    SubShader { Pass { Lighting Off } }
}";

    Material Tinted(GameObject holder, string property)
    {
        MeshRenderer renderer = holder.AddComponent<MeshRenderer>();
        Material material = rig.Keep(new Material(property == null ? kPlain : kTinted));
        renderer.sharedMaterial = material;
        if (property != null)
            renderer.material.SetColor(property, new Color(0.2f, 0.4f, 0.6f, 1f));
        return renderer.material;
    }

    [Test]
    public void AFadeEffectWaitsGrowsFadesAndGoes()
    {
        GameObject ring = rig.Make("Ring");
        Material material = Tinted(ring, GameNames.FadeTintProperty);
        ScaleFadeEffect effect = rig.Add<ScaleFadeEffect>(ring);
        effect.startScale = 1f;
        effect.endScale = 3f;
        effect.duration = 2f;
        effect.delay = 0.5f;
        effect.Begin();
        for (int i = 0; i < 5; i++)
            rig.Frame(0.1);
        Assert.AreEqual(1f, ring.transform.localScale.x, 1e-5f, "still waiting");
        rig.Frame(0.1);
        Assert.AreEqual(1f, ring.transform.localScale.x, 1e-5f, "the delay ran out in this frame");
        for (int i = 0; i < 10; i++)
            rig.Frame(0.1);
        Assert.AreEqual(2f, ring.transform.localScale.x, 1e-4f, "after 1 s of growth");
        for (int i = 0; i < 6; i++)
            rig.Frame(0.1);
        Assert.AreEqual(0.2f * 3.33f * 0.5f, material.GetColor(GameNames.FadeTintProperty).a, 1e-3f,
                        "at 80 %");
        Assert.AreEqual(0.4f, material.GetColor(GameNames.FadeTintProperty).g, 1e-5f, "only alpha changes");
        for (int i = 0; i < 4; i++)
            rig.Frame(0.1);
        Assert.IsTrue(ring != null, "grown for 2 s");
        rig.Frame(0.1);
        Assert.IsTrue(ring == null, "destroyed in the first frame after");
    }

    [Test]
    public void APulseFadesInHoldsFadesOutAndLingers()
    {
        GameObject glow = rig.Make("Glow");
        Material material = Tinted(glow, GameNames.PulseTintProperty);
        ScalePulseEffect effect = rig.Add<ScalePulseEffect>(glow);
        effect.startScale = 2f;
        effect.endScale = 4f;
        effect.duration = 1f;
        effect.delay = 0.05f;
        effect.linger = 0.3f;
        rig.Frame(0.1);
        Assert.AreEqual(0f, material.GetColor(GameNames.PulseTintProperty).a, "the delay ends at alpha 0");
        Assert.AreEqual(2f, glow.transform.localScale.x, 1e-5f);
        rig.Frame(0.1);
        Assert.AreEqual(0.5f, material.GetColor(GameNames.PulseTintProperty).a, 1e-4f, "f x 5 at 10 %");
        rig.Frame(0.1);
        material.SetColor(GameNames.PulseTintProperty, new Color(0f, 0f, 0f, 0.9f));
        rig.Frame(0.1);
        Assert.AreEqual(0.9f, material.GetColor(GameNames.PulseTintProperty).a, 1e-5f,
                        "untouched between 20 and 70 %");
        for (int i = 0; i < 5; i++)
            rig.Frame(0.1);
        Assert.AreEqual(0.2f * 3.33f, material.GetColor(GameNames.PulseTintProperty).a, 1e-3f,
                        "fading out at 80 %");
        for (int i = 0; i < 2; i++)
            rig.Frame(0.1);
        Assert.AreEqual(4f, glow.transform.localScale.x, 1e-3f, "grown");
        rig.Frame(0.1);
        rig.Frame(0.1);
        Assert.IsTrue(glow != null, "lingering");
        int frames = 0;
        while (glow != null && frames < 10)
        {
            rig.Frame(0.1);
            frames++;
        }
        Assert.IsTrue(glow == null);
        Assert.LessOrEqual(frames, 3, "the 0.3 s linger, then gone");
    }

    [Test]
    public void APulseWithoutTheTintStillGrowsAndGoes()
    {
        GameObject glow = rig.Make("Plain");
        Tinted(glow, null);
        ScalePulseEffect effect = rig.Add<ScalePulseEffect>(glow);
        effect.startScale = 1f;
        effect.endScale = 2f;
        effect.duration = 0.5f;
        for (int i = 0; i < 5; i++)
            rig.Frame(0.1);
        Assert.AreEqual(2f, glow.transform.localScale.x, 1e-4f);
        Assert.IsFalse(glow.GetComponent<Renderer>().material.HasProperty(GameNames.PulseTintProperty));
        rig.Frame(0.1);
        Assert.IsTrue(glow == null);
    }
}
}
