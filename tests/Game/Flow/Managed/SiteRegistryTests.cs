using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// Sites hit by strikes strictly within 5 units, the registry's totals and its resets, and the
// binder pairing markers with sites.
[TestFixture]
public class SiteRegistryTests
{
    FlowRig rig;
    GlobeRig globe;
    SiteRegistry registry;
    Site[] sites;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        globe = new GlobeRig(rig);
        plkSpriteCollectionData sprites = rig.Sprites(GameNames.SiteSprite, GameNames.SiteHitSprite);
        sites = new Site[3];
        for (int i = 0; i < sites.Length; i++)
        {
            sites[i] = rig.Make("Site" + i).AddComponent<Site>();
            sites[i].transform.position = new Vector3(i * 20f, 100f, 0f);
            sites[i].value = (i + 1) * 10;
            GameObject marker = rig.Sprite(sprites, "Marker" + i).gameObject;
            marker.tag = GameNames.SiteMarkerTag;
        }
        registry = rig.Make("Registry").AddComponent<SiteRegistry>();
        registry.sites = sites;
        SiteMarkerBinder binder = rig.Make("Binder").AddComponent<SiteMarkerBinder>();
        binder.registry = registry;
        binder.Bind();
        registry.Init();
    }

    [TearDown]
    public void Stop()
    {
        globe.Stop();
        rig.Dispose();
    }

    [Test]
    public void AStrikeStrictlyWithinFiveUnitsHitsASiteOnce()
    {
        Assert.AreEqual(60, registry.total);
        Assert.AreEqual(0, registry.hitTotal);
        registry.HitAt(new Vector3(20f, 105f, 0f)); // exactly 5 away: no hit
        Assert.IsFalse(sites[1].hit);
        registry.HitAt(new Vector3(20f, 104.9f, 0f));
        Assert.IsTrue(sites[1].hit);
        Assert.AreEqual(20, registry.hitTotal);
        Assert.AreEqual(GameNames.SiteHitSprite, FlowRig.SpriteName(sites[1].marker));
        registry.HitAt(new Vector3(20f, 100f, 0f));
        Assert.AreEqual(20, registry.hitTotal);
        // One strike between two sites hits both.
        registry.hitRadius = 11f;
        registry.HitAt(new Vector3(10f, 100f, 0f));
        Assert.IsTrue(sites[0].hit);
        Assert.AreEqual(30, registry.hitTotal);
    }

    // Each site a strike hits queues its own event with the game controller, in registry order:
    // the site's name in lower case, its value and kind 4.
    [Test]
    public void EachHitSiteQueuesItsEventInRegistryOrder()
    {
        GameController controller = rig.Add<GameController>(rig.Make("Controller"));
        controller.tickerTexts = new[] { rig.Label("TickerTitle", ""), rig.Label("TickerText", "") };
        SceneBootstrap bootstrap = rig.Make("Bootstrap").AddComponent<SceneBootstrap>();
        bootstrap.gameController = controller;
        try
        {
            registry.hitRadius = 11f;
            registry.HitAt(new Vector3(10f, 100f, 0f));
            QueuedEvent[] events = controller.eventQueue.ToArray();
            Assert.AreEqual(2, events.Length);
            Assert.AreEqual("site0", events[0].subject);
            Assert.AreEqual("10", events[0].detail);
            Assert.AreEqual(SiteRegistry.SiteEventKind, events[0].kind);
            Assert.AreEqual("site1", events[1].subject);
            Assert.AreEqual("20", events[1].detail);
            // Hit sites stay quiet.
            registry.HitAt(new Vector3(10f, 100f, 0f));
            Assert.AreEqual(2, controller.eventQueue.Count);
        }
        finally
        {
            SceneBootstrap.Instance = null;
        }
    }

    [Test]
    public void ResetsRearmEverySiteAndTheBinderNamesTheMarkers()
    {
        Assert.AreEqual(GameNames.SiteMarkerPrefix + "Site2", sites[2].marker.gameObject.name);
        Assert.AreEqual(sites[2].transform.position.x, sites[2].marker.transform.position.x, 1e-4f);
        foreach (bool active in new[] { true, false })
        {
            registry.hitRadius = 7f;
            registry.HitAt(new Vector3(0f, 100f, 0f));
            Assert.IsTrue(sites[0].hit);
            registry.Reset(active);
            Assert.IsFalse(sites[0].hit, "active " + active);
            Assert.AreEqual(GameNames.SiteSprite, FlowRig.SpriteName(sites[0].marker));
            Assert.AreEqual(60, registry.total);
            Assert.AreEqual(0, registry.hitTotal);
            Assert.AreEqual(3, registry.hitFlags.Length);
            Assert.AreEqual(active ? 7f : 5f, registry.hitRadius);
        }
        // An empty registry ignores strikes.
        registry.hitFlags = new bool[0];
        registry.HitAt(new Vector3(0f, 100f, 0f));
        Assert.IsFalse(sites[0].hit);
    }
}
}
