using VornaEngine;

namespace Gestures.Demos
{
// A particle burst along a swipe, faster for faster swipes; nothing without an emitter.
public class SwipeBurstEmitter : MonoBehaviour
{
    public ParticleEmitter emitter;
    public float baseSpeed = 4f;
    public float swipeSpeedScale = 0.001f;

    void Start()
    {
        if (emitter == null)
            emitter = GetComponent<ParticleEmitter>();
        if (emitter != null)
            emitter.emit = false;
    }

    public void Emit(Vector3 dir, float swipeSpeed)
    {
        if (emitter == null)
            return;
        emitter.transform.rotation = Quaternion.LookRotation(dir);
        Vector3 velocity = emitter.localVelocity;
        velocity.z = baseSpeed * swipeSpeedScale * swipeSpeed;
        emitter.localVelocity = velocity;
        emitter.Emit();
    }

    public void Emit(CompassDirection dir, float swipeSpeed)
    {
        Emit(DirectionVector(dir), swipeSpeed);
    }

    public static Vector3 DirectionVector(CompassDirection dir)
    {
        switch (dir)
        {
        case CompassDirection.Right:
            return new Vector3(1f, 0f, 0f);
        case CompassDirection.Left:
            return new Vector3(-1f, 0f, 0f);
        case CompassDirection.Up:
            return new Vector3(0f, 1f, 0f);
        case CompassDirection.Down:
            return new Vector3(0f, -1f, 0f);
        case CompassDirection.UpLeft:
            return new Vector3(-0.5f, 0.5f, 0f);
        case CompassDirection.UpRight:
            return new Vector3(0.5f, 0.5f, 0f);
        case CompassDirection.DownRight:
            return new Vector3(0.5f, -0.5f, 0f);
        case CompassDirection.DownLeft:
            return new Vector3(-0.5f, -0.5f, 0f);
        default:
            Debug.LogError("Not a swipe direction: " + dir);
            return Vector3.Zero;
        }
    }
}
}
