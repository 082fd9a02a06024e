using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The text mesh's deferred commits, buffers, colours, word wrap and stored data.
[TestFixture]
public class TextMeshTests : SpriteFixture
{
    plkFontData m_Font;

    [SetUp]
    public void MakeFont()
    {
        plkUpdateManager.FlushQueue();
        m_Font = Fonts.Plain(Make("Font"));
    }

    RecordingTextMesh Label(string text, int capacity)
    {
        RecordingTextMesh label = Make("Label").AddComponent<RecordingTextMesh>();
        label.font = m_Font;
        label.capacity = capacity;
        label.text = text;
        label.Commit();
        label.commits = 0;
        return label;
    }

    static Mesh MeshOf(plkTextMesh label)
    {
        return label.GetComponent<MeshFilter>().sharedMesh;
    }

    [Test]
    public void ABareObjectGetsAMeshFilterAndRenderer()
    {
        GameObject bare = Make("Bare");
        bare.AddComponent<plkTextMesh>();
        Assert.IsNotNull(bare.GetComponent<MeshFilter>());
        Assert.IsNotNull(bare.GetComponent<MeshRenderer>());
    }

    [Test]
    public void ChangesInOneFrameAreQueuedOnceAndCommittedOnce()
    {
        RecordingTextMesh label = Label("A", 8);
        int queued = plkUpdateManager.Instance.pending.Count;
        label.text = "AB";
        label.text = "ABC";
        label.color = Color.Red;
        Assert.AreEqual(queued + 1, plkUpdateManager.Instance.pending.Count);
        plkUpdateManager.FlushQueue();
        Assert.AreEqual(1, label.commits);
        Assert.AreEqual(0, plkUpdateManager.Instance.pending.Count);
        Vector3[] vertices = MeshOf(label).vertices;
        Assert.AreEqual(32, vertices.Length);
        Assert.AreEqual(28f, vertices[11].x, 1e-5f, "the third glyph's right edge");
        Color32 red = MeshOf(label).colors32[0];
        Assert.AreEqual(255, red.r);
        Assert.AreEqual(0, red.g);
    }

    [Test]
    public void AnUnchangedSettingQueuesNothingButTheSameTextDoes()
    {
        RecordingTextMesh label = Label("A", 8);
        label.charSpacing = 0f;
        label.wrapEnabled = false;
        label.lineGap = 0f;
        label.Commit();
        Assert.AreEqual(0, label.commits);
        label.text = "A";
        label.Commit();
        Assert.AreEqual(1, label.commits);
    }

    [Test]
    public void TextChangesRefillTheBuffersAndCapacityChangesReplaceThem()
    {
        RecordingTextMesh label = Label("AB", 4);
        Vector3[] positions = label.positions;
        label.text = "ABCDEFG";
        label.Commit();
        Assert.AreSame(positions, label.positions);
        Vector3[] vertices = MeshOf(label).vertices;
        Assert.AreEqual(16, vertices.Length, "the text is cut at the capacity");
        Assert.AreEqual(38f, vertices[15].x, 1e-5f);
        label.text = "A";
        label.Commit();
        Assert.AreEqual(Vector3.Zero, MeshOf(label).vertices[4], "slots after the text are emptied");
        label.capacity = 10;
        label.Commit();
        Assert.AreNotSame(positions, label.positions);
        Assert.AreEqual(40, MeshOf(label).vertices.Length);
        Assert.AreEqual(60, MeshOf(label).triangles.Length);
    }

    [Test]
    public void ACapacityWrittenToTheSettingsDirectlyGetsItsBuffers()
    {
        RecordingTextMesh label = Label("AB", 2);
        label.settings.capacity = 6;
        label.text = "ABCDEF";
        label.Commit();
        Assert.AreEqual(24, MeshOf(label).vertices.Length);
        Assert.AreEqual(36, MeshOf(label).triangles.Length);
    }

    [Test]
    public void TextSetBeforeItsFontShowsOnceTheFontArrives()
    {
        plkTextMesh label = Make("Late font").AddComponent<plkTextMesh>();
        label.text = "AB";
        label.Commit();
        Assert.IsNull(MeshOf(label), "nothing to draw without a font");
        label.font = m_Font;
        label.Commit();
        Assert.IsNotNull(MeshOf(label));
        Assert.AreEqual(18f, MeshOf(label).vertices[5].x, 1e-5f);
    }

