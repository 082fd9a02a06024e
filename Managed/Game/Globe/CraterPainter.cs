using VornaEngine;

// Burns crater marks into the alpha of the globe's main texture where strikes land: 0.9 within a
// quarter of the 17-texel radius, a ramp added to the old alpha out to the rim, capped at 0.9.
// The pristine copy puts the texture back for a new game.
public class CraterPainter : MonoBehaviour
{
    public const int HalfSize = 17;

    public Renderer globeRenderer;
    public Texture2D workingTexture;
    public Texture2D pristineTexture;

    static readonly GlobeBrush.AlphaRule s_Rule = CraterAlpha;

    public static float CraterAlpha(double r, float oldAlpha)
    {
        if (r < 0.25)
            return 0.9f;
        if (r > 0.25 && r < 1.0)
            return (float)System.Math.Min(0.9, 1.0 - (r - 0.25) * 1.33 + oldAlpha);
        return oldAlpha;
    }

    public bool Paint(Vector3 point)
    {
        Vector2 uv;
        if (!GlobeBrush.HitGlobe(point, out uv))
            return false;
        Texture2D texture = PaintedTexture();
        if (texture == null)
            return false;
        workingTexture = texture;
        GlobeBrush.Paint(texture, uv, HalfSize, s_Rule);
        texture.Apply();
        return true;
    }

    Texture2D PaintedTexture()
    {
        if (globeRenderer == null || globeRenderer.sharedMaterial == null)
            return null;
        return globeRenderer.sharedMaterial.GetMainTexture() as Texture2D;
    }

    public void CopyTexture()
    {
        GlobeBrush.CopyPixels(workingTexture, pristineTexture);
    }

    public void Restore()
    {
        CopyTexture();
    }
}
