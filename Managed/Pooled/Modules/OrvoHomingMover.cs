using Orvo;
using VornaEngine;

// A pooled mover that flies forward and turns towards its target. Deactivating it
// returns it to its group.
public class OrvoHomingMover : OrvoGameObject
{
    const float kTurnFactor = 0.5f;

    public Transform homingTarget;
    public float speed;

    public virtual void Update()
    {
        Renderer r = renderer;
        if (r == null || !r.enabled)
            return;
        Transform t = transform;
        float dt = Time.deltaTime;
        t.Translate(0f, 0f, speed * dt);
        if (homingTarget == null)
            return;
        Quaternion towards = Quaternion.LookRotation(homingTarget.position - t.position);
        t.rotation = Quaternion.Slerp(t.rotation, towards, dt * kTurnFactor);
    }

    public virtual void Launch(Vector3 position, Vector3 direction, Transform target, float launchSpeed)
    {
        gameObject.SetActive(true);
        Transform t = transform;
        t.position = position;
        t.rotation = Quaternion.LookRotation(direction);
        speed = launchSpeed;
        homingTarget = target;
    }

    public virtual void Hide(object sender)
    {
        gameObject.SetActive(false);
    }
}
