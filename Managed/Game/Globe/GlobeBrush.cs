using VornaEngine;

// The round brush the globe painters share: a patch of 2H rows around the texel under a world
// point, each row widened toward the texture's top and bottom so that the patch stays round on
// the sphere (the texture lies over the globe in latitude rows). Only alpha changes.
public static class GlobeBrush
{
    public const float RayLength = 512f;

    // The new alpha for a normalised distance r and the old alpha, or the old one where the
    // brush leaves the texel; at r >= 1, past the rim, every rule leaves it.
    public delegate float AlphaRule(double r, float oldAlpha);

    // Texels this far past the rim's column still count as outside: far beyond any rounding of r.
    const double kRimMargin = 2.0;

    // Where the brush reads and writes its texels: true when the texel changed. A value type, so
    // that the walk's call on each texel is a direct one.
    public interface ITexels
    {
        bool Blend(int x, int y, double r, AlphaRule rule);
    }

    // The texture coordinate under the point, cast toward the globe's centre at the origin; false
    // when the ray misses, hits something other than the globe or a collider without texture
    // coordinates.
    public static bool HitGlobe(Vector3 point, out Vector2 uv)
    {
        uv = Vector2.Zero;
        RaycastHit hit;
        if (!Physics.Raycast(point, -point, out hit, RayLength))
            return false;
        if (hit.collider.gameObject.tag != GameNames.GlobeTag || !(hit.collider is MeshCollider))
            return false;
        uv = hit.textureCoord;
        return true;
    }

    public static double PixelX(Vector2 uv, int width)
    {
        return (float)(uv.x * width);
    }

    public static double PixelY(Vector2 uv, int height)
    {
        return (float)(uv.y * height);
    }

    // The row of patch row i, or -1 where the row lies beyond the texture's top or bottom.
    static int Row(double py, int i, int half, int height, out double f)
    {
        int dy = i - half;
        double lat = (py + dy) / height - 0.5;
        double under = 1.0 - lat * lat * 4.0;
        f = 0.0;
        if (under < 0.0)
            return -1;
        f = System.Math.Sqrt(under);
        return Wrapped(py + dy, height);
    }

    // The texel index nearest the pixel coordinate p, wrapped round a texture side of the size:
    // Mathf.RoundToInt written out (no texel index comes near the int limits).
    static int Wrapped(double p, int size)
    {
        int t = RoundHalfEven((double)(float)p);
        if (t < 0)
            t += size;
        if (t >= size)
            t -= size;
        return t;
    }

    // The lowest and highest texture row the patch reaches; false when it reaches none.
    public static bool Rows(Vector2 uv, int half, int height, out int lowest, out int highest)
    {
        double py = PixelY(uv, height), f;
        lowest = int.MaxValue;
        highest = -1;
        for (int i = 0; i < 2 * half; i++)
        {
            int y = Row(py, i, half, height, out f);
            if (y < 0)
                continue;
            lowest = System.Math.Min(lowest, y);
            highest = System.Math.Max(highest, y);
        }
        return highest >= 0;
    }

    // One row of the patch: its texture row, its offset dy from the centre row, the column offset
    // of its first texel, the range of its texels to visit and how much it narrows the columns
    // toward the poles.
    public struct RowSpan
    {
        public int y, dy, first, from, to;
        public double squeeze;
    }

    // The span of patch row i, computed once for all its texels; false where the row lies beyond
    // the texture's top or bottom. Only the columns within the rim can change, so withinRim
    // skips the rest of a row (toward the poles most of it); the order of the texels stays.
    public static bool Span(double py, int i, int half, int width, int height, bool withinRim,
                            out RowSpan span)
    {
        span = new RowSpan();
        span.dy = i - half;
        double f;
        span.y = Row(py, i, half, height, out f);
        if (span.y < 0)
            return false;
        double k = System.Math.Pow(System.Math.Abs(f - 1.0), 1.6);
        int n = RoundHalfEven((double)(float)(2 * half + k * width));
        span.squeeze = System.Math.Pow(f, 1.5);
        span.first = -half - (int)System.Math.Floor(k * width / 2.0);
        double rim = System.Math.Sqrt(System.Math.Max(0.0, (double)half * half - span.dy * span.dy));
        double reach = span.squeeze > 0.0 ? rim / span.squeeze + kRimMargin : double.MaxValue;
        span.from = 0;
        span.to = n - 1;
        if (withinRim && reach < n + System.Math.Abs(span.first))
        {
            span.from = System.Math.Max(0, (int)System.Math.Floor(-reach - span.first));
            span.to = System.Math.Min(n - 1, (int)System.Math.Ceiling(reach - span.first));
        }
        return true;
    }

