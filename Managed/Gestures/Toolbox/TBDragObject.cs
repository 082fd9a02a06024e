using VornaEngine;

namespace Gestures
{
// Drags the object it sits on with one finger, along a collider's surface or across a plane that
// faces the camera. A rigid body is moved in the physics step (kinematic and gravity-free while
// dragged, its flags restored and at rest afterwards); a plain object moves at once.
public class TBDragObject : MonoBehaviour
{
    public Collider dragPlaneCollider;
    public Camera raycastCamera;
    public float dragPlaneOffset;

    Touchwise.Finger draggingFinger;
    bool dragging;
    bool oldUseGravity;
    bool oldIsKinematic;
    Vector3 moveDelta;

    public Vector3 PendingMove
    {
        get {
            return moveDelta;
        }
    }

    public bool Dragging
    {
        get {
            return dragging;
        }
        set {
            if (dragging == value)
                return;
            dragging = value;
            // A move gathered but not applied belongs to the drag that gathered it.
            moveDelta = Vector3.Zero;
            Rigidbody body = GetComponent<Rigidbody>();
            if (body == null)
                return;
            if (value)
            {
                oldUseGravity = body.useGravity;
                oldIsKinematic = body.isKinematic;
                body.useGravity = false;
                body.isKinematic = true;
            }
            else
            {
                body.isKinematic = oldIsKinematic;
                body.useGravity = oldUseGravity;
                body.velocity = Vector3.Zero;
            }
        }
    }

    void Start()
    {
        if (raycastCamera == null)
            raycastCamera = Camera.main;
    }

    void OnDisable()
    {
        Dragging = false;
    }

    public bool ProjectScreenPointOnDragPlane(Vector3 refPos, Vector2 screenPos, out Vector3 worldPos)
    {
        worldPos = refPos;
        if (raycastCamera == null)
            return false;
        Ray ray = raycastCamera.ScreenPointToRay(new Vector3(screenPos.x, screenPos.y, 0f));
        if (dragPlaneCollider != null)
        {
            RaycastHit hit;
            if (!dragPlaneCollider.Raycast(ray, out hit, float.MaxValue))
                return false;
            worldPos = hit.point + dragPlaneOffset * hit.normal;
            return true;
        }
        Plane plane = new Plane(-raycastCamera.transform.forward, refPos);
        float distance;
        if (!plane.Raycast(ray, out distance))
            return false;
        worldPos = ray.PointAt(distance);
        return true;
    }

    void OnDrag(DragGesture gesture)
    {
        HandleDrag(gesture);
    }

    public void HandleDrag(DragGesture gesture)
    {
        if (!enabled || gesture.Fingers.Count == 0)
            return;
        Touchwise.Finger finger = gesture.Fingers[0];
        if (gesture.Phase == GesturePhase.Started)
        {
            Dragging = true;
            draggingFinger = finger;
            return;
        }
        if (!dragging || finger != draggingFinger)
            return;
        if (gesture.Phase != GesturePhase.Updated)
        {
            Dragging = false;
            return;
        }
        Vector3 previous, current;
        Vector3 position = transform.position;
        if (!ProjectScreenPointOnDragPlane(position, finger.PreviousPosition, out previous) ||
            !ProjectScreenPointOnDragPlane(position, finger.Position, out current))
            return;
        Vector3 move = current - previous;
        if (GetComponent<Rigidbody>() != null)
            moveDelta += move;
        else
            transform.position = position + move;
    }

    void FixedUpdate()
    {
        if (!dragging)
            return;
        Rigidbody body = GetComponent<Rigidbody>();
        if (body == null)
            return;
        body.MovePosition(body.position + moveDelta);
        moveDelta = Vector3.Zero;
    }
}
}
