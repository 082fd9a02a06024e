using VornaEngine;

namespace Orvo
{
// A pooled effect job: it animates one aspect of one framework object over time (UV scrolls and
// flickers, sprite frames, pulses and fades of shader values, colour blends, a shake of a
// transform). Game code starts jobs with one static call each and calls UpdateAll once a frame;
// a job that ends goes back to the free list of the effect pool for a later start.
//
// Sections: fields; set-up and the driver; setters; start operations. The step is in
// OrvoEffect.Step.cs, what each kind does in OrvoEffect.Kinds.cs, the starts on framework objects
// in OrvoEffect.Starts.cs; the fields all stay here, as the order of fields across a partial
// class's files is not defined.
[System.Runtime.InteropServices.StructLayout(System.Runtime.InteropServices.LayoutKind.Sequential)]
public sealed partial class OrvoEffect : OrvoPooledNode
{
    public const int KindScroll = 0;
    public const int KindUVPingPong = 1;
    public const int KindSprite = 2;
    public const int KindFrames = 3;
    public const int KindSpriteBlend = 4;
    public const int KindRandomUV = 5;
    public const int KindTiling = 6;
    public const int KindPulse = 7;
    public const int KindTriplePulse = 8;
    public const int KindFlicker = 9;
    public const int KindGlow = 10;
    public const int KindJitter = 11;
    public const int KindColorBlend = 12;
    public const int KindFade = 13;
    public const int KindSecondTintBlend = 14;
    public const int KindPulseRamp = 15;
    public const int KindPulseNoise = 16;
    public const int KindUVFlicker = 17;
    public const int KindUVSetFlicker = 18;
    public const int KindShake = 19;
    public const int KindCustom = 20;
    public const int KindFadingShake = 21;

    public const int CurveLinear = 0;
    public const int CurveSine = 1;
    public const int CurveQuadratic = 2;
    public const int CurveCubic = 3;
    public const int CurveEighthRoot = 4;

    const float kPi = (float)System.Math.PI;

    // --- Fields ---

    // What a step of the common kinds reads, first and together: with the layout sequential a step
    // touches the node's links and these, about two cache lines, instead of fields spread over the
    // whole job (thousands of jobs outgrow the cache). effectTarget is what the kinds work on: the
    // framework object (or a test's stand-in); gameTarget is the same object when it is a
    // framework object, whose setters and dirty flag the step then reaches without the interface.
    internal IOrvoEffectTarget effectTarget;
    OrvoGameObject gameTarget;
    public int kind;
    public float elapsed;
    public float duration;
    public float valueA;
    public float valueB;
    public int curve;
    public float direction;
    // The flags before the vectors: a job of a scalar kind then reads only the cache line after
    // its links.
    public bool stopped;
    public bool completed;
    public bool offsetOnly;
    public bool reportProgress;
    // A delay that runs out exactly on a frame leaves `delay` at 0: the start must still follow.
    bool waiting;
    public Vector4 current;
    public Vector4 velocity;
    public Vector4 fromColor;
    public Vector4 toColor;

    public OrvoGameObject target;
    public Transform shakeTransform;
    public event OrvoEffectStart onStart;
    public event OrvoEffectFinish onFinish;
    public OrvoEffectCustomStep customStep;
    public event OrvoEffectProgress onProgress;
    public float delay;
    public int phase = -1;
    public float valueC;
    public int intA;
    public int intB;
    public Vector3 basePosition;
    public Vector4 fromVector;
    public Vector4 toVector;
    public int slot;
    public Vector4 uvA;
    public Vector4 uvB;
    public Vector2 fromTiling;
    public Vector2 toTiling;
    public Vector2 currentTiling;
    public int repeats;
    public float frame;
    public int endFrame;
    public int startFrame;
    public float frequency;
    public float amplitude;
    public float phaseOffset;
    public int nextFrame;
    public float targetRate;
    public float currentRate;
    public float acceleration;
    public float frameCursor;
    public float firstFrame;
    public float lastFrame;

    // The shaken position.
    internal IOrvoPositionTarget shakeTarget;
    OrvoTransformPosition shakeTransformTarget;

    // Bumped by every start; a handle of an earlier run no longer matches.
    int generation;
    bool running;

    readonly OrvoEffectStart defaultStart;
    readonly OrvoEffectFinish defaultFinish;
    readonly OrvoEffectProgress defaultProgress;
    readonly OrvoEffectCustomStep defaultCustomStep;

