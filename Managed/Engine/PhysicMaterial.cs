namespace VornaEngine
{
// The surface 3D colliders take: frictions and bounciness, and how two surfaces combine them.
public sealed class PhysicMaterial : Object
{
}
}
