using System.Collections.Generic;
using NUnit.Framework;
using Orvo;

namespace VornaScript.PooledTests
{
[TestFixture]
public class PooledNodeTests
{
    class Named : OrvoPooledNode
    {
        public readonly string name;
        public readonly List<string> steps;

        public Named(int pool, string name, List<string> steps = null)
        {
            this.name = name;
            this.steps = steps;
            Init(pool);
            AddToFree();
        }

        // Records itself and leaves the active list, as an ending job does.
        public override void Step()
        {
            steps.Add(name);
            Recycle();
        }
    }

    static string Take(int pool)
    {
        Named node = OrvoPooledNode.GetPooled(pool) as Named;
        return node == null ? "null" : node.name;
    }

    static List<string> FreeNames(int pool)
    {
        List<string> names = new List<string>();
        for (OrvoPooledNode n = OrvoPooledNode.FirstFree(pool); n != OrvoPooledNode.FreeEnd(pool);
             n = n.nextFree)
            names.Add(((Named)n).name);
        return names;
    }

    [Test]
    public void ANewPoolHasBothListsEmptyAndGivesNothing()
    {
        int pool = OrvoPooledNode.CreatePool();
        Assert.AreSame(OrvoPooledNode.ActiveEnd(pool), OrvoPooledNode.FirstActive(pool));
        Assert.AreSame(OrvoPooledNode.FreeEnd(pool), OrvoPooledNode.FirstFree(pool));
        Assert.IsNull(OrvoPooledNode.GetPooled(pool));
        Assert.AreEqual(pool + 1, OrvoPooledNode.CreatePool());
    }

    [Test]
    public void FreeNodesLeaveInTheOrderTheyEntered()
    {
        int pool = OrvoPooledNode.CreatePool();
        Named a = new Named(pool, "A");
        new Named(pool, "B");
        new Named(pool, "C");
        Assert.AreEqual("A", Take(pool));
        Assert.AreEqual("B", Take(pool));
        a.Recycle();
        CollectionAssert.AreEqual(new[] { "C", "A" }, FreeNames(pool));
        Assert.AreEqual("C", Take(pool));
        Assert.AreEqual("A", Take(pool));
        Assert.AreEqual("null", Take(pool));
        // The active list keeps the order of activation.
        List<string> active = new List<string>();
        for (OrvoPooledNode n = OrvoPooledNode.FirstActive(pool); n != OrvoPooledNode.ActiveEnd(pool);
             n = n.next)
            active.Add(((Named)n).name);
        CollectionAssert.AreEqual(new[] { "B", "C", "A" }, active);
    }

    [Test]
    public void AFillCallbackRunsOnceWhenTheFreeListIsEmpty()
    {
        int pool = OrvoPooledNode.CreatePool();
        int fills = 0;
        OrvoPooledNode.SetFactory(pool, () => new Named(pool, "made" + ++fills));
        Assert.AreEqual("made1", Take(pool));
        Assert.AreEqual("made2", Take(pool));
        // A later callback replaces the first; one that makes nothing yields null.
        OrvoPooledNode.SetFactory(pool, () => ++fills);
        Assert.AreEqual("null", Take(pool));
        Assert.AreEqual(3, fills);
    }

    [Test]
    public void RecyclingTheNodeUnderTheCursorKeepsTheWalkGoing()
    {
        int pool = OrvoPooledNode.CreatePool();
        List<string> steps = new List<string>();
        foreach (string name in new[] { "A", "B", "C" })
            new Named(pool, name, steps);
        for (int i = 0; i < 3; ++i)
            OrvoPooledNode.GetPooled(pool);
        for (OrvoPooledNode n = OrvoPooledNode.FirstActive(pool); n != OrvoPooledNode.ActiveEnd(pool);
             n = n.next)
            n.Step();
        CollectionAssert.AreEqual(new[] { "A", "B", "C" }, steps);
        Assert.AreSame(OrvoPooledNode.ActiveEnd(pool), OrvoPooledNode.FirstActive(pool));
        CollectionAssert.AreEqual(new[] { "A", "B", "C" }, FreeNames(pool));
    }
}
}
