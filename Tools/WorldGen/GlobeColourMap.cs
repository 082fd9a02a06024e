using System;
using System.Drawing;
using System.IO;
using System.Drawing.Imaging;

// The globe's nation map for picking by colour: an equirectangular image laid over the UV
// sphere (u the longitude, v the latitude from the south pole, as the bundle's sphere primitive
// maps them), each texel in the exact colour of the nation whose lattice point is nearest
// (spherical Voronoi cells, ties to the lower index), or the sea colour where that point is
// farther than the nation's land reach. The picker reads texel (round(u W), round(v H)), so
// texel (x, y) shows the owner of u = x / W, v = y / H.
public sealed class GlobeColourMap
{
    public const int MinSide = 4;
    public const int MaxSide = 4096;
    // Outside every nation's channel steps (48 + 12 k), so no nation has it. The alpha of every
    // texel is the crater layer, clear at the start.
    public static readonly byte[] Sea = { 16, 32, 96, 0 };
    // Land reaches this many times the nation's radius from its lattice point: the cells touch
    // along most of their borders and the sea fills the widest corners between them.
    public const double LandReach = 1.05;

    public readonly int Width, Height;
    // Per texel, bottom row first: the nation index, or -1 for the sea.
    public readonly int[] Owners;

    public GlobeColourMap(WorldGenerator.World world, int width, int height)
    {
        if (width < MinSide || width > MaxSide || height < MinSide || height > MaxSide)
            throw new ArgumentException("the map's sides must be " + MinSide + " to " + MaxSide + ", not " + width + " x " + height);
        if (world.Nations.Length > 4096)
            throw new ArgumentException("the map has colours for 4096 nations, not " + world.Nations.Length);
        Width = width;
        Height = height;
        Owners = new int[width * height];
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
                Owners[y * width + x] = Owner(world.Nations, (double)x / width, (double)y / height);
        }
    }

    // The nation whose lattice point is nearest the texture coordinate's point (ties to the lower
    // index), or -1 where that point is beyond the nation's land reach.
    public static int Owner(WorldGenerator.Nation[] nations, double u, double v)
    {
        double r = WorldGenerator.GlobeRadius;
        double dx, dy, dz;
        Direction(u, v, out dx, out dy, out dz);
        int best = 0;
        double bestDot = double.MinValue;
        for (int i = 0; i < nations.Length; ++i)
        {
            double dot = dx * nations[i].X + dy * nations[i].Y + dz * nations[i].Z;
            if (dot > bestDot)
            {
                bestDot = dot;
                best = i;
            }
        }
        WorldGenerator.Nation owner = nations[best];
        double ex = dx * r - owner.X, ey = dy * r - owner.Y, ez = dz * r - owner.Z;
        double reach = owner.Radius * LandReach;
        return ex * ex + ey * ey + ez * ez <= reach * reach ? best : -1;
    }

    // The unit direction of a texture coordinate on the sphere primitive.
    public static void Direction(double u, double v, out double x, out double y, out double z)
    {
        double polar = Math.PI * (1.0 - v), azimuth = 2.0 * Math.PI * u;
        x = Math.Sin(polar) * Math.Cos(azimuth);
        y = Math.Cos(polar);
        z = -Math.Sin(polar) * Math.Sin(azimuth);
    }

    // A colour of its own per index below 4096: the index scattered by an odd multiplier (a
    // bijection mod 4096) so that neighbours differ, one 4-bit step per channel.
    public static byte[] NationColour(int index)
    {
        int p = (index * 1597) & 4095;
        return new[] { (byte)(48 + 12 * (p & 15)), (byte)(48 + 12 * ((p >> 4) & 15)), (byte)(48 + 12 * ((p >> 8) & 15)), (byte)0 };
    }

    public byte[] ColourAt(int x, int y)
    {
        int owner = Owners[y * Width + x];
        return owner < 0 ? Sea : NationColour(owner);
    }

    // The map as an RGBA PNG, top row first as the file format has it.
    public void WritePng(string path)
    {
        using (var image = new Bitmap(Width, Height, PixelFormat.Format32bppArgb))
        {
            for (int row = 0; row < Height; ++row)
            {
                int y = Height - 1 - row;
                for (int x = 0; x < Width; ++x)
                {
                    byte[] c = ColourAt(x, y);
                    image.SetPixel(x, row, System.Drawing.Color.FromArgb(c[3], c[0], c[1], c[2]));
                }
            }
            image.Save(path, ImageFormat.Png);
        }
        File.WriteAllBytes(path, WithoutColourChunks(File.ReadAllBytes(path)));
    }

    // The PNG without its gAMA, sRGB, cHRM and iCCP chunks. System.Drawing writes them, and the
    // engine's loader applies a file gamma, which would shift every colour off the exact bytes
    // the picker compares. Each chunk carries its own CRC, so the rest are copied as they are.
    static byte[] WithoutColourChunks(byte[] png)
    {
        const int kSignature = 8;
        var kept = new MemoryStream();
        kept.Write(png, 0, kSignature);
        int at = kSignature;
        while (at + 12 <= png.Length)
        {
            int length = (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
            if (length < 0 || at + 12 + length > png.Length)
                throw new InvalidDataException("System.Drawing wrote a truncated PNG chunk");
            string type = System.Text.Encoding.ASCII.GetString(png, at + 4, 4);
            if (type != "gAMA" && type != "sRGB" && type != "cHRM" && type != "iCCP")
                kept.Write(png, at, 12 + length);
            at += 12 + length;
        }
        return kept.ToArray();
    }
}
