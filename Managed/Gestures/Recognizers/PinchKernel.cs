using VornaEngine;

namespace Gestures
{
// The pinch's maths over finger positions.
public static class PinchKernel
{
    // A report needs a gap change above this.
    public const float MinReportedChange = 0.001f;

    // The start measure: the scaled change of the squared gap since touch-down. Squared gaps are
    // compared on purpose (the start threshold is squared too), so at a wide gap a small change
    // already starts a pinch; receivers are tuned to that.
    public static float StartChange(Vector2 startA, Vector2 startB, Vector2 a, Vector2 b, float scale)
    {
        return scale * Mathf.Abs((startA - startB).sqrMagnitude - (a - b).sqrMagnitude);
    }

    public static bool MeetsStart(Vector2 startA, Vector2 startB, Vector2 a, Vector2 b, float scale,
                                  float minGapChange)
    {
        return StartChange(startA, startB, a, b, scale) >= minGapChange * minGapChange;
    }

    public static float GapDelta(float newGap, float oldGap, float factor, float scale)
    {
        return scale * (factor * (newGap - oldGap));
    }

    public static Vector2 Mid(Vector2 a, Vector2 b)
    {
        return (a + b) * 0.5f;
    }
}
}
