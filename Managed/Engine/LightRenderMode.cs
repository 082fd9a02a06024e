namespace VornaEngine
{
// Whether a light may be drawn per pixel: chosen by importance, always, or never.
public enum LightRenderMode
{
    Auto = 0,
    ForcePixel = 1,
    ForceVertex = 2,
}
}
