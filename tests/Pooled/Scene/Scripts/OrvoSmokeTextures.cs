using VornaEngine;

// The scene's textures, painted in code without mipmaps and sampled by nearest texel.
public static class OrvoSmokeTextures
{
    const int kSize = 16;

    static Texture2D Paint(System.Func<int, int, Color> colorAt)
    {
        Texture2D texture = new Texture2D(kSize, kSize, TextureFormat.RGBA32, false);
        texture.filterMode = FilterMode.Point;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                texture.SetPixel(x, y, colorAt(x, y));
        texture.Apply();
        return texture;
    }

    public static Texture2D Stripes()
    {
        return Paint((x, y) => x / 4 % 2 == 0 ? new Color(0.9f, 0.9f, 0.85f, 1f)
                                              : new Color(0.25f, 0.4f, 0.75f, 1f));
    }

    public static Texture2D Checks()
    {
        return Paint((x, y) => (x / 8 + y / 8) % 2 == 0 ? new Color(0.85f, 0.35f, 0.3f, 1f)
                                                        : new Color(0.3f, 0.3f, 0.3f, 1f));
    }

    // Four by four cells, each a colour of its own; cell 0 is the top left.
    public static Texture2D Cells()
    {
        return Paint((x, y) =>
                     {
                         int column = x / 4;
                         int row = 3 - y / 4;
                         int cell = row * 4 + column;
                         return new Color((cell % 4) / 3f, (cell / 4) / 3f, cell % 2 == 0 ? 0.9f : 0.2f, 1f);
                     });
    }
}
