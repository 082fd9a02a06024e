using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// Neighbours from shared shape vertices, and panels linked and named.
[TestFixture]
public class NationSetupTests
{
    FlowRig rig;
    GlobeRig globe;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        globe = new GlobeRig(rig);
    }

    [TearDown]
    public void Stop()
    {
        globe.Stop();
        rig.Dispose();
    }

    // A tagged nation with a triangle shape on its shape object.
    Nation Shaped(string name, params Vector3[] corners)
    {
        Nation nation = globe.Nation(name, Vector3.Zero, null);
        nation.gameObject.tag = GameNames.NationTag;
        GameObject shape = rig.Make(name + GameNames.NationShapeSuffix);
        Mesh mesh = rig.Keep(new Mesh());
        mesh.vertices = corners;
        mesh.triangles = new[] { 0, 1, 2 };
        shape.AddComponent<MeshFilter>().sharedMesh = mesh;
        return nation;
    }

    [Test]
    public void NationsSharingAVertexWithinATenthAreNeighbours()
    {
        Nation a = Shaped("A", new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(0f, 1f, 0f));
        Nation b = Shaped("B", new Vector3(1.05f, 0f, 0f), new Vector3(2f, 0f, 0f), new Vector3(2f, 1f, 0f));
        Nation c = Shaped("C", new Vector3(2f, 1f, 0f), new Vector3(3f, 1f, 0f), new Vector3(1f, 0.05f, 0f));
        // Exactly 0.1 away from A's corner: not shared.
        Nation d = Shaped("D", new Vector3(0f, 1.1f, 0f), new Vector3(-1f, 2f, 0f), new Vector3(-2f, 2f, 0f));
        Nation lone =
            Shaped("Lone", new Vector3(50f, 0f, 0f), new Vector3(51f, 0f, 0f), new Vector3(50f, 1f, 0f));
        NationSetup setup = rig.Make("Setup").AddComponent<NationSetup>();
        setup.BuildNeighbours();
        CollectionAssert.AreEquivalent(new[] { b, c }, a.neighbours);
        CollectionAssert.AreEquivalent(new[] { a, c }, b.neighbours);
        CollectionAssert.AreEquivalent(new[] { a, b }, c.neighbours);
        Assert.AreEqual(0, d.neighbours.Length);
        Assert.AreEqual(0, lone.neighbours.Length);
        // The nation's one list is what the AI sees.
        Assert.AreEqual(2, a.GetNeighbours().Count);
        // Against the pairwise rule, for every pair.
        Nation[] all = { a, b, c, d, lone };
        foreach (Nation x in all)
        {
            foreach (Nation y in all)
            {
                if (x == y)
                    continue;
                bool shared = NationSetup.ShareVertex(GameObject.Find(x.name + GameNames.NationShapeSuffix)
                                                          .GetComponent<MeshFilter>()
                                                          .sharedMesh.vertices,
                                                      GameObject.Find(y.name + GameNames.NationShapeSuffix)
                                                          .GetComponent<MeshFilter>()
                                                          .sharedMesh.vertices);
                Assert.AreEqual(shared, System.Array.IndexOf(x.neighbours, y) >= 0, x.name + " / " + y.name);
            }
        }
    }

    [Test]
    public void TheVertexGridGivesThePairwiseListsOnACrowdedWorld()
    {
        // Forty shapes of random vertices on a 2-unit grid of 0.05 steps, so that many pairs
        // lie just below, at and just above 0.1 apart, some across cell borders.
        var random = new System.Random(138);
        var nations = new Nation[40];
        var shapes = new Vector3[nations.Length][];
        for (int n = 0; n < nations.Length; n++)
        {
            shapes[n] = new Vector3[12];
            for (int v = 0; v < shapes[n].Length; v++)
                shapes[n][v] = new Vector3(random.Next(40) * 0.05f - 1f, random.Next(40) * 0.05f,
                                           random.Next(4) * 0.05f);
            nations[n] = Shaped("W" + n, shapes[n]);
        }
        NationSetup setup = rig.Make("Setup").AddComponent<NationSetup>();
        setup.BuildNeighbours();
        // The lists follow the order of the tag search, which the set-up keeps in its filters.
        var order = new int[setup.filters.Length];
        for (int i = 0; i < order.Length; i++)
            order[i] = int.Parse(
                setup.filters[i].gameObject.name.Substring(1).Replace(GameNames.NationShapeSuffix, ""));
        int links = 0;
        for (int a = 0; a < nations.Length; a++)
        {
            var expected = new System.Collections.Generic.List<Nation>();
            foreach (int b in order)
            {
                if (b != a && NationSetup.ShareVertex(shapes[a], shapes[b]))
                    expected.Add(nations[b]);
            }
            CollectionAssert.AreEqual(expected, nations[a].neighbours, nations[a].name);
            links += expected.Count;
        }
        Assert.Greater(links, 0);
    }

    [Test]
    public void PanelsAreLinkedAndNamedAfterTheirNations()
    {
        Nation[] nations = new Nation[3];
        for (int i = 0; i < nations.Length; i++)
        {
            nations[i] = Shaped("P" + i, Vector3.Zero, Vector3.Right, Vector3.Up);
            rig.Make(GameNames.NationPanelObject, nations[i].transform).AddComponent<TextPanel>();
        }
        NationPanelSetup setup = rig.Make("Panels").AddComponent<NationPanelSetup>();
        setup.LinkPanels();
        Assert.AreEqual(3, setup.nations.Count);
        for (int i = 0; i < nations.Length; i++)
        {
            Assert.IsNotNull(nations[i].infoPanel);
            Assert.AreEqual(GameNames.NationPanelPrefix + "P" + i, nations[i].infoPanel.gameObject.name);
            Assert.AreSame(nations[i].transform, nations[i].infoPanel.transform.parent);
        }
    }
}
}
