using NUnit.Framework;

namespace VornaEngine.Tests
{
// Scripts play, stop and emit particle systems with the systems below them; the legacy emitter
// has no concrete class, so none is ever found.
[TestFixture]
public class ParticleSystemTests
{
    readonly System.Collections.Generic.List<GameObject> made =
        new System.Collections.Generic.List<GameObject>();

    [TearDown]
    public void DestroyMade()
    {
        foreach (GameObject gameObject in made)
            Object.DestroyImmediate(gameObject);
        made.Clear();
    }

    GameObject Make(string name, GameObject parent, bool withSystem)
    {
        GameObject gameObject = new GameObject(name);
        made.Add(gameObject);
        if (parent != null)
            gameObject.transform.parent = parent.transform;
        if (withSystem)
        {
            ParticleSystem system = (ParticleSystem)gameObject.AddComponent(typeof(ParticleSystem));
            system.Stop(false);
            system.Clear();
            Assert.IsFalse(system.isPlaying, "stopped and cleared");
        }
        return gameObject;
    }

    [Test]
    public void PlayReachesChildAndGrandchildRootFirst()
    {
        GameObject root = Make("Root", null, true);
        GameObject child = Make("Child", root, true);
        GameObject grandchild = Make("Grandchild", child, true);
        ParticleSystem[] systems = ParticleSystem.GetParticleSystems(root.particleSystem);
        Assert.AreEqual(3, systems.Length);
        Assert.AreSame(root.particleSystem, systems[0]);
        Assert.AreSame(grandchild.particleSystem, systems[2]);

        root.particleSystem.Play();
        Assert.IsTrue(root.particleSystem.isPlaying);
        Assert.IsTrue(child.particleSystem.isPlaying);
        Assert.IsTrue(grandchild.particleSystem.isPlaying);

        root.particleSystem.Stop(false);
        root.particleSystem.Clear();
        Assert.IsFalse(root.particleSystem.isPlaying);
        Assert.IsTrue(child.particleSystem.isPlaying, "Stop(false) stops only the system itself");

        // A fast-forward leaves the system paused.
        child.particleSystem.Simulate(1.0f, true);
        Assert.IsFalse(child.particleSystem.isPlaying);
    }

    [Test]
    public void AChildWithoutASystemHidesWhatIsBelowIt()
    {
        GameObject root = Make("Root", null, true);
        GameObject gap = Make("Gap", root, false);
        GameObject below = Make("Below", gap, true);
        root.particleSystem.Play();
        Assert.IsTrue(root.particleSystem.isPlaying);
        Assert.IsFalse(below.particleSystem.isPlaying);
        Assert.AreEqual(1, ParticleSystem.GetParticleSystems(root.particleSystem).Length);
        Assert.IsNull(gap.particleSystem);
        Assert.IsNull(gap.GetComponent<Transform>().particleSystem);
    }

    [Test]
    public void EmitPlaysOutABurstOfAStoppedSystem()
    {
        GameObject root = Make("Root", null, true);
        root.particleSystem.Emit(0);
        Assert.IsFalse(root.particleSystem.isPlaying, "no count, nothing to play");
        root.particleSystem.Emit(40);
        Assert.IsTrue(root.particleSystem.isPlaying, "it plays its burst out");
        root.particleSystem.Clear();
        Assert.IsFalse(root.particleSystem.isPlaying);
    }

    [Test]
    public void NoLegacyEmitterExists()
    {
        GameObject root = Make("Root", null, true);
        Assert.IsNull(root.particleEmitter);
        Assert.IsNull(root.transform.particleEmitter);
        Assert.IsNull(root.AddComponent(typeof(ParticleEmitter)), "the class is abstract");
    }

    [TestCase(4f, 4f)]
    [TestCase(-3f, 0f)]
    [TestCase(float.NaN, 0f)]
    public void LegacyEmissionRatesAreNeverNegative(float set, float expected)
    {
        GameObject root = Make("Emitter", null, false);
        ParticleEmitter emitter = (ParticleEmitter)root.AddComponent("EllipsoidParticleEmitter");
        emitter.minEmission = set;
        emitter.maxEmission = set;
        Assert.AreEqual(expected, emitter.minEmission);
        Assert.AreEqual(expected, emitter.maxEmission);
    }

    [Test]
    public void ADestroyedSystemGivesNoList()
    {
        GameObject root = Make("Root", null, true);
        ParticleSystem system = root.particleSystem;
        Object.DestroyImmediate(system);
        Assert.IsNull(ParticleSystem.GetParticleSystems(system));
        Assert.Throws<System.NullReferenceException>(() => system.Play());
        Assert.Throws<System.NullReferenceException>(() =>
                                                     { system.enableEmission = false; });
    }
}
}
