using System;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class TextGeneratorTests
{
    Font m_Static;
    Font m_Dynamic;

    [SetUp]
    public void MakeFonts()
    {
        m_Static = Native.MakeFont(false, 10);
        m_Dynamic = Native.MakeFont(true, 16);
    }

    [TearDown]
    public void DestroyFonts()
    {
        Native.DestroyFont(m_Static);
        Native.DestroyFont(m_Dynamic);
    }

    TextGenerationSettings Settings(Font font)
    {
        TextGenerationSettings settings = new TextGenerationSettings();
        settings.font = font;
        settings.color = new Color(0.5f, 0f, 0f, 1f);
        settings.extents = new Vector2(200f, 100f);
        return settings;
    }

    [Test]
    public void AnUnchangedRequestIsSkipped()
    {
        TextGenerator generator = new TextGenerator();
        TextGenerationSettings settings = Settings(m_Static);
        Assert.IsTrue(generator.Populate("abc", settings));
        Assert.IsFalse(generator.Populate("abc", settings));
        // Both colours are red 127 as bytes.
        settings.color = new Color(0.501f, 0f, 0f, 1f);
        Assert.IsFalse(generator.Populate("abc", settings));
        generator.Invalidate();
        Assert.IsTrue(generator.Populate("abc", settings));
        Assert.IsTrue(generator.Populate("abd", settings));
        generator.Dispose();
    }

    [Test]
    public void ResultsOfAnEmptyText()
    {
        TextGenerator generator = new TextGenerator();
        Assert.IsTrue(generator.Populate("", Settings(m_Static)));
        Assert.AreEqual(4, generator.vertexCount);
        Assert.AreEqual(1, generator.characterCount);
        Assert.AreEqual(1, generator.lineCount);
        Assert.AreEqual(1, generator.lines.Count);
        Assert.AreEqual(0, generator.lines[0].startCharIdx);
        generator.Dispose();
    }

    [Test]
    public void ResultListsAreFetchedOncePerPopulate()
    {
        TextGenerator generator = new TextGenerator(2);
        TextGenerationSettings settings = Settings(m_Static);
        settings.pivot = new Vector2(0f, 1f);
        generator.Populate("abcdefgh", settings);
        FixedCountList<UIVertex> verts = generator.verts;
        Assert.AreEqual(generator.vertexCount, verts.Count);
        Assert.AreEqual(36, verts.Count);
        Assert.AreSame(verts, generator.verts);
        // Glyph 'b' starts 10 to the right; y points up from the rectangle's top.
        Assert.AreEqual(10f, verts[4].position.x);
        Assert.AreEqual(0f, verts[4].position.y);
        Assert.AreEqual(-10f, verts[6].position.y);
        // Vertex colours round to the nearest byte.
        Assert.AreEqual(128, verts[0].color.r);
        Assert.AreEqual(20f, generator.characters[2].cursorPos.x);
        Assert.AreEqual(10f, generator.characters[2].charWidth);
        Assert.Throws<IndexOutOfRangeException>(() =>
                                                { UIVertex v = verts[36]; });
        Assert.Throws<NotSupportedException>(() => verts.Add(new UIVertex()));
        Assert.AreEqual(new Vector2(200f, 100f), generator.GetExtentsSize());
        generator.Dispose();
    }

    [Test]
    public void AFailedPopulateCountsNothingAndKeepsTheLastExtents()
    {
        TextGenerator generator = new TextGenerator();
        Assert.IsTrue(generator.Populate("abc", Settings(m_Static)));
        Rect extents = generator.rectExtents;
        Assert.Greater(generator.vertexCount, 0);
        Assert.IsFalse(generator.Populate("abc", Settings(null)));
        Assert.AreEqual(0, generator.vertexCount);
        Assert.AreEqual(0, generator.characterCount);
        Assert.AreEqual(0, generator.lineCount);
        Assert.AreEqual(0, generator.verts.Count);
        Assert.AreEqual(extents, generator.rectExtents);
        generator.Dispose();
    }

    [Test]
    public void ADisposedGeneratorRaisesGetRef()
    {
        TextGenerator generator = new TextGenerator();
        generator.Dispose();
        generator.Dispose();
        NullReferenceException e = Assert.Throws<NullReferenceException>(() =>
                                                                         { int n = generator.vertexCount; });
        Assert.AreEqual("GetRef", e.Message);
    }

    [Test]
    public void StaticFontsDropSizesAndFitting()
    {
        TextGenerator generator = new TextGenerator();
        TextGenerationSettings settings = Settings(m_Static);
        settings.fontSize = 20;
        settings.wrapMode = TextWrapMode.BestFit;
        Native.BeginLogCapture();
        Assert.IsTrue(generator.Populate("ab", settings));
        string log = Native.EndLogCapture();
        Assert.AreEqual(2, log.Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries).Length, log);
        Assert.AreEqual(10, generator.lines[0].height);
        generator.Dispose();
    }

    [Test]
    public void DynamicFontsFitTheirSize()
    {
        TextGenerator generator = new TextGenerator();
        TextGenerationSettings settings = Settings(m_Dynamic);
        settings.wrapMode = TextWrapMode.Shrink;
        settings.extents = new Vector2(1000f, 1.15f * 12.5f);
        Assert.IsTrue(generator.Populate("Fit", settings));
        // Size 12: a 13.8-pixel line less the first line's offset of 3.62; 16 would give 18.
        Assert.AreEqual(10, generator.lines[0].height);
        settings.extents = new Vector2(1000f, 0.5f);
        Assert.IsFalse(generator.Populate("Fit", settings));
        Assert.AreEqual(0, generator.vertexCount);
        Assert.AreEqual(0, generator.verts.Count);
        generator.Dispose();
    }

    [Test]
    public void FontQueries()
    {
        Assert.AreEqual(4, Font.GetVertexCapacity(""));
        Assert.AreEqual(16, Font.GetVertexCapacity("abc"));
        Font made = new Font("made");
        Assert.AreEqual("made", made.name);
        Assert.IsFalse(made.dynamic);
        Assert.AreEqual(0, made.fontNames.Length);
        Assert.AreEqual(0, made.characterInfo.Length);
        Assert.IsNull(made.material);
        Object.DestroyImmediate(made);

        Assert.IsTrue(m_Dynamic.dynamic);
        Assert.AreEqual(new[] { "Liberation Sans" }, m_Dynamic.fontNames);
        CharacterInfo info;
        Assert.IsFalse(m_Dynamic.GetCharacterInfo('q', out info));
        m_Dynamic.RequestCharactersInTexture("q");
        Assert.IsTrue(m_Dynamic.GetCharacterInfo('q', out info));
        Assert.AreEqual((int)'q', info.index);
        Assert.Greater(info.width, 0f);

        CharacterInfo[] table = m_Static.characterInfo;
        Assert.AreEqual(95, table.Length);
        // The table keeps the index less the start offset; the query answers the character.
        Assert.AreEqual(33, table[33].index);
        Assert.IsTrue(m_Static.GetCharacterInfo('A', out info));
        Assert.AreEqual((int)'A', info.index);
        // A size override on a static font: one error a native query, the size as asked.
        Native.BeginLogCapture();
        Assert.IsTrue(m_Static.GetCharacterInfo('A', out info, 12));
        string log = Native.EndLogCapture();
        Assert.AreEqual(3, log.Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries).Length, log);
        Assert.AreEqual(12, info.size);
        table[33].width = 25f;
        m_Static.characterInfo = table;
        Assert.IsTrue(m_Static.GetCharacterInfo('A', out info));
        Assert.AreEqual(25f, info.width);
    }

    [Test]
    public void RebuildHandlersRunOnceAfterARebuild()
    {
        Font big = Native.MakeFont(true, 64);
        int byProperty = 0, byEvent = 0;
        big.glyphTextureRebuildHandler = () => ++byProperty;
        big.glyphTextureRebuilt += () => ++byEvent;
        big.RequestCharactersInTexture("ABCDEFGHIJKLMNOPQRST");
        big.RequestCharactersInTexture("UVWXYZabcdefghijklmn");
        Assert.AreEqual(1, byProperty);
        Assert.AreEqual(1, byEvent);
        big.glyphTextureRebuildHandler = null;
        big.RequestCharactersInTexture("ABCDEFGHIJKLMNOPQRST");
        Assert.AreEqual(1, byProperty);
        Assert.AreEqual(1, byEvent);
        Native.DestroyFont(big);
    }
}
}
