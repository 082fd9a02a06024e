using System;
using VornaEngine;

namespace Linarex
{
// Texture repeat along a line: one repetition every scale x line width pixels, carried on from
// one segment to the next.
public sealed partial class LinarexGeometry
{
    // Sets the u of every segment; 3D segments are measured on the projection's screen, through
    // matrix first when useTransform.
    public void ApplyTextureScale(Matrix4x4 matrix, bool useTransform, float scale, float offset,
                                  ILinarexProjection projection)
    {
        int count = ValidPointCount();
        int step = isStrip ? 1 : 2;
        int end = isStrip ? count - 1 : count;
        widthStep = halfWidths.Length != 1 ? 1 : 0;
        int wi = 0;
        int ui = 0;
        for (int i = 0; i < end; i += step)
        {
            // The length is the engine's vector length in single precision, as drawing measures it.
            float length;
            if (hasPointsXY)
            {
                length = (pointsXY[i + 1] - pointsXY[i]).magnitude;
            }
            else
            {
                Vector3 a = pointsXYZ[i], b = pointsXYZ[i + 1];
                if (useTransform)
                {
                    a = matrix.MultiplyPoint3x4(a);
                    b = matrix.MultiplyPoint3x4(b);
                }
                Vector3 sa = projection.WorldToScreen(a), sb = projection.WorldToScreen(b);
                length = (new Vector2(sb.x, sb.y) - new Vector2(sa.x, sa.y)).magnitude;
            }
            float u = (float)((1.0 / scale) / ((halfWidths[wi] * 2.0) / length));
            uvs[ui].x = offset;
            uvs[ui + 1].x = offset;
            uvs[ui + 2].x = offset + u;
            uvs[ui + 3].x = offset + u;
            offset = (float)(((double)offset + u) % 1.0);
            ui += 4;
            wi += widthStep;
        }
    }
}
}
