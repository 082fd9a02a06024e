using VornaEngine;

// Burns crater marks into the alpha of the globe's main texture where strikes land: 0.9 within a
// quarter of the 17-texel radius, a ramp added to the old alpha out to the rim, capped at 0.9.
// The pristine copy puts the texture back for a new game.
//
// Between BeginStrike and EndStrike the craters of one strike paint into the texture's rows held
// in memory (each row read once) and reach the texture in one write and one upload. The nation
// picker ignores alpha, so picks during a strike see the land whatever the held rows hold.
public class CraterPainter : MonoBehaviour
{
    public const int HalfSize = 17;

    public Renderer globeRenderer;
    public Texture2D workingTexture;
    public Texture2D pristineTexture;

    static readonly GlobeBrush.AlphaRule s_Rule = CraterAlpha;

    int m_Strikes;
    TexelRows m_Rows;
    // The whole-texture rows of the last strike, for the next one: a strike's craters spread over
    // rows enough that they grow into one, and a new array of that size each time would wake the
    // collector.
    Color32[] m_Spare;
    GlobeBrush.PristinePixels m_Pristine;

    public static float CraterAlpha(double r, float oldAlpha)
    {
        if (r < 0.25)
            return 0.9f;
        if (r > 0.25 && r < 1.0)
            return (float)System.Math.Min(0.9, 1.0 - (r - 0.25) * 1.33 + oldAlpha);
        return oldAlpha;
    }

    public static GlobeBrush.AlphaRule Rule
    {
        get {
            return s_Rule;
        }
    }

    public virtual bool Paint(Vector3 point)
    {
        Vector2 uv;
        if (!GlobeBrush.HitGlobe(point, out uv))
            return false;
        Texture2D texture = PaintedTexture();
        if (texture == null)
            return false;
        workingTexture = texture;
        if (m_Strikes == 0)
        {
            GlobeBrush.PaintAndApply(texture, uv, HalfSize, s_Rule);
            return true;
        }
        if (m_Rows != null && m_Rows.Texture != texture)
            Flush();
        if (m_Rows == null)
        {
            m_Rows = new TexelRows(texture, m_Spare);
            m_Spare = null;
        }
        m_Rows.Paint(uv, HalfSize, s_Rule);
        return true;
    }

    // Strikes nest (a heavy missile's strike runs the missile's); the outermost end writes.
    public virtual void BeginStrike()
    {
        m_Strikes++;
    }

    public virtual void EndStrike()
    {
        if (m_Strikes == 0)
            return;
        if (--m_Strikes == 0)
            Flush();
    }

    void Flush()
    {
        if (m_Rows == null)
            return;
        m_Rows.Write();
        m_Rows.Texture.Apply();
        KeepSpare();
        m_Rows = null;
    }

    void KeepSpare()
    {
        if (m_Rows != null && m_Rows.WholeRows != null)
            m_Spare = m_Rows.WholeRows;
    }

    void OnDisable()
    {
        m_Strikes = 0;
        Flush();
    }

    Texture2D PaintedTexture()
    {
        if (globeRenderer == null || globeRenderer.sharedMaterial == null)
            return null;
        return globeRenderer.sharedMaterial.GetMainTexture() as Texture2D;
    }

    public void CopyTexture()
    {
        // A strike still open loses its craters to the copy, as painting one by one would.
        KeepSpare();
        m_Rows = null;
        GlobeBrush.CopyPixels(workingTexture, pristineTexture, ref m_Pristine);
    }

    public void Restore()
    {
        CopyTexture();
    }
}
