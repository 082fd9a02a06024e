namespace VornaEngine
{
// A force and torque the physics applies to the game object's rigid body every fixed step.
// Scripts reach the component itself; its values are set in the level.
public sealed class ConstantForce : Behaviour
{
}
}
