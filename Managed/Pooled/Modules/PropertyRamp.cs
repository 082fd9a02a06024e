using VornaEngine;

// A float shader property falling from startValue at rate x startValue per second, without limit.
public class PropertyRamp : MonoBehaviour
{
    public float startValue;
    public float rate;
    public float drained;
    public float current;

    public PropertyRamp()
    {
        startValue = 2f;
        rate = 3f;
    }

    public virtual void Update()
    {
        drained += Time.deltaTime * rate * startValue;
        current = startValue - drained;
        renderer.material.SetFloat(ModuleNames.FloatQ, current);
    }
}
