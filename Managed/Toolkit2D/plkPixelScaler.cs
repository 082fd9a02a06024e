using System;
using VornaEngine;

// For one camera, how big objects must be at a depth for a texel to stay one screen pixel: a
// linear function of depth from the camera's orthographic size or field of view.
public class plkPixelScaler : MonoBehaviour
{
    // The single-precision value of pi / 180 the factors use.
    const float DegreesToRadians = 0.017453292f;

    public Camera cachedCamera;
    public int referenceHeight = 640;
    public float unitScale = 1f;
    public float screenHeight = 640f;
    [NonSerialized]
    public float scalePerDepth;
    [NonSerialized]
    public float scaleAtOrigin;

    static plkPixelScaler s_Instance;

    // The scaler registered last, else the first in the scene (refreshed once); null when the
    // scene has none, so a later call searches again.
    public static plkPixelScaler Instance
    {
        get {
            if (s_Instance == null)
            {
                plkPixelScaler found = FindObjectOfType(typeof(plkPixelScaler)) as plkPixelScaler;
                if (found == null)
                    return null;
                s_Instance = found;
                found.Refresh();
            }
            return s_Instance;
        }
    }

    void Awake()
    {
        Refresh();
        s_Instance = this;
    }

    // The scale at world depth d is scaleAtOrigin + scalePerDepth * d.
    public virtual void Refresh()
    {
        double ratio = (float)referenceHeight / (double)screenHeight;
        Camera own = camera;
        if (own != null)
            cachedCamera = own;
        if (cachedCamera == null)
            cachedCamera = Camera.main;
        if (cachedCamera == null)
            return;
        if (cachedCamera.orthographic)
        {
            scaleAtOrigin = (float)(ratio * cachedCamera.orthographicSize / unitScale);
            scalePerDepth = 0f;
            return;
        }
        double z = ratio * Math.Tan((double)cachedCamera.fieldOfView * DegreesToRadians * 0.5) / unitScale;
        scaleAtOrigin = (float)(z * -(double)cachedCamera.transform.position.z);
        scalePerDepth = (float)z;
    }

    public static float CalculateScaleForPerspectiveCamera(float fieldOfView, float depth)
    {
        return (float)(Math.Tan((double)fieldOfView * DegreesToRadians * 0.5) * Math.Abs((double)depth));
    }

    public bool CameraIsOrthographic
    {
        get {
            return cachedCamera != null && cachedCamera.orthographic;
        }
    }
}
