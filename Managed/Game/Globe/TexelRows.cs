using VornaEngine;

// Whole rows of a texture held in memory while brushes paint them: a row is read the first time
// a patch reaches it, every patch paints into the held rows, and the rows go back in one write.
// Alpha goes to bytes as the engine's pixel writes round it, so the pixels come out as painting
// texel by texel leaves them.
public sealed class TexelRows
{
    // Every byte's channel value, as ToFloat gives it.
    static readonly float[] s_ByteValues = ByteValues();
    // The crater's alpha inside a quarter of its radius, and its byte.
    const float kCraterCore = 0.9f;
    static readonly byte s_CraterCoreByte = ToByte(kCraterCore);
    // Above any ramp the crater's rows hold (at most 1): marks the core.
    const double kCoreMark = 1.5;

    readonly Texture2D m_Texture;
    readonly int m_Width, m_Height;
    // The held rows: at first exactly the rows read, from row m_Base; once the rows grow, every
    // row of the texture at its own place (m_Base 0), so that a later growth reads only the new
    // rows and copies nothing held.
    Color32[] m_Pixels = new Color32[0];
    int m_Base, m_First, m_Count;
    Color32[] m_Spare;
    // The crater walk's plan of its last patch: row spans, their ramps and the range of column
    // offsets, for a patch at m_PlanPy; the texel columns for the centre column m_ColumnsPx.
    GlobeBrush.RowSpan[] m_Spans;
    double[][] m_RowRamps;
    double m_PlanPy = double.NaN, m_ColumnsPx = double.NaN;
    int m_PlanHalf, m_PlanRows, m_Lowest, m_Highest, m_Bottom, m_Top;
    int[] m_Columns;

    public TexelRows(Texture2D texture) : this(texture, null)
    {
    }

    // A spare array of the texture's size, when one is at hand, serves as the whole-texture rows.
    public TexelRows(Texture2D texture, Color32[] spare)
    {
        m_Texture = texture;
        m_Width = texture.width;
        m_Height = texture.height;
        m_Spare = spare;
    }

    public Texture2D Texture
    {
        get {
            return m_Texture;
        }
    }

    // The whole-texture array, once the rows grew into one; null before.
    public Color32[] WholeRows
    {
        get {
            return m_Base == 0 && m_Pixels.Length == m_Width * m_Height ? m_Pixels : null;
        }
    }

    // Reads the rows from lowest to highest that are not held yet.
    public void Cover(int lowest, int highest)
    {
        if (m_Count == 0)
        {
            m_Pixels = m_Texture.GetPixels32(0, lowest, m_Width, highest - lowest + 1);
            m_Base = m_First = lowest;
            m_Count = highest - lowest + 1;
            return;
        }
        lowest = System.Math.Min(lowest, m_First);
        highest = System.Math.Max(highest, m_First + m_Count - 1);
        int count = highest - lowest + 1;
        if (count == m_Count)
            return;
        if (m_Pixels.Length != m_Width * m_Height || m_Base != 0)
        {
            Color32[] whole = m_Spare != null && m_Spare.Length == m_Width * m_Height
                                  ? m_Spare
                                  : new Color32[m_Width * m_Height];
            m_Spare = null;
            System.Array.Copy(m_Pixels, 0, whole, m_First * m_Width, m_Count * m_Width);
            m_Pixels = whole;
            m_Base = 0;
        }
        int below = m_First - lowest, above = count - below - m_Count;
        if (below > 0)
            System.Array.Copy(m_Texture.GetPixels32(0, lowest, m_Width, below), 0, m_Pixels, lowest * m_Width,
                              below * m_Width);
        if (above > 0)
            System.Array.Copy(m_Texture.GetPixels32(0, m_First + m_Count, m_Width, above), 0, m_Pixels,
                              (m_First + m_Count) * m_Width, above * m_Width);
        m_First = lowest;
        m_Count = count;
    }

    // Paints the brush's patch into the rows, reading those it reaches first; the texels changed.
    public int Paint(Vector2 uv, int half, GlobeBrush.AlphaRule rule)
    {
        // The crater's rule is resolved once for the patch and runs in a walk of its own.
        if ((object)rule == (object)CraterPainter.Rule)
            return PaintCrater(uv, half);
        int lowest, highest;
        if (!GlobeBrush.Rows(uv, half, m_Height, out lowest, out highest))
            return 0;
        Cover(lowest, highest);
        var held = new Held { pixels = m_Pixels, first = m_Base, width = m_Width, values = s_ByteValues };
        return GlobeBrush.Paint(ref held, m_Width, m_Height, uv, half, rule, true);
    }

