namespace VornaEngine
{
// The built-in shapes GameObject.CreatePrimitive makes.
public enum PrimitiveType
{
    Sphere = 0,
    Capsule = 1,
    Cylinder = 2,
    Cube = 3,
    Plane = 4,
    Quad = 5,
}
}
