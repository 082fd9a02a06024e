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
// A frame reads every light, the main camera and the ambient colour it pushes in one engine call
// (Light.ReadFrame) and takes its values from the samples, whose flags also say which lights and
// which camera transform live; where the call could not read an object (destroyed) the plain read
// is made instead, so the push behaves as if it had read each value itself. The main light's and
// the vertex lights' steps, the point light's colour and the ambient colour are skipped while
// what they read is as it was at their last run, when they would write nothing.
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
    internal static int selectedCount;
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

    // The frame's samples: the main light, the point light, the ambient colour, the camera (a
    // transform alone), then the vertex list in its order. The arrays are kept between frames and
    // written only where an entry moved; entries past the frame's count are cleared, so nothing
    // gone is kept alive.
    const int kMainSample = 0;
    const int kPointSample = 1;
    const int kAmbientSample = 2;
    const int kCameraSample = 3;
    const int kFirstVertexSample = 4;
    static Light[] s_SampledLights = new Light[kFirstVertexSample + 8];
    static Transform[] s_SampledTransforms = new Transform[kFirstVertexSample + 8];
    static LightSample[] s_Samples = new LightSample[kFirstVertexSample + 8];
    static int s_SampleCount;
    static int s_ChangedEnd;
    // Whether the main and the point light's proxies lived at the read.
    static bool s_MainProxyOn;
    static bool s_PointProxyOn;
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
    // The extra colour and its last push as the step last saw them.
    static bool s_ExtraColourSeen;
    static Color s_SeenExtraColour, s_SeenLastExtraColour;
    // The point light's colour step: what it read at its last run; the stamp counts changes made
    // elsewhere to the colour last pushed.
    static int s_PointStamp;
    static bool s_PointColourSeen;
    static int s_SeenPointStamp;
    static bool s_SeenPointActive;
    static Color s_SeenPointColour;
    static float s_SeenPointIntensity, s_SeenPointFactor;
    // Whether the ambient colour step ran on the last read (the sample's Changed flag then says
    // whether it would now write).
    static bool s_AmbientSeen;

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
        ++s_PointStamp;
        s_AmbientSeen = false;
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
        ++s_PointStamp;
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
            ++s_PointStamp;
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
        // The pushes below change none of what the read sees, so it comes first; its flags say
        // whether the lights and the camera's transform live (a null or destroyed one is not read).
        Sample();
        LightSample[] samples = s_Samples;
        bool mainOn = s_MainProxyOn && (samples[kMainSample].read & LightSample.LightRead) != 0;
        bool pointOn = s_PointProxyOn && (samples[kPointSample].read & LightSample.LightRead) != 0;
        bool vertexOn = vertexListNonEmpty && (samples[kCameraSample].read & LightSample.TransformRead) != 0;
        // A step that does not run on this read cannot skip on the next one, whose flags are
        // against this read.
        if (!mainOn)
            s_MainPushed = false;
        if (!pointOn)
            s_PointColourSeen = false;
        if (!vertexOn)
            s_VertexPushed = false;
        bool ambientDue = !s_AmbientSeen || (samples[kAmbientSample].read & LightSample.Changed) != 0;
        s_AmbientSeen = false;
        if (mainOn)
            PushMainLight(mainLight);
        if (pointOn)
            PushPointLight(pointLight);
        // The camera's and the vertex lights' samples are the last ones.
        if (vertexOn &&
            (!s_VertexPushed || s_ChangedEnd > kCameraSample || s_PushedStamp != s_VertexStamp ||
             s_PushedFocusDistance != focusDistance || s_PushedVertexIntensity != vertexLightIntensity))
            PushVertexLights();

        if (ambientDue)
        {
            Color ambient = samples[kAmbientSample].color;
            if (Differs(ref ambient, ref s_LastAmbient))
            {
                s_LastAmbient = ambient;
                Color scaled = ambient * ambientScale;
                Write(AmbientA, scaled);
                Write(AmbientB, scaled);
            }
        }
        s_AmbientSeen = true;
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
        // Both colours are fields anyone may set, so the step is skipped only while both are as
        // it left them (== lets a NaN through to the step, and -0 and 0 give it the same answer).
        if (pushExtraColour && (!s_ExtraColourSeen || !Same(ref extraColour, ref s_SeenExtraColour) ||
                                !Same(ref lastExtraColour, ref s_SeenLastExtraColour)))
        {
            s_ExtraColourSeen = false;
            PushIfChanged(ExtraColour, ref extraColour, ref lastExtraColour);
            s_SeenExtraColour = extraColour;
            s_SeenLastExtraColour = lastExtraColour;
            s_ExtraColourSeen = true;
        }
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

    // Runs on a light the read reached (LightRead).
    void PushPointLight(LightProxy proxy)
    {
        LightSample[] samples = s_Samples;
        bool active = proxy.active;
        float factor = pointLightIntensity;
        Color c = samples[kPointSample].color;
        float intensity = samples[kPointSample].intensity;
        if (!s_PointColourSeen || s_SeenPointStamp != s_PointStamp || s_SeenPointActive != active ||
            s_SeenPointFactor != factor || s_SeenPointIntensity != intensity ||
            !Same(ref c, ref s_SeenPointColour))
        {
            s_PointColourSeen = false;
            LightSample sample = samples[kPointSample];
            Color colour = LightColour(proxy, ref sample, factor);
            PushIfChanged(PointColour, ref colour, ref s_LastPointColour);
            s_PointColourSeen = true;
            s_SeenPointStamp = s_PointStamp;
            s_SeenPointActive = active;
            s_SeenPointFactor = factor;
            s_SeenPointIntensity = intensity;
            s_SeenPointColour = c;
        }
        Vector3 p = (samples[kPointSample].read & LightSample.TransformRead) != 0
                        ? samples[kPointSample].position
                        : proxy.lightTransform.position;
        Color position;
        position.r = p.x;
        position.g = p.y;
        position.b = p.z;
        position.a = 1f;
        if (Differs(ref position, ref s_LastPointPosition))
        {
            s_LastPointPosition = position;
            Write(PointPosition, position);
        }
        float range = samples[kPointSample].range;
        if (range != s_LastPointRange)
        {
            s_LastPointRange = range;
            WriteFloat(PointRange, range);
        }
    }

    // Called only when some input moved since its last run (see UpdateGlobals).
    void PushVertexLights()
    {
        s_VertexPushed = false;
        // Runs on a camera transform the read reached.
        LightSample[] samples = s_Samples;
        Vector3 at = samples[kCameraSample].position;
        Quaternion rotation = samples[kCameraSample].rotation;
        Vector3 forward = Quaternion.MultiplyVector(rotation, Vector3.Forward);
        // at + forward * focusDistance, a product and a sum a component as the operators make them.
        focusPoint.x = at.x + forward.x * focusDistance;
        focusPoint.y = at.y + forward.y * focusDistance;
        focusPoint.z = at.z + forward.z * focusDistance;
        Vector3 focus = focusPoint;
        LightProxy[] chosen = selected;
        LightProxy[] pending = candidates;
        selectedCount = 0;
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
        selectedCount = count;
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

    // Reads the lights, the camera and the ambient colour the push may use, in one engine call,
    // which also puts the main camera's transform (where there is one) in the camera's entry.
    static void Sample()
    {
        Light[] lights = s_SampledLights;
        Transform[] transforms = s_SampledTransforms;
        LightProxy main = mainLight;
        LightProxy point = pointLight;
        s_MainProxyOn = main != null;
        s_PointProxyOn = point != null;
        Light light = s_MainProxyOn ? main.light : null;
        Transform transform = s_MainProxyOn ? main.lightTransform : null;
        if ((object)lights[kMainSample] != (object)light)
            lights[kMainSample] = light;
        if ((object)transforms[kMainSample] != (object)transform)
            transforms[kMainSample] = transform;
        light = s_PointProxyOn ? point.light : null;
        transform = s_PointProxyOn ? point.lightTransform : null;
        if ((object)lights[kPointSample] != (object)light)
            lights[kPointSample] = light;
        if ((object)transforms[kPointSample] != (object)transform)
            transforms[kPointSample] = transform;
        if ((object)transforms[kCameraSample] != (object)cameraTransform)
            transforms[kCameraSample] = cameraTransform;
        int count = kFirstVertexSample;
        if (vertexListNonEmpty)
            for (LightProxy proxy = vertexHead; proxy != null; proxy = proxy.next)
            {
                if (count == lights.Length)
                {
                    GrowSamples();
                    lights = s_SampledLights;
                    transforms = s_SampledTransforms;
                }
                proxy.sample = count;
                light = proxy.light;
                transform = proxy.lightTransform;
                if ((object)lights[count] != (object)light)
                    lights[count] = light;
                if ((object)transforms[count] != (object)transform)
                    transforms[count] = transform;
                ++count;
            }
        for (int i = count; i < s_SampleCount; ++i)
        {
            lights[i] = null;
            transforms[i] = null;
        }
        s_SampleCount = count;
        s_ChangedEnd = Light.ReadFrame(lights, transforms, count, s_Samples, kCameraSample, kAmbientSample);
        cameraTransform = transforms[kCameraSample];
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

    // Every component equal by ==.
    static bool Same(ref Color a, ref Color b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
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
        if (s_Ids == null)
            EnsureIds();
        written[global] = value;
        ++writeCount;
        Shader.SetGlobalColor(s_Ids[global], value);
    }

    static void WriteFloat(int global, float value)
    {
        if (s_Ids == null)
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
