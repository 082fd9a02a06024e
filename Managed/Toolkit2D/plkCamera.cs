using System;
using System.Collections.Generic;
using VornaEngine;

// Shows content authored for one design resolution on any screen: before its engine camera
// culls, it commits queued texts and sets an orthographic projection from the design size,
// the screen size, the first screen rule that takes the screen and the zoom (or a field of view
// in perspective). Cameras can share another camera's settings or draw into a region of it.
public class plkCamera : MonoBehaviour
{
    public const int CurrentDataVersion = 1;
    // Platforms whose pixel centres sit half a texel off, and the one whose screen turns.
    const int HalfTexelPlatformA = 2;
    const int HalfTexelPlatformB = 5;
    const int HalfTexelPlatformC = 7;
    const int RotatingPlatform = 21;

    public plkProjectionSettings projectionSettings = new plkProjectionSettings();
    public plkScreenRule[] screenRules = { plkScreenRule.CatchAllRule() };
    public plkCamera settingsFrom;
    [NonSerialized]
    Camera m_ScreenCamera;
    [NonSerialized]
    plkCamera m_SettingsRoot;
    public int dataVersion;
    public int designWidth = 960;
    public int designHeight = 640;
    public bool clipToRegion;
    public Vector4 clipRegion = new Vector4(0f, 0f, 100f, 100f);
    [NonSerialized]
    public Vector2 screenPixels;
    public float zoom = 1f;
    // Stored with the camera; nothing at run time reads them.
    public bool forceResolution;
    public Vector2 forcedResolution = new Vector2(960f, 640f);
    [NonSerialized]
    public Rect visibleArea;
    [NonSerialized]
    public Rect designArea;
    static readonly Rect fullRect = new Rect(0f, 0f, 1f, 1f);

    static plkCamera s_Current;
    static readonly List<plkCamera> s_Live = new List<plkCamera>();

    // The last enabled camera that does not draw into a region of another.
    public static plkCamera current
    {
        get {
            return s_Current;
        }
    }

    public static List<plkCamera> LiveCameras
    {
        get {
            return s_Live;
        }
    }

    public plkCamera SettingsFrom
    {
        get {
            return settingsFrom;
        }
        set {
            if (settingsFrom == value)
                return;
            settingsFrom = value;
            m_SettingsRoot = null;
        }
    }

    // The camera whose settings and screen rules apply: this one, or the root of settingsFrom.
    // A chain that loops back is cut at this camera.
    public plkCamera settingsSource
    {
        get {
            if (m_SettingsRoot == null)
            {
                plkCamera at = this;
                int steps = 0;
                while (at.settingsFrom != null && at.settingsFrom != at && steps++ < 64)
                    at = at.settingsFrom;
                m_SettingsRoot = at.settingsFrom != null && at.settingsFrom != at ? this : at;
            }
            return m_SettingsRoot;
        }
    }

    public Camera engineCamera
    {
        get {
            if (m_ScreenCamera == null)
            {
                m_ScreenCamera = GetComponent<Camera>();
                if (m_ScreenCamera == null)
                    Debug.LogError("Toolkit camera '" + name + "' has no camera on its object");
            }
            return m_ScreenCamera;
        }
    }

    // A camera drawing into a region of another measures the other's full view.
    public Camera MeasuringCamera
    {
        get {
            if (clipToRegion && settingsFrom != null && settingsFrom != this)
            {
                Camera parentCamera = settingsFrom.engineCamera;
                if (parentCamera != null && parentCamera.rect == fullRect)
                    return parentCamera;
            }
            return engineCamera;
        }
    }

    public plkScreenRule activeScreenRule
    {
        get {
            plkCamera root = settingsSource;
            Camera measuring = MeasuringCamera;
            if (root.screenRules == null || measuring == null)
                return null;
            int w = (int)measuring.pixelWidth, h = (int)measuring.pixelHeight;
            return root.RuleFor(w, h);
        }
    }

    public plkScreenRule RuleFor(int w, int h)
    {
        if (screenRules == null)
            return null;
        foreach (plkScreenRule rule in screenRules)
        {
            if (rule != null && rule.Accepts(w, h))
                return rule;
        }
        return null;
    }

    // The first live camera whose engine camera draws the layer.
    public static plkCamera ForLayer(int layer)
    {
        int bit = 1 << (layer & 31);
        foreach (plkCamera camera in s_Live)
        {
            if (camera == null)
                continue;
            Camera screen = camera.engineCamera;
            if (screen != null && (screen.cullingMask & bit) != 0)
                return camera;
        }
        return null;
    }

