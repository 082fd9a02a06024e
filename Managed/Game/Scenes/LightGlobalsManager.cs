using Orvo;
using VornaEngine;

// Lights the scene through the game's shaders rather than the engine's per-light rendering: once
// per refresh it sorts the scene's lights into one main light, one point light and up to four
// vertex lights nearest a point in front of the camera, and every frame pushes their colours,
// positions, directions and ranges, the extra tint values and the ambient colour into shader
// globals, each only when it changed by more than 0.001 since its last push. Unless told to keep
// them it switches the engine lights off. It also makes the effect pool and steps the effect jobs
// once a frame. The state is class-wide: one manager per scene. Main thread only.
//
// Sections: settings and state; engine messages; refresh and light scan; the vertex list;
// per-frame push; the push-if-changed helpers.
public class LightGlobalsManager : MonoBehaviour
{
    const float kTolerance = 0.001f;
    const int kVertexSlots = 4;
    const float kMaxVertexColour = 8f;

    // --- Settings and state ---

    public bool growEffectPool = true;
    public int effectPoolSize = 32;
    public bool keepEngineLights = true;
    public float focusDistance = 1f;
    public float ambientScale = 0.5f;
    public bool useMainLight = true;
    public float mainLightIntensity = 1f;
    public bool pushExtraFloat;
    public float extraFloat = 0.5f;
    public bool pushExtraColour;
    public Color extraColour = new Color(1f, 0.5f, 0.1f, 1f);
    public bool usePointLight;
    public float pointLightIntensity = 1f;
    public bool forceVertexLights;
    public float vertexLightIntensity = 1f;

    public Color lastExtraColour;
    public float lastExtraFloat;

    internal static bool keepEngineLightsNow = true;
    static bool refreshPending;
    internal static bool lightingActive;
    static Light[] sceneLights;
    internal static LightProxy mainLight;
    internal static LightProxy pointLight;
    static LightProxy vertexHead;
    static LightProxy vertexTail;
    static bool vertexListNonEmpty;
    internal static LightProxy[] selected;
    internal static LightProxy[] candidates;
    static int selectedCount;
    static Vector3 focusPoint;
    static Transform cameraTransform;

    // This frame's vertex rows red, green, blue, X, Y, Z and range, four slots each.
    const int kRows = 7;
    static readonly float[] s_Rows = new float[kRows * kVertexSlots];
    // What each global last received.
    static Color s_LastRed, s_LastGreen, s_LastBlue, s_LastX, s_LastY, s_LastZ, s_LastRange;
    static Color s_LastMainColour, s_LastMainPosition, s_LastMainDirection;
    static Color s_LastPointColour, s_LastPointPosition;
    static float s_LastPointRange;
    static Color s_LastAmbient;

    static readonly Color kNoPosition = new Color(-9999.5f, 9999.5f, 1f, -1f);
    static readonly Color kNoVertexRow = new Color(-9999.5f, 128.128f, 9f, -1f);

    // The globals, by index; their property IDs are looked up once.
    public const int VertexRed = 0;
    public const int VertexGreen = 1;
    public const int VertexBlue = 2;
    public const int VertexX = 3;
    public const int VertexY = 4;
    public const int VertexZ = 5;
    public const int VertexRange = 6;
    public const int MainColour = 7;
    public const int MainPosition = 8;
    public const int MainDirection = 9;
    public const int ExtraFloat = 10;
    public const int ExtraColour = 11;
    public const int PointColour = 12;
    public const int PointPosition = 13;
    public const int PointRange = 14;
    public const int AmbientA = 15;
    public const int AmbientB = 16;
    public const int GlobalCount = 17;
    static readonly string[] kGlobalNames = {
        GameNames.VertexLightRedGlobal,    GameNames.VertexLightGreenGlobal,
        GameNames.VertexLightBlueGlobal,   GameNames.VertexLightXGlobal,
        GameNames.VertexLightYGlobal,      GameNames.VertexLightZGlobal,
        GameNames.VertexLightRangeGlobal,  GameNames.MainLightColorGlobal,
        GameNames.MainLightPositionGlobal, GameNames.MainLightDirectionGlobal,
        GameNames.ExtraFloatGlobal,        GameNames.ExtraColorGlobal,
        GameNames.PointLightColorGlobal,   GameNames.PointLightPositionGlobal,
        GameNames.PointLightRangeGlobal,   GameNames.AmbientAGlobal,
        GameNames.AmbientBGlobal,
    };
    static int[] s_Ids;
    // What each global was last written (a float global in r), and the writes so far.
    public static readonly Color[] written = new Color[GlobalCount];
    public static int writeCount { get; private set; }

