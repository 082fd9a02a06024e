using System;
using NUnit.Framework;
using VornaEngine;
using VornaTest.TestScripts;

namespace VornaTest.Tests
{
[TestFixture]
public class ComparisonCheckTests
{
    readonly Scene scene = new Scene();

    [TearDown]
    public void DestroyWhatWasMade()
    {
        scene.DestroyAll();
    }

    static T Make<T>()
        where T : ScriptableObject
    {
        return ScriptableObject.CreateInstance<T>();
    }

    static FloatCompareCheck Float(FloatRelation relation)
    {
        FloatCompareCheck check = Make<FloatCompareCheck>();
        check.relation = relation;
        return check;
    }

    [Test]
    public void TolerancesStartAsTheSinglePrecisionTenThousandthOrZero()
    {
        Assert.AreEqual(9.999999747378752e-05, Make<FloatCompareCheck>().tolerance);
        Assert.AreEqual(9.999999747378752e-05, Make<Vector3MagnitudeCheck>().tolerance);
        Assert.AreEqual(0.0001f, Make<Vector2MagnitudeCheck>().tolerance);
        Assert.AreEqual(0.0, Make<Vector4MagnitudeCheck>().tolerance);
        Assert.AreEqual(StringComparison.Ordinal, Make<StringCompareCheck>().comparisonMode);
        Assert.AreEqual(ComparisonTarget.OtherObject, Make<IntCompareCheck>().compareTarget);
        Assert.AreEqual(3, Make<FloatCompareCheck>().GetMemberDepth());
        Assert.AreEqual(2, Make<Vector3MagnitudeCheck>().GetMemberDepth());
        Assert.AreEqual(3, Make<Vector4MagnitudeCheck>().GetMemberDepth());
    }

    // The approximate relations are strict: a difference equal to the tolerance is neither.
    [TestCase(FloatRelation.ApproximatelyEqual, 1f, 1.00005f, true)]
    [TestCase(FloatRelation.ApproximatelyEqual, 1f, 1.0002f, false)]
    [TestCase(FloatRelation.NotApproximatelyEqual, 1f, 1.0002f, true)]
    [TestCase(FloatRelation.NotApproximatelyEqual, 1f, 1.00005f, false)]
    [TestCase(FloatRelation.ApproximatelyEqual, 0f, 0.0001f, false)]
    [TestCase(FloatRelation.NotApproximatelyEqual, 0f, 0.0001f, false)]
    [TestCase(FloatRelation.Greater, 2f, 1f, true)]
    [TestCase(FloatRelation.Greater, 1f, 1f, false)]
    [TestCase(FloatRelation.Less, 1f, 2f, true)]
    [TestCase(FloatRelation.Less, 2f, 2f, false)]
    public void FloatRelations(FloatRelation relation, float a, float b, bool holds)
    {
        Assert.AreEqual(holds, Float(relation).CompareValues(a, b));
    }

    [TestCase(IntRelation.Equal, 3, 3, true)]
    [TestCase(IntRelation.NotEqual, 3, 3, false)]
    [TestCase(IntRelation.Greater, 3, 3, false)]
    [TestCase(IntRelation.GreaterOrEqual, 3, 3, true)]
    [TestCase(IntRelation.Less, 2, 3, true)]
    [TestCase(IntRelation.LessOrEqual, 4, 3, false)]
    public void IntRelations(IntRelation relation, int a, int b, bool holds)
    {
        IntCompareCheck check = Make<IntCompareCheck>();
        check.relation = relation;
        Assert.AreEqual(holds, check.CompareValues(a, b));
    }

