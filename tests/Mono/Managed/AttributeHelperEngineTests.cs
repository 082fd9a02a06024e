using System;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class AttributeHelperEngineTests
{
    class Needed : Component
    {
    }

    class AlsoNeeded : Component
    {
    }

    [RequireComponentTypes(typeof(Needed))]
    class DirectScript : MonoBehaviour
    {
    }

    [RequireComponentTypes(typeof(AlsoNeeded), typeof(Needed))]
    class DerivedScript : DirectScript
    {
    }

    [RequireComponentTypes(typeof(Needed))]
    [RequireComponentTypes(typeof(AlsoNeeded))]
    class TwoAttributesScript : MonoBehaviour
    {
    }

    class PlainScript : MonoBehaviour
    {
    }

    [SingleInstanceComponent]
    class SingleBase : MonoBehaviour
    {
    }

    [SingleInstanceComponent]
    class SingleDerived : SingleBase
    {
    }

    class SingleThroughBase : SingleBase
    {
    }

    [EditorScriptMarker]
    class EditorBase : MonoBehaviour
    {
    }

    class EditorDerived : EditorBase
    {
    }

    [Test]
    public void RequiredComponentsOfAScriptDirectlyBelowMonoBehaviourKeepTheEmptyFields()
    {
        Assert.AreEqual(new Type[] { typeof(Needed), null, null },
                        AttributeHelperEngine.GetRequiredComponents(typeof(DirectScript)));
    }

    [Test]
    public void RequiredComponentsOfDerivedScriptsListTheScriptsTypesFirst()
    {
        Assert.AreEqual(new Type[] { typeof(AlsoNeeded), typeof(Needed), typeof(Needed) },
                        AttributeHelperEngine.GetRequiredComponents(typeof(DerivedScript)));
        Assert.AreEqual(
            new Type[] { typeof(AlsoNeeded), typeof(Needed) },
            AttributeHelperEngine.GetRequiredComponents(typeof(TwoAttributesScript)).OrderedByName());
    }

    [Test]
    public void AttributeQueriesOfNothingAnswerNothing()
    {
        Assert.IsNull(AttributeHelperEngine.GetRequiredComponents(typeof(PlainScript)));
        Assert.IsNull(AttributeHelperEngine.GetRequiredComponents(null));
        Assert.IsNull(AttributeHelperEngine.GetParentTypeDisallowingMultipleInclusion(typeof(PlainScript)));
        Assert.IsNull(AttributeHelperEngine.GetParentTypeDisallowingMultipleInclusion(null));
        Assert.IsFalse(AttributeHelperEngine.CheckIsEditorScript(typeof(PlainScript)));
        Assert.IsFalse(AttributeHelperEngine.CheckIsEditorScript(null));
    }

    [TestCase(typeof(SingleBase), typeof(SingleBase))]
    [TestCase(typeof(SingleDerived), typeof(SingleBase))]
    [TestCase(typeof(SingleThroughBase), typeof(SingleBase))]
    public void TheSingleInstanceClassNearestMonoBehaviourWins(Type script, Type expected)
    {
        Assert.AreEqual(expected, AttributeHelperEngine.GetParentTypeDisallowingMultipleInclusion(script));
    }

    [Test]
    public void EditorScriptsAreMarkedThroughTheirBases()
    {
        Assert.IsTrue(AttributeHelperEngine.CheckIsEditorScript(typeof(EditorBase)));
        Assert.IsTrue(AttributeHelperEngine.CheckIsEditorScript(typeof(EditorDerived)));
    }

    class DerivedStoredValue : StoredValueAttribute
    {
        public DerivedStoredValue(object value) : base(value)
        {
        }
    }

    [Test]
    public void StoredValuesCompareByValueAndExactClass()
    {
        Assert.IsTrue(new StoredValueAttribute(null).Equals(new StoredValueAttribute(null)));
        Assert.IsFalse(new StoredValueAttribute(null).Equals(new StoredValueAttribute(1)));
        Assert.IsFalse(new StoredValueAttribute(1).Equals(new StoredValueAttribute(null)));
        Assert.IsTrue(new StoredValueAttribute(1).Equals(new StoredValueAttribute(1)));
        Assert.IsFalse(new StoredValueAttribute(1).Equals(new DerivedStoredValue(1)));
        Assert.IsFalse(new DerivedStoredValue(1).Equals(new StoredValueAttribute(1)));
        Assert.AreEqual("v".GetHashCode(), new StoredValueAttribute("v").GetHashCode());
        StoredValueAttribute empty = new StoredValueAttribute(null);
        Assert.AreEqual(System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(empty),
                        empty.GetHashCode());
    }

    [Test]
    public void OrderedTextStartsAtOrderZero()
    {
        OrderedTextAttribute attribute = new OrderedTextAttribute("label");
        Assert.AreEqual("label", attribute.text);
        Assert.AreEqual(0, attribute.order);
    }
}

static class TypeArrays
{
    // Attribute order on one class is the compiler's, so compare those as a set.
    public static Type[] OrderedByName(this Type[] types)
    {
        Type[] sorted = (Type[])types.Clone();
        Array.Sort(sorted, (a, b) => string.CompareOrdinal(a.Name, b.Name));
        return sorted;
    }
}
}
