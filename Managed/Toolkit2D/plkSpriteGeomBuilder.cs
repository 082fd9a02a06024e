using VornaEngine;

// Sprite geometry from one definition, written into arrays the caller owns from an offset it
// gives, so one caller fills a single sprite's arrays and another packs many sprites into one
// set. Each form has a count operation, run first, a geometry fill and an index fill:
//
//   plain    the definition's own mesh                    (this file)
//   clipped  a sub-rectangle of a one-quad sprite         (.Clipped)
//   sliced   a 9-slice of a one-quad sprite at a size     (.Sliced)
//   tiled    a one-quad sprite repeated over a size       (.Tiled)
//
// and beside them vertex colours, the anchor point of a pixel rectangle (this file), blended
// corner normals and collider pieces (.Colliders). Quads made here have their corners in the
// order lower-left, lower-right, upper-left, upper-right, drawn as (0, 3, 1) and (2, 3, 0).
// Arithmetic is in double, stored as float. Main thread only: the box collider's matrix is
// shared scratch state.
public static partial class plkSpriteGeomBuilder
{
    // The clipped, sliced and tiled forms read corners 0 and 3 (and 1, 2) of a one-quad sprite.
    const int QuadCorners = 4;
    static readonly int[] s_QuadIndices = { 0, 3, 1, 2, 3, 0 };

    public static void FillColors(Color32[] dest, int offset, int count, Color color, bool premultiplyColors)
    {
        Color k = color;
        if (premultiplyColors)
        {
            k.r = (float)((double)k.r * k.a);
            k.g = (float)((double)k.g * k.a);
            k.b = (float)((double)k.b * k.a);
        }
        Color32 k32 = Color32.FromColor(k);
        for (int i = 0; i < count; i++)
            dest[offset + i] = k32;
    }

    // The anchor's point in a width x height pixel rectangle, from its upper-left corner with y
    // down, halves truncated to whole pixels.
    public static Vector2 AnchorPixelOffset(plkBaseSprite.Anchor anchor, float width, float height)
    {
        int value = (int)anchor;
        if (value < 0 || value > 8)
            return Vector2.Zero;
        float x = AnchorStep(value % 3, width);
        float y = AnchorStep(2 - value / 3, height);
        return new Vector2(x, y);
    }

    // 0, half (truncated) or all of a length.
    static float AnchorStep(int step, float length)
    {
        if (step == 0)
            return 0f;
        return step == 1 ? Truncate((double)length / 2.0) : Truncate(length);
    }

    static float Truncate(double value)
    {
        return (float)System.Math.Truncate(value);
    }

    public static void CountPlain(out int vertices, out int indices, plkSpriteDefinition definition)
    {
        vertices = definition.positions.Length;
        indices = definition.indices.Length;
    }

    public static void FillPlainGeometry(Vector3[] pos, Vector2[] uv, Vector3[] normals, Vector4[] tangents,
                                         int offset, plkSpriteDefinition definition, Vector3 scale)
    {
        Vector3[] positions = definition.positions;
        for (int i = 0; i < positions.Length; i++)
            pos[offset + i] = Scaled(positions[i], scale);
        Vector2[] uvs = definition.uvs;
        for (int i = 0; i < uvs.Length; i++)
            uv[offset + i] = uvs[i];
        if (normals != null && definition.normals != null)
        {
            for (int i = 0; i < definition.normals.Length; i++)
                normals[offset + i] = definition.normals[i];
        }
        if (tangents != null && definition.tangents != null)
        {
            for (int i = 0; i < definition.tangents.Length; i++)
                tangents[offset + i] = definition.tangents[i];
        }
    }

    public static void FillPlainIndices(int[] indices, int offset, int vertexStart,
                                        plkSpriteDefinition definition)
    {
        int[] own = definition.indices;
        for (int i = 0; i < own.Length; i++)
            indices[offset + i] = vertexStart + own[i];
    }

    // Four positions, with the texture coordinates and both bounds the sized forms read; a
    // definition short of any of them (malformed data) builds nothing.
    static bool IsQuad(plkSpriteDefinition definition)
    {
        return definition != null && definition.positions != null &&
               definition.positions.Length == QuadCorners && definition.uvs != null &&
               definition.uvs.Length >= QuadCorners && HasBounds(definition.fullBounds) &&
               HasBounds(definition.trimmedBounds);
    }

    public static bool HasBounds(Vector3[] centreAndSize)
    {
        return centreAndSize != null && centreAndSize.Length >= 2;
    }

    // The component-wise product, each component in double.
    static Vector3 Scaled(Vector3 v, Vector3 scale)
    {
        return new Vector3((float)((double)v.x * scale.x), (float)((double)v.y * scale.y),
                           (float)((double)v.z * scale.z));
    }

    // Mathf.Lerp in double: the factor clamped to [0, 1].
    static double Lerp(double a, double b, double t)
    {
        if (t < 0.0)
            t = 0.0;
        else if (t > 1.0)
            t = 1.0;
        return a + (b - a) * t;
    }

    static double Clamp01(double value)
    {
        if (value < 0.0)
            return 0.0;
        return value > 1.0 ? 1.0 : value;
    }

    static bool IsTurned(plkSpriteDefinition definition)
    {
        return definition.atlasTurn == plkAtlasTurn.TurnedA || definition.atlasTurn == plkAtlasTurn.TurnedB;
    }

    // The four corners' texture coordinates of the part (f0, f1) of a quad, in quad order; a
    // turned image runs u along the quad's y and v along its x.
    static void FillPartUvs(Vector2[] uv, int at, plkSpriteDefinition definition, double f0x, double f0y,
                            double f1x, double f1y)
    {
        Vector2 a = definition.uvs[0];
        Vector2 b = definition.uvs[3];
        if (IsTurned(definition))
        {
            float loX = (float)Lerp(a.x, b.x, f0y), loY = (float)Lerp(a.y, b.y, f0x);
            float hiX = (float)Lerp(a.x, b.x, f1y), hiY = (float)Lerp(a.y, b.y, f1x);
            uv[at] = new Vector2(loX, loY);
            uv[at + 1] = new Vector2(loX, hiY);
            uv[at + 2] = new Vector2(hiX, loY);
            uv[at + 3] = new Vector2(hiX, hiY);
            return;
        }
        float lx = (float)Lerp(a.x, b.x, f0x), ly = (float)Lerp(a.y, b.y, f0y);
        float hx = (float)Lerp(a.x, b.x, f1x), hy = (float)Lerp(a.y, b.y, f1y);
        uv[at] = new Vector2(lx, ly);
        uv[at + 1] = new Vector2(hx, ly);
        uv[at + 2] = new Vector2(lx, hy);
        uv[at + 3] = new Vector2(hx, hy);
    }
}