    [TestCase(StringRelation.Equal, false, "Globe", "globe", false)]
    [TestCase(StringRelation.NotEqual, false, "Globe", "globe", true)]
    [TestCase(StringRelation.Equal, true, "Globe", "globe", true)]
    [TestCase(StringRelation.SortsBefore, false, "a", "b", true)]
    [TestCase(StringRelation.SortsAfter, false, "a", "b", false)]
    [TestCase(StringRelation.NotEqual, true, "x", null, true)]
    public void StringRelations(StringRelation relation, bool ignoreCase, string a, string b, bool holds)
    {
        StringCompareCheck check = Make<StringCompareCheck>();
        check.relation = relation;
        check.ignoreCase = ignoreCase;
        Assert.AreEqual(holds, check.CompareValues(a, b));
    }

    [Test]
    public void MagnitudesCompareLengthsOnly()
    {
        Vector3MagnitudeCheck three = Make<Vector3MagnitudeCheck>();
        Assert.IsTrue(three.CompareValues(new Vector3(1, 0, 0), new Vector3(0, 1, 0)));
        Assert.IsFalse(three.CompareValues(new Vector3(1, 0, 0), new Vector3(0, 2, 0)));
        three.relation = MagnitudeRelation.DifferentMagnitude;
        Assert.IsTrue(three.CompareValues(new Vector3(1, 0, 0), new Vector3(0, 2, 0)));
        Vector4MagnitudeCheck four = Make<Vector4MagnitudeCheck>();
        Assert.IsFalse(four.CompareValues(new Vector4(1, 2, 3, 4), new Vector4(1, 2, 3, 4)), "tolerance 0");
        Assert.IsFalse(four.CompareValues(new Vector4(0, 0, 0, 0), new Vector4(0, 0, 0, 0)), "tolerance 0");
        Vector2MagnitudeCheck two = Make<Vector2MagnitudeCheck>();
        Assert.IsTrue(two.CompareValues(new Vector2(3, 4), new Vector2(0, 5.00009f)));
        Assert.IsFalse(two.CompareValues(new Vector2(3, 4), new Vector2(0, 5.0002f)));
        Assert.IsTrue(VectorMagnitudeCheck<Vector2>.MagnitudesEqual(0.00005f, -0.00009f, 0.0001),
                      "both near zero");
    }

    [Test]
    public void EqualityOfObjectsBoolsBoundsAndPositions()
    {
        ObjectEqualityCheck objects = Make<ObjectEqualityCheck>();
        Assert.IsTrue(objects.CompareValues(5, 5));
        Assert.IsTrue(objects.CompareValues(null, null));
        Assert.IsFalse(objects.CompareValues(null, 5));
        objects.relation = EqualityRelation.NotEqual;
        Assert.IsTrue(objects.CompareValues("a", "b"));

        BoolEqualityCheck bools = Make<BoolEqualityCheck>();
        Assert.IsTrue(bools.CompareValues(true, true));
        Assert.IsFalse(bools.CompareValues(true, false));

        BoundsOverlapCheck bounds = Make<BoundsOverlapCheck>();
        Bounds unit = new Bounds(new Vector3(0, 0, 0), new Vector3(1, 1, 1));
        Bounds far = new Bounds(new Vector3(5, 0, 0), new Vector3(1, 1, 1));
        Assert.IsTrue(bounds.CompareValues(unit, unit));
        Assert.IsFalse(bounds.CompareValues(unit, far));
        bounds.relation = BoundsRelation.NoOverlap;
        Assert.IsTrue(bounds.CompareValues(unit, far));

        TransformPositionCheck positions = Make<TransformPositionCheck>();
        Transform one = scene.Make("One").transform;
        Transform two = scene.Make("Two").transform;
        two.position = new Vector3(0, 1, 0);
        Assert.IsTrue(positions.CompareValues(one, one));
        Assert.IsFalse(positions.CompareValues(one, two));
        positions.relation = EqualityRelation.NotEqual;
        Assert.IsTrue(positions.CompareValues(one, two));
    }