    // CraterPainter.CraterAlpha written into the walk: no call per texel, each row's span and each
    // column worked out once, and the square root only where the ramp uses its value. The
    // squared distance settles the texels surely inside the quarter radius or surely past the
    // rim, with a margin far beyond the rounding of the root and its division; the rest take
    // the rule's own arithmetic, so the bytes come out as the rule's.
    int PaintCrater(Vector2 uv, int half)
    {
        double px = GlobeBrush.PixelX(uv, m_Width), py = GlobeBrush.PixelY(uv, m_Height);
        if (py != m_PlanPy || half != m_PlanHalf)
            Plan(py, half);
        int rows = m_PlanRows, lowest = m_Lowest, highest = m_Highest;
        // The rows the patch reaches, read as the other rules' walk reads them.
        if (rows == 0)
            return 0;
        Cover(m_Bottom, m_Top);
        if (highest < lowest)
            return 0;
        if (px != m_ColumnsPx)
        {
            for (int dx = lowest; dx <= highest; dx++)
                m_Columns[dx - lowest] = GlobeBrush.Column(px, dx, m_Width);
            m_ColumnsPx = px;
        }
        int[] columns = m_Columns;

        Color32[] pixels = m_Pixels;
        float[] values = s_ByteValues;
        byte core = s_CraterCoreByte;
        int written = 0;
        for (int s = 0; s < rows; s++)
        {
            GlobeBrush.RowSpan span = m_Spans[s];
            int row = (span.y - m_Base) * m_Width, to = span.to;
            int dx = span.first + span.from, column = dx - lowest;
            double[] ramps = m_RowRamps[s];
            for (int j = span.from; j <= to; j++, dx++, column++)
            {
                double ramp = ramps[dx < 0 ? -dx : dx];
                if (ramp < 0.0)
                    continue;
                ref byte a = ref pixels[row + columns[column]].a;
                float old = values[a];
                if (ramp > kCoreMark)
                {
                    if (old != kCraterCore)
                    {
                        a = core;
                        written++;
                    }
                    continue;
                }
                ramp += old;
                float alpha = (float)(0.9 < ramp ? 0.9 : ramp);
                if (alpha == old)
                    continue;
                // ToByte without its clamps: the ramp stays within (0, 0.9].
                a = (byte)(int)(float)((float)(alpha * 255f) + 0.5f);
                written++;
            }
        }
        return written;
    }

    // The rows of a patch at py: their spans, the columns and rows they reach and their ramps.
    // A strike's craters land on its centre again and again, so the last plan is kept for the
    // next patch at the same py.
    void Plan(double py, int half)
    {
        if (m_Spans == null || m_Spans.Length < 2 * half)
        {
            m_Spans = new GlobeBrush.RowSpan[2 * half];
            m_RowRamps = new double [2 * half][];
        }
        int rows = 0, lowest = int.MaxValue, highest = int.MinValue, bottom = int.MaxValue, top = -1;
        for (int i = 0; i < 2 * half; i++)
        {
            if (!GlobeBrush.Span(py, i, half, m_Width, m_Height, true, out m_Spans[rows]))
                continue;
            GlobeBrush.RowSpan span = m_Spans[rows];
            int start = span.first + span.from, end = span.first + span.to;
            m_RowRamps[rows] = RowRamps(span, half, System.Math.Max(-start, end), m_RowRamps[rows]);
            lowest = System.Math.Min(lowest, start);
            highest = System.Math.Max(highest, end);
            bottom = System.Math.Min(bottom, span.y);
            top = System.Math.Max(top, span.y);
            rows++;
        }
        m_PlanRows = rows;
        m_Lowest = lowest;
        m_Highest = highest;
        m_Bottom = bottom;
        m_Top = top;
        m_PlanPy = py;
        m_PlanHalf = half;
        if (highest >= lowest && (m_Columns == null || m_Columns.Length < highest - lowest + 1))
            m_Columns = new int[highest - lowest + 1];
        m_ColumnsPx = double.NaN;
    }

    // The rule's ramp before the old alpha is added, 1 - (r - 0.25) * 1.33, for each column
    // distance 0 to reach of the row: a texel and its mirror across the centre column lie at the
    // same distance. Negative where the rule leaves the texel, above kCoreMark in the core.
    static double[] RowRamps(GlobeBrush.RowSpan span, int half, int reach, double[] ramps)
    {
        if (ramps == null || ramps.Length < reach + 1)
            ramps = new double[System.Math.Max(reach + 1, 2 * half + 2)];
        // Squared distances surely inside the quarter radius or surely past the rim.
        double inner = 0.0625 * half * half * (1.0 - 1e-9), outer = (double)half * half * (1.0 + 1e-9);
        int dy2 = span.dy * span.dy;
        for (int m = 0; m <= reach; m++)
        {
            double across = m * span.squeeze;
            double d2 = dy2 + across * across;
            if (d2 >= outer)
            {
                ramps[m] = -1.0;
                continue;
            }
            if (d2 < inner)
            {
                ramps[m] = 2.0;
                continue;
            }
            double r = System.Math.Sqrt(d2) / half;
            if (r < 0.25)
                ramps[m] = 2.0;
            else if (r > 0.25 && r < 1.0)
                ramps[m] = 1.0 - (r - 0.25) * 1.33;
            else
                ramps[m] = -1.0;
        }
        return ramps;
    }

    // The held rows as the brush walks them.
    struct Held : GlobeBrush.ITexels
    {
        public Color32[] pixels;
        public int first, width;
        public float[] values;

        public bool Blend(int x, int y, double r, GlobeBrush.AlphaRule rule)
        {
            int index = (y - first) * width + x;
            float old = values[pixels[index].a];
            float alpha = rule(r, old);
            if (alpha == old)
                return false;
            pixels[index].a = ToByte(alpha);
            return true;
        }
    }

    // The held rows back into the texture, not uploaded; they stay held.
    public void Write()
    {
        if (m_Count == 0)
            return;
        Color32[] block = m_Pixels;
        if (m_Base != m_First || m_Pixels.Length != m_Count * m_Width)
        {
            block = new Color32[m_Count * m_Width];
            System.Array.Copy(m_Pixels, (m_First - m_Base) * m_Width, block, 0, block.Length);
        }
        m_Texture.SetPixels32(0, m_First, m_Width, m_Count, block);
    }

    static float[] ByteValues()
    {
        var values = new float[256];
        for (int i = 0; i < 256; i++)
            values[i] = ToFloat((byte)i);
        return values;
    }

    static float ToFloat(byte channel)
    {
        return (float)(channel / 255f);
    }

    // Clamped, scaled and rounded half up in single precision, as the engine stores a channel.
    static byte ToByte(float channel)
    {
        if (channel < 0f)
            return 0;
        if (channel > 1f)
            return 255;
        float scaled = (float)(channel * 255f);
        return (byte)(int)(float)(scaled + 0.5f);
    }
}
