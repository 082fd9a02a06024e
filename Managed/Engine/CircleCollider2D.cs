namespace VornaEngine
{
// A circle in the 2D world.
public sealed class CircleCollider2D : Collider2D
{
}
}