    [Test]
    public void ColoursTintTheBuilderColoursTopToBottom()
    {
        RecordingTextMesh label = Label("^c0F0FA", 4);
        label.color = new Color(1f, 0f, 0f, 1f);
        label.color2 = new Color(0f, 0f, 1f, 0.5f);
        label.twoColorGradient = true;
        label.Commit();
        Color32[] colors = MeshOf(label).colors32;
        Assert.AreEqual(255, colors[0].r);
        Assert.AreEqual(0, colors[0].b);
        Assert.AreEqual(255, colors[2].b);
        Assert.AreEqual(127, colors[2].a);
        // With commands, a text change alone retints: the green of the command is tinted by red.
        label.parseCommands = true;
        label.Commit();
        colors = MeshOf(label).colors32;
        Assert.AreEqual(0, colors[0].r);
        Assert.AreEqual(0, colors[0].g);
        m_Font.premultiplyColors = true;
        label.color = new Color(1f, 1f, 1f, 0.5f);
        label.twoColorGradient = false;
        label.parseCommands = false;
        label.Commit();
        colors = MeshOf(label).colors32;
        Assert.AreEqual(127, colors[0].a);
        Assert.AreEqual(127, colors[0].r, "premultiplied by its alpha");
    }

    [Test]
    public void APackedFontDrawsItsChannelMasksWhateverTheColours()
    {
        m_Font.channelPacked = true;
        m_Font.glyphs['A'].atlasChannel = 3;
        RecordingTextMesh label = Label("A", 2);
        label.color = Color.Red;
        label.color2 = new Color(0f, 0f, 1f, 1f);
        label.twoColorGradient = true;
        label.text = "AA";
        label.Commit();
        Color32[] colors = MeshOf(label).colors32;
        for (int v = 0; v < 8; v++)
            Assert.AreEqual(new Color32(0, 0, 0, 255), colors[v], "vertex " + v);
    }

    [TestCase(10, "AB CD", "A\nB \nC\nD")]
    [TestCase(25, "AB CD", "AB \nCD")]
    [TestCase(40, "AB CD", "AB \nCD")]
    [TestCase(50, "AB CD", "AB CD")]
    [TestCase(25, "ABCD", "AB\nCD")]
    [TestCase(25, "A\nBCD", "A\nBC\nD")]
    [TestCase(0, "AB CD", "AB CD")]
    public void WordWrapBreaksAtTheLastSpaceOrBeforeTheOverflowingGlyph(int width, string text,
                                                                        string wrapped)
    {
        plkTextMesh label = Label(text, 16);
        label.wrapEnabled = true;
        label.wrapWidth = width;
        label.Commit();
        Assert.AreEqual(wrapped, label.wrappedText);
        Assert.AreEqual(wrapped.Replace("\n", "").Length, label.GlyphCountOfText());
    }

    [Test]
    public void WrapCopiesCommandsWhole()
    {
        plkTextMesh label = Label("", 16);
        label.parseCommands = true;
        label.wrapEnabled = true;
        label.wrapWidth = 25;
        Assert.AreEqual("^c0F0FAB\nC", label.WrapText("^c0F0FABC"));
        Assert.AreEqual("^^A\nB", label.WrapText("^^AB"));
    }

    [TestCase(4, 6, 2)]
    [TestCase(4, 3, 3)]
    [TestCase(4, -3, 0)]
    [TestCase(1, 5, 0)]
    public void GradientIndicesAreReducedByTheBandsAndNeverNegative(int bands, int index, int stored)
    {
        m_Font.gradientBands = bands;
        plkTextMesh label = Label("A", 4);
        label.gradientIndex = index;
        Assert.AreEqual(stored, label.gradientIndex);
    }

    [Test]
    public void StoredDataOfVersionZeroTakesTheLegacyFields()
    {
        plkTextMesh label = Make("Legacy").AddComponent<plkTextMesh>();
        label.settings.dataVersion = 0;
        label.legacyFont = m_Font;
        label.legacyText = "old";
        label.legacyCapacity = 5;
        label.legacyPivot = 4;
        label.settings.text = "lost";
        label.settings.sortLayer = 3;
        Assert.AreEqual("old", label.text);
        Assert.AreEqual(5, label.capacity);
        Assert.AreEqual(4, label.pivot);
        Assert.AreEqual(3, label.settings.sortLayer);
        Assert.AreEqual(1, label.settings.dataVersion);
        label.ForceBuild();
        Assert.AreEqual(20, MeshOf(label).vertices.Length);
    }

    [Test]
    public void BoundsAndCountsFollowTheWrappedText()
    {
        plkTextMesh label = Label("", 16);
        label.pivot = (int)plkTextPivot.UpperLeft;
        Bounds bounds = label.BoundsForString("AB\nC");
        Assert.AreEqual(new Vector3(10f, -12f, 0f), bounds.center);
        Assert.AreEqual(new Vector3(20f, 24f, 0f), bounds.size);
        label.parseCommands = true;
        label.text = "^c0F0FA^^\nB";
        Assert.AreEqual(3, label.GlyphCountOfText());
        label.capacity = 2;
        Assert.AreEqual(2, label.VisibleGlyphCount);
    }