    // The world size of one design pixel at a distance from the camera.
    public float PixelSizeAt(float distance)
    {
        plkCamera root = settingsSource;
        plkProjectionSettings s = root.projectionSettings;
        if (s.mode == plkProjectionSettings.Orthographic)
        {
            if (s.sizing == plkProjectionSettings.SizingPixelsPerUnit)
                return (float)(1.0 / s.pixelsPerUnit);
            if (s.sizing == plkProjectionSettings.SizingOrthoSize)
                return (float)(2.0 * s.orthoSize / root.designHeight);
            return 1f;
        }
        if (s.mode == plkProjectionSettings.Perspective)
            return (float)(Math.Tan(projectionSettings.fieldOfView * Math.PI / 180.0 * 0.5) * distance * 2.0 /
                           root.designHeight);
        return 1f;
    }

    public plkProjectionSettings ProjectionSettings
    {
        get {
            return projectionSettings;
        }
    }

    public Vector2 DesignResolution
    {
        get {
            return new Vector2(designWidth, designHeight);
        }
    }

    // How far the visible area reaches past the design area at its lower left.
    public Vector2 VisibleOffset
    {
        get {
            return new Vector2(visibleArea.xMin - designArea.xMin, visibleArea.yMin - designArea.yMin);
        }
    }

    public Vector2 VisibleMax
    {
        get {
            return new Vector2(visibleArea.xMax, visibleArea.yMax);
        }
    }

    // The upper-right corner of the visible area, under the name screen anchoring asks for.
    public Vector2 VisibleTopRight
    {
        get {
            return VisibleMax;
        }
    }

    public Vector2 VisibleSize
    {
        get {
            return new Vector2(visibleArea.width, visibleArea.height);
        }
    }

    public Vector2 ScreenCameraPixels
    {
        get {
            Camera screen = engineCamera;
            return screen == null ? Vector2.Zero : new Vector2(screen.pixelWidth, screen.pixelHeight);
        }
    }

    public float Zoom
    {
        get {
            return zoom;
        }
        set {
            zoom = Math.Max(0.01f, value);
        }
    }

    public float ZoomOut
    {
        get {
            return 1f / Math.Max(0.001f, zoom);
        }
        set {
            zoom = 1f / Math.Max(0.001f, value);
        }
    }

    public void UpgradeData()
    {
        if (dataVersion == CurrentDataVersion)
            return;
        int oldVersion = dataVersion;
        if (dataVersion == 0)
        {
            projectionSettings.pixelsPerUnit = 1f;
            projectionSettings.sizing = plkProjectionSettings.SizingPixelsPerUnit;
            projectionSettings.origin = plkProjectionSettings.OriginBottomLeft;
            projectionSettings.mode = plkProjectionSettings.Orthographic;
            if (screenRules != null)
            {
                foreach (plkScreenRule rule in screenRules)
                {
                    if (rule != null)
                        rule.UpgradeFromVersionZero();
                }
            }
            Camera screen = GetComponent<Camera>();
            if (screen != null)
            {
                projectionSettings.viewportRect = screen.rect;
                if (!screen.orthographic)
                {
                    projectionSettings.mode = plkProjectionSettings.Perspective;
                    projectionSettings.fieldOfView = (float)((double)screen.fieldOfView * zoom);
                }
                screen.hideFlags = HideFlags.HideInHierarchy | HideFlags.HideInInspector;
            }
        }
        Debug.Log("Toolkit camera '" + name + "' upgraded from data version " + oldVersion);
        dataVersion = CurrentDataVersion;
    }

