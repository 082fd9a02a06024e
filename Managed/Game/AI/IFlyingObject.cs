using VornaEngine;

namespace AI
{
// Something that flies over the globe and can be hit: what the rocket map holds and what the
// AI's interceptions and the nations' warnings act on. The globe's flying objects and the
// simulated ones of the headless war implement it.
public interface IFlyingObject
{
    // False once the object was removed (intercepted, struck or discarded).
    bool IsAlive { get; }

    // 0 at launch, 1 at the target.
    float Progress { get; }

    // The world point the object was aimed at.
    Vector3 TargetPoint { get; }

    // The alliance of the nation that launched it.
    Alliance.Name LaunchingAlliance { get; }

    // A missile (plain or heavy), which leaves the rocket map when the AI intercepts it.
    bool IsMissile { get; }

    // Enough interceptors are on their way: as many as the object takes hits.
    bool IsCovered { get; }

    // One more interceptor was sent at the object.
    void CountInterceptor();
}
}
