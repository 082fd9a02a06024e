using System;
using VornaEngine;

// Keeps its object at one of nine anchor points of a camera's view (numbered row by row from
// the lower left), plus an offset in design pixels.
public class plkViewAnchor : MonoBehaviour
{
    public plkCamera legacyToolkitCamera;
    public Camera targetCameraField;
    [NonSerialized]
    Camera m_CachedCameraKey;
    [NonSerialized]
    plkCamera m_CachedToolkitCamera;
    [NonSerialized]
    Transform m_CachedTransform;
    public int legacyAnchor = -1;
    public int pivotField = 6;
    public bool useDesignArea;
    public Vector2 pixelOffset = Vector2.Zero;

    // Legacy anchors were numbered from the upper left.
    public int pivot
    {
        get {
            if (legacyAnchor != -1)
            {
                int a = legacyAnchor;
                pivotField = a <= 2 ? a + 6 : a >= 6 ? a - 6 : a;
                legacyAnchor = -1;
            }
            return pivotField;
        }
        set {
            pivotField = value;
        }
    }

    public Camera targetCamera
    {
        get {
            if (legacyToolkitCamera != null)
            {
                targetCameraField = legacyToolkitCamera.GetComponent<Camera>();
                legacyToolkitCamera = null;
            }
            return targetCameraField;
        }
        set {
            targetCameraField = value;
            m_CachedToolkitCamera = null;
            m_CachedCameraKey = null;
        }
    }

    public plkCamera targetToolkitCamera
    {
        get {
            Camera target = targetCamera;
            if (target != m_CachedCameraKey)
            {
                m_CachedCameraKey = target;
                m_CachedToolkitCamera = target != null ? target.GetComponent<plkCamera>() : null;
            }
            return m_CachedToolkitCamera;
        }
    }

    void Start()
    {
        PlaceAtAnchor();
    }

    void Update()
    {
        PlaceAtAnchor();
    }

    public void PlaceNow()
    {
        PlaceAtAnchor();
    }

    void PlaceAtAnchor()
    {
        Camera target = targetCamera;
        if (target == null)
            return;
        if (m_CachedTransform == null)
            m_CachedTransform = transform;
        double pixelScale = 1;
        float z = m_CachedTransform.localPosition.z;
        plkCamera toolkit = targetToolkitCamera;
        if (toolkit != null && toolkit.projectionSettings.mode != plkProjectionSettings.Orthographic)
            toolkit = null;
        Rect rect;
        if (toolkit != null)
        {
            rect = useDesignArea ? toolkit.designArea : toolkit.visibleArea;
            pixelScale = toolkit.PixelSizeAt(1f);
        }
        else
        {
            rect = new Rect(0f, 0f, target.pixelWidth, target.pixelHeight);
        }
        double x0 = rect.x, x2 = rect.x + rect.width, y0 = rect.y, y2 = rect.y + rect.height;
        int p = pivot;
        int column = ((p % 3) + 3) % 3, row = p / 3;
        double x = column == 0 ? x0 : column == 1 ? (x0 + x2) / 2 : x2;
        double y = row == 0 ? y0 : row == 1 ? (y0 + y2) / 2 : y2;
        Vector3 point =
            new Vector3((float)(x + pixelOffset.x * pixelScale), (float)(y + pixelOffset.y * pixelScale), z);
        if (toolkit != null)
        {
            if (m_CachedTransform.localPosition != point)
                m_CachedTransform.localPosition = point;
            return;
        }
        Vector3 world = target.ScreenToWorldPoint(point);
        if (m_CachedTransform.position != world)
            m_CachedTransform.position = world;
    }
}
