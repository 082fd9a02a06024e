using VornaEngine;

// The clipped form: the part of a one-quad sprite between two corners given as fractions of its
// untrimmed rectangle. A part that falls into the margin trimming removed collapses onto the edge
// of the drawn quad.
public static partial class plkSpriteGeomBuilder
{
    public static void CountClipped(out int vertices, out int indices, plkSpriteDefinition definition)
    {
        bool quad = IsQuad(definition);
        vertices = quad ? 4 : 0;
        indices = quad ? 6 : 0;
    }

    public static void FillClippedGeometry(Vector3[] pos, Vector2[] uv, int offset, out Vector3 boundsCenter,
                                           out Vector3 boundsExtents, plkSpriteDefinition definition,
                                           Vector3 scale, Vector2 clipBottomLeft, Vector2 clipTopRight,
                                           float colliderOffsetZ, float colliderExtentZ)
    {
        boundsCenter = Vector3.Zero;
        boundsExtents = Vector3.Zero;
        if (!IsQuad(definition))
            return;
        Vector3 fullCentre = definition.fullBounds[0], fullSize = definition.fullBounds[1];
        double uMinX = fullCentre.x - 0.5 * fullSize.x, uMaxX = fullCentre.x + 0.5 * fullSize.x;
        double uMinY = fullCentre.y - 0.5 * fullSize.y, uMaxY = fullCentre.y + 0.5 * fullSize.y;
        double x0 = Lerp(uMinX, uMaxX, clipBottomLeft.x), x1 = Lerp(uMinX, uMaxX, clipTopRight.x);
        double y0 = Lerp(uMinY, uMaxY, clipBottomLeft.y), y1 = Lerp(uMinY, uMaxY, clipTopRight.y);

        Vector3 trimCentre = definition.trimmedBounds[0], trimSize = definition.trimmedBounds[1];
        double tMinX = trimCentre.x - 0.5 * trimSize.x, tMinY = trimCentre.y - 0.5 * trimSize.y;
        double f0x = Clamp01((x0 - tMinX) / trimSize.x), f0y = Clamp01((y0 - tMinY) / trimSize.y);
        double f1x = Clamp01((x1 - tMinX) / trimSize.x), f1y = Clamp01((y1 - tMinY) / trimSize.y);

        FillPartQuad(pos, offset, out boundsCenter, out boundsExtents, definition, scale, Vector3.Zero, f0x,
                     f0y, f1x, f1y);
        boundsCenter.z = colliderOffsetZ;
        boundsExtents.z = colliderExtentZ;
        FillPartUvs(uv, offset, definition, f0x, f0y, f1x, f1y);
    }

    public static void FillClippedIndices(int[] indices, int offset, int vertexStart,
                                          plkSpriteDefinition definition)
    {
        if (!IsQuad(definition))
            return;
        for (int i = 0; i < 6; i++)
            indices[offset + i] = vertexStart + s_QuadIndices[i];
    }

    // The part (f0, f1) of the quad's corners 0 and 3, scaled and moved by shift, in quad order,
    // with the part's centre and half size (z left 0).
    static void FillPartQuad(Vector3[] pos, int at, out Vector3 centre, out Vector3 extents,
                             plkSpriteDefinition definition, Vector3 scale, Vector3 shift, double f0x,
                             double f0y, double f1x, double f1y)
    {
        Vector3 p0 = definition.positions[0], p3 = definition.positions[3];
        double minX = Lerp(p0.x, p3.x, f0x) * scale.x, minY = Lerp(p0.y, p3.y, f0y) * scale.y;
        double maxX = Lerp(p0.x, p3.x, f1x) * scale.x, maxY = Lerp(p0.y, p3.y, f1y) * scale.y;
        double z = (double)p0.z * scale.z;
        centre = new Vector3((float)(minX + (maxX - minX) * 0.5), (float)(minY + (maxY - minY) * 0.5), 0f);
        extents = new Vector3((float)((maxX - minX) * 0.5), (float)((maxY - minY) * 0.5), 0f);
        float left = (float)(shift.x + minX), right = (float)(shift.x + maxX);
        float bottom = (float)(shift.y + minY), top = (float)(shift.y + maxY);
        float depth = (float)(shift.z + z);
        pos[at] = new Vector3(left, bottom, depth);
        pos[at + 1] = new Vector3(right, bottom, depth);
        pos[at + 2] = new Vector3(left, top, depth);
        pos[at + 3] = new Vector3(right, top, depth);
    }
}
