using VornaEngine;

// Whole rows of a texture held in memory while brushes paint them: a row is read the first time
// a patch reaches it, every patch paints into the held rows, and the rows go back in one write.
// Alpha goes to bytes as the engine's pixel writes round it, so the pixels come out as painting
// texel by texel leaves them.
public sealed class TexelRows
{
    // Every byte's channel value, as ToFloat gives it.
    static readonly float[] s_ByteValues = ByteValues();

    readonly Texture2D m_Texture;
    readonly int m_Width, m_Height;
    // The held rows: at first exactly the rows read, from row m_Base; once the rows grow, every
    // row of the texture at its own place (m_Base 0), so that a later growth reads only the new
    // rows and copies nothing held.
    Color32[] m_Pixels = new Color32[0];
    int m_Base, m_First, m_Count;
    Color32[] m_Spare;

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
        int lowest, highest;
        if (!GlobeBrush.Rows(uv, half, m_Height, out lowest, out highest))
            return 0;
        Cover(lowest, highest);
        var held = new Held { pixels = m_Pixels, first = m_Base, width = m_Width, values = s_ByteValues };
        return GlobeBrush.Paint(ref held, m_Width, m_Height, uv, half, rule, true);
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
