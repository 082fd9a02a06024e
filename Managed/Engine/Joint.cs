namespace VornaEngine
{
// The base of the joints that tie a rigid body to another or to the world.
public class Joint : Component
{
}
}
