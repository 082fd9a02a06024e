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
// A frame reads every light and the camera it pushes in one engine call (Light.ReadSamples) and
// takes its values from the samples; where the call could not read an object (destroyed) the
// plain read is made instead, so the push behaves as if it had read each value itself. The main
// light's and the vertex lights' steps are skipped while their samples and inputs are as they
// were at their last push, when they would write nothing.
//
// Sections: settings and state; engine messages; refresh and light scan; the vertex list;
// per-frame push; the frame's samples; the push-if-changed helpers.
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
    static Vector3 focusPoint;
    static Transform cameraTransform;

    // This frame's vertex rows red, green, blue, X, Y, Z and range, four slots each.
    const int kRows = 7;
    static readonly float[] s_Rows = new float[kRows * kVertexSlots];
    // What each global last received; the vertex rows in the order of their globals.
    static readonly Color[] s_LastRows = new Color[kRows];
    static Color s_LastMainColour, s_LastMainPosition, s_LastMainDirection;
    static Color s_LastPointColour, s_LastPointPosition;
    static float s_LastPointRange;
    static Color s_LastAmbient;

    // The frame's samples: the main light, the point light, the camera (a transform alone), then
    // the vertex list in its order. Entries past the frame's count are cleared, so nothing gone
    // is kept alive.
    const int kMainSample = 0;
    const int kPointSample = 1;
    const int kCameraSample = 2;
    const int kFirstVertexSample = 3;
    static Light[] s_SampledLights = new Light[kFirstVertexSample + 8];
    static Transform[] s_SampledTransforms = new Transform[kFirstVertexSample + 8];
    static LightSample[] s_Samples = new LightSample[kFirstVertexSample + 8];
    static int s_SampleCount;
    static int s_ChangedEnd;
    // The vertex push is a function of the camera's and the vertex lights' samples, the list, two
    // settings and the rows last pushed; while none of them moves, it would write nothing and
    // leave its state as it is, so it is skipped. The stamp counts changes to the list and to
    // the last rows made elsewhere; a push that did not finish leaves nothing to skip on.
    static int s_VertexStamp;
    static bool s_VertexPushed;
    static int s_PushedStamp;
    static float s_PushedFocusDistance;
    static float s_PushedVertexIntensity;
    // The same for the main light's colour, position and direction.
    static int s_MainStamp;
    static bool s_MainPushed;
    static int s_PushedMainStamp;
    static LightProxy s_PushedMain;
    static bool s_PushedMainActive;
    static float s_PushedMainIntensity;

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
        ++s_VertexStamp;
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
        ++s_VertexStamp;
        ++s_MainStamp;
        for (int row = 0; row < kRows; ++row)
            s_LastRows[row] = row < 3 ? Color.Clear : kNoVertexRow;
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
        ++s_MainStamp;
        ResetVertexColours();
        s_LastMainColour = Color.Clear;
        s_LastPointColour = Color.Clear;
        Write(MainColour, Color.Clear);
        Write(PointColour, Color.Clear);
    }

    static void ResetVertexColours()
    {
        ++s_VertexStamp;
        s_LastRows[0] = s_LastRows[1] = s_LastRows[2] = Color.Clear;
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
        ++s_VertexStamp;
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
        ++s_VertexStamp;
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
            ++s_MainStamp;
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

    // In this runtime a managed call costs about what an engine read does, so the frame's values
    // come from one engine call and the steps below are written out rather than split into small
    // helpers. A value whose object the read could not reach (destroyed) is read on its own,
    // which raises where the plain read would.
    public void UpdateGlobals()
    {
        // The pushes below change none of what these tests see, so they come before the one read.
        bool mainOn = mainLight != null && mainLight.light != null;
        bool pointOn = pointLight != null && pointLight.light != null;
        Camera main = Camera.main;
        if (main != null)
            cameraTransform = main.transform;
        bool vertexOn = vertexListNonEmpty && cameraTransform != null;
        Sample(mainOn, pointOn, vertexOn);
        if (mainOn)
            PushMainLight(mainLight);
        if (pointOn)
            PushPointLight(pointLight);
        if (vertexOn)
            PushVertexLights();

        Color ambient = RenderSettings.ambientLight;
        if (Differs(ref ambient, ref s_LastAmbient))
        {
            s_LastAmbient = ambient;
            Color scaled = ambient * ambientScale;
            Write(AmbientA, scaled);
            Write(AmbientB, scaled);
        }
    }

    void PushMainLight(LightProxy proxy)
    {
        if (!s_MainPushed || (s_Samples[kMainSample].read & LightSample.Changed) != 0 ||
            s_PushedMainStamp != s_MainStamp || (object)s_PushedMain != (object)proxy ||
            s_PushedMainActive != proxy.active || s_PushedMainIntensity != mainLightIntensity)
        {
            s_MainPushed = false;
            PushMainPose(proxy);
            s_MainPushed = true;
            s_PushedMainStamp = s_MainStamp;
            s_PushedMain = proxy;
            s_PushedMainActive = proxy.active;
            s_PushedMainIntensity = mainLightIntensity;
        }
        if (pushExtraFloat && extraFloat != lastExtraFloat)
        {
            lastExtraFloat = extraFloat;
            WriteFloat(ExtraFloat, extraFloat);
        }
        if (pushExtraColour)
            PushIfChanged(ExtraColour, ref extraColour, ref lastExtraColour);
    }

    void PushMainPose(LightProxy proxy)
    {
        LightSample sample = s_Samples[kMainSample];
        Color colour = LightColour(proxy, ref sample, mainLightIntensity);
        PushIfChanged(MainColour, ref colour, ref s_LastMainColour);
        bool posed = (sample.read & LightSample.TransformRead) != 0;
        Vector3 p = posed ? sample.position : proxy.lightTransform.position;
        Color position = new Color(p.x, p.y, p.z, 1f);
        PushIfChanged(MainPosition, ref position, ref s_LastMainPosition);
        // As the transform's forward works it out.
        Quaternion rotation = posed ? sample.rotation : proxy.lightTransform.rotation;
        Vector3 f = Quaternion.MultiplyVector(rotation, Vector3.Forward);
        Color direction = new Color(-f.x, -f.y, -f.z, 1f);
        if (Differs(ref direction, ref s_LastMainDirection))
        {
            s_LastMainDirection = direction;
            Write(MainDirection, Normalised(direction));
        }
    }

    void PushPointLight(LightProxy proxy)
    {
        LightSample sample = s_Samples[kPointSample];
        Color colour = LightColour(proxy, ref sample, pointLightIntensity);
        PushIfChanged(PointColour, ref colour, ref s_LastPointColour);
        Vector3 p =
            (sample.read & LightSample.TransformRead) != 0 ? sample.position : proxy.lightTransform.position;
        Color position = new Color(p.x, p.y, p.z, 1f);
        PushIfChanged(PointPosition, ref position, ref s_LastPointPosition);
        float range = (sample.read & LightSample.LightRead) != 0 ? sample.range : proxy.light.range;
        if (range != s_LastPointRange)
        {
            s_LastPointRange = range;
            WriteFloat(PointRange, range);
        }
    }

    void PushVertexLights()
    {
        // The camera's and the vertex lights' samples are the last ones.
        if (s_VertexPushed && s_ChangedEnd <= kCameraSample && s_PushedStamp == s_VertexStamp &&
            s_PushedFocusDistance == focusDistance && s_PushedVertexIntensity == vertexLightIntensity)
            return;
        s_VertexPushed = false;
        LightSample[] samples = s_Samples;
        bool posed = (samples[kCameraSample].read & LightSample.TransformRead) != 0;
        Vector3 at = posed ? samples[kCameraSample].position : cameraTransform.position;
        Quaternion rotation = posed ? samples[kCameraSample].rotation : cameraTransform.rotation;
        Vector3 forward = Quaternion.MultiplyVector(rotation, Vector3.Forward);
        // at + forward * focusDistance, a product and a sum a component as the operators make them.
        focusPoint.x = at.x + forward.x * focusDistance;
        focusPoint.y = at.y + forward.y * focusDistance;
        focusPoint.z = at.z + forward.z * focusDistance;
        Vector3 focus = focusPoint;
        LightProxy[] chosen = selected;
        LightProxy[] pending = candidates;
        int count = 0;
        // Keeps the four proxies nearest the focus point: a newcomer takes the slot of the
        // farthest one that is farther than itself (the lowest slot among equals). The candidate
        // list starts empty for each newcomer, so any number of lights fits it.
        for (LightProxy proxy = vertexHead; proxy != null; proxy = proxy.next)
        {
            int sample = proxy.sample;
            Vector3 p = (samples[sample].read & LightSample.TransformRead) != 0
                            ? samples[sample].position
                            : proxy.lightTransform.position;
            proxy.position = p;
            // Vector3.Distance written out: the same differences and sums in the same precisions.
            float dx = focus.x - p.x, dy = focus.y - p.y, dz = focus.z - p.z;
            float distance =
                (float)System.Math.Sqrt((float)((double)dx * dx + (double)dy * dy + (double)dz * dz));
            proxy.distance = distance;
            if (count < kVertexSlots)
            {
                chosen[count++] = proxy;
                continue;
            }
            int candidateCount = 0;
            for (int s = 0; s < kVertexSlots; ++s)
                if (chosen[s].distance > distance)
                {
                    chosen[s].slot = s;
                    pending[candidateCount++] = chosen[s];
                }
            LightProxy farthest = null;
            float best = 0f;
            for (int c = 0; c < candidateCount; ++c)
                if (pending[c].distance > best)
                {
                    best = pending[c].distance;
                    farthest = pending[c];
                }
            if (farthest != null)
                chosen[farthest.slot] = proxy;
        }
        for (int i = 0; i < kVertexSlots; ++i)
        {
            if (i < count)
            {
                LightProxy proxy = chosen[i];
                Light light = proxy.light;
                int sample = proxy.sample;
                bool read = (samples[sample].read & LightSample.LightRead) != 0;
                Color c = read ? samples[sample].color : light.color;
                float k = (read ? samples[sample].intensity : light.intensity) * vertexLightIntensity;
                Vector3 p = proxy.position;
                s_Rows[i] = Mathf.Clamp(c.r * k, 0f, kMaxVertexColour);
                s_Rows[kVertexSlots + i] = Mathf.Clamp(c.g * k, 0f, kMaxVertexColour);
                s_Rows[2 * kVertexSlots + i] = Mathf.Clamp(c.b * k, 0f, kMaxVertexColour);
                s_Rows[3 * kVertexSlots + i] = p.x;
                s_Rows[4 * kVertexSlots + i] = p.y;
                s_Rows[5 * kVertexSlots + i] = p.z;
                s_Rows[6 * kVertexSlots + i] = read ? samples[sample].range : light.range;
            }
            else
                for (int row = 0; row < kRows; ++row)
                    s_Rows[row * kVertexSlots + i] = 0f;
        }
        for (int row = 0; row < kRows; ++row)
        {
            int first = row * kVertexSlots;
            Color value;
            value.r = s_Rows[first];
            value.g = s_Rows[first + 1];
            value.b = s_Rows[first + 2];
            value.a = s_Rows[first + 3];
            if (Differs(ref value, ref s_LastRows[row]))
            {
                s_LastRows[row] = value;
                Write(VertexRed + row, value);
            }
        }
        s_VertexPushed = true;
        s_PushedStamp = s_VertexStamp;
        s_PushedFocusDistance = focusDistance;
        s_PushedVertexIntensity = vertexLightIntensity;
    }

    static Color LightColour(LightProxy proxy, ref LightSample sample, float factor)
    {
        if (!proxy.active)
            return Color.Clear;
        Light light = proxy.light;
        bool read = (sample.read & LightSample.LightRead) != 0;
        Color c = read ? sample.color : light.color;
        float k = (read ? sample.intensity : light.intensity) * factor;
        return new Color(c.r * k, c.g * k, c.b * k, k);
    }

    // --- The frame's samples ---

    // Reads the lights and the camera the push will use, in one engine call.
    static void Sample(bool mainOn, bool pointOn, bool vertexOn)
    {
        Light[] lights = s_SampledLights;
        Transform[] transforms = s_SampledTransforms;
        lights[kMainSample] = mainOn ? mainLight.light : null;
        transforms[kMainSample] = mainOn ? mainLight.lightTransform : null;
        lights[kPointSample] = pointOn ? pointLight.light : null;
        transforms[kPointSample] = pointOn ? pointLight.lightTransform : null;
        lights[kCameraSample] = null;
        transforms[kCameraSample] = vertexOn ? cameraTransform : null;
        int count = kFirstVertexSample;
        if (vertexOn)
            for (LightProxy proxy = vertexHead; proxy != null; proxy = proxy.next)
            {
                if (count == lights.Length)
                {
                    GrowSamples();
                    lights = s_SampledLights;
                    transforms = s_SampledTransforms;
                }
                proxy.sample = count;
                lights[count] = proxy.light;
                transforms[count++] = proxy.lightTransform;
            }
        for (int i = count; i < s_SampleCount; ++i)
        {
            lights[i] = null;
            transforms[i] = null;
        }
        s_SampleCount = count;
        s_ChangedEnd = Light.ReadSamples(lights, transforms, count, s_Samples);
    }

    static void GrowSamples()
    {
        int size = s_Samples.Length * 2;
        System.Array.Resize(ref s_SampledLights, size);
        System.Array.Resize(ref s_SampledTransforms, size);
        System.Array.Resize(ref s_Samples, size);
    }

    // --- The push-if-changed helpers ---

    public static bool Differs(Color a, Color b)
    {
        return Differs(ref a, ref b);
    }

    // Some component more than the tolerance apart (Mathf.Abs written out: the same test, NaN
    // included).
    static bool Differs(ref Color a, ref Color b)
    {
        float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
        return r > kTolerance || r < -kTolerance || g > kTolerance || g < -kTolerance || bl > kTolerance ||
               bl < -kTolerance || al > kTolerance || al < -kTolerance;
    }

    static void PushIfChanged(int global, ref Color value, ref Color last)
    {
        if (!Differs(ref value, ref last))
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
