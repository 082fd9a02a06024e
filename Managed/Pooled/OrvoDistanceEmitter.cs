using VornaEngine;

namespace Orvo
{
// Emits particles only while its target is nearer than emitDistance.
public class OrvoDistanceEmitter : MonoBehaviour
{
    public Component target;
    public Transform ownTransform;
    public Transform targetTransform;
    public ParticleSystem particles;
    public float emitDistance;
    // What emission was last set to (the particle system does not answer it).
    [System.NonSerialized]
    public bool emitting;

    public OrvoDistanceEmitter()
    {
        emitDistance = 32f;
    }

    public virtual void Start()
    {
        if (target == null)
            return;
        particles = GetComponent<ParticleSystem>();
        ownTransform = transform;
        targetTransform = target.transform;
        if (particles != null)
            SetEmission();
    }

    public virtual void Update()
    {
        if (particles == null)
            return;
        SetEmission();
    }

    void SetEmission()
    {
        emitting = Vector3.Distance(ownTransform.position, targetTransform.position) < emitDistance;
        particles.enableEmission = emitting;
    }
}
}