    public static int effectPool { get; private set; } = -1;
    public static int frameCounter { get; private set; }
    // The objects touched in the last UpdateAll, in the order they were first touched (the
    // kernel tests' stand-ins join the list too, so it is kept through the target interface).
    internal static IOrvoEffectTarget dirtyTargetHead;
    internal static IOrvoEffectTarget dirtyTargetTail;
    // The tail again while it is a framework object, linked to the next one without the interface.
    static OrvoGameObject dirtyGameTail;
    // The frame time of the UpdateAll in progress.
    static float frameTime;

    public static OrvoGameObject dirtyHead
    {
        get {
            return dirtyTargetHead as OrvoGameObject;
        }
    }

    public static OrvoGameObject dirtyTail
    {
        get {
            return dirtyTargetTail as OrvoGameObject;
        }
    }

    // --- Set-up and the driver ---

    public OrvoEffect()
    {
        reportProgress = false;
        delay = 0f;
        phase = -1;
        stopped = false;
        defaultStart = IgnoreStart;
        defaultFinish = IgnoreFinish;
        defaultProgress = IgnoreProgress;
        defaultCustomStep = EndCustomStep;
        onStart = defaultStart;
        onFinish = defaultFinish;
        onProgress = defaultProgress;
        customStep = defaultCustomStep;
        current = new Vector4(0f, 0f, 0f, 0f);
        Init(effectPool);
        AddToFree();
    }

    void IgnoreStart()
    {
    }

    void IgnoreFinish(bool wasStopped)
    {
    }

    void IgnoreProgress(float t, int subPhase)
    {
    }

    bool EndCustomStep(OrvoGameObject stepTarget, float t, float eased, float elapsedTime)
    {
        return true;
    }

    // Makes the effect pool once, with count jobs; withFill lets it grow a job at a time.
    public static void CreateEffectPool(int count, bool withFill)
    {
        if (effectPool >= 0)
            return;
        effectPool = CreatePool();
        if (withFill)
            SetFactory(effectPool, CreateOne);
        for (int i = 0; i < count; ++i)
            new OrvoEffect();
    }

    // Lets go of the pool, so that the next CreateEffectPool makes a new one.
    public static void ForgetEffectPool()
    {
        effectPool = -1;
    }

    public static void CreateOne()
    {
        new OrvoEffect();
    }

    // Steps every active job in the order it was started, then pushes the property block of
    // each object the jobs touched, once per object.
    public static void UpdateAll()
    {
        UpdateAll(Time.deltaTime);
    }

    internal static void UpdateAll(float deltaTime)
    {
        if (effectPool < 0)
            return;
        frameTime = deltaTime;
        ++frameCounter;
        dirtyTargetHead = null;
        dirtyTargetTail = null;
        dirtyGameTail = null;
        StepRun(FirstActive(effectPool), ActiveEnd(effectPool));
        // A framework object links only to framework objects, so from the first one on the walk
        // follows the objects' own fields.
        IOrvoEffectTarget touched = dirtyTargetHead;
        OrvoGameObject pushed = null;
        for (; touched != null; touched = touched.NextDirty)
        {
            pushed = touched as OrvoGameObject;
            if (!ReferenceEquals(pushed, null))
                break;
            touched.ApplyPropertyBlock();
            touched.IsDirty = false;
        }
        for (; !ReferenceEquals(pushed, null); pushed = pushed.nextDirty)
        {
            pushed.ApplyPropertyBlock();
            pushed.isDirty = false;
        }
    }

    public void MarkTargetDirty()
    {
        OrvoGameObject o = gameTarget;
        if (!ReferenceEquals(o, null))
        {
            if (!o.isDirty)
                MarkDirty(o);
            return;
        }
        IOrvoEffectTarget touched = effectTarget;
        if (touched == null || touched.IsDirty)
            return;
        touched.IsDirty = true;
        touched.NextDirty = null;
        AppendDirty(touched);
    }

    static void MarkDirty(OrvoGameObject touched)
    {
        touched.isDirty = true;
        touched.nextDirty = null;
        if (ReferenceEquals(dirtyGameTail, null))
            AppendDirty(touched);
        else
        {
            dirtyGameTail.nextDirty = touched;
            dirtyTargetTail = touched;
        }
        dirtyGameTail = touched;
    }

    static void AppendDirty(IOrvoEffectTarget touched)
    {
        if (dirtyTargetTail == null)
            dirtyTargetHead = touched;
        else
            dirtyTargetTail.NextDirty = touched;
        dirtyTargetTail = touched;
        dirtyGameTail = null;
    }

