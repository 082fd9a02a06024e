using VornaEngine;

// A float shader property (Q) that rises to a peak, holds and then falls by 1 per
// fallTime seconds, without a lower limit.
public class PropertyEnvelopeAlt : MonoBehaviour
{
    public float peak;
    public float riseTime;
    public float holdTime;
    public float fallTime;
    public float elapsed;
    public float current;

    public PropertyEnvelopeAlt()
    {
        peak = 1f;
        riseTime = 1f;
        holdTime = 1f;
        fallTime = 1f;
    }

    public virtual void Start()
    {
        renderer.material.SetFloat(ModuleNames.FloatQ, current);
    }

    public virtual void Update()
    {
        elapsed += Time.deltaTime;
        // At exactly the end of the rise or of the hold no case applies and the value stays.
        if (elapsed < riseTime)
            current = elapsed * peak * (1f / riseTime);
        if (riseTime < elapsed && elapsed < riseTime + holdTime)
            current = peak;
        if (elapsed > riseTime + holdTime)
            current = peak - (elapsed - (riseTime + holdTime)) * (1f / fallTime);
        renderer.material.SetFloat(ModuleNames.FloatQ, current);
    }
}
