using Orvo;
using VornaEngine;

// Gives its object a framework object with two overlay materials in its two tints, shown.
public class TintedObject : MonoBehaviour
{
    public OrvoGameObject wrapper;
    public Material materialA;
    public Material materialB;
    public Color tint = new Color(1f, 0f, 0f, 1f);
    public Color tint2 = new Color(1f, 0f, 0f, 1f);

    public void Start()
    {
        wrapper = OrvoGameObject.Attach(gameObject, true, true, materialA, materialB);
        if (wrapper == null)
            return;
        wrapper.SetOverlayColorA(tint);
        wrapper.SetOverlayColorB(tint2);
        wrapper.SetOverlay(true);
    }
}
