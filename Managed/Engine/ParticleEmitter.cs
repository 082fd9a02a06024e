using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The legacy particle emitter: the engine's ellipsoid and mesh emitters behind one face.
public class ParticleEmitter : Component
{
    public extern bool emit
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float minEmission
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float maxEmission
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public Vector3 localVelocity
    {
        get
        {
            Vector3 value = new Vector3(0f, 0f, 0f);
            INTERNAL_get_localVelocity(ref value);
            return value;
        }
        set { INTERNAL_set_localVelocity(ref value); }
    }

    // A burst of a size drawn between minEmission and maxEmission (truncated).
    public void Emit()
    {
        float low = minEmission;
        float high = maxEmission;
        Emit2((int)Random.Range(low, high));
    }

    // count particles at once; nothing for 0 or less.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Emit2(int count);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_localVelocity(ref Vector3 value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_localVelocity(ref Vector3 value);
}
}
