using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// Measuring, pivots, glyph quads and inline commands of the static text builder.
[TestFixture]
public class TextBuilderTests : SpriteFixture
{
    plkFontData m_Font;
    plkTextMeshData m_Settings;
    Vector3[] m_Positions;
    Vector2[] m_Uvs;
    Color32[] m_Colors;

    [SetUp]
    public void MakeFont()
    {
        m_Font = Fonts.Plain(Make("Font"));
        m_Settings = new plkTextMeshData();
        m_Settings.dataVersion = 1;
        m_Settings.capacity = 8;
    }

    int Fill(string text)
    {
        m_Positions = new Vector3[4 * m_Settings.capacity];
        m_Uvs = new Vector2[4 * m_Settings.capacity];
        m_Colors = new Color32[4 * m_Settings.capacity];
        return plkTextBuilder.BuildGlyphQuads(m_Positions, m_Uvs, null, m_Colors, 0,
                                              plkTextBuilder.Prepare(m_Settings, m_Font, text));
    }

    Vector2 Measure(string text)
    {
        return plkTextBuilder.MeasureString(text, plkTextBuilder.Prepare(m_Settings, m_Font, text));
    }

    static void AreNear(Vector3 expected, Vector3 actual, string what)
    {
        Assert.AreEqual(expected.x, actual.x, 1e-5f, what + " x");
        Assert.AreEqual(expected.y, actual.y, 1e-5f, what + " y");
        Assert.AreEqual(expected.z, actual.z, 1e-5f, what + " z");
    }

    [Test]
    public void TwoLinesCentredOnTheMiddlePivotEachShiftByHalfTheirWidth()
    {
        m_Settings.pivot = (int)plkTextPivot.MiddleCenter;
        Assert.AreEqual(3, Fill("AB\nC"));
        // The box is 20 x 24, so the first line's pen sits at y 0 and the second one 12 lower.
        Vector3[] expected = {
            new Vector3(-10, 10, 0), new Vector3(-2, 10, 0), new Vector3(-10, 0, 0),  new Vector3(-2, 0, 0),
            new Vector3(0, 10, 0),   new Vector3(8, 10, 0),  new Vector3(0, 0, 0),    new Vector3(8, 0, 0),
            new Vector3(-5, -2, 0),  new Vector3(3, -2, 0),  new Vector3(-5, -12, 0), new Vector3(3, -12, 0),
        };
        for (int v = 0; v < expected.Length; v++)
            AreNear(expected[v], m_Positions[v], "vertex " + v);
        Assert.AreEqual(new Vector2('A' / 128f, 1f), m_Uvs[0]);
        Assert.AreEqual(new Vector2(('A' + 1) / 128f, 0f), m_Uvs[3]);
        for (int v = 12; v < m_Positions.Length; v++)
            Assert.AreEqual(Vector3.Zero, m_Positions[v], "empty slot vertex " + v);
    }

    [TestCase("", 0f, -12f)]
    [TestCase("AB", 20f, -12f)]
    [TestCase("AB\nCDE", 30f, -24f)]
    [TestCase("\n", 0f, -24f)]
    public void MeasuresTheWidestLineAndTheHeight(string text, float width, float height)
    {
        Assert.AreEqual(new Vector2(width, height), Measure(text));
    }

    [TestCase(0, 0f, -2f)]
    [TestCase(1, -10f, -2f)]
    [TestCase(2, -20f, -2f)]
    [TestCase(6, 0f, 10f)]
    [TestCase(8, -20f, 10f)]
    public void PivotsPlaceTheBoxOnTheOrigin(int pivot, float left, float top)
    {
        m_Settings.pivot = pivot;
        Fill("AB");
        Assert.AreEqual(left, m_Positions[0].x, 1e-5f);
        Assert.AreEqual(top, m_Positions[0].y, 1e-5f);
    }

