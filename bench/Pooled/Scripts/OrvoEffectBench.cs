using System;
using System.Runtime.CompilerServices;
using Orvo;
using VornaEngine;

// The effect driver under load: jobs of four kinds (fade, colour blend, scroll, pulse ramp) that
// never end, two on each framework object, each object with a real mesh renderer and four
// recorded properties. Frames runs the driver; Pushes runs only the property-block pushes of the
// same objects; PlainLoop runs the same step maths over flat arrays.
public static class OrvoEffectBench
{
    const float kFrameTime = 1f / 60f;
    const float kEndless = 1e9f;

    static OrvoGameObject[] objects = new OrvoGameObject[0];
    static int jobCount;

    // The plain loop's state, one entry per job.
    static int[] kinds;
    static float[] elapsed;
    static float[] durations;
    static Vector4[] from;
    static Vector4[] to;
    static Vector4[] current;
    static Vector4[] results;

    public static void Setup(int jobs)
    {
        // The objects are not set up (no scene behind them), so the shared block comes from here.
        if (objects.Length == 0)
            OrvoGameObject.InitFramework();
        OrvoEffect.CreateEffectPool(0, true);
        OrvoEffect.StopAll();
        for (int i = 0; i < 4; ++i)
            OrvoEffect.UpdateAll(kEndless);
        int needed = (jobs + 1) / 2;
        if (objects.Length < needed)
        {
            OrvoGameObject[] grown = new OrvoGameObject[needed];
            Array.Copy(objects, grown, objects.Length);
            for (int i = objects.Length; i < needed; ++i)
                grown[i] = MakeObject(i);
            objects = grown;
        }
        jobCount = jobs;
        kinds = new int[jobs];
        elapsed = new float[jobs];
        durations = new float[jobs];
        from = new Vector4[jobs];
        to = new Vector4[jobs];
        current = new Vector4[jobs];
        results = new Vector4[jobs];
        for (int i = 0; i < jobs; ++i)
        {
            OrvoGameObject target = objects[i / 2];
            int kind = i % 4;
            kinds[i] = kind;
            durations[i] = kEndless;
            from[i] = new Vector4(0f, 0.25f, 0.5f, 1f);
            to[i] = new Vector4(1f, 0.75f, 0.5f, 0f);
            switch (kind)
            {
            case 0:
                OrvoEffect.StartFade(target, 0f, 1f, kEndless);
                break;
            case 1:
                OrvoEffect.StartColorBlend(target, 0f, 0.25f, 0.5f, 1f, 1f, 0.75f, 0.5f, 0f, kEndless);
                break;
            case 2:
                OrvoEffect.StartScroll(target, 0.1f, 0.2f, 0f, 0f, 0f);
                from[i] = new Vector4(0.1f, 0.2f, 0f, 0f);
                break;
            default:
                OrvoEffect.StartPulseRamp(target, 0f, 1f, kEndless);
                break;
            }
        }
    }

    static OrvoGameObject MakeObject(int index)
    {
        GameObject holder = new GameObject("Bench" + index);
        OrvoGameObject o = new OrvoGameObject();
        o.objectRenderer = holder.AddComponent<MeshRenderer>();
        o.shaderProperties = new System.Collections.Generic.List<OrvoShaderProperty>();
        o.fadeProperty = Record(o, OrvoNames.Fade, OrvoShaderProperty.FloatKind);
        o.pulseProperty = Record(o, OrvoNames.Pulse, OrvoShaderProperty.FloatKind);
        o.colorProperty = Record(o, OrvoNames.Color, OrvoShaderProperty.VectorKind);
        o.uvTransformProperty = Record(o, OrvoNames.UVTransform, OrvoShaderProperty.VectorKind);
        return o;
    }

    static OrvoShaderProperty Record(OrvoGameObject o, string name, int kind)
    {
        OrvoShaderProperty property = new OrvoShaderProperty();
        property.name = name;
        property.id = Shader.PropertyToID(name);
        property.kind = kind;
        o.shaderProperties.Add(property);
        return property;
    }

    public static void Frames(int frames)
    {
        for (int f = 0; f < frames; ++f)
            OrvoEffect.UpdateAll(kFrameTime);
    }

    // Pushes per frame: one per object the jobs touch.
    public static int PushesPerFrame()
    {
        return (jobCount + 1) / 2;
    }

    public static void Pushes(int frames)
    {
        int count = PushesPerFrame();
        for (int f = 0; f < frames; ++f)
            for (int i = 0; i < count; ++i)
                objects[i].ApplyPropertyBlock();
    }

    // With the sums of the lerps and vector operators spelled out, as the driver has them (this
    // JIT takes neither in line).
    public static void PlainLoop(int frames)
    {
        for (int f = 0; f < frames; ++f)
            for (int i = 0; i < jobCount; ++i)
            {
                elapsed[i] += kFrameTime;
                float t = elapsed[i] / durations[i];
                if (t > 1f)
                    t = 1f;
                switch (kinds[i])
                {
                case 0:
                case 3:
                    results[i].x = from[i].x + (to[i].x - from[i].x) * Clamp01(t);
                    break;
                case 1:
                    double c = Clamp01(t);
                    results[i].x = (float)(from[i].x + ((double)to[i].x - from[i].x) * c);
                    results[i].y = (float)(from[i].y + ((double)to[i].y - from[i].y) * c);
                    results[i].z = (float)(from[i].z + ((double)to[i].z - from[i].z) * c);
                    results[i].w = (float)(from[i].w + ((double)to[i].w - from[i].w) * c);
                    break;
                default:
                    current[i].x = WrapOnce(current[i].x + (float)(from[i].x * kFrameTime));
                    current[i].y = WrapOnce(current[i].y + (float)(from[i].y * kFrameTime));
                    current[i].z = WrapOnce(current[i].z + (float)(from[i].z * kFrameTime));
                    current[i].w = WrapOnce(current[i].w + (float)(from[i].w * kFrameTime));
                    break;
                }
            }
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    static float Clamp01(float value)
    {
        return value < 0f ? 0f : 1f < value ? 1f : value;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    static float WrapOnce(float value)
    {
        if (value > 1f)
            return value - 1f;
        if (value < 0f)
            return value + 1f;
        return value;
    }

    // Managed bytes the heap grew by per frame over the frames (0 when nothing is allocated).
    public static double BytesPerFrame(int frames)
    {
        long before = GC.GetTotalMemory(false);
        int collections = GC.CollectionCount(0);
        Frames(frames);
        long grown = GC.GetTotalMemory(false) - before;
        if (GC.CollectionCount(0) != collections)
            return -1.0;
        return (double)Math.Max(grown, 0L) / frames;
    }
}
