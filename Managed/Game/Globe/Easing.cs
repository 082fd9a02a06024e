using VornaEngine;

// The ease-in-out curves of timed moves: t the time so far, b the start value, c the change and d
// the duration.
public class Easing : MonoBehaviour
{
    public static float InOutExpo(float t, float b, float c, float d)
    {
        if (t == 0f)
            return b;
        if (t == d)
            return b + c;
        double u = t / (d / 2.0);
        if (u < 1.0)
            return (float)(c / 2.0 * System.Math.Pow(2.0, 10.0 * (u - 1.0)) + b);
        return (float)(c / 2.0 * (2.0 - System.Math.Pow(2.0, -10.0 * (u - 1.0))) + b);
    }

    public static float InOutQuad(float t, float b, float c, float d)
    {
        double u = t / (d / 2.0);
        if (u < 1.0)
            return (float)(c / 2.0 * u * u + b);
        u -= 1.0;
        return (float)(-c / 2.0 * (u * (u - 2.0) - 1.0) + b);
    }

    public static float Linear(float t, float b, float c, float d)
    {
        return (float)((double)c * t / d + b);
    }
}