    // --- Engine messages ---

    public void Awake()
    {
        refreshPending = true;
        OrvoEffect.CreateEffectPool(effectPoolSize, growEffectPool);
    }

    public void OnEnable()
    {
        refreshPending = true;
    }

    public void OnLevelWasLoaded(int level)
    {
        refreshPending = true;
    }

    public void OnDisable()
    {
        Forget();
    }

    public void OnDestroy()
    {
        Forget();
        OrvoEffect.ForgetEffectPool();
    }

    void Forget()
    {
        refreshPending = false;
        vertexHead = null;
        vertexTail = null;
        OrvoGameObject.ForgetFramework();
    }

    // The light handler, then the effect handler.
    public void LateUpdate()
    {
        if (refreshPending)
        {
            refreshPending = false;
            Refresh();
        }
        if (lightingActive)
            UpdateGlobals();
        if (effectPoolSize >= 1)
            OrvoEffect.UpdateAll();
    }

    // --- Refresh and light scan ---

    public bool Refresh()
    {
        keepEngineLightsNow = keepEngineLights;
        ResetLastValues();
        ResetLightColours();
        bool on = ScanLights();
        if (lightingActive)
            UpdateGlobals();
        return on;
    }

    void ResetLastValues()
    {
        s_LastRed = s_LastGreen = s_LastBlue = Color.Clear;
        s_LastX = s_LastY = s_LastZ = s_LastRange = kNoVertexRow;
        s_LastMainColour = Color.Clear;
        s_LastMainPosition = s_LastMainDirection = kNoPosition;
        s_LastPointColour = Color.Clear;
        s_LastPointPosition = kNoPosition;
        s_LastPointRange = -1f;
        s_LastAmbient = new Color(-1f, 0f, 0f, 0f);
    }

    // All four vertex lights and both light colours black.
    static void ResetLightColours()
    {
        ResetVertexColours();
        s_LastMainColour = Color.Clear;
        s_LastPointColour = Color.Clear;
        Write(MainColour, Color.Clear);
        Write(PointColour, Color.Clear);
    }

    static void ResetVertexColours()
    {
        s_LastRed = s_LastGreen = s_LastBlue = Color.Clear;
        Write(VertexRed, Color.Clear);
        Write(VertexGreen, Color.Clear);
        Write(VertexBlue, Color.Clear);
    }

    bool ScanLights()
    {
        if (cameraTransform == null && Camera.main != null)
            cameraTransform = Camera.main.transform;
        if (candidates == null)
            candidates = new LightProxy[kVertexSlots];
        Object[] found = FindObjectsOfType(typeof(Light));
        sceneLights = new Light[found.Length];
        for (int i = 0; i < found.Length; ++i)
            sceneLights[i] = (Light)found[i];

        pointLight = null;
        mainLight = null;
        lightingActive = false;
        vertexListNonEmpty = false;
        vertexHead = null;
        vertexTail = null;
        ResetVertexColours();
        selected = new LightProxy[kVertexSlots];
        selectedCount = 0;

        if (!useMainLight && !usePointLight && !forceVertexLights)
            return false;
        lightingActive = true;
        for (int i = 0; i < sceneLights.Length; ++i)
        {
            Light light = sceneLights[i];
            if (light.alreadyLightmapped)
                continue;
            LightProxy proxy = ProxyOf(light);
            if (light.renderMode == LightRenderMode.ForceVertex &&
                (sceneLights.Length > 2 || forceVertexLights))
                proxy.linked = false;
            else if (light.type == LightType.Point)
                pointLight = proxy;
            else
                mainLight = proxy;
            proxy.Setup();
        }
        return true;
    }

    static LightProxy ProxyOf(Light light)
    {
        LightProxy proxy = light.GetComponent<LightProxy>();
        if (proxy == null)
            proxy = light.gameObject.AddComponent<LightProxy>();
        return proxy;
    }

