using System;
using System.Collections.Generic;
using VornaEngine;

// Numeric and list helpers shared by the AI.
public static class AIMath
{
    // Tolerance tests: whether a lies below, around or above b, widened by a fraction of b. The
    // integer forms round the bounds to the nearest integer (halves to even, as the engine's
    // round does). A comparison with a NaN operand is false.
    public static bool IsBelow(int a, int b, float tolerance, bool inclusive)
    {
        int low = Mathf.RoundToInt(Scaled(b, 1.0 - tolerance));
        return inclusive ? a <= low : a < low;
    }

    public static bool IsBelow(float a, float b, float tolerance, bool inclusive)
    {
        float low = Scaled(b, 1.0 - tolerance);
        return inclusive ? a <= low : a < low;
    }

    public static bool IsAround(int a, int b, float tolerance, bool inclusive)
    {
        if (a == b)
            return true;
        int low = Mathf.RoundToInt(Scaled(b, 1.0 - tolerance));
        int high = Mathf.RoundToInt(Scaled(b, 1.0 + tolerance));
        return inclusive ? low <= a && a <= high : low < a && a < high;
    }

    public static bool IsAround(float a, float b, float tolerance, bool inclusive)
    {
        if (a == b)
            return true;
        float low = Scaled(b, 1.0 - tolerance);
        float high = Scaled(b, 1.0 + tolerance);
        return inclusive ? low <= a && a <= high : low < a && a < high;
    }

    public static bool IsAbove(int a, int b, float tolerance, bool inclusive)
    {
        int high = Mathf.RoundToInt(Scaled(b, 1.0 + tolerance));
        return inclusive ? a >= high : a > high;
    }

    public static bool IsAbove(float a, float b, float tolerance, bool inclusive)
    {
        float high = Scaled(b, 1.0 + tolerance);
        return inclusive ? a >= high : a > high;
    }

    // Shuffles in place with a generator of its own, seeded from the engine-wide stream's (see
    // GameRandom). AI code passes its own stream instead.
    public static void Shuffle<T>(IList<T> list)
    {
        Shuffle(list, GameRandom.Shared);
    }

    // Shuffles in place with a generator of its own, made for this call from the caller's stream.
    public static void Shuffle<T>(IList<T> list, GameRandom caller)
    {
        if (list == null)
            throw new ArgumentNullException("list");
        if (caller == null)
            throw new ArgumentNullException("caller");
        GameRandom random = caller.Spawn();
        int n = list.Count;
        while (n > 1)
        {
            --n;
            int k = random.Next(0, n + 1);
            T swapped = list[k];
            list[k] = list[n];
            list[n] = swapped;
        }
    }

    // The median of at least one value: the middle one, or the mean of the middle two.
    public static double Median(IEnumerable<double> values)
    {
        if (values == null)
            throw new ArgumentNullException("values");
        var sorted = new List<double>(values);
        if (sorted.Count == 0)
            throw new ArgumentException("The median of no values is undefined.", "values");
        sorted.Sort();
        int m = sorted.Count;
        if (m % 2 == 0)
            return (sorted[m / 2 - 1] + sorted[m / 2]) / 2.0;
        return sorted[(int)Math.Round(m / 2.0, MidpointRounding.AwayFromZero) - 1];
    }

    // The value limited to [0, 1]; NaN passes through.
    public static float Clamp01(float value)
    {
        if (value < 0f)
            return 0f;
        if (value > 1f)
            return 1f;
        return value;
    }

    static float Scaled(float b, double factor)
    {
        return (float)(b * factor);
    }
}
