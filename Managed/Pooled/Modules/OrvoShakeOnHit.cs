using Orvo;
using VornaEngine;

// Shakes on each hit, the amplitude following sin(pi t); the eighth hit deactivates it.
public class OrvoShakeOnHit : OrvoGameObject
{
    public int hitsLeft;

    public virtual void Start()
    {
        hitsLeft = 8;
    }

    public virtual void OnHit(object sender)
    {
        OrvoEffect job =
            OrvoEffect.StartShake(cachedTransform != null ? cachedTransform : transform, 0.01f, 0.3f);
        if (job != null)
            job.SetCurve(1, 0.5f, 1f, 0f);
        hitsLeft -= 1;
        if (hitsLeft <= 0)
            SetActive(false);
    }
}
