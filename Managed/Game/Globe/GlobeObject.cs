using AI;
using VornaEngine;

// The base of what flies over the globe, as far as the nations read and start it: the owner's
// alliance, the intercepted and (heavier weapons) blocking flags, the object it carries, and the
// starts the launcher calls. Flight itself is the subclasses' (the placeholder here only keeps
// the aim, so a launch from a nation is whole before real flight exists).
public class GlobeObject : MonoBehaviour, IFlyingObject
{
    public Alliance.Name ownerAlliance;
    public bool intercepted;
    public bool blocking;
    public GameObject carried;
    public Vector3 targetPoint;
    public float progress;
    public bool isMissile = true;
    public int hitsToDestroy = 1;
    public int interceptors;
    [System.NonSerialized]
    public object extra;

    public bool IsAlive { get { return this != null && gameObject != null; } }
    public float Progress { get { return progress; } }
    public Vector3 TargetPoint { get { return targetPoint; } }
    public Alliance.Name LaunchingAlliance { get { return ownerAlliance; } }
    public bool IsMissile { get { return isMissile; } }
    public bool IsCovered { get { return interceptors >= hitsToDestroy; } }

    public GameObject Carried { get { return carried != null ? carried : gameObject; } }

    // Tells the object that an interceptor is on its way.
    public virtual void CountInterceptor()
    {
        interceptors++;
        intercepted = true;
    }

    // A rocket's start: aimed at the point for the owner.
    public virtual void Launch(Vector3 target, INation owner, object extraValue)
    {
        targetPoint = target;
        ownerAlliance = owner != null ? owner.AllianceName : Alliance.Name.None;
        extra = extraValue;
    }

    // An interceptor's start: the flying object to chase.
    public virtual void Chase(GameObject target)
    {
        if (target != null)
            targetPoint = target.transform.position;
    }

    // An event effect's start: the point it flies to.
    public virtual void FlyTo(Vector3 target)
    {
        targetPoint = target;
    }
}
