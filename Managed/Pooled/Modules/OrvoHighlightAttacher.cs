using Orvo;
using VornaEngine;

// Gives a plain object a framework object with two overlay materials and switches its overlay.
public class OrvoHighlightAttacher : MonoBehaviour
{
    public OrvoGameObject attached;
    public Material overlayA;
    public Material overlayB;
    public Color colorA;
    public Color colorB;

    public OrvoHighlightAttacher()
    {
        colorA = new Color(1f, 0f, 0f, 1f);
        colorB = new Color(1f, 0f, 0f, 1f);
    }

    // The overlay changes only through the two highlight operations.
    public virtual void Update()
    {
    }

    public virtual void HighlightOff()
    {
        if (attached != null)
            attached.SetOverlay(false);
    }

    public virtual void HighlightOn()
    {
        if (attached != null)
            attached.SetOverlay(true);
    }

    public virtual void Start()
    {
        attached = OrvoGameObject.Attach(gameObject, true, true, overlayA, overlayB);
        if (attached == null)
            return;
        attached.SetOverlayColorA(colorA);
        attached.SetOverlayColorB(colorB);
    }
}
