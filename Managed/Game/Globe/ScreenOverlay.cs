using Linarex;
using VornaEngine;

// The screen overlays' shared rules: they are authored for a landscape screen of 960 x 640 with
// its origin bottom left and scaled by the screen height; a line's texture flag and world flag are
// applied before it is drawn on the screen.
public static class ScreenOverlay
{
    public const float ReferenceWidth = 960f;
    public const float ReferenceHeight = 640f;

    public static float HeightScale()
    {
        return (float)((double)Screen.height / ReferenceHeight);
    }

    public static void Show(LinarexLine line, bool textureFlag, bool worldFlag, float drawParameter)
    {
        if (line == null)
            return;
        if (textureFlag)
            line.textureAlongLine = true;
        if (worldFlag)
            line.SetTextureScale(drawParameter);
        line.Draw();
    }
}
