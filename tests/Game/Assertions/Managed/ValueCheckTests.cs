using NUnit.Framework;
using VornaEngine;
using VornaTest.TestScripts;

namespace VornaTest.Tests
{
[TestFixture]
public class ValueCheckTests
{
    readonly Scene scene = new Scene();

    [TearDown]
    public void DestroyWhatWasMade()
    {
        scene.DestroyAll();
    }

    [Test]
    public void AnUnchangedValueHoldsUntilItChanges()
    {
        PathProbe probe = scene.Make("Probe").AddComponent<PathProbe>();
        UnchangedValueCheck check = ScriptableObject.CreateInstance<UnchangedValueCheck>();
        check.gameObject = probe.gameObject;
        check.memberPath = "PathProbe.count";
        probe.count = 5;
        Assert.IsTrue(check.Evaluate());
        Assert.IsTrue(check.Evaluate());
        probe.count = 6;
        Assert.IsFalse(check.Evaluate());
        Assert.AreEqual(6, check.lastValue);
    }

    [Test]
    public void NullReadsHoldUntilAValueIsRead()
    {
        PathProbe probe = scene.Make("Probe").AddComponent<PathProbe>();
        UnchangedValueCheck check = ScriptableObject.CreateInstance<UnchangedValueCheck>();
        check.gameObject = probe.gameObject;
        check.memberPath = "PathProbe.label";
        Assert.IsTrue(check.Evaluate());
        probe.label = "first";
        Assert.IsTrue(check.Evaluate());
        probe.label = "second";
        Assert.IsFalse(check.Evaluate());
    }

    [Test]
    public void TheReaderIsBuiltOnceFromTheFirstPath()
    {
        PathProbe probe = scene.Make("Probe").AddComponent<PathProbe>();
        probe.count = 3;
        IntCompareCheck check = ScriptableObject.CreateInstance<IntCompareCheck>();
        check.gameObject = probe.gameObject;
        check.memberPath = "PathProbe.count";
        check.compareTarget = ComparisonTarget.ConstantValue;
        check.SetConstantValue(3);
        Assert.IsTrue(check.Evaluate());
        check.memberPath = "PathProbe.Doubled";
        Assert.IsTrue(check.Evaluate());
        Assert.AreEqual(3, check.lastValue);
    }

    [Test]
    public void ACopyForADuplicatedOwnerPointsAtTheNewOwner()
    {
        GameObject oldOwner = scene.Make("Old");
        GameObject newOwner = scene.Make("New");
        GameObject elsewhere = scene.Make("Elsewhere");
        IntCompareCheck check = ScriptableObject.CreateInstance<IntCompareCheck>();
        check.gameObject = oldOwner;
        check.otherGameObject = elsewhere;
        check.memberPath = "PathProbe.count";
        check.constantValue = 9;
        check.relation = IntRelation.Less;
        IntCompareCheck copy = (IntCompareCheck)check.CreateCopy(oldOwner, newOwner);
        Assert.AreNotSame(check, copy);
        Assert.AreSame(newOwner, copy.gameObject);
        Assert.AreSame(elsewhere, copy.otherGameObject);
        Assert.AreEqual("PathProbe.count", copy.memberPath);
        Assert.AreEqual(9, copy.constantValue);
        Assert.AreEqual(IntRelation.Less, copy.relation);
    }

    [Test]
    public void SettingsTextAndFailureMessage()
    {
        FloatCompareCheck check = ScriptableObject.CreateInstance<FloatCompareCheck>();
        check.relation = FloatRelation.Greater;
        check.tolerance = 0.5;
        Assert.AreEqual("Greater, 0.5, ", check.GetSettingsText());

        GameObject owner = scene.Make("Owner");
        UnchangedValueCheck unchanged = ScriptableObject.CreateInstance<UnchangedValueCheck>();
        unchanged.gameObject = owner;
        unchanged.memberPath = "layer";
        unchanged.Evaluate();
        Assert.AreEqual("UnchangedValueCheck failed on Owner (VornaEngine.GameObject) at layer; value: 0",
                        unchanged.GetFailureMessage());
    }
}
}
