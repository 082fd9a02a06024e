using System;
using NUnit.Framework;
using VornaEngine;
using VornaTest.TestScripts;

namespace VornaTest.Tests
{
[TestFixture]
public class MemberPathReaderTests
{
    readonly Scene scene = new Scene();
    GameObject holder;
    PathProbe probe;

    [SetUp]
    public void MakeAProbe()
    {
        holder = scene.Make("Holder");
        holder.layer = 5;
        probe = holder.AddComponent<PathProbe>();
        probe.count = 21;
        probe.offset = new Vector3(1, 2, 3);
        probe.label = "probe";
    }

    [TearDown]
    public void DestroyTheProbe()
    {
        scene.DestroyAll();
    }

    [Test]
    public void TheEmptyPathReadsTheGameObject()
    {
        MemberPathReader reader = new MemberPathReader(holder, "");
        Assert.AreSame(holder, reader.GetValue(false));
        Assert.AreEqual(typeof(GameObject), reader.GetMemberType());
        Assert.AreEqual(0, reader.GetMembers().Length);
    }

    [TestCase("PathProbe.count", 21)]
    [TestCase("PathProbe.Doubled", 42)]
    [TestCase("PathProbe.offset.y", 2f)]
    [TestCase("  PathProbe.label\t", "probe")]
    [TestCase("PathProbe.shared", 7)]
    [TestCase("layer", 5)]
    [TestCase("transform.localScale.z", 1f)]
    [TestCase("Transform.localPosition.x", 0f)]
    public void PathsReadFieldsAndProperties(string path, object expected)
    {
        Assert.AreEqual(expected, new MemberPathReader(holder, path).GetValue(false));
    }

    [Test]
    public void AComponentNameSelectsTheComponentAndTheChainFollowsIt()
    {
        MemberPathReader reader = new MemberPathReader(holder, "PathProbe.Doubled");
        Assert.AreSame(probe, reader.GetBaseObject());
        Assert.AreEqual(1, reader.GetMembers().Length);
        Assert.AreEqual("get_Doubled", reader.GetMembers()[0].Name);
        Assert.AreEqual(typeof(int), reader.GetMemberType());
        Assert.AreSame(holder, new MemberPathReader(holder, "Nothing.layer").GetBaseObject());
    }

    [TestCase(".PathProbe")]
    [TestCase("PathProbe.")]
    [TestCase("PathProbe..count")]
    [TestCase("PathProbe.co unt")]
    [TestCase("PathProbe.count[0]")]
    public void MalformedPathsAreRefusedWhenTheReaderIsBuilt(string path)
    {
        BadMemberPathError error =
            Assert.Throws<BadMemberPathError>(() => new MemberPathReader(holder, path));
        StringAssert.Contains(path.Trim(), error.Message);
        object value = "unset";
        Assert.IsFalse(MemberPathReader.TryGetValue(holder, path, out value));
        Assert.IsNull(value);
    }

    [Test]
    public void AMemberThatDoesNotExistIsRefusedWhenTheChainIsResolved()
    {
        MemberPathReader reader = new MemberPathReader(holder, "PathProbe.offset.w");
        BadMemberPathError error = Assert.Throws<BadMemberPathError>(() => reader.GetValue(false));
        StringAssert.EndsWith(": w", error.Message);
        Type type = typeof(object);
        Assert.IsFalse(MemberPathReader.TryGetMemberType(holder, "PathProbe.nothing", out type));
        Assert.IsNull(type);
        Assert.IsTrue(MemberPathReader.TryGetMemberType(holder, "PathProbe.next.label", out type));
        Assert.AreEqual(typeof(string), type);
    }

    [Test]
    public void ANullObjectOnTheWayReadsNull()
    {
        object value = "unset";
        Assert.IsTrue(MemberPathReader.TryGetValue(holder, "PathProbe.next.count", out value));
        Assert.IsNull(value);
    }

    [Test]
    public void TheCacheRereadsValueStepsFromTheLastReferenceOnTheChain()
    {
        GameObject other = scene.Make("Other");
        PathProbe second = other.AddComponent<PathProbe>();
        second.offset = new Vector3(5, 6, 7);
        probe.next = second;
        MemberPathReader reader = new MemberPathReader(holder, "PathProbe.next.offset.x");
        Assert.AreEqual(5f, reader.GetValue(true));
        second.offset = new Vector3(8, 0, 0);
        Assert.AreEqual(8f, reader.GetValue(true), "value steps are read again");
        PathProbe third = other.AddComponent<PathProbe>();
        third.offset = new Vector3(9, 0, 0);
        probe.next = third;
        Assert.AreEqual(8f, reader.GetValue(true), "the cached read starts at the object met last time");
        Assert.AreEqual(9f, reader.GetValue(false));
        Assert.AreEqual(9f, reader.GetValue(true));
    }
}
}
