using Orvo;
using VornaEngine;

// The scattered ring with its two rotating framework objects, found by name when it starts;
// the inner one turns at 1 and the outer at 1.5 degrees a second about their own y axes.
public class RingRotators : OrvoScatterField
{
    static OrvoGameObject innerRotator;
    static OrvoGameObject outerRotator;

    public void Start()
    {
        innerRotator = FindByName(GameNames.RingInnerRotatorObject);
        outerRotator = FindByName(GameNames.RingOuterRotatorObject);
        Build();
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        // A ring without its rotators in the scene just stands.
        if (innerRotator != null)
            Spin.Rotate(innerRotator, 0f, 1f * dt, 0f);
        if (outerRotator != null)
            Spin.Rotate(outerRotator, 0f, 1.5f * dt, 0f);
    }
}
