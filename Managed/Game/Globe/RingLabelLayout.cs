using System;
using VornaEngine;

// Where each label of the radial menu goes beside its button, in the menu's units (the menu lies
// upright on the screen, x right and y up). A label stays under its button where that is clear;
// otherwise it takes the clear side nearest the way out from the middle its ring fans round, so
// that no label covers a button or another label (a sub-ring's items stand closer than a label is
// wide), and it keeps on the screen while another side is.
public static class RingLabelLayout
{
    // The button's circle (with its outline) stands above the item's point; the label under it
    // where the item's sprite drew it before, a small gap below the circle. A label's width is
    // its own (its sprite fits its word); the widest takes LabelHalfWidth.
    public const float ButtonRise = 3.08f;
    public const float ButtonHalf = 7.26f;
    public const float LabelHalfWidth = 11.88f;
    public const float LabelHalfHeight = 2.86f;
    public const float Gap = 0.22f;
    // Kept between a label and the other items' boxes: a sub-ring's options stand nearer the
    // camera than the ring, so they are drawn a little larger than the menu's units say.
    public const float Clearance = 2f;
    // The sides tried round a button, from straight down.
    public const int Sides = 16;

    // The label's centre under its button, from the item's point.
    public static Vector3 Under
    {
        get {
            return new Vector3(0f, ButtonRise - ButtonHalf - Gap - LabelHalfHeight, 0f);
        }
    }

    public struct Box
    {
        public float minX, minY, maxX, maxY;

        public Box(float x, float y, float halfWidth, float halfHeight)
        {
            minX = x - halfWidth;
            maxX = x + halfWidth;
            minY = y - halfHeight;
            maxY = y + halfHeight;
        }

        public float Overlap(Box other)
        {
            float w = Math.Min(maxX, other.maxX) - Math.Max(minX, other.minX);
            float h = Math.Min(maxY, other.maxY) - Math.Max(minY, other.minY);
            return w > 0f && h > 0f ? w * h : 0f;
        }

        // The part of this box outside the other.
        public float Outside(Box bounds)
        {
            return (maxX - minX) * (maxY - minY) - Overlap(bounds);
        }
    }

    public static Box ButtonBox(Vector3 point)
    {
        return new Box(point.x, point.y + ButtonRise, ButtonHalf, ButtonHalf);
    }

    public static Box LabelBox(Vector3 point, Vector3 offset, float halfWidth)
    {
        return new Box(point.x + offset.x, point.y + offset.y, halfWidth, LabelHalfHeight);
    }

    // The label's centre from the item's point on the side at angle a (radians, 0 to the right):
    // as near the button as keeps the two boxes a gap apart.
    public static Vector3 Side(double a, float halfWidth)
    {
        double ux = Math.Cos(a), uy = Math.Sin(a);
        double along = double.MaxValue;
        if (Math.Abs(ux) > 1e-6)
            along = Math.Min(along, (ButtonHalf + halfWidth + Gap) / Math.Abs(ux));
        if (Math.Abs(uy) > 1e-6)
            along = Math.Min(along, (ButtonHalf + LabelHalfHeight + Gap) / Math.Abs(uy));
        return new Vector3((float)(ux * along), (float)(ButtonRise + uy * along), 0f);
    }

    // points: the items' places; shown: which take part; outward: the way out from each item's
    // ring middle (zero for none); widths: the labels' half widths; bounds: the screen in the
    // menu's units, or none. Fills offsets (label centre from the item's point) of the shown
    // items, in item order.
    public static void Place(Vector3[] points, bool[] shown, Vector3[] outward, float[] widths, Box? bounds,
                             Vector3[] offsets)
    {
        int count = points.Length;
        for (int i = 0; i < count; i++)
        {
            if (!shown[i])
                continue;
            Vector3 best = Under;
            double bestCost = Cost(i, points, shown, offsets, widths, Under, bounds);
            if (bestCost > 0.0)
            {
                double way =
                    outward[i].magnitude > 1e-4f ? Math.Atan2(outward[i].y, outward[i].x) : -Math.PI / 2;
                for (int s = 0; s < Sides; s++)
                {
                    double a = 2.0 * Math.PI * s / Sides - Math.PI / 2;
                    Vector3 offset = Side(a, widths[i]);
                    double turn = Math.Abs(Math.IEEERemainder(a - way, 2.0 * Math.PI));
                    double cost = Cost(i, points, shown, offsets, widths, offset, bounds) + turn;
                    if (cost < bestCost)
                    {
                        bestCost = cost;
                        best = offset;
                    }
                }
            }
            offsets[i] = best;
        }
    }

    // Covering a button or an earlier label weighs most, leaving the screen next; 0 when clear.
    static double Cost(int i, Vector3[] points, bool[] shown, Vector3[] offsets, float[] widths,
                       Vector3 offset, Box? bounds)
    {
        Box label = LabelBox(points[i], offset, widths[i]);
        Box kept = new Box(points[i].x + offset.x, points[i].y + offset.y, widths[i] + Clearance,
                           LabelHalfHeight + Clearance);
        double covered = 0.0;
        for (int k = 0; k < points.Length; k++)
        {
            // Its own button the side keeps clear of already.
            if (!shown[k] || k == i)
                continue;
            covered += kept.Overlap(ButtonBox(points[k]));
            if (k < i)
                covered += kept.Overlap(LabelBox(points[k], offsets[k], widths[k]));
        }
        double outside = bounds.HasValue ? label.Outside(bounds.Value) : 0.0;
        return 1e4 * covered + 1e2 * outside;
    }
}
