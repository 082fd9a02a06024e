using VornaEngine;

// The tiled form: a one-quad sprite repeated at its untrimmed size over a size in texels, rows
// from the bottom, columns from the left; only the last column and row can be partial. A last
// tile short of a whole one by less than a tenth of a texel is drawn whole.
public static partial class plkSpriteGeomBuilder
{
    // More tiles than fit a mesh of 16-bit indices count as none, as do sizes that give no
    // finite, non-negative tile count.
    public const int MaxTiles = 16383;

    public static void CountTiled(out int vertices, out int indices, plkSpriteDefinition definition,
                                  Vector2 dimensions)
    {
        int tiles = TileCount(definition, dimensions);
        vertices = tiles * 4;
        indices = tiles * 6;
    }

    static int TileCount(plkSpriteDefinition definition, Vector2 dimensions)
    {
        int columns, rows;
        return TileGrid(definition, dimensions, out columns, out rows) ? columns * rows : 0;
    }

    static bool TileGrid(plkSpriteDefinition definition, Vector2 dimensions, out int columns, out int rows)
    {
        columns = 0;
        rows = 0;
        if (!IsQuad(definition) || definition.fullBounds == null || definition.fullBounds.Length < 2)
            return false;
        Vector3 tile = definition.fullBounds[1];
        double nx = System.Math.Ceiling((double)dimensions.x * definition.texelSize.x / tile.x);
        double ny = System.Math.Ceiling((double)dimensions.y * definition.texelSize.y / tile.y);
        if (!(nx >= 0.0 && ny >= 0.0 && nx * ny <= MaxTiles))
            return false;
        columns = (int)nx;
        rows = (int)ny;
        return true;
    }

    public static void FillTiledGeometry(Vector3[] pos, Vector2[] uv, int offset, out Vector3 boundsCenter,
                                         out Vector3 boundsExtents, plkSpriteDefinition definition,
                                         Vector3 scale, Vector2 dimensions, plkBaseSprite.Anchor anchor,
                                         float colliderOffsetZ, float colliderExtentZ)
    {
        boundsCenter = Vector3.Zero;
        boundsExtents = Vector3.Zero;
        int columns, rows;
        if (!TileGrid(definition, dimensions, out columns, out rows))
            return;
        Vector2 texel = definition.texelSize;
        double width = (double)dimensions.x * texel.x * scale.x,
               height = (double)dimensions.y * texel.y * scale.y;
        double tolX = (double)texel.x * scale.x * 0.1, tolY = (double)texel.y * scale.y * 0.1;
        double ax = 0.0, ay = 0.0;
        int value = (int)anchor;
        if (value >= 0 && value <= 8)
        {
            ax = -width * 0.5 * (value % 3);
            ay = -height * 0.5 * (value / 3);
        }
        boundsCenter = new Vector3((float)(width * 0.5 + ax), (float)(height * 0.5 + ay), colliderOffsetZ);
        boundsExtents = new Vector3((float)(width * 0.5), (float)(height * 0.5), colliderExtentZ);

        Vector3 p0 = definition.positions[0];
        Vector3 shift = new Vector3((float)(ax - (double)p0.x * scale.x),
                                    (float)(ay - (double)p0.y * scale.y), (float)(-(double)p0.z * scale.z));
        Vector3 tile = definition.fullBounds[1];
        double stepX = (double)tile.x * scale.x, stepY = (double)tile.y * scale.y;
        int k = offset;
        double cy = 0.0;
        for (int j = 0; j < rows; j++)
        {
            double cx = 0.0;
            for (int i = 0; i < columns; i++)
            {
                double fx = 1.0, fy = 1.0;
                if (System.Math.Abs(cx + stepX) > System.Math.Abs(width) + tolX)
                    fx = width % stepX / stepX;
                if (System.Math.Abs(cy + stepY) > System.Math.Abs(height) + tolY)
                    fy = height % stepY / stepY;
                Vector3 corner = new Vector3((float)(cx + shift.x), (float)(cy + shift.y), shift.z);
                if (fx == 1.0 && fy == 1.0)
                {
                    for (int q = 0; q < 4; q++)
                    {
                        Vector3 p = definition.positions[q];
                        pos[k + q] = new Vector3((float)(corner.x + (double)p.x * scale.x),
                                                 (float)(corner.y + (double)p.y * scale.y),
                                                 (float)(corner.z + (double)p.z * scale.z));
                        uv[k + q] = definition.uvs[q];
                    }
                }
                else
                {
                    Vector3 centre, extents;
                    FillPartQuad(pos, k, out centre, out extents, definition, scale, corner, 0.0, 0.0, fx,
                                 fy);
                    FillPartUvs(uv, k, definition, 0.0, 0.0, fx, fy);
                }
                k += 4;
                cx += stepX;
            }
            cy += stepY;
        }
    }

    public static void FillTiledIndices(int[] indices, int offset, int vertexStart,
                                        plkSpriteDefinition definition, Vector2 dimensions)
    {
        int tiles = TileCount(definition, dimensions);
        int[] own =
            definition.indices != null && definition.indices.Length >= 6 ? definition.indices : s_QuadIndices;
        for (int t = 0; t < tiles; t++)
        {
            for (int q = 0; q < 6; q++)
                indices[offset + 6 * t + q] = vertexStart + 4 * t + own[q];
        }
    }
}