    public void ApplyProjection()
    {
        UpgradeData();
        if (!clipToRegion)
            s_Current = this;
        Camera screen = engineCamera;
        if (screen == null)
            return;
        plkProjectionSettings s = settingsSource.projectionSettings;
        if (screen.rect != s.viewportRect)
            screen.rect = s.viewportRect;
        Camera measuring = MeasuringCamera;
        screenPixels = new Vector2(measuring.pixelWidth, measuring.pixelHeight);
        if (s.mode == plkProjectionSettings.Perspective)
        {
            if (screen.orthographic)
                screen.orthographic = false;
            float fov = Math.Min(179.9f, s.fieldOfView / Math.Max(0.001f, zoom));
            if (screen.fieldOfView != fov)
                screen.fieldOfView = fov;
            float aspect = screen.aspect;
            visibleArea = new Rect(-aspect, -1f, 2f * aspect, 2f);
            designArea = visibleArea;
            screen.ResetProjectionMatrix();
            return;
        }
        if (!screen.orthographic)
            screen.orthographic = true;
        Matrix4x4 m =
            BuildOrthoProjection(settingsSource, settingsSource.activeScreenRule, (int)screenPixels.x,
                                 (int)screenPixels.y, true, out visibleArea, out designArea);
        if ((int)Application.platform == RotatingPlatform)
        {
            int orientation = (int)Screen.orientation;
            if (orientation == 3 || orientation == 4)
                m = Matrix4x4.TRS(Vector3.Zero, Quaternion.Euler(0f, 0f, orientation == 4 ? 90f : -90f),
                                  Vector3.One) *
                    m;
        }
        if (screen.projectionMatrix != m)
            screen.projectionMatrix = m;
    }

    public static Vector2 RuleScale(plkCamera root, plkScreenRule rule, float w, float h)
    {
        if (rule == null)
            return Vector2.One;
        double nw = root.designWidth, nh = root.designHeight;
        double s;
        switch (rule.scaleRule)
        {
        case plkScreenRule.MatchWidth:
            s = w / nw;
            return new Vector2((float)s, (float)s);
        case plkScreenRule.MatchHeight:
            s = h / nh;
            return new Vector2((float)s, (float)s);
        case plkScreenRule.FitInside:
            s = FitInsideScale(w, h, nw, nh);
            return new Vector2((float)s, (float)s);
        case plkScreenRule.Stretch:
            return new Vector2((float)(w / nw), (float)(h / nh));
        case plkScreenRule.FitInsideSnapped:
            s = SnappedScale(FitInsideScale(w, h, nw, nh));
            return new Vector2((float)s, (float)s);
        case plkScreenRule.NoScale:
            return Vector2.One;
        case plkScreenRule.FillOutside:
            s = Math.Max(w / nw, h / nh);
            return new Vector2((float)s, (float)s);
        default:
            return new Vector2(rule.fixedScale, rule.fixedScale);
        }
    }

    static double FitInsideScale(double w, double h, double nw, double nh)
    {
        return w / h < nw / nh ? w / nw : h / nh;
    }

    // Whole steps above 1, powers of two below.
    public static double SnappedScale(double s)
    {
        if (s > 1)
            return Math.Floor(s);
        if (!(s > 0))
            return s;
        return Math.Pow(2, Math.Floor(Math.Log(s, 2)));
    }

    public static Vector2 RuleOffset(plkCamera root, plkScreenRule rule, Vector2 scale, float w, float h)
    {
        if (rule == null)
            return Vector2.Zero;
        if (rule.placement == plkScreenRule.PlaceCenter)
        {
            if (root.projectionSettings.origin == plkProjectionSettings.OriginCenter)
                return Vector2.Zero;
            return new Vector2(Mathf.Round((float)(((double)root.designWidth * scale.x - w) / 2)),
                               Mathf.Round((float)(((double)root.designHeight * scale.y - h) / 2)));
        }
        return new Vector2(-rule.pixelOffset.x, -rule.pixelOffset.y);
    }

