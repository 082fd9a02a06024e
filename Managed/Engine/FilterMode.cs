namespace VornaEngine
{
// How a texture is sampled between its pixels.
public enum FilterMode
{
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
}
}
