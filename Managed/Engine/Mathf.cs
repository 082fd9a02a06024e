using System;

namespace VornaEngine
{
// Single-precision scalar math. Transcendental and rounding functions widen to double and
// round the class library's result back to float.
public static class Mathf
{
    // 2^-123: eight times the smallest normal float, the absolute floor of NearlyEqual.
    const float kNearlyEqualFloor = 9.403955E-38f;

    public static float Sin(float f)
    {
        return (float)Math.Sin(f);
    }
    public static float Cos(float f)
    {
        return (float)Math.Cos(f);
    }
    public static float Tan(float f)
    {
        return (float)Math.Tan(f);
    }
    public static float Acos(float f)
    {
        return (float)Math.Acos(f);
    }
    public static float Atan2(float y, float x)
    {
        return (float)Math.Atan2(y, x);
    }
    public static float Sqrt(float f)
    {
        return (float)Math.Sqrt(f);
    }
    public static float Abs(float f)
    {
        return Math.Abs(f);
    }

    public static float Min(float a, float b)
    {
        return a < b ? a : b;
    }

    public static float Min(params float[] values)
    {
        int length = values.Length;
        if (length == 0)
            return 0f;
        float result = values[0];
        for (int i = 1; i < length; i++)
        {
            if (values[i] < result)
                result = values[i];
        }
        return result;
    }

    public static int Min(int a, int b)
    {
        return a < b ? a : b;
    }
    public static float Max(float a, float b)
    {
        return a > b ? a : b;
    }
    public static int Max(int a, int b)
    {
        return a > b ? a : b;
    }
    public static float Pow(float f, float p)
    {
        return (float)Math.Pow(f, p);
    }
    public static float Log(float f, float p)
    {
        return (float)Math.Log(f, p);
    }
    public static float Ceil(float f)
    {
        return (float)Math.Ceiling(f);
    }
    public static float Floor(float f)
    {
        return (float)Math.Floor(f);
    }
    // Halfway values go to the even neighbour.
    public static float Round(float f)
    {
        return (float)Math.Round(f);
    }
    public static int CeilToInt(float f)
    {
        return ToIntSaturated(Math.Ceiling(f));
    }
    public static int FloorToInt(float f)
    {
        return ToIntSaturated(Math.Floor(f));
    }
    public static int RoundToInt(float f)
    {
        return ToIntSaturated(Math.Round(f));
    }

    // A plain conversion of an out-of-range double is unspecified; scripts get the nearest int.
    static int ToIntSaturated(double d)
    {
        if (double.IsNaN(d))
            return 0;
        if (d >= int.MaxValue)
            return int.MaxValue;
        if (d <= int.MinValue)
            return int.MinValue;
        return (int)d;
    }

    public static float Sign(float f)
    {
        return f >= 0f ? 1f : -1f;
    }

    public static float Clamp(float value, float min, float max)
    {
        if (value < min)
            return min;
        if (max < value)
            return max;
        return value;
    }

    public static int Clamp(int value, int min, int max)
    {
        if (value < min)
            return min;
        if (value > max)
            return max;
        return value;
    }

    public static float Clamp01(float value)
    {
        if (value < 0f)
            return 0f;
        if (1f < value)
            return 1f;
        return value;
    }

    public static float Lerp(float a, float b, float t)
    {
        return a + (b - a) * Clamp01(t);
    }

    public static float LerpDegrees(float a, float b, float t)
    {
        float d = Wrap(b - a, 360f);
        if (d > 180f)
            d -= 360f;
        return a + d * Clamp01(t);
    }

    public static float StepTowards(float current, float target, float maxDelta)
    {
        if (Abs(target - current) <= maxDelta)
            return target;
        return current + Sign(target - current) * maxDelta;
    }

    public static float SmoothStep(float from, float to, float t)
    {
        t = Clamp01(t);
        t = -2f * t * t * t + 3f * t * t;
        return to * t + from * (1f - t);
    }

    public static bool NearlyEqual(float a, float b)
    {
        return Abs(b - a) < Max(1E-06f * Max(Abs(a), Abs(b)), kNearlyEqualFloor);
    }

    public static float DampTowards(float current, float target, ref float velocity, float smoothTime)
    {
        float deltaTime = Time.deltaTime;
        return DampTowards(current, target, ref velocity, smoothTime, float.PositiveInfinity, deltaTime);
    }

    public static float DampTowards(float current, float target, ref float velocity, float smoothTime,
                                    float maxSpeed, float deltaTime)
    {
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2f / smoothTime;
        float x = omega * deltaTime;
        float decay = 1f / (1f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float savedTarget = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        float output = target + (change + temp) * decay;
        if ((savedTarget - current > 0f) == (output > savedTarget))
        {
            output = savedTarget;
            velocity = (output - savedTarget) / deltaTime;
        }
        return output;
    }

    public static float DampAngleTowards(float current, float target, ref float velocity, float smoothTime)
    {
        float deltaTime = Time.deltaTime;
        return DampAngleTowards(current, target, ref velocity, smoothTime, float.PositiveInfinity, deltaTime);
    }

    public static float DampAngleTowards(float current, float target, ref float velocity, float smoothTime,
                                         float maxSpeed, float deltaTime)
    {
        target = current + AngleDifference(current, target);
        return DampTowards(current, target, ref velocity, smoothTime, maxSpeed, deltaTime);
    }

    public static float Wrap(float t, float length)
    {
        return t - Floor(t / length) * length;
    }

    public static float TriangleWave(float t, float length)
    {
        t = Wrap(t, length * 2f);
        return length - Abs(t - length);
    }

    public static float LerpFactor(float from, float to, float value)
    {
        if (from < to)
        {
            if (value < from)
                return 0f;
            if (value > to)
                return 1f;
            return (value - from) / (to - from);
        }
        if (to < from)
        {
            if (value < to)
                return 1f;
            if (value > from)
                return 0f;
            return 1f - (value - to) / (from - to);
        }
        return 0f;
    }

    public static float AngleDifference(float current, float target)
    {
        float d = Wrap(target - current, 360f);
        if (d > 180f)
            d -= 360f;
        return d;
    }
}
}
