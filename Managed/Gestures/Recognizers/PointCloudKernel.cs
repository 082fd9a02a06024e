namespace Gestures
{
// The point-cloud maths over flat arrays: stroke-aware resampling, scaling into a unit box,
// translation to the centroid and the greedy cloud match. Nothing here allocates.
public static class PointCloudKernel
{
    // Sum of the segment lengths within strokes; the jumps between strokes do not count.
    public static float PathLength(float[] x, float[] y, int[] stroke, int count)
    {
        float length = 0f;
        for (int i = 1; i < count; i++)
        {
            if (stroke[i] == stroke[i - 1])
                length += Distance(x[i - 1], y[i - 1], x[i], y[i]);
        }
        return length;
    }

    public static float Distance(float ax, float ay, float bx, float by)
    {
        float dx = bx - ax;
        float dy = by - ay;
        return (float)System.Math.Sqrt(dx * dx + dy * dy);
    }

    // Up to n points evenly spaced along the strokes of the path into the out arrays; answers how
    // many were written. A point made on a segment becomes the start of the rest of it, and the
    // distance walked carries over from one stroke into the next. When the walk ends one point
    // short (floating-point error) the path's last point completes it; it never writes more than n.
    public static int Resample(float[] x, float[] y, int[] stroke, int count, int n, float[] outX,
                               float[] outY, int[] outStroke)
    {
        if (count == 0 || n <= 0)
            return 0;
        float interval = n > 1 ? PathLength(x, y, stroke, count) / (n - 1) : 0f;
        float walked = 0f;
        int written = 0;
        outX[written] = x[0];
        outY[written] = y[0];
        outStroke[written] = stroke[0];
        written++;
        float ax = x[0], ay = y[0];
        int aStroke = stroke[0];
        int i = 1;
        while (i < count && written < n)
        {
            float bx = x[i], by = y[i];
            int bStroke = stroke[i];
            if (aStroke != bStroke)
            {
                ax = bx;
                ay = by;
                aStroke = bStroke;
                i++;
                continue;
            }
            float d = Distance(ax, ay, bx, by);
            if (walked + d > interval)
            {
                float t = (interval - walked) / d;
                float qx = ax + t * (bx - ax);
                float qy = ay + t * (by - ay);
                outX[written] = qx;
                outY[written] = qy;
                outStroke[written] = aStroke;
                written++;
                ax = qx;
                ay = qy;
                walked = 0f;
                // The same b again, from q.
                continue;
            }
            walked += d;
            ax = bx;
            ay = by;
            i++;
        }
        if (written == n - 1)
        {
            outX[written] = x[count - 1];
            outY[written] = y[count - 1];
            outStroke[written] = stroke[count - 1];
            written++;
        }
        return written;
    }

    // Into the box from the origin whose larger side is 1, keeping the aspect ratio; false (points
    // unchanged) when they have no extent or are not finite.
    public static bool Scale(float[] x, float[] y, int count)
    {
        float minX = float.PositiveInfinity, minY = float.PositiveInfinity;
        float maxX = float.NegativeInfinity, maxY = float.NegativeInfinity;
        for (int i = 0; i < count; i++)
        {
            if (x[i] < minX)
                minX = x[i];
            if (x[i] > maxX)
                maxX = x[i];
            if (y[i] < minY)
                minY = y[i];
            if (y[i] > maxY)
                maxY = y[i];
        }
        float extent = System.Math.Max(maxX - minX, maxY - minY);
        if (!(extent > 0f) || float.IsInfinity(extent))
            return false;
        float k = 1f / extent;
        for (int i = 0; i < count; i++)
        {
            x[i] = (x[i] - minX) * k;
            y[i] = (y[i] - minY) * k;
        }
        return true;
    }

    public static void Centroid(float[] x, float[] y, int count, out float cx, out float cy)
    {
        float sx = 0f, sy = 0f;
        for (int i = 0; i < count; i++)
        {
            sx += x[i];
            sy += y[i];
        }
        cx = count > 0 ? sx / count : 0f;
        cy = count > 0 ? sy / count : 0f;
    }

    public static void TranslateToOrigin(float[] x, float[] y, int count)
    {
        float cx, cy;
        Centroid(x, y, count, out cx, out cy);
        for (int i = 0; i < count; i++)
        {
            x[i] -= cx;
            y[i] -= cy;
        }
    }

    public static bool AllFinite(float[] x, float[] y, int count)
    {
        for (int i = 0; i < count; i++)
        {
            if (float.IsNaN(x[i]) || float.IsInfinity(x[i]) || float.IsNaN(y[i]) || float.IsInfinity(y[i]))
                return false;
        }
        return true;
    }

    // 1 for a perfect match, falling linearly to 0 at maxDistance and beyond.
    public static float Score(float distance, float maxDistance)
    {
        return System.Math.Max(0f, (maxDistance - distance) / maxDistance);
    }

    // The start indices step by floor(n^0.5).
    public static int MatchStep(int n)
    {
        return System.Math.Max(1, (int)System.Math.Floor(System.Math.Pow(n, 0.5)));
    }

    // The smallest cloud distance both ways from every step-th start; two clouds of n points each.
    public static float GreedyCloudMatch(float[] ax, float[] ay, float[] bx, float[] by, int n,
                                         bool[] matched)
    {
        float min = float.PositiveInfinity;
        int step = MatchStep(n);
        for (int i = 0; i < n; i += step)
        {
            min = CloudDistance(ax, ay, bx, by, n, i, matched, min);
            min = CloudDistance(bx, by, ax, ay, n, i, matched, min);
        }
        return min;
    }

    // The weighted sum of greedy pairings from a[start] on, each a point with the nearest unmatched
    // point of b (the lowest index among equals), weights falling from 1 by 1/n per pairing; or
    // limit when the sum reaches it first (the caller keeps the smaller of the two either way).
    public static float CloudDistance(float[] ax, float[] ay, float[] bx, float[] by, int n, int start,
                                      bool[] matched, float limit)
    {
        System.Array.Clear(matched, 0, n);
        float sum = 0f;
        int i = start;
        do
        {
            float px = ax[i], py = ay[i];
            int best = -1;
            float bestSquared = float.PositiveInfinity;
            for (int j = 0; j < n; j++)
            {
                if (matched[j])
                    continue;
                float dx = bx[j] - px;
                float dy = by[j] - py;
                float squared = dx * dx + dy * dy;
                if (squared < bestSquared || best < 0)
                {
                    best = j;
                    bestSquared = squared;
                }
            }
            matched[best] = true;
            float weight = 1f - ((i - start + n) % n) / (float)n;
            sum += weight * (float)System.Math.Sqrt(bestSquared);
            if (sum >= limit)
                return limit;
            i = (i + 1) % n;
        } while (i != start);
        return sum;
    }
}
}