    // A stopped job runs one last step with t = 1 and ends. A free job keeps the flag until its
    // next start clears it.
    public static void Stop(OrvoEffect job)
    {
        if (job != null)
            job.stopped = true;
    }

    public static void Stop(OrvoEffectHandle handle)
    {
        handle.Stop();
    }

    public static void StopAll()
    {
        if (effectPool < 0)
            return;
        OrvoPooledNode end = ActiveEnd(effectPool);
        for (OrvoPooledNode node = FirstActive(effectPool); node != end; node = node.next)
            ((OrvoEffect)node).stopped = true;
    }

    // This run of the job, for keeping beyond the frame it was started in.
    public OrvoEffectHandle Handle
    {
        get {
            return new OrvoEffectHandle(this, generation);
        }
    }

    internal bool IsRunningGeneration(int runGeneration)
    {
        return running && generation == runGeneration;
    }

    // --- Setters ---

    public void SetOffsetOnly()
    {
        offsetOnly = true;
    }

    public void SetCurve(int curveKind, float curveFrequency, float curveAmplitude, float curvePhaseOffset)
    {
        curve = curveKind;
        frequency = curveFrequency;
        amplitude = curveAmplitude;
        phaseOffset = curvePhaseOffset;
    }

    public void SetDelay(float seconds, OrvoEffectStart handler)
    {
        delay = seconds;
        waiting = seconds > 0f;
        if (handler != null)
            onStart = handler;
    }

    public void SetOnStart(OrvoEffectStart handler)
    {
        onStart = handler;
    }

    public void SetOnFinish(OrvoEffectFinish handler)
    {
        onFinish = handler;
    }

    public void SetOnProgress(OrvoEffectProgress handler)
    {
        onProgress = handler;
    }

    public void SetDuration(float seconds)
    {
        duration = seconds;
    }

    public void SetTargetRate(float rate)
    {
        targetRate = rate;
        if (Mathf.NearlyEqual(acceleration, 0f))
            currentRate = rate;
    }

    public void SetAcceleration(float factor)
    {
        acceleration = Mathf.Abs(targetRate) * factor;
    }

    // --- Start operations ---
    // Each takes a job from the effect pool, or answers null when the pool has none to give (or
    // was never made, or the target is null). Every start begins a clean run: the curve, the
    // delay, the progress report, the offset flag and the handlers of an earlier run of the same
    // job object are reset. The forms here take any effect target (the kernel tests' stand-ins);
    // game code starts jobs on framework objects (OrvoEffect.Starts.cs).

    static OrvoEffect Begin(IOrvoEffectTarget on, int effectKind, float seconds)
    {
        if (effectPool < 0)
            return null;
        OrvoEffect job = GetPooled(effectPool) as OrvoEffect;
        if (job == null)
            return null;
        job.effectTarget = on;
        job.gameTarget = on as OrvoGameObject;
        job.target = job.gameTarget;
        job.shakeTarget = null;
        job.shakeTransform = null;
        job.kind = effectKind;
        job.elapsed = 0f;
        job.duration = seconds;
        job.delay = 0f;
        job.waiting = false;
        job.phase = -1;
        job.curve = CurveLinear;
        job.frequency = 1f;
        job.amplitude = 1f;
        job.phaseOffset = 0f;
        job.offsetOnly = false;
        job.reportProgress = false;
        job.stopped = false;
        job.completed = false;
        job.onStart = job.defaultStart;
        job.onFinish = job.defaultFinish;
        job.onProgress = job.defaultProgress;
        job.customStep = job.defaultCustomStep;
        ++job.generation;
        job.running = true;
        return job;
    }

    internal static OrvoEffect StartScroll(IOrvoEffectTarget on, float x, float y, float z, float w,
                                           float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindScroll, seconds);
        if (job != null)
        {
            job.velocity = new Vector4(x, y, z, w);
            job.direction = 1f;
        }
        return job;
    }

