using System.Runtime.CompilerServices;
using VornaEngine;

namespace Orvo
{
// What each kind of effect job does in a step: ApplyKind runs the kind, once the step (OrvoEffect.cs)
// has advanced the clock and eased it.
public partial class OrvoEffect
{
    // Answers whether the step changed the target, which the step then marks dirty.
    bool ApplyKind(float t, float eased, float deltaTime)
    {
        IOrvoEffectTarget on = effectTarget;
        switch (kind)
        {
        case KindScroll:
            StepScroll(on, deltaTime);
            EndAt(t);
            return true;
        case KindUVPingPong:
            StepUVPingPong(on, t);
            if (t >= 1f)
            {
                elapsed = 0f;
                CountRepeat();
            }
            return true;
        case KindSprite:
            if (t >= 1f)
                ShowSpriteCell(on);
            return true;
        case KindFrames:
            on.SetUVSet((int)frameCursor);
            AdvanceFrame(deltaTime);
            EndAt(t);
            return false;
        case KindSpriteBlend:
            if (t >= 1f)
                ShowSpriteBlendCells(on);
            else
                on.SetPulse(t);
            return true;
        case KindRandomUV:
            StepRandomUV(on);
            EndAt(t);
            return true;
        case KindTiling:
            StepTiling(on, t, eased);
            return true;
        case KindPulse:
            on.SetRendererEnabled(true, false);
            if (t >= 1f)
            {
                on.SetFade(0f);
                on.SetRendererEnabled(false, false);
                completed = true;
            }
            else
                on.SetFade(Mathf.Sin(kPi * t) * valueA);
            return true;
        case KindTriplePulse:
            StepTriplePulse(on);
            return true;
        case KindFlicker:
            StepFlicker(on, t);
            return true;
        case KindGlow:
            on.SetRendererEnabled(true, false);
            on.SetFloatSlot(slot, Random.Range(0.15f, 0.25f));
            on.SetFade(Random.Range(valueA, valueB));
            if (t >= 1f)
            {
                on.SetFloatSlot(slot, 0f);
                on.SetFade(0f);
                on.ClearVectorSlot(slot);
                on.SetRendererEnabled(false, false);
                completed = true;
            }
            return true;
        case KindJitter:
            on.SetFloatSlot(0, Mathf.Lerp(valueA, valueB, eased + Random.Range(0f, valueC)));
            EndAt(t);
            return true;
        case KindColorBlend:
            StepColorBlend(on, eased);
            EndAt(t);
            return true;
        case KindFade:
            on.SetFade(Mathf.Lerp(valueA, valueB, eased));
            EndAt(t);
            return true;
        case KindSecondTintBlend:
            StepSecondTintBlend(on, eased);
            EndAt(t);
            return true;
        case KindPulseRamp:
            on.SetPulse(Mathf.Lerp(valueA, valueB, t));
            EndAt(t);
            return true;
        case KindPulseNoise:
            if (frameCounter % 3 == 0)
                on.SetPulse(Mathf.Lerp(valueA, valueB, Random.Range(valueA, valueB)));
            EndAt(t);
            return true;
        case KindUVFlicker:
            if (elapsed < duration)
            {
                if (frameCounter % 3 == 0)
                    FlickerUV(on, Random.Range(0, 100) < 50);
            }
            else
            {
                FlickerUV(on, false);
                completed = true;
            }
            return true;
        case KindUVSetFlicker:
            if (elapsed < duration)
            {
                if (frameCounter % 3 == 0)
                    on.SetUVSet(Random.Range(0, 100) < 50 ? intA : intB);
            }
            else
            {
                on.SetUVSet(intB);
                completed = true;
            }
            return false;
        case KindShake:
        case KindFadingShake:
            StepShake(t, eased);
            return false;
        case KindCustom:
            OrvoEffectCustomStep step = customStep;
            completed = step == null || step(target, t, eased, elapsed);
            if (completed || stopped)
                customStep = defaultCustomStep;
            return on != null;
        }
        return false;
    }

    // The kinds that work on vectors step in methods of their own: their vector temporaries would
    // otherwise widen ApplyKind's frame, which every job's step sets up and clears.

