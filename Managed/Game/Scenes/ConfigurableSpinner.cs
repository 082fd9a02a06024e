using Orvo;
using VornaEngine;

// Turns at a set rate, in degrees per second of the smoothed frame time; with a drift velocity
// in x or y its texture offset drifts endlessly.
public class ConfigurableSpinner : OrvoGameObject
{
    public Vector3 rotationSpeed;
    public Vector4 driftVelocity;

    public void Start()
    {
        if (driftVelocity.x != 0f || driftVelocity.y != 0f)
            OrvoEffect.StartScroll(this, driftVelocity.x, driftVelocity.y, driftVelocity.z, driftVelocity.w,
                                   0f);
    }

    public void Update()
    {
        float dt = Time.smoothDeltaTime;
        Spin.Rotate(this, rotationSpeed.x * dt, rotationSpeed.y * dt, rotationSpeed.z * dt);
    }
}
