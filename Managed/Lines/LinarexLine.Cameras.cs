using VornaEngine;

namespace Linarex
{
// The overlay camera that screen-space lines are drawn for (one world unit in front of it is one
// pixel), the tracked camera that 3D points are projected with, and the library's updater.
public sealed partial class LinarexLine
{
    const string kOverlayCameraName = "Linarex Overlay Camera";
    const string kUpdaterName = "Linarex Updater";

    static Camera overlayCamera;
    static bool overlayIsOrthographic;
    public static Camera trackedCamera { get; private set; }
    static Transform trackedCameraTransform;
    static Vector3 lastCameraPosition;
    static Vector3 lastCameraAngles;
    static bool managerMade;
    static LinarexUpdater managerInstance;
    // The projection of trackedCamera.
    static LinarexCameraProjection s_Projection;

    public static int EffectiveScreenWidth()
    {
        return Screen.width;
    }

    public static int EffectiveScreenHeight()
    {
        return Screen.height;
    }

    // Perspective, clearing depth only.
    public static Camera MakeOverlayCamera()
    {
        return MakeOverlayCamera((int)CameraClearFlags.Depth, false);
    }

    public static Camera MakeOverlayCamera(int clearFlags, bool orthographic)
    {
        Camera main = Camera.main;
        if (main == null)
        {
            LogLineError("Linarex: no main camera to put the overlay camera in front of");
            return null;
        }
        return MakeOverlayCamera(main, clearFlags, orthographic);
    }

    // Made once and kept across level loads; a later call reconfigures the same camera. The main
    // camera stops rendering the lines' layer and becomes the tracked camera.
    public static Camera MakeOverlayCamera(Camera mainCamera, int clearFlags, bool orthographic)
    {
        if (overlayCamera == null)
        {
            GameObject holder = new GameObject(kOverlayCameraName, typeof(Camera));
            overlayCamera = holder.GetComponent<Camera>();
            Object.DontDestroyOnLoad(holder);
        }
        overlayCamera.depth = mainCamera.depth + 1f;
        overlayCamera.clearFlags = (CameraClearFlags)clearFlags;
        overlayCamera.orthographic = orthographic;
        overlayIsOrthographic = orthographic;
        int w = EffectiveScreenWidth(), h = EffectiveScreenHeight();
        float halfHeight = h / 2;
        if (orthographic)
        {
            overlayCamera.orthographicSize = halfHeight;
            overlayCamera.nearClipPlane = 0.9f;
            overlayCamera.farClipPlane = 101.1f;
        }
        else
        {
            overlayCamera.fieldOfView = 90f;
            overlayCamera.nearClipPlane = halfHeight - 0.0001f;
            overlayCamera.farClipPlane = halfHeight + 0.0101f;
        }
        Transform pose = overlayCamera.transform;
        pose.position = new Vector3(w / 2 - 0.5f, h / 2 - 0.5f, 0f);
        pose.eulerAngles = new Vector3(0f, 0f, 0f);
        overlayCamera.cullingMask = 1 << (overlayLayer & 31);
        overlayCamera.backgroundColor = mainCamera.backgroundColor;
        mainCamera.cullingMask = mainCamera.cullingMask & ~(1 << (overlayLayer & 31));
        TrackCamera(mainCamera);
        return overlayCamera;
    }

    public static void TrackCamera()
    {
        Camera main = Camera.main;
        if (main == null)
        {
            LogLineError("Linarex: no main camera to track");
            return;
        }
        TrackCamera(main);
    }

    // The remembered pose starts one unit off, so the next check reports a move.
    public static void TrackCamera(Camera camera)
    {
        trackedCameraTransform = camera.transform;
        trackedCamera = camera;
        s_Projection = new LinarexCameraProjection(camera);
        lastCameraPosition = trackedCameraTransform.position + Vector3.One;
        lastCameraAngles = trackedCameraTransform.eulerAngles + Vector3.One;
    }

    public static bool TrackedCameraMoved()
    {
        return trackedCameraTransform.position != lastCameraPosition ||
               trackedCameraTransform.eulerAngles != lastCameraAngles;
    }

    public static void RememberCameraPose()
    {
        lastCameraPosition = trackedCameraTransform.position;
        lastCameraAngles = trackedCameraTransform.eulerAngles;
    }

    public static Vector3 TrackedCameraPosition()
    {
        return trackedCameraTransform.position;
    }

    public static bool HasTrackedCamera()
    {
        return trackedCameraTransform != null;
    }

    // The tracked camera's projection taken from the pose a world draw read: the draw's points go
    // through it without an engine call each.
    static readonly LinarexPoseProjection s_PoseProjection = new LinarexPoseProjection();

    static ILinarexProjection PoseProjection(ref LinarexDrawStamp.CameraPose pose)
    {
        s_PoseProjection.Take(ref pose);
        return s_PoseProjection;
    }

    static ILinarexProjection TrackedProjection
    {
        get {
            if (s_Projection == null || !ReferenceEquals(s_Projection.camera, trackedCamera))
                s_Projection = new LinarexCameraProjection(trackedCamera);
            return s_Projection;
        }
    }

    // The updater, made on first need. One whose object was destroyed is made again, with the
    // registered lines and the fade tick picked up, so that the registries keep working; while
    // the application quits, nothing is made and the result is null.
    public static LinarexUpdater EnsureManager()
    {
        if (managerMade && managerInstance != null)
            return managerInstance;
        if (LinarexUpdater.applicationQuitting)
            return null;
        bool remade = managerMade;
        managerMade = true;
        GameObject holder = new GameObject(kUpdaterName);
        managerInstance = holder.AddComponent<LinarexUpdater>();
        managerInstance.enabled = false;
        Object.DontDestroyOnLoad(holder);
        if (remade)
            managerInstance.ResumeRegistrations();
        return managerInstance;
    }

    public static void ManagerStartFadeUpdates()
    {
        LinarexUpdater updater = EnsureManager();
        if (updater != null)
            updater.StartFadeUpdates();
    }

    public static void ManagerDisableIfIdle()
    {
        LinarexUpdater updater = EnsureManager();
        if (updater != null)
            updater.DisableIfIdle();
    }

    public static void ManagerEnableIfBusy()
    {
        LinarexUpdater updater = EnsureManager();
        if (updater != null)
            updater.EnableIfBusy();
    }
}
}
