using System.Runtime.CompilerServices;
using VornaEngine;

namespace Orvo
{
// The step of an effect job: the delay, the clock and its curve, the progress report, the kind
// (the common kinds on framework objects here, every other in OrvoEffect.Kinds.cs) and the end.
public partial class OrvoEffect
{
    // This job alone: the walk over the run from it up to the node after it.
    public override void Step()
    {
        StepRun(this, next);
    }

    // How far ahead of the walk its links are read.
    const int kWalkAhead = 3;

    // The driver's walk: each node from first up to end, its next read before its step (a job
    // that ends goes to the free list, and a finish handler may start it again at the end of the
    // active list). A job's whole step is written out here, not called, as this JIT sets every
    // local of a method it takes in line to zero again at each step; a job of the common kinds on
    // a framework object writes the object's records here, with the sums of Mathf.Lerp,
    // Vector4.Lerp and the vector operators spelled out (this JIT takes none of them in line and
    // copies every vector it passes). The other kinds, and stand-in targets, go through ApplyKind.
    static void StepRun(OrvoPooledNode first, OrvoPooledNode end)
    {
        OrvoPooledNode node = first;
        // A few nodes ahead of the walk, read for their links alone: with thousands of jobs each
        // one's first line then comes in while earlier jobs step, rather than when its turn
        // comes. It may follow an ended job's kept links off the list; it only ever reads them.
        OrvoPooledNode ahead = first;
        for (int i = 0; i < kWalkAhead && ahead != end && ahead != null; ++i)
            ahead = ahead.next;
        while (node != end)
        {
            if (ahead != end && ahead != null)
                ahead = ahead.next;
            OrvoEffect job = node as OrvoEffect;
            OrvoPooledNode stepped = node;
            node = stepped.next;
            if (job == null)
            {
                stepped.Step();
                continue;
            }
            float deltaTime = frameTime;
            if (job.waiting && !job.CountDownDelay(deltaTime))
                continue;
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
                if (kind == KindFade || kind == KindPulseRamp)
                {
                    // Mathf.Lerp: a fade follows the curve, a pulse ramp the plain clock.
                    float c = kind == KindFade ? eased : t;
                    if (c < 0f)
                        c = 0f;
                    else if (1f < c)
                        c = 1f;
                    OrvoShaderProperty written = kind == KindFade ? o.fadeProperty : o.pulseProperty;
                    if (written != null)
                        written.floatValue = job.valueA + (job.valueB - job.valueA) * c;
                    MarkStepped(o);
                    if (t >= 1f)
                        job.completed = true;
                }
                else if (kind == KindColorBlend)
                {
                    OrvoShaderProperty color = o.colorProperty;
                    if (color != null)
                    {
                        // Vector4.Lerp.
                        double f = eased < 0f ? 0f : 1f < eased ? 1f : eased;
                        Vector4 a = job.fromColor;
                        Vector4 b = job.toColor;
                        color.vectorValue.x = (float)(a.x + ((double)b.x - a.x) * f);
                        color.vectorValue.y = (float)(a.y + ((double)b.y - a.y) * f);
                        color.vectorValue.z = (float)(a.z + ((double)b.z - a.z) * f);
                        color.vectorValue.w = (float)(a.w + ((double)b.w - a.w) * f);
                    }
                    MarkStepped(o);
                    if (t >= 1f)
                        job.completed = true;
                }
                else if (kind == KindScroll)
                {
                    // AdvanceScroll, then the wrap in place.
                    float direction = job.direction;
                    Vector4 uv = job.current;
                    Vector4 velocity = job.velocity;
                    if (direction < 0f)
                    {
                        uv.x -= (float)(velocity.x * deltaTime);
                        uv.y -= (float)(velocity.y * deltaTime);
                        uv.z -= (float)(velocity.z * deltaTime);
                        uv.w -= (float)(velocity.w * deltaTime);
                    }
                    else if (direction > 0f)
                    {
                        uv.x += (float)(velocity.x * deltaTime);
                        uv.y += (float)(velocity.y * deltaTime);
                        uv.z += (float)(velocity.z * deltaTime);
                        uv.w += (float)(velocity.w * deltaTime);
                    }
                    o.WrapUVTransform(ref uv, job.offsetOnly);
                    job.current = uv;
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
