using VornaEngine;

namespace Gestures.Demos
{
// While the object is dragged, a line stretches from where the drag started to the object.
public class DragLineDemo : MonoBehaviour
{
    public LineRenderer lineRendererPrefab;

    LineRenderer line;

    public LineRenderer Line
    {
        get {
            return line;
        }
    }

    void Start()
    {
        line = (LineRenderer)Instantiate(lineRendererPrefab, transform.position, transform.rotation);
        line.transform.parent = transform;
        line.enabled = false;
    }

    void Update()
    {
        if (line != null && line.enabled)
            line.SetPosition(1, transform.position);
    }

    void OnDrag(DragGesture gesture)
    {
        switch (gesture.Phase)
        {
        case GesturePhase.Started:
            line.enabled = true;
            line.SetPosition(0, transform.position);
            line.SetPosition(1, transform.position);
            line.SetWidth(0.01f, transform.localScale.x);
            break;
        case GesturePhase.Ended:
            line.enabled = false;
            break;
        }
    }
}
}