    public Matrix4x4 BuildOrthoProjection(plkCamera root, plkScreenRule rule, int w, int h,
                                          bool halfTexelAllowed, out Rect visible, out Rect design)
    {
        Vector2 scaleF = RuleScale(root, rule, w, h);
        double scaleX = scaleF.x, scaleY = scaleF.y;
        Vector2 offset = RuleOffset(root, rule, scaleF, w, h);
        double left = offset.x, bottom = offset.y, right = w + offset.x, top = h + offset.y;
        double originX = 0, originY = 0;
        double nw = root.designWidth, nh = root.designHeight;
        bool centred = root.projectionSettings.origin == plkProjectionSettings.OriginCenter;
        Camera screen = engineCamera;
        if (clipToRegion && settingsFrom != null)
        {
            double vw = (right - left) / scaleX, vh = (top - bottom) / scaleY;
            Vector4 region = clipRegion;
            double rx = -offset.x / (double)w + region.x / vw, ry = -offset.y / (double)h + region.y / vh;
            double rw = region.z / vw, rh = region.w / vh;
            if (centred)
            {
                rx += (w - nw * scaleX) / w / 2;
                ry += (h - nh * scaleY) / h / 2;
            }
            Rect r = new Rect((float)rx, (float)ry, (float)rw, (float)rh);
            if (screen != null && screen.rect != r)
                screen.rect = r;
            double maxW = Math.Min(1 - rx, rw), maxH = Math.Min(1 - ry, rh);
            double cx = region.x * scaleX - offset.x, cy = region.y * scaleY - offset.y;
            if (centred)
            {
                cx -= nw * 0.5 * scaleX;
                cy -= nh * 0.5 * scaleY;
            }
            if (rx < 0)
            {
                cx += -rx * w;
                maxW = rx + rw;
            }
            if (ry < 0)
            {
                cy += -ry * h;
                maxH = ry + rh;
            }
            left += cx;
            bottom += cy;
            right = w * maxW + offset.x + cx;
            top = h * maxH + offset.y + cy;
        }
        else
        {
            if (screen != null && screen.rect != projectionSettings.viewportRect)
                screen.rect = projectionSettings.viewportRect;
            if (centred)
            {
                double dx = (right - left) / 2, dy = (top - bottom) / 2;
                left -= dx;
                right -= dx;
                bottom -= dy;
                top -= dy;
                originX = -designWidth / 2.0;
                originY = -designHeight / 2.0;
            }
        }
        double zoomFactor = 1.0 / Math.Max(0.001f, zoom);
        int platform = (int)Application.platform;
        double t = halfTexelAllowed && (platform == HalfTexelPlatformA || platform == HalfTexelPlatformB ||
                                        platform == HalfTexelPlatformC)
                       ? 0.5
                       : 0;
        plkProjectionSettings s = root.projectionSettings;
        double p = s.sizing == plkProjectionSettings.SizingPixelsPerUnit ? 1.0 / s.pixelsPerUnit
                   : s.sizing == plkProjectionSettings.SizingOrthoSize   ? 2.0 * s.orthoSize / nh
                                                                         : s.orthoSize;
        if (!(clipToRegion && settingsFrom != null) && screen != null)
        {
            Rect cr = screen.rect;
            double vw2 = Math.Min(cr.width, 1 - cr.x), vh2 = Math.Min(cr.height, 1 - cr.y);
            if (vw2 > 0 && vh2 > 0)
            {
                scaleX /= vw2;
                scaleY /= vh2;
            }
        }
        double q = p * zoomFactor;
        visible = new Rect((float)(left * q / scaleX), (float)(bottom * q / scaleY),
                           (float)((right - left) * q / scaleX), (float)((top - bottom) * q / scaleY));
        design = new Rect((float)(originX * q), (float)(originY * q), (float)(designWidth * q),
                          (float)(designHeight * q));
        float near = screen != null ? screen.nearClipPlane : 0.3f,
              far = screen != null ? screen.farClipPlane : 1000f;
        return ScaledOrthoMatrix(scaleX, scaleY, p * (left + t) * zoomFactor, p * (right + t) * zoomFactor,
                                 p * (bottom - t) * zoomFactor, p * (top - t) * zoomFactor, near, far);
    }

    public static Matrix4x4 ScaledOrthoMatrix(double scaleX, double scaleY, double l, double r, double b,
                                              double t, double n, double f)
    {
        Matrix4x4 m = new Matrix4x4();
        m.m00 = (float)(2 / (r - l) * scaleX);
        m.m11 = (float)(2 / (t - b) * scaleY);
        m.m22 = (float)(-2 / (f - n));
        m.m03 = (float)(-(r + l) / (r - l));
        m.m13 = (float)(-(b + t) / (t - b));
        m.m23 = (float)(-(f + n) / (f - n));
        m.m33 = 1f;
        return m;
    }

    void Join()
    {
        if (!s_Live.Contains(this))
            s_Live.Add(this);
    }

    void Awake()
    {
        UpgradeData();
        Join();
        if (settingsSource.projectionSettings.mode == plkProjectionSettings.Perspective)
        {
            Camera screen = engineCamera;
            if (screen != null)
                screen.transparencySortMode =
                    (TransparencySortMode)settingsSource.projectionSettings.transparencySortMode;
        }
    }

    void OnEnable()
    {
        Camera own = GetComponent<Camera>();
        if (own != null)
            ApplyProjection();
        else
            Debug.LogError("Toolkit camera '" + name + "' has no camera on its object");
        if (!clipToRegion)
            s_Current = this;
        Join();
    }

    void OnDestroy()
    {
        s_Live.Remove(this);
        if (s_Current == this)
            s_Current = null;
    }

    void OnPreCull()
    {
        plkUpdateManager.FlushQueue();
        ApplyProjection();
    }
}
