using System;

// A random index chosen in proportion to a list of weights, from one class-wide stream.
public static class WeightedRandom
{
    // The index i with probability weights[i] / sum, summed and subtracted in single precision;
    // -1 for no weights, all-zero weights, or when rounding leaves the draw at the sum.
    public static int WeightedIndex(float[] weights)
    {
        if (weights == null)
            throw new ArgumentNullException("weights");
        float sum = 0f;
        for (int i = 0; i < weights.Length; ++i)
            sum = (float)(sum + weights[i]);
        float r = (float)((float)GameRandom.ClassWide(GameRandom.Owner.WeightedChoice).NextDouble() * sum);
        for (int i = 0; i < weights.Length; ++i)
        {
            r = (float)(r - weights[i]);
            if (r < 0f)
                return i;
        }
        return -1;
    }
}
