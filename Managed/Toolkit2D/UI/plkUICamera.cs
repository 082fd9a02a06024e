using VornaEngine;

// Marks a camera whose view the UI manager hit-tests, with the layers it may hit.
public class plkUICamera : MonoBehaviour
{
    public enum HitTestKind
    {
        PhysicsRay = 0,
        OverlapPoint2D = 1,
    }

    public LayerMask raycastMask = -1;
    public HitTestKind hitTest = HitTestKind.PhysicsRay;

    public HitTestKind HitTest
    {
        get {
            return hitTest;
        }
    }

    public void SetRaycastMask(LayerMask mask)
    {
        raycastMask = mask;
    }

    public LayerMask EffectiveMask
    {
        get {
            Camera attached = AttachedCamera;
            return ReferenceEquals(attached, null) ? 0 : MaskWith(attached);
        }
    }

    // EffectiveMask for a caller that holds a live AttachedCamera already.
    internal int MaskWith(Camera attached)
    {
        return raycastMask.value & attached.cullingMask;
    }

    // The camera is read again only once the one held is gone: the UI manager asks for it
    // several times a pass, and a bound object answers without an engine call. What this returns
    // is null or a live camera, so callers may test it by reference.
    Camera m_Attached;

    public Camera AttachedCamera
    {
        get {
            if (!VornaEngine.Object.Exists(m_Attached))
                m_Attached = camera;
            return m_Attached;
        }
    }

    void OnEnable()
    {
        Camera attached = AttachedCamera;
        if (attached == null)
        {
            Debug.LogError("The UI camera " + name + " has no camera; it is switched off");
            enabled = false;
        }
        else if (!attached.orthographic && hitTest == HitTestKind.OverlapPoint2D)
        {
            Debug.LogError("The UI camera " + name +
                           " tests 2D overlaps but is not orthographic; it is switched off");
            enabled = false;
        }
        else
        {
            plkUIManager.RegisterUICamera(this);
        }
    }

    void OnDisable()
    {
        plkUIManager.UnregisterUICamera(this);
    }
}
