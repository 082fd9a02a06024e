using System;

// Seeded gradient noise in three dimensions, summed over octaves, sampled on the unit sphere so
// that the land has no seam and no pole pinch. Only additions, multiplications and floors of
// doubles: the same seed gives the same field on every machine.
public sealed class SphereNoise
{
    readonly int[] m_Permutation = new int[512];

    static readonly int[,] s_Gradients = {
        { 1, 1, 0 }, { -1, 1, 0 }, { 1, -1, 0 }, { -1, -1, 0 }, { 1, 0, 1 }, { -1, 0, 1 },
        { 1, 0, -1 }, { -1, 0, -1 }, { 0, 1, 1 }, { 0, -1, 1 }, { 0, 1, -1 }, { 0, -1, -1 },
    };

    public SphereNoise(uint seed)
    {
        var random = new GameRandom(seed);
        var order = new int[256];
        for (int i = 0; i < 256; ++i)
            order[i] = i;
        for (int i = 255; i > 0; --i)
        {
            int j = random.Next(0, i + 1);
            int swap = order[i];
            order[i] = order[j];
            order[j] = swap;
        }
        for (int i = 0; i < 512; ++i)
            m_Permutation[i] = order[i & 255];
    }

    // About -1 to 1: octaves of halving weight and doubling frequency, the first at the
    // given frequency, along the direction (x, y, z) of unit length.
    public double Fractal(double x, double y, double z, double frequency, int octaves)
    {
        double sum = 0.0, weight = 1.0, total = 0.0;
        for (int o = 0; o < octaves; ++o)
        {
            // Each octave is shifted so that their lattices do not line up at the origin.
            double shift = 17.31 * (o + 1);
            sum += weight * Sample(x * frequency + shift, y * frequency - shift, z * frequency + 0.5 * shift);
            total += weight;
            weight *= 0.5;
            frequency *= 2.0;
        }
        return sum / total;
    }

    // Improved gradient noise at a point, about -1 to 1.
    public double Sample(double x, double y, double z)
    {
        double fx = Math.Floor(x), fy = Math.Floor(y), fz = Math.Floor(z);
        int ix = (int)fx & 255, iy = (int)fy & 255, iz = (int)fz & 255;
        x -= fx;
        y -= fy;
        z -= fz;
        double u = Fade(x), v = Fade(y), w = Fade(z);
        int[] p = m_Permutation;
        int a = p[ix] + iy, aa = p[a] + iz, ab = p[a + 1] + iz;
        int b = p[ix + 1] + iy, ba = p[b] + iz, bb = p[b + 1] + iz;
        double x0 = Lerp(u, Gradient(p[aa], x, y, z), Gradient(p[ba], x - 1, y, z));
        double x1 = Lerp(u, Gradient(p[ab], x, y - 1, z), Gradient(p[bb], x - 1, y - 1, z));
        double x2 = Lerp(u, Gradient(p[aa + 1], x, y, z - 1), Gradient(p[ba + 1], x - 1, y, z - 1));
        double x3 = Lerp(u, Gradient(p[ab + 1], x, y - 1, z - 1), Gradient(p[bb + 1], x - 1, y - 1, z - 1));
        return Lerp(w, Lerp(v, x0, x1), Lerp(v, x2, x3));
    }

    static double Fade(double t)
    {
        return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
    }

    static double Lerp(double t, double a, double b)
    {
        return a + t * (b - a);
    }

    static double Gradient(int hash, double x, double y, double z)
    {
        int g = hash % 12;
        return s_Gradients[g, 0] * x + s_Gradients[g, 1] * y + s_Gradients[g, 2] * z;
    }
}