    [Test]
    public void ARendererIsVisibleInsideTheCameraFrustum()
    {
        Camera camera = scene.Make("Eye").AddComponent<Camera>();
        LineRenderer line = scene.Make("Line").AddComponent<LineRenderer>();
        line.SetVertexCount(2);
        CameraVisibilityCheck check = Make<CameraVisibilityCheck>();
        line.SetPosition(0, new Vector3(0, 0, 9));
        line.SetPosition(1, new Vector3(0, 0, 10));
        Assert.IsTrue(check.CompareValues(line, camera));
        line.SetPosition(0, new Vector3(0, 0, -9));
        line.SetPosition(1, new Vector3(0, 0, -10));
        Assert.IsFalse(check.CompareValues(line, camera));
        check.relation = VisibilityRelation.NotVisible;
        Assert.IsTrue(check.CompareValues(line, camera));
    }

    [Test]
    public void ErrorsAreRaisedNotAnsweredFalse()
    {
        Assert.Throws<ArgumentException>(() => Make<IntCompareCheck>().CompareValues(3, null),
                                         "value operand and null");
        Assert.Throws<InvalidCastException>(() => Make<IntCompareCheck>().CompareValues(3, 2.5f));
        IntCompareCheck unknown = Make<IntCompareCheck>();
        unknown.relation = (IntRelation)17;
        Exception general = Assert.Throws<Exception>(() => unknown.CompareValues(3, 3));
        StringAssert.Contains("17", general.Message);
    }

    [Test]
    public void TheSecondValueComesFromTheTarget()
    {
        GameObject observed = scene.Make("Observed");
        observed.AddComponent<PathProbe>().count = 4;
        GameObject other = scene.Make("Other");
        other.AddComponent<PathProbe>().count = 4;

        IntCompareCheck check = Make<IntCompareCheck>();
        check.gameObject = observed;
        check.memberPath = "PathProbe.count";
        check.otherGameObject = other;
        check.otherMemberPath = "PathProbe.count";
        Assert.IsTrue(check.Evaluate());
        Assert.AreEqual(4, check.otherValue);
        other.GetComponent<PathProbe>().count = 5;
        Assert.IsFalse(check.Evaluate());
        Assert.AreEqual(4, check.lastValue);
        Assert.AreEqual(5, check.otherValue);

        check.compareTarget = ComparisonTarget.ConstantValue;
        check.SetConstantValue(4);
        Assert.IsTrue(check.Evaluate());
        Assert.AreEqual(4, check.GetConstantValue());

        check.compareTarget = ComparisonTarget.NullValue;
        Assert.Throws<ArgumentException>(() => check.Evaluate());

        StringCompareCheck strings = Make<StringCompareCheck>();
        strings.gameObject = observed;
        strings.memberPath = "name";
        strings.relation = StringRelation.NotEqual;
        Assert.IsTrue(strings.Evaluate(), "no other game object: compared with null");
        Assert.IsNull(strings.otherValue);
    }

    [Test]
    public void TheFailureMessageNamesBothSides()
    {
        GameObject observed = scene.Make("Observed");
        observed.AddComponent<PathProbe>().count = 4;
        IntCompareCheck check = Make<IntCompareCheck>();
        check.gameObject = observed;
        check.memberPath = "PathProbe.count";
        check.compareTarget = ComparisonTarget.ConstantValue;
        check.SetConstantValue(5);
        Assert.IsFalse(check.Evaluate());
        Assert.AreEqual(
            "IntCompareCheck failed: Observed.PathProbe.count, ConstantValue, 5. Other value: 5, observed value: 4",
            check.GetFailureMessage());
        check.compareTarget = ComparisonTarget.OtherObject;
        check.otherGameObject = observed;
        check.otherMemberPath = "PathProbe.Doubled";
        Assert.IsFalse(check.Evaluate());
        Assert.AreEqual(
            "IntCompareCheck failed: Observed.PathProbe.count, OtherObject: Observed (VornaEngine.GameObject)" +
                " at PathProbe.Doubled. Other value: 8, observed value: 4",
            check.GetFailureMessage());
    }
}
}
