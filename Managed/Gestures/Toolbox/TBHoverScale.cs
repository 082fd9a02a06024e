using VornaEngine;

namespace Gestures
{
// Grows the object while a finger hovers over it.
public class TBHoverScale : MonoBehaviour
{
    public float hoverScaleFactor = 1.5f;
    Vector3 normalScale = new Vector3(1f, 1f, 1f);

    void Start()
    {
        normalScale = transform.localScale;
    }

    void OnFingerHover(FingerHoverEvent e)
    {
        transform.localScale = e.Phase == HoverPhase.Enter ? hoverScaleFactor * normalScale : normalScale;
    }
}
}