    [Test]
    public void AFontWithVariantsButNoKeysDrawsWithItself()
    {
        m_Font.hasVariants = true;
        Assert.AreSame(m_Font, m_Font.EffectiveFont);
        Assert.AreSame(m_Font, m_Font.EffectiveFont);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "no variant keys"), log.All);
    }

    [Test]
    public void SparseFontsLookGlyphsUpInTheirMap()
    {
        m_Font.usesGlyphMap = true;
        m_Font.sparseCodes.Add(0);
        m_Font.sparseGlyphs.Add(Fonts.Glyph(0));
        m_Font.sparseCodes.Add(0x263A);
        m_Font.sparseGlyphs.Add(Fonts.Glyph(5));
        plkTextMesh label = Label("\u263Ax", 4);
        Vector2[] uvs = MeshOf(label).uv;
        Assert.AreEqual(5 / 128f, uvs[0].x, 1e-6f);
        Assert.AreEqual(0f, uvs[4].x, 1e-6f, "a code the map lacks draws code 0");
    }

    [Test]
    public void DestroyingTheTextReleasesItsMesh()
    {
        plkTextMesh label = Label("A", 4);
        Mesh mesh = MeshOf(label);
        Object.DestroyImmediate(label);
        Assert.IsTrue(mesh == null);
        Assert.IsTrue(plkUpdateManager.Instance != null);
    }

    [Test]
    public void UsesSpriteCollectionOnlyOfItsFontsMaterialSource()
    {
        plkTextMesh label = Make("Fontless").AddComponent<plkTextMesh>();
        Assert.IsTrue(label.UsesSpriteCollection(Quads(1)));
        label.font = m_Font;
        plkSpriteCollectionData own = Quads(1);
        m_Font.materialSource = own;
        Assert.IsTrue(label.UsesSpriteCollection(own));
        Assert.IsFalse(label.UsesSpriteCollection(Quads(1)));
    }

    const string kShader = @"Shader ""Tests/Text"" {
    Properties { _MainTex (""Atlas"", 2D) = ""white"" {} }
    SubShader { Pass { Lighting Off SetTexture [_MainTex] { Combine primary, texture * primary } } }
}";

    [Test]
    public void AFontMaterialIsMappedThroughItsSpriteCollection()
    {
        Material atlas = Keep(new Material(kShader));
        plkSpriteCollectionData collection = Quads(1);
        collection.material = atlas;
        collection.materials = new[] { Keep(new Material(kShader)), atlas };
        m_Font.atlasMaterial = atlas;
        m_Font.usesMaterialCopy = true;
        m_Font.materialSource = collection;
        Assert.AreSame(collection.EffectiveData.activeMaterials[1], m_Font.EffectiveFont.activeMaterial);
        plkTextMesh label = Label("A", 4);
        Assert.AreSame(atlas, label.GetComponent<Renderer>().sharedMaterial);

        plkFontData stray = Fonts.Plain(Make("Stray font"));
        stray.atlasMaterial = Keep(new Material(kShader));
        stray.usesMaterialCopy = true;
        stray.materialSource = collection;
        Assert.IsNull(stray.EffectiveFont.activeMaterial);
        Assert.IsNull(stray.EffectiveFont.activeMaterial);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "not one of the materials"), log.All);
    }

    [Test]
    public void AFontWithoutASourceDrawsWithACopyOfItsAtlasMaterial()
    {
        Material atlas = Keep(new Material(kShader));
        m_Font.atlasMaterial = atlas;
        m_Font.usesMaterialCopy = true;
        Material copy = m_Font.EffectiveFont.activeMaterial;
        Assert.IsTrue(copy != null && copy != atlas);
        Assert.AreSame(copy, m_Font.EffectiveFont.activeMaterial, "kept while set");
        m_Font.ReleaseMaterialCopy();
        Assert.IsTrue(copy == null, "destroyed at once");
        Assert.IsTrue(m_Font.EffectiveFont.activeMaterial != null, "a new copy on the next use");
        m_Font.ReleaseMaterialCopy();
        m_Font.usesMaterialCopy = false;
        m_Font.ForgetVariant();
        Assert.AreSame(atlas, m_Font.EffectiveFont.activeMaterial);
    }

    [Test]
    public void AStoredGlyphMapIsReadBackByCode()
    {
        var map = new System.Collections.Generic.Dictionary<int, plkFontChar>();
        map[0] = Fonts.Glyph(0);
        map[0x4E00] = Fonts.Glyph(7);
        m_Font.StoreGlyphMap(map);
        Assert.AreEqual(new[] { 0, 0x4E00 }, m_Font.sparseCodes.ToArray());
        m_Font.usesGlyphMap = true;
        m_Font.BuildGlyphMap();
        Assert.AreSame(map[0x4E00], m_Font.glyphMap[0x4E00]);
        Assert.AreSame(map[0], m_Font.GlyphFor('q'), "a code outside the map");
    }
}
}
