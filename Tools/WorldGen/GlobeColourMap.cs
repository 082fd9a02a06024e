using System;
using System.Drawing;
using System.IO;
using System.Drawing.Imaging;

// The globe's nation map for picking by colour: an equirectangular image laid over the UV
// sphere (u the longitude, v the latitude from the south pole, as the bundle's sphere primitive
// maps them), each texel in the exact colour of its nation or in the sea colour. On a lattice
// world a texel's nation is the one whose lattice point is nearest (spherical Voronoi cells, ties
// to the lower index), or the sea where that point is farther than the nation's land reach; on a
// land globe it is the nation whose land (its cells with their eased corners, as its mesh draws
// them) covers the texel. The picker reads texel (round(u W), round(v H)), so texel (x, y) shows
// the owner of u = x / W, v = y / H.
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
            throw new ArgumentException("the map's sides must be " + MinSide + " to " + MaxSide + ", not " +
                                        width + " x " + height);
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

    // The land globe's map: every cell's quad (its two triangles, as the land meshes draw them)
    // laid into the texels whose points it covers.
    public GlobeColourMap(LandGlobe globe, GlobeOutlines outlines, int width, int height)
    {
        if (width < MinSide || width > MaxSide || height < MinSide || height > MaxSide)
            throw new ArgumentException("the map's sides must be " + MinSide + " to " + MaxSide + ", not " +
                                        width + " x " + height);
        Width = width;
        Height = height;
        Owners = new int[width * height];
        for (int i = 0; i < Owners.Length; ++i)
            Owners[i] = -1;
        var u = new double[4];
        var v = new double[4];
        for (int j = 0; j < LandGlobe.Rows; ++j)
        {
            for (int i = 0; i < LandGlobe.Columns; ++i)
            {
                int owner = globe.Owners[LandGlobe.Cell(i, j)];
                double nearU = (i + 0.5) / LandGlobe.Columns;
                double[][] corners = outlines.CellCorners(i, j);
                for (int c = 0; c < 4; ++c)
                    GlobeOutlines.TextureCoordinate(corners[c], nearU, out u[c], out v[c]);
                // Corners a, b, c, d as (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1): triangles c a d and d
                // a b.
                Fill(owner, u[2], v[2], u[0], v[0], u[3], v[3]);
                Fill(owner, u[3], v[3], u[0], v[0], u[1], v[1]);
            }
        }
    }

    // The texels whose points (x / W, y / H) lie in the triangle (its u taken round the seam).
    void Fill(int owner, double u0, double v0, double u1, double v1, double u2, double v2)
    {
        double low = Math.Min(u0, Math.Min(u1, u2)) * Width, high = Math.Max(u0, Math.Max(u1, u2)) * Width;
        int y0 = Math.Max(0, (int)Math.Floor(Math.Min(v0, Math.Min(v1, v2)) * Height));
        int y1 = Math.Min(Height - 1, (int)Math.Ceiling(Math.Max(v0, Math.Max(v1, v2)) * Height));
        double area = (u1 - u0) * (v2 - v0) - (u2 - u0) * (v1 - v0);
        if (area == 0.0)
            return;
        for (int y = y0; y <= y1; ++y)
        {
            double pv = (double)y / Height;
            for (int x = (int)Math.Floor(low); x <= (int)Math.Ceiling(high); ++x)
            {
                double pu = (double)x / Width;
                double a = ((u1 - pu) * (v2 - pv) - (u2 - pu) * (v1 - pv)) / area;
                double b = ((u2 - pu) * (v0 - pv) - (u0 - pu) * (v2 - pv)) / area;
                double c = 1.0 - a - b;
                // A point on an edge goes to the triangle drawn last; no texel is left out.
                if (a < -1e-12 || b < -1e-12 || c < -1e-12)
                    continue;
                Owners[y * Width + ((x % Width) + Width) % Width] = owner;
            }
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
        return new[] { (byte)(48 + 12 * (p & 15)), (byte)(48 + 12 * ((p >> 4) & 15)),
                       (byte)(48 + 12 * ((p >> 8) & 15)), (byte)0 };
    }

    public byte[] ColourAt(int x, int y)
    {
        int owner = Owners[y * Width + x];
        return owner < 0 ? Sea : NationColour(owner);
    }

    // The map as an RGBA PNG, top row first as the file format has it.
    public void WritePng(string path)
    {
        WriteImage(path, Width, Height, ColourAt);
    }

    // An RGBA image (its colour per texel, bottom row first) as a PNG whose bytes are the colours.
    public static void WriteImage(string path, int width, int height, Func<int, int, byte[]> colourAt)
    {
        using (var image = new Bitmap(width, height, PixelFormat.Format32bppArgb))
        {
            for (int row = 0; row < height; ++row)
            {
                int y = height - 1 - row;
                for (int x = 0; x < width; ++x)
                {
                    byte[] c = colourAt(x, y);
                    image.SetPixel(x, row, System.Drawing.Color.FromArgb(c[3], c[0], c[1], c[2]));
                }
            }
            // Written beside the output, never through a link planted there.
            var png = new MemoryStream();
            image.Save(png, ImageFormat.Png);
            Tavrix.OutsideFile.Write(path, WithoutColourChunks(png.ToArray()));
        }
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
