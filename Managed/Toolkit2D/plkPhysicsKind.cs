// Which physics a definition's colliders are for.
public enum plkPhysicsKind
{
    Physics3D = 0,
    Physics2D = 1,
}
