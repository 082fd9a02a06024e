using VornaEngine;

namespace Gestures
{
// Shows another material while a finger hovers over the object.
public class TBHoverMaterial : MonoBehaviour
{
    public Material hoverMaterial;
    Material normalMaterial;

    public Material NormalMaterial
    {
        get {
            return normalMaterial;
        }
    }

    void Start()
    {
        Renderer shown = GetComponent<Renderer>();
        if (shown != null)
            normalMaterial = shown.sharedMaterial;
    }

    void OnFingerHover(FingerHoverEvent e)
    {
        Renderer shown = GetComponent<Renderer>();
        if (shown != null)
            shown.sharedMaterial = e.Phase == HoverPhase.Enter ? hoverMaterial : normalMaterial;
    }
}
}
