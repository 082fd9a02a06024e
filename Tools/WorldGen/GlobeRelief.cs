using System;

// The land globe's relief as a small texture over the globe's texture coordinates, one texel a
// cell, filtered between them: red is how shallow the sea is (full along the coasts, none a few
// cells out; full on land too, so the coast blends), green how high the land stands.
public static class GlobeRelief
{
    // Sea cells this many steps from land are deep.
    const double kShallowSteps = 6.0;

    public static byte[] ColourAt(LandGlobe globe, int x, int y)
    {
        int cell = LandGlobe.Cell(x, y);
        int steps = globe.CoastDistance[cell];
        double shallow = steps <= 0 ? 1.0 : Math.Pow(Math.Max(0.0, 1.0 - (steps - 1) / kShallowSteps), 1.5);
        double height = Math.Pow(Math.Max(0.0, Math.Min(1.0, globe.Height[cell])), 0.7);
        return new[] { ToByte(shallow), ToByte(height), (byte)0, (byte)255 };
    }

    public static void WritePng(LandGlobe globe, string path)
    {
        GlobeColourMap.WriteImage(path, LandGlobe.Columns, LandGlobe.Rows, (x, y) => ColourAt(globe, x, y));
    }

    static byte ToByte(double value)
    {
        return (byte)Math.Round(Math.Max(0.0, Math.Min(1.0, value)) * 255.0);
    }
}
