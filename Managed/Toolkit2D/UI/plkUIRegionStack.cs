using VornaEngine;

// Lays nested regions out in a column (top down) or a row, sharing the free length by kept
// sizes, percentages of what is left and fill weights.
public class plkUIRegionStack : plkUIRegionContainer
{
    public bool alongX;
    public bool stretchAcross = true;
    public Vector2 inset;
    public float gap;

    public override void ArrangeEntries()
    {
        int n = entries.Count;
        if (n == 0)
            return;
        float available =
            alongX ? (maxCorner.x - minCorner.x) - 2f * inset.x : (maxCorner.y - minCorner.y) - 2f * inset.y;
        float free = available - gap * (n - 1);
        float[] sizes = new float[n];
        float fraction = 1f, left = free, weights = 0f;
        for (int i = 0; i < n; i++)
        {
            plkUIRegionEntry entry = entries[i];
            if (entry.keepOwnSize && entry.region != null)
            {
                Vector3 own = entry.region.maxCorner - entry.region.minCorner;
                sizes[i] = alongX ? own.x : own.y;
                left -= sizes[i];
            }
            else if (entry.sharePercent > 0f)
            {
                float p = fraction * entry.sharePercent / 100f;
                sizes[i] = free * p;
                left -= sizes[i];
                fraction -= p;
            }
            else
            {
                weights += entry.fillWeight;
            }
        }
        for (int i = 0; i < n; i++)
        {
            plkUIRegionEntry entry = entries[i];
            // Weights that add up to nothing share nothing out.
            if (!entry.keepOwnSize && entry.sharePercent <= 0f)
                sizes[i] = weights != 0f ? left * entry.fillWeight / weights : 0f;
        }
        arrangedSize = alongX ? new Vector2(2f * inset.x + gap * (n - 1), maxCorner.y - minCorner.y)
                              : new Vector2(maxCorner.x - minCorner.x, 2f * inset.y + gap * (n - 1));
        float offset = 0f;
        Matrix4x4 q = transform.localToWorldMatrix;
        for (int i = 0; i < n; i++)
        {
            plkUIRegionEntry entry = entries[i];
            plkUIRegion region = entry.region;
            if (region == null)
                continue;
            // From the entry's space into the stack's.
            Matrix4x4 m =
                Matrix4x4.Multiply(transform.worldToLocalMatrix, region.transform.localToWorldMatrix);
            float lowX, lowY, highX, highY;
            if (alongX)
            {
                lowX = minCorner.x + inset.x + offset;
                highX = lowX + sizes[i];
                if (stretchAcross)
                {
                    lowY = minCorner.y + inset.y;
                    highY = maxCorner.y - inset.y;
                }
                else
                {
                    lowY = m.MultiplyPoint(region.minCorner).y;
                    highY = m.MultiplyPoint(region.maxCorner).y;
                }
            }
            else
            {
                highY = maxCorner.y - inset.y - offset;
                lowY = highY - sizes[i];
                if (stretchAcross)
                {
                    lowX = minCorner.x + inset.x;
                    highX = maxCorner.x - inset.x;
                }
                else
                {
                    lowX = m.MultiplyPoint(region.minCorner).x;
                    highX = m.MultiplyPoint(region.maxCorner).x;
                }
            }
            region.SetWorldCorners(q.MultiplyPoint(new Vector3(lowX, lowY, 0f)),
                                   q.MultiplyPoint(new Vector3(highX, highY, 0f)));
            offset += sizes[i] + gap;
            if (alongX)
                arrangedSize.x += sizes[i];
            else
                arrangedSize.y += sizes[i];
        }
    }
}
