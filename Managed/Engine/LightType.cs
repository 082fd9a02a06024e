namespace VornaEngine
{
// What shape a light shines in.
public enum LightType
{
    Spot = 0,
    Directional = 1,
    Point = 2,
    Area = 3,
}
}
