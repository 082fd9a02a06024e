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
    // framework object costs no call of its own: those kinds call the object's setters directly;
    // the others, and stand-in targets, go through ApplyKind.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    static void StepJob(OrvoEffect job)
    {
        float deltaTime = frameTime;
        if (job.waiting && !job.CountDownDelay(deltaTime))
            return;
        job.elapsed += deltaTime;
        float t = job.stopped ? 1f : 0f;
        if (job.duration > 0f)
        {
            t = job.elapsed / job.duration;
            if (job.stopped || t > 1f)
                t = 1f;
        }
        // Without a positive duration the curve still shapes t (0, or 1 once stopped).
        float eased = job.curve == CurveLinear ? t : job.Ease(t);
        if (job.reportProgress)
            job.ReportProgress(t);
        OrvoGameObject o = job.gameTarget;
        int kind = job.kind;
        bool marks = true;
        if (ReferenceEquals(o, null))
            marks = job.ApplyKind(t, eased, deltaTime);
        else if (kind == KindFade)
        {
            o.SetFade(Mathf.Lerp(job.valueA, job.valueB, eased));
            job.EndAt(t);
        }
        else if (kind == KindPulseRamp)
        {
            o.SetPulse(Mathf.Lerp(job.valueA, job.valueB, t));
            job.EndAt(t);
        }
        else if (kind == KindColorBlend)
        {
            o.SetColorVector(Vector4.Lerp(job.fromColor, job.toColor, eased));
            job.EndAt(t);
        }
        else if (kind == KindScroll)
        {
            job.AdvanceScroll(deltaTime);
            o.WrapUVTransform(ref job.current, job.offsetOnly);
            job.EndAt(t);
        }
        else
            marks = job.ApplyKind(t, eased, deltaTime);
        if (marks)
        {
            // A framework object already on this frame's list (its other jobs) is not marked again;
            // the last one listed is known without reading its flag.
            if (ReferenceEquals(o, null))
                job.MarkTargetDirty();
            else if (!ReferenceEquals(o, dirtyGameTail) && !o.isDirty)
                MarkDirty(o);
        }
        if (job.stopped || job.completed)
            job.End();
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
