using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// Copies, comparisons and the upgrade of the collection source records.
[TestFixture]
public class SourceRecordTests : SpriteFixture
{
    static plkSpriteSource Source()
    {
        plkSpriteSource source = new plkSpriteSource();
        source.name = "hero";
        source.colliderPaths = new[] { new plkColliderPath() };
        source.colliderPaths[0].points = new[] { Vector2.Zero, Vector2.One, new Vector2(1f, 0f) };
        plkShapeSource shape = new plkShapeSource();
        shape.name = "hit";
        source.shapeSources.Add(shape);
        plkAttachPoint hand = new plkAttachPoint();
        hand.name = "hand";
        source.attachPoints.Add(hand);
        source.scale = new Vector3(2f, 2f, 1f);
        return source;
    }

    [Test]
    public void ACopyIsEqualAndDeep()
    {
        plkSpriteSource original = Source();
        plkSpriteSource copy = new plkSpriteSource();
        copy.CopyFrom(original);
        Assert.IsTrue(copy.Equals(original));
        Assert.AreNotSame(original.colliderPaths[0], copy.colliderPaths[0]);
        Assert.AreNotSame(original.shapeSources[0], copy.shapeSources[0]);
        Assert.AreNotSame(original.attachPoints[0], copy.attachPoints[0]);
        copy.colliderPaths[0].points[1] = new Vector2(5f, 5f);
        Assert.IsFalse(copy.Equals(original), "an outline point differs");
        copy.Clear();
        Assert.IsTrue(copy.Equals(new plkSpriteSource()));
    }

    [Test]
    public void MissingArraysCompareAndCopyAsEmpty()
    {
        plkSpriteSource a = Source(), b = Source();
        a.colliderPaths = null;
        Assert.IsFalse(a.Equals(b), "one missing array");
        b.colliderPaths = null;
        Assert.IsTrue(a.Equals(b), "two missing arrays");
        plkSpriteSource copy = new plkSpriteSource();
        copy.CopyFrom(a);
        Assert.IsNotNull(copy.colliderPaths);
        Assert.AreEqual(0, copy.colliderPaths.Length);
    }

    [TestCase(true, 3, true)]
    [TestCase(true, 2, false)]
    [TestCase(false, 2, true)]
    [TestCase(false, 1, false)]
    public void PathsNeedEnoughPoints(bool closed, int points, bool valid)
    {
        plkColliderPath path = new plkColliderPath();
        path.closed = closed;
        path.points = new Vector2[points];
        Assert.AreEqual(valid, path.IsValid);
    }

    [Test]
    public void AnOldSourceIsUpgradedToVersionFour()
    {
        plkSpriteCollectionSource source = Make("Source").AddComponent<plkSpriteCollectionSource>();
        Texture2D texture = Keep(new Texture2D(4, 4));
        source.version = 0;
        source.oldModeFlag = true;
        source.spriteSources = new[] { new plkSpriteSource() };
        source.LegacyTextures = new Texture[] { texture };
        source.legacyOrthoSize = 2f;
        source.legacyTargetHeight = 320;
        source.Upgrade();
        Assert.AreEqual(4, source.version);
        Assert.AreEqual(0, source.mode);
        Assert.IsTrue(source.modeSet);
        Assert.AreSame(texture, source.spriteSources[0].texture);
        Assert.IsNull(source.LegacyTextures);
        Assert.AreEqual(plkPixelSizeRule.ByOrthoSize, source.sizeSettings.sizeRule);
        Assert.AreEqual(2f, source.sizeSettings.orthoSize);
        Assert.AreEqual(320f, source.sizeSettings.height);
        source.mode = 7;
        source.Upgrade();
        Assert.AreEqual(7, source.mode, "version 4 is left alone");
        Assert.AreEqual(1, log.Count(3, "upgraded from version 0"), log.All);
    }

    [Test]
    public void EntriesAndFontsAreValidOnlyWhenComplete()
    {
        plkPlatformEntry entry = new plkPlatformEntry();
        Assert.IsFalse(entry.IsValid);
        entry.name = "2x";
        entry.source = Make("Variant");
        Assert.IsTrue(entry.IsValid);
        plkFontSource font = new plkFontSource();
        font.active = true;
        Assert.IsFalse(font.IsValid);
        font.description = font.atlas = font.fontData = font.material = Make("Part");
        Assert.IsTrue(font.IsValid);
        Assert.AreEqual("Part", font.DisplayName);
        plkSheetSource sheet = new plkSheetSource();
        plkSheetSource other = new plkSheetSource();
        other.CopyFrom(sheet);
        Assert.IsTrue(other.Equals(sheet));
        other.anchor = 0;
        Assert.IsFalse(other.Equals(sheet));
    }
}
}
