using NUnit.Framework;
using Orvo;
using VornaEngine;

namespace VornaScript.PooledTests
{
// The framework object's UV maths over recorded properties alone (no engine object behind it).
[TestFixture]
public class UVTransformTests
{
    static OrvoGameObject WithUVProperties()
    {
        OrvoGameObject o = new OrvoGameObject();
        o.uvTransformProperty = new OrvoShaderProperty();
        o.tilingOffsetProperty = new OrvoShaderProperty();
        o.tilingOffsetProperty.vectorValue = new Vector4(2f, 3f, 0f, 0f);
        return o;
    }

    // One step of wrapping, not a modulo.
    [TestCase(1.6f, 0.6f)]
    [TestCase(2.5f, 1.5f)]
    [TestCase(-0.25f, 0.75f)]
    [TestCase(-1.5f, -0.5f)]
    [TestCase(1f, 1f)]
    [TestCase(0f, 0f)]
    public void SetUVTransformWrapsEachComponentOnce(float value, float wrapped)
    {
        OrvoGameObject o = WithUVProperties();
        Vector4 answer = o.SetUVTransform(new Vector4(value, value, value, value), false);
        Vector4 expected = new Vector4(wrapped, wrapped, wrapped, wrapped);
        Assert.AreEqual(expected, answer);
        Assert.AreEqual(expected, o.uvTransformProperty.vectorValue);
    }

    [Test]
    public void OffsetOnlyMovesTheTextureOffsetAndLeavesTheUVTransform()
    {
        OrvoGameObject o = WithUVProperties();
        o.uvTransformProperty.vectorValue = new Vector4(9f, 9f, 9f, 9f);
        Vector4 answer = o.SetUVTransform(new Vector4(1.25f, -0.5f, 3f, -3f), true);
        Assert.AreEqual(new Vector4(0.25f, 0.5f, 3f, -3f), answer);
        Assert.AreEqual(new Vector4(2f, 3f, 0.25f, 0.5f), o.tilingOffsetProperty.vectorValue);
        Assert.AreEqual(new Vector4(9f, 9f, 9f, 9f), o.uvTransformProperty.vectorValue);
    }

    [Test]
    public void WithoutTheUVPropertyNothingChanges()
    {
        OrvoGameObject o = new OrvoGameObject();
        Assert.AreEqual(new Vector4(1.5f, 2f, 3f, 4f),
                        o.SetUVTransform(new Vector4(1.5f, 2f, 3f, 4f), false));
        o.SetSpriteCell(5, 0.25f, 0.25f, 4, 0);
        o.SetFade(1f);
        o.SetFloatSlot(2, 1f);
        Assert.AreEqual(new Color(0f, 0f, 0f, 0f), o.GetColorVector());
    }

    [TestCase(0, 0.25f, 0.75f, 0.25f, 0.75f)]
    [TestCase(1, 0.25f, 0.75f, 9f, 9f)]
    [TestCase(2, 9f, 9f, 0.25f, 0.75f)]
    [TestCase(3, 9f, 9f, 9f, 9f)]
    public void SpriteCellFiveOfFourColumnsIsInTheSecondRow(int which, float x, float y, float z, float w)
    {
        OrvoGameObject o = WithUVProperties();
        o.uvTransformProperty.vectorValue = new Vector4(9f, 9f, 9f, 9f);
        o.SetSpriteCell(5, 0.25f, 0.25f, 4, which);
        Assert.AreEqual(new Vector4(x, y, z, w), o.uvTransformProperty.vectorValue);
    }

    // A grid of no columns has no cells: nothing is divided by it.
    [TestCase(0)]
    [TestCase(-2)]
    public void SpriteCellOfAGridWithoutColumnsChangesNothing(int columns)
    {
        OrvoGameObject o = WithUVProperties();
        o.uvTransformProperty.vectorValue = new Vector4(9f, 9f, 9f, 9f);
        o.SetSpriteCell(5, 0.25f, 0.25f, columns, 0);
        Assert.AreEqual(new Vector4(9f, 9f, 9f, 9f), o.uvTransformProperty.vectorValue);
    }

    [Test]
    public void SettersWriteOnlyTheSlotsThatExist()
    {
        OrvoGameObject o = new OrvoGameObject();
        o.floatSlots[1] = new OrvoShaderProperty();
        o.vectorSlots[0] = new OrvoShaderProperty();
        o.vectorSlots[0].vectorValue = new Vector4(1f, 2f, 3f, 1f);
        o.SetFloatSlot(1, 0.5f);
        o.SetFloatSlot(0, 0.5f);
        o.SetFloatSlot(4, 0.5f);
        o.SetFloatSlot(-1, 0.5f);
        o.ClearVectorSlot(2);
        o.ClearVectorSlot(0);
        Assert.AreEqual(0.5f, o.floatSlots[1].floatValue);
        Assert.AreEqual(new Vector4(0f, 0f, 0f, 0f), o.vectorSlots[0].vectorValue);
    }
}
}
