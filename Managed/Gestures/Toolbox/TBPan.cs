using VornaEngine;

namespace Gestures
{
// Slides the camera it sits on across its own view plane while a finger drags (the scene follows
// the finger), optionally kept inside a collider's box, easing toward an ideal position and
// announcing each move.
public class TBPan : MonoBehaviour
{
    public delegate void PanEventHandler(TBPan source, Vector3 move);

    public Collider moveArea;
    public float sensitivity = 1f;
    public float smoothSpeed = 10f;
    public event PanEventHandler OnPan;

    Transform cachedTransform;
    DragGesture dragGesture;
    Vector3 idealPos;

    public Vector3 IdealPosition
    {
        get {
            return idealPos;
        }
    }

    void Awake()
    {
        cachedTransform = transform;
    }

    void Start()
    {
        idealPos = cachedTransform.position;
        TBRequirement.Require<DragRecognizer>(this);
    }

    void OnDrag(DragGesture gesture)
    {
        dragGesture = gesture.Phase == GesturePhase.Ended ? null : gesture;
    }

    void Update()
    {
        if (dragGesture != null && dragGesture.Movement.sqrMagnitude > 0f)
        {
            Vector2 d = sensitivity * dragGesture.Movement;
            Vector3 move = d.x * cachedTransform.right + d.y * cachedTransform.up;
            idealPos -= move;
            PanEventHandler handler = OnPan;
            if (handler != null)
                handler(this, move);
        }
        idealPos = ConstrainToMoveArea(idealPos);
        if (smoothSpeed > 0f)
            cachedTransform.position =
                Vector3.Lerp(cachedTransform.position, idealPos, Time.deltaTime * smoothSpeed);
        else
            cachedTransform.position = idealPos;
    }

    // The point projected onto the plane through the camera spanned by its right and up axes.
    public Vector3 ConstrainToPanningPlane(Vector3 p)
    {
        Vector3 local = cachedTransform.InverseTransformPoint(p);
        local.z = 0f;
        return cachedTransform.TransformPoint(local);
    }

    public void TeleportTo(Vector3 p)
    {
        idealPos = ConstrainToPanningPlane(p);
        cachedTransform.position = idealPos;
    }

    public void FlyTo(Vector3 p)
    {
        idealPos = ConstrainToPanningPlane(p);
    }

    public Vector3 ConstrainToMoveArea(Vector3 p)
    {
        if (moveArea == null)
            return p;
        Bounds bounds = moveArea.bounds;
        Vector3 min = bounds.min, max = bounds.max;
        p.x = Mathf.Clamp(p.x, min.x, max.x);
        p.y = Mathf.Clamp(p.y, min.y, max.y);
        p.z = Mathf.Clamp(p.z, min.z, max.z);
        return p;
    }
}
}
