using VornaEngine;

namespace Gestures
{
// Turns the view toward what a tap hits: the main camera's ray through the tap, cast into the
// physics world; through the drag-look of the same object (a smooth turn) when there is one,
// else at once.
public class TBTapLookAt : MonoBehaviour
{
    TBDragLook dragLook;

    void Awake()
    {
        dragLook = GetComponent<TBDragLook>();
    }

    void Start()
    {
        TBRequirement.Require<TapRecognizer>(this);
    }

    void OnTap(TapGesture gesture)
    {
        Camera view = Camera.main;
        if (view == null)
            return;
        Ray ray = view.ScreenPointToRay(new Vector3(gesture.Position.x, gesture.Position.y, 0f));
        RaycastHit hit;
        if (!Physics.Raycast(ray, out hit))
            return;
        if (dragLook != null)
            dragLook.LookAt(hit.point);
        else
            transform.LookAt(hit.point);
    }
}
}
