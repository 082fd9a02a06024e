using AI;
using VornaEngine;

// The base of everything that flies over the globe: its aim point and launching alliance, hit
// points, the interceptors sent at it, and its removal with its launch frame. It is what the
// rocket map and the AI hold (AI.IFlyingObject). A nation intercepting it hands aimObject to its
// interceptor; heavier weapons can block interception while cloaked.
public class GlobeObject : MonoBehaviour, IFlyingObject
{
    [Configured]
    public GameObject aimObject;
    public Vector3 targetPoint;
    public Alliance.Name launchingAlliance;
    public int hitsLeft = 1;
    public int maxHits = 1;
    public int interceptorsSent;
    public bool covered;
    public bool blocking;
    bool m_Removed;

    public bool IsAlive { get { return !m_Removed && this != null; } }
    public virtual float Progress { get { return 0f; } }
    public Vector3 TargetPoint { get { return targetPoint; } }
    public Alliance.Name LaunchingAlliance { get { return launchingAlliance; } }
    // A missile, plain or heavy.
    public bool IsMissile { get { return this is Missile; } }
    public bool IsCovered { get { return covered; } }

    // The object an interceptor aims at; the object itself without one.
    public GameObject Carried { get { return aimObject != null ? aimObject : gameObject; } }

    public virtual void CountInterceptor()
    {
        interceptorsSent++;
        if (interceptorsSent >= maxHits)
            covered = true;
    }

    // A missile leaves the rocket map (a heavy one too: one destroyed by interceptors would stay
    // there for good); the launch frame goes with the object at the end of the frame. Running
    // twice does nothing more.
    public virtual void Remove()
    {
        if (this is Missile && RocketMap.Instance != null)
            RocketMap.Instance.RemoveRocket(this);
        m_Removed = true;
        Transform frame = transform.parent;
        Destroy(frame != null ? frame.gameObject : gameObject);
    }

    public virtual void TakeHit()
    {
        hitsLeft--;
        if (hitsLeft <= 0)
            Remove();
    }

    public virtual void ResetHits()
    {
        hitsLeft = maxHits;
    }

    public void Discard()
    {
        Remove();
    }
}
