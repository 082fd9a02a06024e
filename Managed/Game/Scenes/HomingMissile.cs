using Orvo;
using VornaEngine;

// A missile of the strike scene: flies forward at its speed while it turns smoothly towards its
// target, bursts into a blast with a sound on its first contact and switches itself off once the
// blast has died down. Its renderer is its flight flag: enabled while flying, off after the hit.
// Held in a missile launcher's ring.
public class HomingMissile : OrvoGameObject
{
    const float kTurnRate = 0.6f;
    const int kHitClip = 1;

    public Transform target;
    public ParticleSystem trail;
    public ParticleSystem blast;
    public float speed;

    public override void OnGroupCreated()
    {
        OnSetup();
    }

    public void OnSetup()
    {
        Transform trailChild = transform.Find(GameNames.MissileTrailChild);
        trail = trailChild != null ? trailChild.GetComponent<ParticleSystem>() : null;
        blast = GetComponent<ParticleSystem>();
    }

    bool Flying
    {
        get {
            return objectRenderer != null && objectRenderer.enabled;
        }
    }

    public void Launch(Vector3 position, Vector3 direction, Transform aim, float flightSpeed)
    {
        SetActive(true);
        // A missile back in the ring from an earlier salvo was switched off by its hit.
        SetRendererEnabled(true, false);
        transform.position = position;
        transform.rotation = Quaternion.LookRotation(direction, Vector3.Up);
        speed = flightSpeed;
        target = aim;
        if (trail != null)
            trail.Play();
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        Transform self = transform;
        if (Flying)
        {
            self.Translate(new Vector3(0f, 0f, speed * dt));
            if (target != null)
                self.rotation = Quaternion.Slerp(
                    self.rotation, Quaternion.LookRotation(target.position - self.position), dt * kTurnRate);
            return;
        }
        if (blast == null || !blast.isPlaying)
        {
            if (trail != null)
                trail.Stop();
            SetActive(false);
        }
    }

    public void OnTriggerEnter(Collider other)
    {
        OnHit(other);
    }

    public void OnHit(Object other)
    {
        if (Flying)
        {
            if (blast != null)
                blast.Play(true);
            EffectSoundPool.Play(EffectSoundPool.Clip(kHitClip), 1f);
        }
        SetRendererEnabled(false, false);
    }
}
