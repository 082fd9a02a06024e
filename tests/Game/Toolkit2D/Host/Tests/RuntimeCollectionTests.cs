using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// Size settings, definitions cut from textures, sheet text, texture sprites and pixel-perfect
// sizing.
[TestFixture]
public class RuntimeCollectionTests : SpriteFixture
{
    // A shader of the toolkit's sprite shader name, listed with the script mapper.
    const string kSpriteShader = @"Shader ""Toolkit2D/Sprite"" {
    Properties { _MainTex (""Atlas"", 2D) = ""white"" {} }
    SubShader { Pass { Lighting Off SetTexture [_MainTex] { Combine texture * primary } } }
}";

    Texture2D Texture(int width, int height)
    {
        Material holder = Keep(new Material(kSpriteShader));
        Native.MapShader(holder);
        Texture2D texture = Keep(new Texture2D(width, height));
        texture.name = "Sheet";
        return texture;
    }

    plkSpriteCollectionData Built(plkSpriteCollectionData collection)
    {
        if (collection != null)
            Keep(collection.gameObject);
        return collection;
    }

    static void AreNear(Vector3 expected, Vector3 actual, string what)
    {
        Assert.AreEqual(expected.x, actual.x, 1e-6f, what + " x");
        Assert.AreEqual(expected.y, actual.y, 1e-6f, what + " y");
    }

    [TestCase(plkPixelSizeRule.ByPixelsPerUnit, 100f, 10f, 640f, 0.01)]
    [TestCase(plkPixelSizeRule.ByOrthoSize, 100f, 10f, 640f, 0.03125)]
    [TestCase(plkPixelSizeRule.ByPixelsPerUnit, 1f, 10f, 640f, 1.0)]
    public void SizeSettingsGiveThePixelSize(plkPixelSizeRule rule, float ppu, float ortho, float height,
                                             double pixel)
    {
        plkSpriteSizeSettings settings = new plkSpriteSizeSettings();
        settings.sizeRule = rule;
        settings.pixelsPerUnit = ppu;
        settings.orthoSize = ortho;
        settings.height = height;
        Assert.AreEqual(pixel, 2.0 * settings.EffectiveOrthoSize / settings.EffectiveHeight, 1e-9);
    }

    [Test]
    public void AnUprightRegionAtHundredPixelsPerUnit()
    {
        plkSpriteDefinition d = plkRuntimeCollectionBuilder.MakeDefinition(
            "star", 256, 128, 0.01f, new Rect(0f, 0f, 32f, 32f), new Rect(0f, 0f, 32f, 32f),
            new Vector2(16f, 16f), false);
        AreNear(new Vector3(-0.16f, -0.16f, 0f), d.positions[0], "lower left");
        AreNear(new Vector3(0.16f, 0.16f, 0f), d.positions[3], "upper right");
        Assert.AreEqual(Vector3.Zero, d.trimmedBounds[0]);
        AreNear(new Vector3(0.32f, 0.32f, 0f), d.fullBounds[1], "size");
        Assert.AreEqual(1f + 0.001f / 128f, d.uvs[2].y, 1e-7f, "vTop just above the top edge");
        Assert.AreEqual(0.001f / 256f, d.uvs[0].x, 1e-9f, "uLeft just inside");
        Assert.AreEqual(plkAtlasTurn.Upright, d.atlasTurn);
        CollectionAssert.AreEqual(new[] { 0, 3, 1, 2, 3, 0 }, d.indices);
    }

    [Test]
    public void ATurnedRegionSwapsItsSides()
    {
        Texture2D texture = Texture(64, 64);
        plkSpriteCollectionData collection = Built(plkRuntimeCollectionBuilder.BuildFromTexture(
            texture, plkSpriteSizeSettings.OnePixelPerUnit, new Vector2(64f, 64f), new[] { "turned" },
            new[] { new Rect(0f, 0f, 16f, 32f) }, null, new[] { Vector2.Zero }, new[] { true }));
        plkSpriteDefinition d = collection.definitions[0];
        Assert.AreEqual(plkAtlasTurn.TurnedB, d.atlasTurn);
        AreNear(new Vector3(32f, 16f, 0f), d.fullBounds[1], "32 wide and 16 high");
        AreNear(new Vector3(0f, -16f, 0f), d.positions[0], "vertex 0");
        AreNear(new Vector3(32f, -16f, 0f), d.positions[1], "vertex 1 runs along the region's height");
        AreNear(new Vector3(0f, 0f, 0f), d.positions[2], "vertex 2");
    }

    [Test]
    public void TheSheetOfOneStarBuildsOneSpriteAnchoredAtItsCentre()
    {
        Texture2D texture = Texture(256, 128);
        plkSpriteCollectionData collection = Built(
            plkSpriteCollectionData.BuildFromSheetText(plkSpriteSizeSettings.HundredPixelsPerUnit,
                                                       "w 256\nh 128\n~\nn star\ns 0 0 32 32\n~\n", texture));
        Assert.AreEqual(1, collection.definitions.Length);
        plkSpriteDefinition d = collection.definitions[0];
        Assert.AreEqual("star", d.name);
        AreNear(new Vector3(-0.16f, -0.16f, 0f), d.positions[0], "anchored at (16, 16)");
        AreNear(new Vector3(0.16f, 0.16f, 0f), d.positions[3], "anchored at (16, 16)");
        Assert.IsTrue(collection.builtAtRunTime);
        Assert.AreEqual(3, collection.version);
        Assert.AreEqual(2f, collection.inverseOrthoSize);
        Assert.AreEqual(50f, collection.halfDesignHeight);
        Assert.AreSame(collection.material, d.material);
        Assert.AreEqual(0, collection.FindSpriteId("star"));
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
    }

    [Test]
    public void SheetLinesMayEndInCarriageReturnsAndCarryTrimsAndTurns()
    {
        Texture2D texture = Texture(64, 64);
        string sheet =
            "w 64\r\nh 64\r\ni ignored\r\n~\r\nn a\r\ns 0 0 10 20\r\no 1 2 14 24\r\nq what\r\n~\r\n" +
            "n b\r\ns 10 0 8 4\r\nr 1\r\n~\r\n";
        plkSpriteCollectionData collection = Built(plkRuntimeCollectionBuilder.BuildFromSheetText(
            plkSpriteSizeSettings.OnePixelPerUnit, sheet, texture));
        Assert.AreEqual(2, collection.definitions.Length);
        Assert.AreEqual("a", collection.definitions[0].name);
        Assert.AreEqual(0, collection.FindSpriteId("a"));
        Assert.AreEqual(1, collection.FindSpriteId("b"));
        // The trim's full rectangle is 14 x 24, anchored at its centre (7, 12).
        AreNear(new Vector3(14f, 24f, 0f), collection.definitions[0].fullBounds[1], "trimmed size");
        AreNear(new Vector3(-6f, -10f, 0f), collection.definitions[0].positions[0], "region inside the trim");
        Assert.AreEqual(plkAtlasTurn.TurnedB, collection.definitions[1].atlasTurn);
        AreNear(new Vector3(4f, 8f, 0f), collection.definitions[1].fullBounds[1], "turned default trim");
    }

    [TestCase("w 64\nh 6x\n~\n", "not a whole number")]
    [TestCase("w 64\nh 64\n~\nn a\ns 0 0 10\n~\n", "four whole numbers")]
    [TestCase("w 64\nh 64\n~\nn a\ns 0  0 10 10\n~\n", "four whole numbers")]
    [TestCase("w 64\nh 64\n~\nn a\nr yes\n~\n", "turn flag")]
    public void AMalformedSheetBuildsNothing(string sheet, string error)
    {
        Texture2D texture = Texture(64, 64);
        Assert.IsNull(plkRuntimeCollectionBuilder.BuildFromSheetText(plkSpriteSizeSettings.OnePixelPerUnit,
                                                                     sheet, texture));
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, error), log.All);
    }

    [Test]
    public void AHeaderThatDisagreesWithTheTextureIsReported()
    {
        Texture2D texture = Texture(64, 32);
        plkSpriteCollectionData collection = Built(plkRuntimeCollectionBuilder.BuildFromSheetText(
            plkSpriteSizeSettings.OnePixelPerUnit, "w 128\nh 32\n~\nn a\ns 0 0 64 32\n~\n", texture));
        Assert.IsNotNull(collection);
        Assert.AreEqual(0.5f, collection.definitions[0].uvs[1].x, 1e-4f, "the header's size drives the UVs");
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "header says 128 x 32"), log.All);
    }

    [Test]
    public void MismatchedArraysBuildNothing()
    {
        Texture2D texture = Texture(8, 8);
        Assert.IsNull(plkRuntimeCollectionBuilder.BuildFromTexture(
            texture, new plkSpriteSizeSettings(), new[] { "a", "b" }, new[] { new Rect(0, 0, 8, 8) },
            new[] { Vector2.Zero }));
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "2 names"), log.All);

        // The collection's own form takes the texture's size.
        plkSpriteCollectionData built = Built(
            plkSpriteCollectionData.BuildFromTexture(texture, new plkSpriteSizeSettings(), new[] { "a" },
                                                     new[] { new Rect(0, 0, 8, 8) }, new[] { Vector2.Zero }));
        Assert.AreEqual((8f - 0.001f) / 8f, built.definitions[0].uvs[3].x, 1e-7f);
    }

    [Test]
    public void SizeSettingsForACameraFollowItsSettingsRoot()
    {
        GameObject holder = Make("Camera");
        holder.AddComponent<Camera>();
        plkCamera camera = holder.AddComponent<plkCamera>();
        camera.projectionSettings = new plkProjectionSettings();
        camera.projectionSettings.pixelsPerUnit = 64f;
        plkSpriteSizeSettings s = plkSpriteSizeSettings.ForCamera(camera);
        Assert.AreEqual(plkPixelSizeRule.ByPixelsPerUnit, s.sizeRule);
        Assert.AreEqual(64f, s.pixelsPerUnit);
        camera.projectionSettings.sizing = plkProjectionSettings.SizingOrthoSize;
        camera.projectionSettings.orthoSize = 4f;
        camera.designHeight = 480;
        s = plkSpriteSizeSettings.ForCamera(camera);
        Assert.AreEqual(plkPixelSizeRule.ByOrthoSize, s.sizeRule);
        Assert.AreEqual(4f, s.orthoSize);
        Assert.AreEqual(480f, s.height);
        Assert.AreEqual(960f, s.width);
        camera.projectionSettings.mode = plkProjectionSettings.Perspective;
        Assert.AreEqual(100f, plkSpriteSizeSettings.ForCamera(camera).pixelsPerUnit);
    }

    [Test]
    public void AHolderOfVersionZeroTakesItsOldSettingsOnce()
    {
        plkSizeSettingsHolder holder = Make("Holder").AddComponent<plkSizeSettingsHolder>();
        holder.legacyOrthoSize = 1f;
        holder.legacyTargetHeight = 640;
        holder.UpgradeData();
        holder.UpgradeData();
        Assert.AreEqual(plkPixelSizeRule.ByOrthoSize, holder.sizeSettings.sizeRule);
        Assert.AreEqual(1f, holder.sizeSettings.orthoSize);
        Assert.AreEqual(640f, holder.sizeSettings.height);
        Assert.AreEqual(1, holder.dataVersion);
        Assert.AreEqual(1, log.Count(3, "upgraded from data version 0"), log.All);
    }

    [Test]
    public void MakePixelPerfectGivesScaleOneUnderACameraOfTheSamePixelsPerUnit()
    {
        GameObject holder = Make("Camera");
        holder.AddComponent<Camera>().cullingMask = 1 << 12;
        plkCamera camera = holder.AddComponent<plkCamera>();
        camera.projectionSettings = new plkProjectionSettings();
        Texture2D texture = Texture(32, 32);
        GameObject made =
            Keep(plkSprite.CreateFromTexture(texture, plkSpriteSizeSettings.HundredPixelsPerUnit,
                                             new Rect(0f, 0f, 32f, 32f), new Vector2(16f, 16f)));
        plkSprite sprite = made.GetComponent<plkSprite>();
        Keep(sprite.collection.gameObject);
        made.layer = 12;
        sprite.scale = new Vector3(-3f, 2f, 1f);
        sprite.MakePixelPerfect();
        Assert.AreEqual(new Vector3(-1f, 1f, 1f), sprite.scale);
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
    }

    [Test]
    public void TheTextureSpriteBuilderOwnsItsCollection()
    {
        Texture2D texture = Texture(40, 20);
        plkTextureSpriteBuilder builder = Make("Texture sprite").AddComponent<plkTextureSpriteBuilder>();
        builder.Build(plkSpriteSizeSettings.OnePixelPerUnit, texture, plkBaseSprite.Anchor.LowerLeft);
        Assert.IsTrue(builder.HasCollection);
        plkSpriteCollectionData first = builder.collection;
        Assert.AreEqual("Texture sprite Sheet", first.displayName);
        plkSpriteDefinition d = first.definitions[0];
        AreNear(new Vector3(0f, 0f, 0f), d.positions[0], "lower left at the pivot");
        AreNear(new Vector3(40f, 20f, 0f), d.positions[3], "upper right");
        Assert.AreSame(first, builder.Sprite.collection);
        builder.Rebuild();
        Assert.IsTrue(first == null, "the old collection is destroyed");
        builder.Clear();
        Assert.IsFalse(builder.HasCollection);
        builder.Build(null, null, plkBaseSprite.Anchor.MiddleCenter);
        Assert.IsFalse(builder.HasCollection);
    }

    [Test]
    public void WithoutAToolkitCameraTheMainCamerasSizeDecides()
    {
        Texture2D texture = Texture(32, 32);
        GameObject made =
            Keep(plkSprite.CreateFromTexture(texture, plkSpriteSizeSettings.HundredPixelsPerUnit,
                                             new Rect(0f, 0f, 32f, 32f), new Vector2(16f, 16f)));
        plkSprite sprite = made.GetComponent<plkSprite>();
        Keep(sprite.collection.gameObject);
        sprite.scale = new Vector3(1f, -1f, 1f);
        sprite.MakePixelPerfect();
        Assert.AreEqual(new Vector3(1f, -1f, 1f), sprite.scale, "no camera at all");
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "no camera draws it"), log.All);

        GameObject eye = Make("Main");
        eye.tag = "MainCamera";
        Camera main = eye.AddComponent<Camera>();
        main.orthographic = true;
        main.orthographicSize = 5f;
        sprite.MakePixelPerfect();
        // Five times the collection's inverse ortho size of 2.
        Assert.AreEqual(new Vector3(10f, -10f, 10f), sprite.scale);
        plkTextMesh label = Make("Label").AddComponent<plkTextMesh>();
        label.font = Fonts.Plain(Make("Font"));
        label.FitToPixels();
        Assert.AreEqual(new Vector3(5f, 5f, 5f), label.scale);
    }
}
}
