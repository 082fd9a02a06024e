using VornaEngine;

namespace Gestures.Demos
{
// Fires an emitter once in a direction, given as a vector or as one of four reference transforms
// whose rotations point the way. Without an emitter it does nothing: a swipe must not end in an
// error in a scene that has none.
public class DirectionalEmitter : MonoBehaviour
{
    public ParticleEmitter emitter;
    public Transform leftReference;
    public Transform rightReference;
    public Transform upReference;
    public Transform downReference;

    public void Emit()
    {
        if (emitter != null)
            emitter.Emit();
    }

    public void EmitInDirection(Vector3 dir)
    {
        EmitWithRotation(Quaternion.LookRotation(dir));
    }

    public void EmitWithRotation(Quaternion rot)
    {
        if (emitter == null)
            return;
        emitter.transform.rotation = rot;
        Emit();
    }

    public void EmitLeft()
    {
        EmitWithRotation(leftReference.rotation);
    }

    public void EmitRight()
    {
        EmitWithRotation(rightReference.rotation);
    }

    public void EmitUp()
    {
        EmitWithRotation(upReference.rotation);
    }

    public void EmitDown()
    {
        EmitWithRotation(downReference.rotation);
    }
}
}
