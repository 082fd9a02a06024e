using System.Runtime.CompilerServices;
using VornaEngine;

namespace Orvo
{
// The step of an effect job: the delay, the clock and its curve, the progress report, the kind
// (the common kinds on framework objects here, every other in OrvoEffect.Kinds.cs) and the end.
public partial class OrvoEffect
{
    public override void Step()
    {
        StepJob(this);
    }

    // The whole step, taken in line into the driver's walk so that a job of the common kinds on a
    // framework object costs no call of its own: those kinds write the object's records here,
    // with the sums of Mathf.Lerp, Vector4.Lerp and the vector operators spelled out (this JIT
    // takes none of them in line, and copies every vector it passes); the others, and stand-in
    // targets, go through ApplyKind.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    static void StepJob(OrvoEffect job)
    {
        float deltaTime = frameTime;
        if (job.waiting && !job.CountDownDelay(deltaTime))
            return;
        job.elapsed += deltaTime;
        // Without a positive duration the curve still shapes t (0, or 1 once stopped).
        float t = 0f;
        if (job.duration > 0f)
        {
            t = job.elapsed / job.duration;
            if (t > 1f)
                t = 1f;
        }
        if (job.stopped)
            t = 1f;
        float eased = t;
        if (job.curve != CurveLinear)
            eased = job.Ease(t);
        if (job.reportProgress)
            job.ReportProgress(t);
        OrvoGameObject o = job.gameTarget;
        if ((object)o == null)
        {
            if (job.ApplyKind(t, eased, deltaTime))
                job.MarkTargetDirty();
        }
        else
        {
            int kind = job.kind;
            if (kind == KindFade)
            {
                OrvoShaderProperty fade = o.fadeProperty;
                if (fade != null)
                    fade.floatValue = job.valueA + (job.valueB - job.valueA) * Clamp01(eased);
                MarkStepped(o);
                if (t >= 1f)
                    job.completed = true;
            }
            else if (kind == KindPulseRamp)
            {
                OrvoShaderProperty pulse = o.pulseProperty;
                if (pulse != null)
                    pulse.floatValue = job.valueA + (job.valueB - job.valueA) * Clamp01(t);
                MarkStepped(o);
                if (t >= 1f)
                    job.completed = true;
            }
            else if (kind == KindColorBlend)
            {
                OrvoShaderProperty color = o.colorProperty;
                if (color != null)
                {
                    double f = Clamp01(eased);
                    color.vectorValue.x =
                        (float)(job.fromColor.x + ((double)job.toColor.x - job.fromColor.x) * f);
                    color.vectorValue.y =
                        (float)(job.fromColor.y + ((double)job.toColor.y - job.fromColor.y) * f);
                    color.vectorValue.z =
                        (float)(job.fromColor.z + ((double)job.toColor.z - job.fromColor.z) * f);
                    color.vectorValue.w =
                        (float)(job.fromColor.w + ((double)job.toColor.w - job.fromColor.w) * f);
                }
                MarkStepped(o);
                if (t >= 1f)
                    job.completed = true;
            }
            else if (kind == KindScroll)
            {
                float direction = job.direction;
                if (direction < 0f)
                {
                    job.current.x -= (float)(job.velocity.x * deltaTime);
                    job.current.y -= (float)(job.velocity.y * deltaTime);
                    job.current.z -= (float)(job.velocity.z * deltaTime);
                    job.current.w -= (float)(job.velocity.w * deltaTime);
                }
                else if (direction > 0f)
                {
                    job.current.x += (float)(job.velocity.x * deltaTime);
                    job.current.y += (float)(job.velocity.y * deltaTime);
                    job.current.z += (float)(job.velocity.z * deltaTime);
                    job.current.w += (float)(job.velocity.w * deltaTime);
                }
                o.WrapUVTransform(ref job.current, job.offsetOnly);
                MarkStepped(o);
                if (t >= 1f)
                    job.completed = true;
            }
            else if (job.ApplyKind(t, eased, deltaTime))
                MarkStepped(o);
        }
        if (job.stopped || job.completed)
            job.End();
    }

    // Mathf.Clamp01, in line.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    static float Clamp01(float value)
    {
        return value < 0f ? 0f : 1f < value ? 1f : value;
    }

    // A framework object already on this frame's list (its other jobs) is not marked again; the
    // last one listed is known without reading its flag.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    static void MarkStepped(OrvoGameObject o)
    {
        if ((object)o != (object)dirtyGameTail && !o.isDirty)
            MarkDirty(o);
    }

    // False while the delay lasts; once it runs out the start handler is raised.
    bool CountDownDelay(float deltaTime)
    {
        delay -= deltaTime;
        if (delay >= 0f)
            return false;
        waiting = false;
        OrvoEffectStart started = onStart;
        onStart = defaultStart;
        if (started != null)
            started();
        return true;
    }

    void ReportProgress(float t)
    {
        OrvoEffectProgress report = onProgress;
        if (report != null)
            report(t, phase);
    }

    float Ease(float t)
    {
        switch (curve)
        {
        case CurveSine:
            return amplitude * Mathf.Sin(phaseOffset + 2f * kPi * t * frequency);
        case CurveQuadratic:
            return t * t;
        case CurveCubic:
            return t * t * t;
        case CurveEighthRoot:
            return Mathf.Sqrt(Mathf.Sqrt(Mathf.Sqrt(t)));
        default:
            return t;
        }
    }

    // Back to the free list first; the finish handler runs after the run's state is cleared, so a
    // handler that starts this same job again keeps what it sets on it.
    void End()
    {
        bool wasStopped = stopped;
        Recycle();
        running = false;
        stopped = false;
        completed = false;
        OrvoEffectFinish finished = onFinish;
        onFinish = defaultFinish;
        if (finished != null)
            finished(wasStopped);
    }
}
}
