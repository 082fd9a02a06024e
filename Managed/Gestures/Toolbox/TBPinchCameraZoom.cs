using VornaEngine;

namespace Gestures
{
// Maps pinches to a zoom amount that moves the camera along its forward axis from a remembered
// start (Dolly) or narrows its lens (Lens: the field of view, or the orthographic size).
public class TBPinchCameraZoom : MonoBehaviour
{
    public enum ZoomMethod
    {
        Dolly = 0,
        Lens = 1,
    }

    public ZoomMethod zoomMethod = ZoomMethod.Dolly;
    public float sensitivity = 1.5f;
    public float minZoomAmount;
    public float maxZoomAmount = 50f;

    Vector3 defaultPos;
    float defaultFov;
    float defaultOrthoSize;
    float zoomAmount;

    public Vector3 DefaultPos
    {
        get {
            return defaultPos;
        }
        set {
            defaultPos = value;
        }
    }
    public float DefaultFov
    {
        get {
            return defaultFov;
        }
        set {
            defaultFov = value;
        }
    }
    public float DefaultOrthoSize
    {
        get {
            return defaultOrthoSize;
        }
        set {
            defaultOrthoSize = value;
        }
    }

    public float ZoomAmount
    {
        get {
            return zoomAmount;
        }
        set {
            zoomAmount = Mathf.Clamp(value, minZoomAmount, maxZoomAmount);
            switch (zoomMethod)
            {
            case ZoomMethod.Dolly:
                transform.position = defaultPos + zoomAmount * transform.forward;
                break;
            case ZoomMethod.Lens:
                Camera lens = GetComponent<Camera>();
                if (lens == null)
                    break;
                if (lens.orthographic)
                    lens.orthographicSize = Mathf.Max(0.1f, defaultOrthoSize - zoomAmount);
                else
                    lens.fieldOfView = Mathf.Max(0.1f, defaultFov - zoomAmount);
                break;
            }
        }
    }

    // Equal bounds leave no range to be a share of: 0 rather than a division by zero.
    public float ZoomPercent
    {
        get {
            float range = maxZoomAmount - minZoomAmount;
            return range != 0f ? (zoomAmount - minZoomAmount) / range : 0f;
        }
    }

    public void SetDefaults()
    {
        defaultPos = transform.position;
        Camera lens = GetComponent<Camera>();
        if (lens == null)
            return;
        defaultFov = lens.fieldOfView;
        defaultOrthoSize = lens.orthographicSize;
    }

    void Start()
    {
        TBRequirement.Require<PinchRecognizer>(this);
        SetDefaults();
    }

    void OnPinch(PinchGesture gesture)
    {
        ZoomAmount = zoomAmount + sensitivity * gesture.GapDelta;
    }
}
}