    // --- The vertex list ---

    public static void Register(LightProxy proxy)
    {
        if (proxy.linked)
            return;
        if (vertexHead == null)
        {
            vertexHead = vertexTail = proxy;
            proxy.next = proxy.prev = null;
        }
        else
        {
            vertexTail.next = proxy;
            proxy.prev = vertexTail;
            vertexTail = proxy;
            proxy.next = null;
        }
        vertexListNonEmpty = true;
        proxy.linked = true;
    }

    public static void Unregister(LightProxy proxy)
    {
        if (!proxy.linked)
            return;
        proxy.linked = false;
        if (vertexHead == null)
            return;
        LightProxy before = proxy.prev;
        LightProxy after = proxy.next;
        if (before != null)
            before.next = after;
        if (after != null)
            after.prev = before;
        proxy.next = proxy.prev = null;
        bool wasHead = vertexHead == proxy;
        bool wasTail = vertexTail == proxy;
        if (wasHead && wasTail)
        {
            vertexListNonEmpty = false;
            vertexHead = vertexTail = null;
            ResetVertexColours();
            return;
        }
        if (wasHead)
            vertexHead = after;
        if (wasTail)
            vertexTail = before;
    }

    public static void ClearLightColour(LightProxyKind kind)
    {
        if (kind == LightProxyKind.Main)
        {
            s_LastMainColour = Color.Clear;
            Write(MainColour, Color.Clear);
        }
        else if (kind == LightProxyKind.Point)
        {
            s_LastPointColour = Color.Clear;
            Write(PointColour, Color.Clear);
        }
    }

    // --- Per-frame push ---

    public void UpdateGlobals()
    {
        if (mainLight != null && mainLight.light != null)
        {
            LightProxy proxy = mainLight;
            PushIfChanged(MainColour, LightColour(proxy, mainLightIntensity), ref s_LastMainColour);
            Vector3 p = proxy.lightTransform.position;
            PushIfChanged(MainPosition, new Color(p.x, p.y, p.z, 1f), ref s_LastMainPosition);
            Vector3 f = proxy.lightTransform.forward;
            Color direction = new Color(-f.x, -f.y, -f.z, 1f);
            if (Differs(direction, s_LastMainDirection))
            {
                s_LastMainDirection = direction;
                Write(MainDirection, Normalised(direction));
            }
            if (pushExtraFloat && extraFloat != lastExtraFloat)
            {
                lastExtraFloat = extraFloat;
                WriteFloat(ExtraFloat, extraFloat);
            }
            if (pushExtraColour)
                PushIfChanged(ExtraColour, extraColour, ref lastExtraColour);
        }
        if (pointLight != null && pointLight.light != null)
        {
            LightProxy proxy = pointLight;
            PushIfChanged(PointColour, LightColour(proxy, pointLightIntensity), ref s_LastPointColour);
            Vector3 p = proxy.lightTransform.position;
            PushIfChanged(PointPosition, new Color(p.x, p.y, p.z, 1f), ref s_LastPointPosition);
            float range = proxy.light.range;
            if (range != s_LastPointRange)
            {
                s_LastPointRange = range;
                WriteFloat(PointRange, range);
            }
        }
        Camera main = Camera.main;
        if (main != null)
            cameraTransform = main.transform;
        if (vertexListNonEmpty && cameraTransform != null)
            PushVertexLights();

        Color ambient = RenderSettings.ambientLight;
        if (Differs(ambient, s_LastAmbient))
        {
            s_LastAmbient = ambient;
            Color scaled = ambient * ambientScale;
            Write(AmbientA, scaled);
            Write(AmbientB, scaled);
        }
    }

