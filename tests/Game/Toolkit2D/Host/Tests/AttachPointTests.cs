using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The attach point binder's child transforms across sprite changes and flips.
[TestFixture]
public class AttachPointTests : SpriteFixture
{
    static plkAttachPoint Point(string name, float x, float y, float angle)
    {
        plkAttachPoint point = new plkAttachPoint();
        point.name = name;
        point.position = new Vector3(x, y, 0f);
        point.angle = angle;
        return point;
    }

    plkSprite m_Sprite;
    plkAttachPointBinder m_Binder;

    [SetUp]
    public void MakeSprite()
    {
        plkSpriteDefinition both = Defs.Quad("both", 0f, 0f, 10f, 10f);
        both.attachPoints = new[] { Point("A", 1f, 2f, 30f), Point("B", 3f, 4f, 0f) };
        plkSpriteDefinition onlyA = Defs.Quad("onlyA", 0f, 0f, 10f, 10f);
        onlyA.attachPoints = new[] { Point("A", 5f, 6f, 45f) };
        m_Sprite = AddSprite<plkSprite>(Collection(both, onlyA), 0);
        m_Binder = m_Sprite.gameObject.AddComponent<plkAttachPointBinder>();
    }

    [Test]
    public void ChildrenAreMadeInOrderAndFollowTheSprite()
    {
        Assert.AreEqual(2, m_Binder.attachTransforms.Count);
        Assert.AreEqual("A", m_Binder.attachTransforms[0].name);
        Assert.AreEqual("B", m_Binder.attachTransforms[1].name);
        Assert.AreSame(m_Sprite.transform, m_Binder.attachTransforms[0].parent);
        Assert.AreEqual(new Vector3(1f, 2f, 0f), m_Binder.attachTransforms[0].localPosition);
        m_Sprite.spriteId = 1;
        Assert.AreEqual(2, m_Binder.attachTransforms.Count, "no new object for a known name");
        Assert.AreEqual(new Vector3(5f, 6f, 0f), m_Binder.attachTransforms[0].localPosition);
        Assert.IsTrue(m_Binder.attachTransforms[1].gameObject.activeSelf,
                      "unmatched ones stay without the option");
        Assert.AreEqual(new Vector3(3f, 4f, 0f), m_Binder.attachTransforms[1].localPosition);
    }

    [Test]
    public void UnmatchedTransformsAreDeactivatedAndComeBack()
    {
        m_Binder.deactivateUnmatched = true;
        m_Sprite.spriteId = 1;
        Assert.IsFalse(m_Binder.attachTransforms[1].gameObject.activeSelf);
        m_Sprite.spriteId = 0;
        Assert.IsTrue(m_Binder.attachTransforms[1].gameObject.activeSelf);
        Assert.AreEqual(2, m_Binder.attachTransforms.Count);
    }

    [TestCase(-1f, 1f, -30f)]
    [TestCase(-1f, -1f, 30f)]
    [TestCase(2f, 1f, 30f)]
    public void FlipsTurnTheAngleAndScaleThePlacement(float sx, float sy, float angle)
    {
        m_Sprite.scale = new Vector3(sx, sy, 1f);
        Transform a = m_Binder.attachTransforms[0];
        Assert.AreEqual(new Vector3(sx, 2f * sy, 0f), a.localPosition);
        Assert.AreEqual(new Vector3(sx, sy, 1f), a.localScale);
        Assert.Less(Quaternion.Angle(Quaternion.Euler(0f, 0f, angle), a.localRotation), 0.01f);
    }

    [Test]
    public void EveryEntryOfTheNameIsPlacedAndMissingOnesAreSkipped()
    {
        Transform twin = Make("A").transform;
        twin.parent = m_Sprite.transform;
        m_Binder.attachTransforms.Add(twin);
        m_Binder.attachTransforms.Add(null);
        m_Binder.deactivateUnmatched = true;
        m_Sprite.spriteId = 1;
        Assert.AreEqual(new Vector3(5f, 6f, 0f), twin.localPosition);
        Assert.IsTrue(twin.gameObject.activeSelf);
        Assert.AreEqual(4, m_Binder.attachTransforms.Count);
    }
}
}
