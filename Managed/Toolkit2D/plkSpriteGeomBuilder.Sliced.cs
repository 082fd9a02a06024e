using VornaEngine;

// The sliced form: a one-quad sprite drawn at a size in texels as a 4 x 4 grid whose border cells
// keep the sprite's own size while the middle row and column stretch. Vertex (row r, column c),
// rows from the bottom, is number 4r + c. The texture axes come from the quad's own corner
// coordinates, so a turned image needs nothing of its own.
public static partial class plkSpriteGeomBuilder
{
    public const int SlicedVertexCount = 16;
    public const int SlicedIndexCount = 54;
    public const int SlicedBorderIndexCount = 48;

    // Two triangles per cell, the centre cell (vertices 5, 6, 9, 10) last so that leaving out
    // the last six entries leaves out the centre.
    static readonly int[] s_SlicedIndexTable = MakeSlicedIndexTable();

    static int[] MakeSlicedIndexTable()
    {
        int[] table = new int[SlicedIndexCount];
        int at = 0;
        for (int cell = 0; cell < 9; cell++)
        {
            int r = cell / 3, c = cell % 3;
            if (r == 1 && c == 1)
                continue;
            at = AddCell(table, at, r, c);
        }
        AddCell(table, at, 1, 1);
        return table;
    }

    static int AddCell(int[] table, int at, int row, int column)
    {
        int lowerLeft = 4 * row + column, lowerRight = lowerLeft + 1;
        int upperLeft = lowerLeft + 4, upperRight = upperLeft + 1;
        table[at] = lowerLeft;
        table[at + 1] = upperRight;
        table[at + 2] = lowerRight;
        table[at + 3] = upperLeft;
        table[at + 4] = upperRight;
        table[at + 5] = lowerLeft;
        return at + 6;
    }

    public static void CountSliced(out int vertices, out int indices, plkSpriteDefinition definition,
                                   bool borderOnly)
    {
        bool quad = IsQuad(definition);
        vertices = quad ? SlicedVertexCount : 0;
        indices = quad ? (borderOnly ? SlicedBorderIndexCount : SlicedIndexCount) : 0;
    }

    public static void FillSlicedGeometry(Vector3[] pos, Vector2[] uv, int offset, out Vector3 boundsCenter,
                                          out Vector3 boundsExtents, plkSpriteDefinition definition,
                                          Vector3 scale, Vector2 dimensions, Vector2 borderBottomLeft,
                                          Vector2 borderTopRight, plkBaseSprite.Anchor anchor,
                                          float colliderOffsetZ, float colliderExtentZ)
    {
        boundsCenter = Vector3.Zero;
        boundsExtents = Vector3.Zero;
        if (!IsQuad(definition))
            return;
        Vector3[] p = definition.positions;
        Vector2 texel = definition.texelSize;
        double spriteWidth = (double)p[1].x - p[0].x, spriteHeight = (double)p[2].y - p[0].y;
        double width = (double)dimensions.x * texel.x, height = (double)dimensions.y * texel.y;
        double left = spriteWidth * borderBottomLeft.x, right = spriteWidth * borderTopRight.x;
        double bottom = spriteHeight * borderBottomLeft.y, top = spriteHeight * borderTopRight.y;

        // The anchor in whole texels, then in local units.
        double ox = 0.0, oy = 0.0;
        int value = (int)anchor;
        if (value >= 0 && value <= 8)
        {
            ox = -TexelStep(value % 3, dimensions.x) * texel.x;
            oy = -TexelStep(value / 3, dimensions.y) * texel.y;
        }
        boundsCenter = new Vector3((float)(scale.x * (width * 0.5 + ox)),
                                   (float)(scale.y * (height * 0.5 + oy)), colliderOffsetZ);
        boundsExtents =
            new Vector3((float)(scale.x * width * 0.5), (float)(scale.y * height * 0.5), colliderExtentZ);

        Vector2 uv0 = definition.uvs[0];
        double duX = (double)definition.uvs[1].x - uv0.x, duY = (double)definition.uvs[1].y - uv0.y;
        double dvX = (double)definition.uvs[2].x - uv0.x, dvY = (double)definition.uvs[2].y - uv0.y;
        for (int r = 0; r < 4; r++)
        {
            double y = Pick(r, 0.0, bottom, height - top, height);
            double rowStep = Pick(r, 0.0, borderBottomLeft.y, 1.0 - borderTopRight.y, 1.0);
            for (int c = 0; c < 4; c++)
            {
                double x = Pick(c, 0.0, left, width - right, width);
                double columnStep = Pick(c, 0.0, borderBottomLeft.x, 1.0 - borderTopRight.x, 1.0);
                int at = offset + 4 * r + c;
                pos[at] = new Vector3((float)((ox + x) * scale.x), (float)((oy + y) * scale.y), 0f);
                uv[at] = new Vector2((float)(uv0.x + dvX * rowStep + duX * columnStep),
                                     (float)(uv0.y + dvY * rowStep + duY * columnStep));
            }
        }
    }

    static double Pick(int index, double v0, double v1, double v2, double v3)
    {
        switch (index)
        {
        case 0:
            return v0;
        case 1:
            return v1;
        case 2:
            return v2;
        default:
            return v3;
        }
    }

    // 0, half (truncated toward zero) or all of a size in texels.
    static double TexelStep(int step, float texels)
    {
        if (step == 0)
            return 0.0;
        return step == 1 ? System.Math.Truncate(texels / 2.0) : System.Math.Truncate((double)texels);
    }

    public static void FillSlicedIndices(int[] indices, int offset, int vertexStart,
                                         plkSpriteDefinition definition, bool borderOnly)
    {
        if (!IsQuad(definition))
            return;
        int count = borderOnly ? SlicedBorderIndexCount : SlicedIndexCount;
        for (int i = 0; i < count; i++)
            indices[offset + i] = vertexStart + s_SlicedIndexTable[i];
    }
}
