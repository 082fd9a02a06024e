namespace VornaEngine
{
// How a camera orders transparent objects: by distance, by perspective depth or orthographically.
public enum TransparencySortMode
{
    Default = 0,
    Perspective = 1,
    Orthographic = 2,
}
}
