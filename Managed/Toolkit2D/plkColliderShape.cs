// Which collider a definition gives its sprite.
public enum plkColliderShape
{
    KeepExisting = 0,
    NoCollider = 1,
    Box = 2,
    Mesh = 3,
}
