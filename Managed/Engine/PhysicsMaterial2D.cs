namespace VornaEngine
{
// The friction and bounciness 2D colliders take when their shapes are built.
public sealed class PhysicsMaterial2D : Object
{
}
}