    [Test]
    public void CentredPivotsSnapToWholeTexelsFromDataVersionTwo()
    {
        m_Settings.pivot = (int)plkTextPivot.MiddleCenter;
        m_Settings.charSpacing = 1f;
        m_Settings.lineGap = 1f;
        // An 11 x 13 box: -5.5 and 6.5 - 13 floor to whole texels.
        Fill("A");
        Assert.AreEqual(-6f, m_Positions[0].x, 1e-5f);
        Assert.AreEqual(3f, m_Positions[0].y, 1e-5f);
        m_Font.dataVersion = 1;
        Fill("A");
        Assert.AreEqual(-5.5f, m_Positions[0].x, 1e-5f);
        Assert.AreEqual(3.5f, m_Positions[0].y, 1e-5f);
    }

    public static readonly object[] s_ColourCases = {
        new object[] { "^c0F0Fhi", new Color32(0, 255, 0, 255), new Color32(0, 255, 0, 255) },
        new object[] { "^c0G0Fhi", new Color32(255, 0, 255, 255), new Color32(255, 0, 255, 255) },
        new object[] { "^C11223344hi", new Color32(0x11, 0x22, 0x33, 0x44),
                       new Color32(0x11, 0x22, 0x33, 0x44) },
        new object[] { "^gF00FFF00hi", new Color32(255, 0, 0, 255), new Color32(255, 255, 0, 0) },
        new object[] { "^G112233440a0B0c0Dhi", new Color32(0x11, 0x22, 0x33, 0x44),
                       new Color32(10, 11, 12, 13) },
        new object[] { "^chi", new Color32(255, 0, 255, 255), new Color32(255, 0, 255, 255) },
    };

    [TestCaseSource("s_ColourCases")]
    public void CaretCommandsColourTheFollowingGlyphs(string text, Color32 top, Color32 bottom)
    {
        m_Settings.parseCommands = true;
        int drawn = Fill(text);
        if (text == "^chi")
        {
            // Too short: the command still takes its five characters, so nothing is left to draw.
            Assert.AreEqual(0, drawn);
            return;
        }
        Assert.AreEqual(2, drawn);
        for (int v = 0; v < 8; v++)
        {
            Color32 expected = (v & 3) < 2 ? top : bottom;
            Assert.AreEqual(expected.r, m_Colors[v].r, "r of vertex " + v);
            Assert.AreEqual(expected.g, m_Colors[v].g, "g of vertex " + v);
            Assert.AreEqual(expected.b, m_Colors[v].b, "b of vertex " + v);
            Assert.AreEqual(expected.a, m_Colors[v].a, "a of vertex " + v);
        }
    }

    [TestCase(true, "^^", 1)]
    [TestCase(false, "^^", 2)]
    [TestCase(true, "^xA", 2)]
    [TestCase(true, "A^", 2)]
    [TestCase(true, "^5AB", 2)]
    [TestCase(false, "^5AB", 4)]
    public void CaretsAndCommandsDrawWhatTheyMeasure(bool parse, string text, int glyphs)
    {
        m_Settings.parseCommands = parse;
        m_Settings.pivot = (int)plkTextPivot.UpperRight;
        Assert.AreEqual(glyphs, Fill(text));
        Assert.AreEqual(glyphs * Fonts.Advance, Measure(text).x, 1e-5f);
        // Right-aligned: the first glyph starts exactly one text width to the left.
        Assert.AreEqual(-glyphs * Fonts.Advance, m_Positions[0].x, 1e-5f);
    }

    [Test]
    public void AGradientDigitMovesTheGradientBand()
    {
        m_Font.hasGradientTexture = true;
        m_Font.gradientBands = 10;
        for (int c = 0; c < 128; c++)
            m_Font.glyphs[c].gradientUvs =
                new[] { new Vector2(0f, 1f), new Vector2(0.1f, 1f), Vector2.Zero, new Vector2(0.1f, 0f) };
        m_Settings.parseCommands = true;
        Vector2[] gradients = new Vector2[4 * m_Settings.capacity];
        m_Positions = new Vector3[4 * m_Settings.capacity];
        m_Uvs = new Vector2[4 * m_Settings.capacity];
        m_Colors = new Color32[4 * m_Settings.capacity];
        int drawn = plkTextBuilder.BuildGlyphQuads(m_Positions, m_Uvs, gradients, m_Colors, 0,
                                                   plkTextBuilder.Prepare(m_Settings, m_Font, "A^5B"));
        Assert.AreEqual(2, drawn);
        Assert.AreEqual(0.1f, gradients[1].x, 1e-6f);
        Assert.AreEqual(0.6f, gradients[5].x, 1e-6f);
    }

