using VornaEngine;

// The round brush the globe painters share: a patch of 2H rows around the texel under a world
// point, each row widened toward the texture's top and bottom so that the patch stays round on
// the sphere (the texture lies over the globe in latitude rows). Only alpha changes.
public static class GlobeBrush
{
    public const float RayLength = 512f;

    // The new alpha for a normalised distance r and the old alpha, or the old one where the
    // brush leaves the texel.
    public delegate float AlphaRule(double r, float oldAlpha);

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

    // Paints the patch of half size H around (u, v) without uploading; the number of texels
    // written.
    public static int Paint(Texture2D texture, Vector2 uv, int half, AlphaRule rule)
    {
        int width = texture.width, height = texture.height;
        double px = (float)(uv.x * width), py = (float)(uv.y * height);
        int written = 0;
        for (int i = 0; i < 2 * half; i++)
        {
            int dy = i - half;
            double lat = (py + dy) / height - 0.5;
            double under = 1.0 - lat * lat * 4.0;
            if (under < 0.0)
                continue;
            double f = System.Math.Sqrt(under);
            double k = System.Math.Pow(System.Math.Abs(f - 1.0), 1.6);
            int n = Mathf.RoundToInt((float)(2 * half + k * width));
            double squeeze = System.Math.Pow(f, 1.5);
            int first = -half - (int)System.Math.Floor(k * width / 2.0);
            for (int j = 0; j < n; j++)
            {
                int dx = first + j;
                double across = dx * squeeze;
                double r = System.Math.Sqrt(dy * dy + across * across) / half;
                int x = Mathf.RoundToInt((float)(px + dx));
                int y = Mathf.RoundToInt((float)(py + dy));
                if (x < 0)
                    x += width;
                if (y < 0)
                    y += height;
                if (x >= width)
                    x -= width;
                if (y >= height)
                    y -= height;
                Color old = texture.GetPixel(x, y);
                float alpha = rule(r, old.a);
                if (alpha == old.a)
                    continue;
                texture.SetPixel(x, y, new Color(old.r, old.g, old.b, alpha));
                written++;
            }
        }
        return written;
    }

    // Every pixel of the pristine copy into the working texture, then uploaded; nothing without a
    // working texture.
    public static void CopyPixels(Texture2D working, Texture2D pristine)
    {
        if (working == null || pristine == null)
            return;
        for (int y = 0; y < pristine.height; y++)
        {
            for (int x = 0; x < pristine.width; x++)
                working.SetPixel(x, y, pristine.GetPixel(x, y));
        }
        working.Apply();
    }
}
