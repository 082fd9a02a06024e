using VornaEngine;

// Switches a light's flare between two at each click of the first mouse button.
public class FlareSwitch : MonoBehaviour
{
    public Flare flareA;
    public Flare flareB;
    public Light targetLight;

    public virtual void Update()
    {
        if (!Input.GetKeyDown(KeyCode.Mouse0))
            return;
        targetLight.flare = targetLight.flare == flareA ? flareB : flareA;
    }
}
