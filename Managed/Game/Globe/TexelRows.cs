using VornaEngine;

// Whole rows of a texture held in memory while brushes paint them: a row is read the first time
// a patch reaches it, every patch paints into the held rows, and the rows go back in one write.
// Alpha goes to bytes as the engine's pixel writes round it, so the pixels come out as painting
// texel by texel leaves them.
public sealed class TexelRows
{
    readonly Texture2D m_Texture;
    readonly int m_Width, m_Height;
    Color32[] m_Pixels = new Color32[0];
    int m_First, m_Count;

    public TexelRows(Texture2D texture)
    {
        m_Texture = texture;
        m_Width = texture.width;
        m_Height = texture.height;
    }

    public Texture2D Texture
    {
        get {
            return m_Texture;
        }
    }

    // Reads the rows from lowest to highest that are not held yet.
    public void Cover(int lowest, int highest)
    {
        if (m_Count > 0)
        {
            lowest = System.Math.Min(lowest, m_First);
            highest = System.Math.Max(highest, m_First + m_Count - 1);
        }
        int count = highest - lowest + 1;
        if (count == m_Count)
            return;
        Color32[] pixels;
        if (m_Count == 0)
        {
            pixels = m_Texture.GetPixels32(0, lowest, m_Width, count);
        }
        else
        {
            pixels = new Color32[count * m_Width];
            int below = m_First - lowest, above = count - below - m_Count;
            if (below > 0)
                System.Array.Copy(m_Texture.GetPixels32(0, lowest, m_Width, below), 0, pixels, 0,
                                  below * m_Width);
            System.Array.Copy(m_Pixels, 0, pixels, below * m_Width, m_Count * m_Width);
            if (above > 0)
                System.Array.Copy(m_Texture.GetPixels32(0, m_First + m_Count, m_Width, above), 0, pixels,
                                  (below + m_Count) * m_Width, above * m_Width);
        }
        m_Pixels = pixels;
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
        var held = new Held { pixels = m_Pixels, first = m_First, width = m_Width };
        return GlobeBrush.Paint(ref held, m_Width, m_Height, uv, half, rule, true);
    }

    // The held rows as the brush walks them.
    struct Held : GlobeBrush.ITexels
    {
        public Color32[] pixels;
        public int first, width;

        public bool Blend(int x, int y, double r, GlobeBrush.AlphaRule rule)
        {
            int index = (y - first) * width + x;
            byte a = pixels[index].a;
            float old = ToFloat(a);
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
        if (m_Count > 0)
            m_Texture.SetPixels32(0, m_First, m_Width, m_Count, m_Pixels);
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