    internal static OrvoEffect StartUVPingPong(IOrvoEffectTarget on, float ax, float ay, float az, float aw,
                                               float bx, float by, float bz, float bw, int repeatCount,
                                               float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindUVPingPong, seconds);
        if (job != null)
        {
            job.uvA = new Vector4(ax, ay, az, aw);
            job.uvB = new Vector4(bx, by, bz, bw);
            job.repeats = repeatCount;
        }
        return job;
    }

    // Frames startFrame up to endFrame (exclusive) of a grid of cells, frameTime seconds each;
    // the first frame shows at the first step.
    internal static OrvoEffect StartSprite(IOrvoEffectTarget on, float cellWidth, float cellHeight,
                                           int columns, int firstCell, int endCell, float frameTime,
                                           int repeatCount)
    {
        return BeginSprite(on, KindSprite, cellWidth, cellHeight, columns, firstCell, endCell, frameTime,
                           repeatCount);
    }

    // As StartSprite, with each frame blended into the next through the pulse property.
    internal static OrvoEffect StartSpriteBlend(IOrvoEffectTarget on, float cellWidth, float cellHeight,
                                                int columns, int firstCell, int endCell, float frameTime,
                                                int repeatCount)
    {
        return BeginSprite(on, KindSpriteBlend, cellWidth, cellHeight, columns, firstCell, endCell, frameTime,
                           repeatCount);
    }

    static OrvoEffect BeginSprite(IOrvoEffectTarget on, int effectKind, float cellWidth, float cellHeight,
                                  int columns, int firstCell, int endCell, float frameTime, int repeatCount)
    {
        OrvoEffect job = on == null ? null : Begin(on, effectKind, frameTime);
        if (job != null)
        {
            job.valueA = cellWidth;
            job.valueB = cellHeight;
            job.intA = columns;
            job.startFrame = firstCell;
            job.frame = firstCell;
            job.endFrame = endCell;
            job.elapsed = frameTime + 1f;
            job.direction = 1f;
            job.repeats = repeatCount;
        }
        return job;
    }

    // UV sets first .. first + count - 1 at rate sets per second (negative plays backwards).
    internal static OrvoEffect StartFrames(IOrvoEffectTarget on, int first, int count, float rate,
                                           int repeatCount, float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindFrames, seconds);
        if (job != null)
        {
            job.firstFrame = first;
            job.frameCursor = first;
            job.lastFrame = first + count - 1;
            job.currentRate = rate;
            job.targetRate = Mathf.Abs(rate);
            job.acceleration = 0f;
            job.repeats = repeatCount;
        }
        return job;
    }

    internal static OrvoEffect StartRandomUV(IOrvoEffectTarget on, float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindRandomUV, seconds);
        if (job != null)
            job.velocity = new Vector4(0f, 0f, 0f, 0f);
        return job;
    }

    internal static OrvoEffect StartTiling(IOrvoEffectTarget on, float fromX, float fromY, float toX,
                                           float toY, float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindTiling, seconds);
        if (job != null)
        {
            job.fromTiling = new Vector2(fromX, fromY);
            job.toTiling = new Vector2(toX, toY);
        }
        return job;
    }

    // Shows the target and fades it in and out once; the renderer is off at the end.
    internal static OrvoEffect StartPulse(IOrvoEffectTarget on, float pulseAmplitude, float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindPulse, seconds);
        if (job != null)
        {
            on.SetActive(true);
            job.valueA = pulseAmplitude;
            job.phase = 0;
        }
        return job;
    }

    internal static OrvoEffect StartTriplePulse(IOrvoEffectTarget on, float pulseAmplitude, float seconds)
    {
        return BeginPhased(on, KindTriplePulse, pulseAmplitude, seconds);
    }

    internal static OrvoEffect StartFlicker(IOrvoEffectTarget on, float flickerAmplitude, float seconds)
    {
        return BeginPhased(on, KindFlicker, flickerAmplitude, seconds);
    }

    static OrvoEffect BeginPhased(IOrvoEffectTarget on, int effectKind, float value, float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, effectKind, seconds);
        if (job != null)
        {
            job.valueA = value;
            job.phase = 0;
        }
        return job;
    }

    // Lights float slot and vector slot `glowSlot` at the world point (x, y, z), fading at random
    // between min and max.
    internal static OrvoEffect StartGlow(IOrvoEffectTarget on, int glowSlot, float x, float y, float z,
                                         float min, float max, float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindGlow, seconds);
        if (job != null)
        {
            job.slot = glowSlot;
            job.valueA = min;
            job.valueB = max;
            on.SetVectorSlotFromWorld(x, y, z, glowSlot);
        }
        return job;
    }

    internal static OrvoEffect StartJitter(IOrvoEffectTarget on, float from, float to, float jitter,
                                           float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindJitter, seconds);
        if (job != null)
        {
            job.valueA = from;
            job.valueB = to;
            job.valueC = jitter;
        }
        return job;
    }

    internal static OrvoEffect StartColorBlend(IOrvoEffectTarget on, float ar, float ag, float ab, float aa,
                                               float br, float bg, float bb, float ba, float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindColorBlend, seconds);
        if (job != null)
        {
            job.fromColor = new Vector4(ar, ag, ab, aa);
            job.toColor = new Vector4(br, bg, bb, ba);
        }
        return job;
    }

    internal static OrvoEffect StartFade(IOrvoEffectTarget on, float from, float to, float seconds)
    {
        return BeginRamp(on, KindFade, from, to, seconds);
    }

    internal static OrvoEffect StartSecondTintBlend(IOrvoEffectTarget on, float ax, float ay, float az,
                                                    float bx, float by, float bz, float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindSecondTintBlend, seconds);
        if (job != null)
        {
            job.fromVector = new Vector4(ax, ay, az, 1f);
            job.toVector = new Vector4(bx, by, bz, 1f);
        }
        return job;
    }

    internal static OrvoEffect StartPulseRamp(IOrvoEffectTarget on, float from, float to, float seconds)
    {
        return BeginRamp(on, KindPulseRamp, from, to, seconds);
    }

    static OrvoEffect BeginRamp(IOrvoEffectTarget on, int effectKind, float from, float to, float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, effectKind, seconds);
        if (job != null)
        {
            job.valueA = from;
            job.valueB = to;
        }
        return job;
    }

    internal static OrvoEffect StartPulseNoise(IOrvoEffectTarget on, float seconds)
    {
        return BeginRamp(on, KindPulseNoise, 0f, 1f, seconds);
    }

    internal static OrvoEffect StartUVFlicker(IOrvoEffectTarget on, float ax, float ay, float az, float aw,
                                              float bx, float by, float bz, float bw, float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindUVFlicker, seconds);
        if (job != null)
        {
            job.uvA = new Vector4(ax, ay, az, aw);
            job.uvB = new Vector4(bx, by, bz, bw);
        }
        return job;
    }

    internal static OrvoEffect StartUVSetFlicker(IOrvoEffectTarget on, int setA, int setB, float seconds)
    {
        OrvoEffect job = on == null ? null : Begin(on, KindUVSetFlicker, seconds);
        if (job != null)
        {
            job.intA = setA;
            job.intB = setB;
        }
        return job;
    }

    // Shakes the transform's position by up to the amplitude, growing with the eased progress;
    // it ends at the position it started from.
    public static OrvoEffect StartShake(Transform transform, float shakeAmplitude, float seconds)
    {
        if (transform == null)
            return null;
        OrvoEffect job = Begin(null, KindShake, seconds);
        if (job != null)
        {
            if (job.shakeTransformTarget == null)
                job.shakeTransformTarget = new OrvoTransformPosition();
            job.shakeTransformTarget.transform = transform;
            job.shakeTransform = transform;
            job.SetShakeTarget(job.shakeTransformTarget, shakeAmplitude);
        }
        return job;
    }

    internal static OrvoEffect StartShake(IOrvoPositionTarget position, float shakeAmplitude, float seconds)
    {
        OrvoEffect job = position == null ? null : Begin(null, KindShake, seconds);
        if (job != null)
            job.SetShakeTarget(position, shakeAmplitude);
        return job;
    }

    // As StartShake, but the reach starts full and falls with the eased progress; with a sine
    // curve of half a wave the shake is strongest at both ends and still in the middle.
    public static OrvoEffect StartFadingShake(Transform transform, float shakeAmplitude, float seconds)
    {
        OrvoEffect job = StartShake(transform, shakeAmplitude, seconds);
        if (job != null)
            job.kind = KindFadingShake;
        return job;
    }

    internal static OrvoEffect StartFadingShake(IOrvoPositionTarget position, float shakeAmplitude,
                                                float seconds)
    {
        OrvoEffect job = StartShake(position, shakeAmplitude, seconds);
        if (job != null)
            job.kind = KindFadingShake;
        return job;
    }

    void SetShakeTarget(IOrvoPositionTarget position, float shakeAmplitude)
    {
        shakeTarget = position;
        basePosition = position.position;
        valueA = shakeAmplitude;
    }

    // Calls step every frame until it answers true; the target may be null.
    internal static OrvoEffect StartCustom(IOrvoEffectTarget on, float startElapsed, float seconds,
                                           OrvoEffectCustomStep step)
    {
        OrvoEffect job = Begin(on, KindCustom, seconds);
        if (job != null)
        {
            job.elapsed = startElapsed;
            if (step != null)
                job.customStep = step;
        }
        return job;
    }
}
}
