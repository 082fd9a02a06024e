using AI;
using VornaEngine;

namespace Game.FlowTests
{
// A rocket in flight as the rocket map holds it.
sealed class FlyingStub : IFlyingObject
{
    public bool IsAlive
    {
        get {
            return true;
        }
    }
    public float Progress
    {
        get {
            return 0f;
        }
    }
    public Vector3 TargetPoint
    {
        get {
            return Vector3.Zero;
        }
    }
    public Alliance.Name LaunchingAlliance
    {
        get {
            return Alliance.Name.Alliance2;
        }
    }
    public bool IsMissile
    {
        get {
            return true;
        }
    }
    public bool IsCovered
    {
        get {
            return false;
        }
    }
    public void CountInterceptor()
    {
    }
}
}