    // The texel column of offset dx from the centre column px, wrapped round the texture.
    public static int Column(double px, int dx, int width)
    {
        return Wrapped(px + dx, width);
    }

    // Walks the patch of half size H around (u, v) over a texture of the size, texel by texel in
    // the order the pixels are read and written; the number of texels changed. Past the rim the
    // rules leave every texel, so withinRim skips those texels (the same pixels come out).
    public static int Paint<T>(ref T texels, int width, int height, Vector2 uv, int half, AlphaRule rule,
                               bool withinRim)
        where T : struct, ITexels
    {
        double px = PixelX(uv, width), py = PixelY(uv, height);
        int written = 0;
        for (int i = 0; i < 2 * half; i++)
        {
            RowSpan span;
            if (!Span(py, i, half, width, height, withinRim, out span))
                continue;
            int dy = span.dy;
            for (int j = span.from; j <= span.to; j++)
            {
                int dx = span.first + j;
                double across = dx * span.squeeze;
                double r = System.Math.Sqrt(dy * dy + across * across) / half;
                if (withinRim && r >= 1.0)
                    continue;
                if (texels.Blend(Column(px, dx, width), span.y, r, rule))
                    written++;
            }
        }
        return written;
    }

    // Math.Round's ties to even, without the library call that costs more than the rest of a
    // texel's arithmetic: v less its floor is exact for any v well inside the int range.
    public static int RoundHalfEven(double v)
    {
        int t = (int)v;
        if (v < t)
            t--;
        double rest = v - t;
        if (rest > 0.5 || (rest == 0.5 && (t & 1) != 0))
            t++;
        return t;
    }

    // The texture itself, through one GetPixel per texel of the patch's rows and a SetPixel per
    // change: the plain form, the reference the row blocks must match.
    public struct TextureTexels : ITexels
    {
        readonly Texture2D m_Texture;

        public TextureTexels(Texture2D texture)
        {
            m_Texture = texture;
        }

        public bool Blend(int x, int y, double r, AlphaRule rule)
        {
            Color old = m_Texture.GetPixel(x, y);
            float alpha = rule(r, old.a);
            if (alpha == old.a)
                return false;
            m_Texture.SetPixel(x, y, new Color(old.r, old.g, old.b, alpha));
            return true;
        }
    }

    // Paints the patch texel by texel, every texel of its rows, without uploading; the number of
    // texels written.
    public static int PaintTexels(Texture2D texture, Vector2 uv, int half, AlphaRule rule)
    {
        var texels = new TextureTexels(texture);
        return Paint(ref texels, texture.width, texture.height, uv, half, rule, false);
    }

    // Paints the patch through the rows it reaches, read and written once, and uploads.
    public static int PaintAndApply(Texture2D texture, Vector2 uv, int half, AlphaRule rule)
    {
        var rows = new TexelRows(texture);
        int written = rows.Paint(uv, half, rule);
        rows.Write();
        texture.Apply();
        return written;
    }

    // Every pixel of the pristine copy into the working texture in one block, then uploaded;
    // nothing without a working texture. The pristine pixels are read once and kept in the
    // cache: an unpainted copy does not change, and a large array read at every reset would
    // wake the collector each time.
    public static void CopyPixels(Texture2D working, Texture2D pristine, ref PristinePixels cache)
    {
        if (working == null || pristine == null)
            return;
        // The two are made the same size; should they differ, the part they share is copied.
        int width = System.Math.Min(working.width, pristine.width);
        int height = System.Math.Min(working.height, pristine.height);
        if (cache.source != pristine || cache.width != width || cache.height != height)
        {
            cache.pixels = pristine.GetPixels32(0, 0, width, height);
            cache.source = pristine;
            cache.width = width;
            cache.height = height;
        }
        working.SetPixels32(0, 0, width, height, cache.pixels);
        working.Apply();
    }

    public struct PristinePixels
    {
        public Texture2D source;
        public int width, height;
        public Color32[] pixels;
    }
}
