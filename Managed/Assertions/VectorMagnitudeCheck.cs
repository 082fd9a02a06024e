using System;

namespace VornaTest
{
// Compares the lengths of two vectors within a tolerance; directions do not count.
public abstract class VectorMagnitudeCheck<T> : SameTypeComparisonCheck<T>
{
    // Two lengths are the same when both are below the tolerance or their difference is.
    public static bool MagnitudesEqual(float a, float b, double tolerance)
    {
        if (Math.Abs(a) < tolerance && Math.Abs(b) < tolerance)
            return true;
        return Math.Abs((float)(a - b)) < tolerance;
    }
}
}