    [Test]
    public void KerningPairsMoveThePenOnlyWhenApplied()
    {
        m_Font.kerningPairs = new[] { new plkKerningPair('A', 'V', -3f), new plkKerningPair('A', 'V', -9f) };
        Fill("AV");
        Assert.AreEqual(10f, m_Positions[4].x, 1e-5f);
        m_Settings.applyKerning = true;
        Fill("AV");
        Assert.AreEqual(7f, m_Positions[4].x, 1e-5f, "the first pair of the two codes counts");
        Assert.AreEqual(17f, Measure("AV").x, 1e-5f);
        Assert.AreEqual(20f, Measure("VA").x, 1e-5f);
    }

    [Test]
    public void GlyphsPastTheCapacityAreNotDrawnNorMeasured()
    {
        m_Settings.capacity = 3;
        Assert.AreEqual(3, Fill("AB\nCDE"));
        Assert.AreEqual(new Vector2(20f, -24f), Measure("AB\nCDE"));
    }

    [Test]
    public void MissingCharactersDrawCodeZeroAndPackedFontsTheirChannelMask()
    {
        m_Font.glyphs[0].uvCorner0 = new Vector3(0.5f, 0.5f, 0f);
        Fill("\u00e9");
        Assert.AreEqual(new Vector2(0.5f, 0.5f), m_Uvs[0]);
        m_Font.channelPacked = true;
        m_Font.glyphs['A'].atlasChannel = 1;
        Fill("A");
        Assert.AreEqual(new Color32(0, 255, 0, 0).g, m_Colors[0].g);
        Assert.AreEqual(0, m_Colors[0].r);
        Assert.AreEqual(0, m_Colors[4].a, "empty packed slots are clear");
    }

    // Rows: which number of glyph 'A' is broken, with what.
    [TestCase("corner0.x", float.NaN)]
    [TestCase("corner1.y", float.PositiveInfinity)]
    [TestCase("uvCorner0.x", float.NegativeInfinity)]
    [TestCase("penAdvance", float.NaN)]
    public void AGlyphThatIsNotFiniteDrawsAsCodeZeroWithOneError(string field, float value)
    {
        plkFontChar glyph = m_Font.glyphs['A'];
        if (field == "corner0.x")
            glyph.corner0.x = value;
        else if (field == "corner1.y")
            glyph.corner1.y = value;
        else if (field == "uvCorner0.x")
            glyph.uvCorner0.x = value;
        else
            glyph.penAdvance = value;
        using (LogRecorder log = new LogRecorder())
        {
            Assert.AreEqual(2, Fill("AB"));
            Assert.AreEqual(2, Fill("AB"));
            Assert.AreEqual(
                1,
                log.Count(
                    LogRecorder.ErrorType,
                    "Font 'Font': the glyph of code 65 has a corner, UV or advance that is not a finite number (1 glyph in all)"),
                log.All);
        }
        Assert.AreEqual(new Vector2(0f, 1f), m_Uvs[0], "code 0's UVs");
        for (int v = 0; v < 8; v++)
        {
            Assert.IsFalse(float.IsNaN(m_Positions[v].x) || float.IsInfinity(m_Positions[v].x),
                           "vertex " + v);
            Assert.IsFalse(float.IsNaN(m_Positions[v].y) || float.IsInfinity(m_Positions[v].y),
                           "vertex " + v);
        }
        AreNear(new Vector3(Fonts.Advance, m_Positions[0].y, 0f), m_Positions[4], "B one advance on");
    }

    [Test]
    public void IndicesCoverEverySlotAsTwoTriangles()
    {
        m_Settings.capacity = 2;
        int[] indices = new int[12];
        plkTextBuilder.BuildQuadIndices(indices, 0, 0, plkTextBuilder.Prepare(m_Settings, m_Font, ""), 0);
        CollectionAssert.AreEqual(new[] { 0, 1, 3, 2, 0, 3, 4, 5, 7, 6, 4, 7 }, indices);
    }
}
}