    void StepScroll(IOrvoEffectTarget on, float deltaTime)
    {
        AdvanceScroll(deltaTime);
        current = on.SetUVTransform(current, offsetOnly);
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    void AdvanceScroll(float deltaTime)
    {
        if (direction < 0f)
            current -= velocity * deltaTime;
        else if (direction > 0f)
            current += velocity * deltaTime;
    }

    void StepUVPingPong(IOrvoEffectTarget on, float t)
    {
        current = on.SetUVTransform(Vector4.Lerp(uvA, uvB, t), offsetOnly);
    }

    void ShowSpriteCell(IOrvoEffectTarget on)
    {
        Vector2 cell = Cell((int)frame);
        current = on.SetUVTransform(new Vector4(cell.x, cell.y, cell.x, cell.y), offsetOnly);
        elapsed = 0f;
        AdvanceSpriteFrame();
    }

    void ShowSpriteBlendCells(IOrvoEffectTarget on)
    {
        on.SetPulse(0f);
        int shown = (int)frame;
        nextFrame = shown + 1 >= endFrame ? startFrame : shown + 1;
        Vector2 from = Cell(shown);
        Vector2 to = Cell(nextFrame);
        current = on.SetUVTransform(new Vector4(from.x, from.y, to.x, to.y), offsetOnly);
        elapsed = 0f;
        AdvanceSpriteFrame();
    }

    void StepRandomUV(IOrvoEffectTarget on)
    {
        velocity = new Vector4(Random.Range(0f, 1f), Random.Range(0f, 1f), Random.Range(0f, 1f),
                               Random.Range(0f, 1f));
        on.SetUVTransform(velocity, offsetOnly);
    }

    void StepTiling(IOrvoEffectTarget on, float t, float eased)
    {
        if (t >= 1f)
        {
            currentTiling = new Vector2(1f, 1f);
            on.SetTiling(1f, 1f);
            completed = true;
        }
        else
        {
            currentTiling = Vector2.Lerp(fromTiling, toTiling, eased);
            on.SetTiling(currentTiling.x, currentTiling.y);
        }
    }

    void StepColorBlend(IOrvoEffectTarget on, float eased)
    {
        Vector4 color = Vector4.Lerp(fromColor, toColor, eased);
        on.SetColorVector(color.x, color.y, color.z, color.w);
    }

    void StepSecondTintBlend(IOrvoEffectTarget on, float eased)
    {
        Vector4 tint = Vector4.Lerp(fromVector, toVector, eased);
        on.SetSecondTint(tint.x, tint.y, tint.z, tint.w);
    }

    void FlickerUV(IOrvoEffectTarget on, bool first)
    {
        on.SetUVTransform(first ? uvA : uvB, offsetOnly);
    }

    void StepShake(float t, float eased)
    {
        if (t < 1f)
        {
            float a = kind == KindShake ? Mathf.Lerp(0f, valueA, eased) : Mathf.Lerp(valueA, 0f, eased);
            valueB = a;
            shakeTarget.position =
                basePosition + new Vector3(Random.Range(-a, a), Random.Range(-a, a), Random.Range(-a, a));
        }
        else
        {
            shakeTarget.position = basePosition;
            completed = true;
        }
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    void EndAt(float t)
    {
        if (t >= 1f)
            completed = true;
    }

    // A repeat count above 0 counts down and ends the job at 0; 0 or less repeats without end.
    void CountRepeat()
    {
        if (repeats > 0)
        {
            --repeats;
            if (repeats <= 0)
                completed = true;
        }
    }

    Vector2 Cell(int cell)
    {
        int columns = intA < 1 ? 1 : intA;
        return new Vector2((cell % columns) * valueA, 1f - (cell / columns) * valueB);
    }

    void AdvanceSpriteFrame()
    {
        frame += 1f;
        if (frame >= endFrame)
        {
            frame = startFrame;
            CountRepeat();
        }
    }

    // Moves the cursor of a UV-set strip. Set `last` covers [last, last + 1), so the cursor
    // wraps by the strip's length once it reaches last + 1, and likewise below first.
    void AdvanceFrame(float deltaTime)
    {
        if (!Mathf.NearlyEqual(acceleration, 0f))
        {
            float change = acceleration * deltaTime;
            if (currentRate < targetRate)
                currentRate = Mathf.Min(currentRate + change, targetRate);
            else
                currentRate = Mathf.Max(currentRate - change, targetRate);
        }
        frameCursor += currentRate * deltaTime;
        float count = lastFrame - firstFrame + 1f;
        if (frameCursor >= lastFrame + 1f)
        {
            frameCursor -= count;
            CountRepeat();
        }
        else if (frameCursor < firstFrame)
        {
            frameCursor += count;
            CountRepeat();
        }
    }

    void StepTriplePulse(IOrvoEffectTarget on)
    {
        on.SetRendererEnabled(true, false);
        if (phase >= 0 && phase < 3)
        {
            float t = elapsed / (duration * 0.2f);
            if (t >= 1f)
            {
                elapsed = 0f;
                ++phase;
            }
            on.SetFade(Mathf.TriangleWave(t, valueA));
            return;
        }
        float last = elapsed / duration;
        if (last >= 1f)
        {
            on.SetFade(0f);
            on.SetRendererEnabled(false, false);
            on.SetActive(false);
            completed = true;
            phase = -1;
        }
        else
            on.SetFade(Mathf.Sin(kPi * last) * valueA);
    }

    // In phase 0 four draws in ten light it; any other step flips the phase, so a dark step in
    // phase 0 is followed by one that ignores its draw.
    void StepFlicker(IOrvoEffectTarget on, float t)
    {
        on.SetRendererEnabled(true, false);
        if (t >= 1f)
        {
            on.SetFade(0f);
            on.SetActive(false);
            on.SetRendererEnabled(false, false);
            completed = true;
            phase = -1;
            return;
        }
        bool lit = Random.Range(0, 100) < 40;
        if (lit && phase == 0)
            on.SetFade(Mathf.Sin(kPi * t) * valueA);
        else
        {
            if (phase == 0)
                on.SetFade(0f);
            phase = (phase + 1) % 2;
        }
    }
}
}