    void PushVertexLights()
    {
        focusPoint = cameraTransform.position + cameraTransform.forward * focusDistance;
        selectedCount = 0;
        for (LightProxy proxy = vertexHead; proxy != null; proxy = proxy.next)
            Choose(proxy);
        for (int i = 0; i < kVertexSlots; ++i)
        {
            if (i < selectedCount)
            {
                Light light = selected[i].light;
                Color c = light.color;
                float k = light.intensity * vertexLightIntensity;
                Vector3 p = selected[i].position;
                SetRow(0, i, Mathf.Clamp(c.r * k, 0f, kMaxVertexColour));
                SetRow(1, i, Mathf.Clamp(c.g * k, 0f, kMaxVertexColour));
                SetRow(2, i, Mathf.Clamp(c.b * k, 0f, kMaxVertexColour));
                SetRow(3, i, p.x);
                SetRow(4, i, p.y);
                SetRow(5, i, p.z);
                SetRow(6, i, light.range);
            }
            else
                for (int row = 0; row < kRows; ++row)
                    SetRow(row, i, 0f);
        }
        PushIfChanged(VertexRed, Row(0), ref s_LastRed);
        PushIfChanged(VertexGreen, Row(1), ref s_LastGreen);
        PushIfChanged(VertexBlue, Row(2), ref s_LastBlue);
        PushIfChanged(VertexX, Row(3), ref s_LastX);
        PushIfChanged(VertexY, Row(4), ref s_LastY);
        PushIfChanged(VertexZ, Row(5), ref s_LastZ);
        PushIfChanged(VertexRange, Row(6), ref s_LastRange);
    }

    // Keeps the four proxies nearest the focus point: a newcomer takes the slot of the farthest
    // one that is farther than itself (the lowest slot among equals). The candidate list starts
    // empty for each newcomer, so any number of lights fits it.
    static void Choose(LightProxy proxy)
    {
        proxy.position = proxy.lightTransform.position;
        proxy.distance = Vector3.Distance(focusPoint, proxy.position);
        if (selectedCount < kVertexSlots)
        {
            selected[selectedCount++] = proxy;
            return;
        }
        int candidateCount = 0;
        for (int s = 0; s < kVertexSlots; ++s)
            if (selected[s].distance > proxy.distance)
            {
                selected[s].slot = s;
                candidates[candidateCount++] = selected[s];
            }
        LightProxy farthest = null;
        float best = 0f;
        for (int c = 0; c < candidateCount; ++c)
            if (candidates[c].distance > best)
            {
                best = candidates[c].distance;
                farthest = candidates[c];
            }
        if (farthest != null)
            selected[farthest.slot] = proxy;
    }

    static void SetRow(int row, int slot, float value)
    {
        s_Rows[row * kVertexSlots + slot] = value;
    }

    static Color Row(int row)
    {
        int at = row * kVertexSlots;
        return new Color(s_Rows[at], s_Rows[at + 1], s_Rows[at + 2], s_Rows[at + 3]);
    }

    static Color LightColour(LightProxy proxy, float factor)
    {
        if (!proxy.active)
            return Color.Clear;
        Light light = proxy.light;
        Color c = light.color;
        float k = light.intensity * factor;
        return new Color(c.r * k, c.g * k, c.b * k, k);
    }

    // --- The push-if-changed helpers ---

    public static bool Differs(Color a, Color b)
    {
        return Mathf.Abs(a.r - b.r) > kTolerance || Mathf.Abs(a.g - b.g) > kTolerance ||
               Mathf.Abs(a.b - b.b) > kTolerance || Mathf.Abs(a.a - b.a) > kTolerance;
    }

    static void PushIfChanged(int global, Color value, ref Color last)
    {
        if (!Differs(value, last))
            return;
        last = value;
        Write(global, value);
    }

    static Color Normalised(Color v)
    {
        float length = Mathf.Sqrt(v.r * v.r + v.g * v.g + v.b * v.b + v.a * v.a);
        return length > 0f ? new Color(v.r / length, v.g / length, v.b / length, v.a / length) : v;
    }

    static void Write(int global, Color value)
    {
        EnsureIds();
        written[global] = value;
        ++writeCount;
        Shader.SetGlobalColor(s_Ids[global], value);
    }

    static void WriteFloat(int global, float value)
    {
        EnsureIds();
        written[global] = new Color(value, 0f, 0f, 0f);
        ++writeCount;
        Shader.SetGlobalFloat(s_Ids[global], value);
    }

    static void EnsureIds()
    {
        if (s_Ids != null)
            return;
        int[] ids = new int[GlobalCount];
        for (int i = 0; i < GlobalCount; ++i)
            ids[i] = Shader.PropertyToID(kGlobalNames[i]);
        s_Ids = ids;
    }
}
