using System;
using System.Collections.Generic;
using NUnit.Framework;
using Orvo;
using VornaEngine;

namespace VornaScript.PooledTests
{
// The effect job's step over a fake target: the order of a step (delay, progress, the kind, the
// end), the curves, and what each kind does. Frames are 0.25 s and durations 1 s unless a test
// says otherwise, so t runs 0.25, 0.5, 0.75, 1.
[TestFixture]
public class EffectStepTests
{
    const float kFrame = 0.25f;
    const float kTolerance = 1e-5f;

    FakeTarget target;

    [SetUp]
    public void EmptyThePool()
    {
        EffectPool.Reset();
        target = new FakeTarget();
    }

    static void Steps(int count, float frameTime = kFrame)
    {
        for (int i = 0; i < count; ++i)
            OrvoEffect.UpdateAll(frameTime);
    }

    static bool Ended(OrvoEffectHandle run)
    {
        return !run.IsRunning;
    }

    // --- The step ---

    [Test]
    public void ADelayedJobStartsOnTheStepItsDelayRunsOutAndCountsThatStep()
    {
        int starts = 0;
        OrvoEffect job = OrvoEffect.StartFade(target, 0f, 1f, 1f);
        job.SetDelay(0.5f, () => ++starts);
        Steps(2, 0.2f);
        Assert.AreEqual(0, starts);
        Assert.AreEqual(0f, job.elapsed);
        Assert.IsEmpty(target.fades);
        Steps(1, 0.2f);
        Assert.AreEqual(1, starts);
        Assert.AreEqual(0.2f, job.elapsed, kTolerance);
        Assert.AreEqual(0.2f, target.fade, kTolerance);
        Steps(1, 0.2f);
        Assert.AreEqual(1, starts);
    }

    [Test]
    public void ADelayThatRunsOutExactlyOnAFrameStillRaisesItsStart()
    {
        int starts = 0;
        OrvoEffect job = OrvoEffect.StartFade(target, 0f, 1f, 1f);
        job.SetDelay(0.5f, () => ++starts);
        Steps(2);
        Assert.AreEqual(0f, job.delay);
        Assert.AreEqual(0, starts);
        Steps(1);
        Assert.AreEqual(1, starts);
        Assert.AreEqual(kFrame, target.fade, kTolerance);
    }

    [Test]
    public void AJobWithoutADelayNeverRaisesItsStart()
    {
        int starts = 0;
        OrvoEffect job = OrvoEffect.StartFade(target, 0f, 1f, 1f);
        job.onStart += () => ++starts;
        EffectPool.RunToEnd(job, kFrame);
        Assert.AreEqual(0, starts);
    }

    [Test]
    public void AStoppedJobTakesOneLastStepAtTheEndAndFinishesFromTheFreeList()
    {
        OrvoEffect job = OrvoEffect.StartFade(target, 0f, 1f, 10f);
        List<string> finished = new List<string>();
        job.SetOnFinish(
            stopped => finished.Add(stopped + " free " +
                                    (OrvoPooledNode.FreeEnd(OrvoEffect.effectPool).previousFree == job)));
        Steps(1, 1f);
        Assert.AreEqual(0.1f, target.fade, kTolerance);
        OrvoEffect.Stop(job);
        Steps(1, 0.1f);
        Assert.AreEqual(1f, target.fade);
        CollectionAssert.AreEqual(new[] { "True free True" }, finished);
        Assert.AreEqual(0, EffectPool.ActiveCount());
        Assert.IsFalse(job.stopped);
    }

    [Test]
    public void ACompletedJobFinishesUnstoppedAndProgressIsReportedBeforeTheKind()
    {
        OrvoEffect job = OrvoEffect.StartFade(target, 0f, 1f, 1f);
        List<string> seen = new List<string>();
        job.reportProgress = true;
        job.onProgress += (t, phase) => seen.Add(t + "/" + phase + " fade " + target.fades.Count);
        job.onFinish += stopped => seen.Add("finish " + stopped);
        EffectPool.RunToEnd(job, kFrame);
        CollectionAssert.AreEqual(
            new[] { "0.25/-1 fade 0", "0.5/-1 fade 1", "0.75/-1 fade 2", "1/-1 fade 3", "finish False" },
            seen);
    }

    // Each curve at t = 0.5, as a custom step receives it.
    [TestCase(OrvoEffect.CurveLinear, 0f, 0f, 0f, 0.5f)]
    [TestCase(OrvoEffect.CurveSine, 0.25f, 0.5f, 0f, 0.35355339f)]
    [TestCase(OrvoEffect.CurveSine, 1f, 1f, 1.5707964f, -1f)]
    [TestCase(OrvoEffect.CurveQuadratic, 0f, 0f, 0f, 0.25f)]
    [TestCase(OrvoEffect.CurveCubic, 0f, 0f, 0f, 0.125f)]
    [TestCase(OrvoEffect.CurveEighthRoot, 0f, 0f, 0f, 0.91700404f)]
    [TestCase(7, 0f, 0f, 0f, 0.5f)]
    public void TheCurveShapesTheEasedValue(int curve, float frequency, float amplitude, float phaseOffset,
                                            float expected)
    {
        float eased = float.NaN;
        OrvoEffect job = OrvoEffect.StartCustom(target, 0f, 2f,
                                                (o, t, e, elapsed) =>
                                                {
                                                    eased = e;
                                                    return false;
                                                });
        job.SetCurve(curve, frequency, amplitude, phaseOffset);
        Steps(1, 1f);
        Assert.AreEqual(expected, eased, kTolerance);
    }

    [Test]
    public void TwoJobsOnOneObjectPushItsPropertyBlockOnceAFrame()
    {
        FakeTarget other = new FakeTarget();
        OrvoEffect.StartFade(target, 0f, 1f, 1f);
        OrvoEffect.StartPulseRamp(target, 0f, 1f, 1f);
        OrvoEffect.StartColorBlend(other, 0f, 0f, 0f, 0f, 1f, 1f, 1f, 1f, 1f);
        Steps(2);
        Assert.AreEqual(2, target.pushes);
        Assert.AreEqual(2, other.pushes);
        Assert.IsFalse(target.IsDirty);
        Assert.AreSame(target, OrvoEffect.dirtyTargetHead);
        Assert.AreSame(other, OrvoEffect.dirtyTargetHead.NextDirty);
    }

    [Test]
    public void ANewJobHasTheDocumentedDefaults()
    {
        OrvoEffect job = new OrvoEffect();
        Assert.IsFalse(job.reportProgress);
        Assert.AreEqual(0f, job.delay);
        Assert.AreEqual(-1, job.phase);
        Assert.IsFalse(job.stopped);
        Assert.AreEqual(new Vector4(0f, 0f, 0f, 0f), job.current);
        Assert.AreEqual(OrvoEffect.CurveLinear, job.curve);
        Assert.IsTrue(job.customStep(null, 0f, 0f, 0f));
        Assert.AreSame(job, OrvoPooledNode.FreeEnd(OrvoEffect.effectPool).previousFree);
    }

    [Test]
    public void StartsWithoutATargetGiveNoJob()
    {
        Assert.IsNull(OrvoEffect.StartFade(null, 0f, 1f, 1f));
        Assert.IsNull(OrvoEffect.StartSprite(null, 0.25f, 0.25f, 4, 0, 4, 0.1f, 0));
        Assert.IsNull(OrvoEffect.StartShake((Transform)null, 1f, 1f));
        Assert.AreEqual(0, EffectPool.ActiveCount());
    }

    // --- A job object's runs do not leak into each other ---

    [Test]
    public void ARecycledJobReportsProgressToItsNewOwnerOnly()
    {
        EffectPool.TakeAllFree();
        int firstOwner = 0;
        OrvoEffect first = OrvoEffect.StartFade(target, 0f, 1f, kFrame);
        first.reportProgress = true;
        first.onProgress += (t, phase) => ++firstOwner;
        first.SetCurve(OrvoEffect.CurveSine, 3f, 3f, 3f);
        first.SetOffsetOnly();
        first.SetDelay(0.1f, null);
        EffectPool.RunToEnd(first, kFrame);
        Assert.AreEqual(1, firstOwner);

        OrvoEffect second = OrvoEffect.StartShake(new FakePosition(), 1f, 1f);
        Assert.AreSame(first, second);
        Assert.AreEqual(OrvoEffect.CurveLinear, second.curve);
        Assert.IsFalse(second.offsetOnly);
        Assert.IsFalse(second.reportProgress);
        Assert.AreEqual(0f, second.delay);
        Assert.IsNull(second.target);
        second.reportProgress = true;
        int secondOwner = 0;
        second.onProgress += (t, phase) => ++secondOwner;
        Steps(2);
        Assert.AreEqual(1, firstOwner);
        Assert.AreEqual(2, secondOwner);
    }

    [Test]
    public void AKeptHandleStopsOnlyItsOwnRunWhileAKeptJobStopsTheNextOne()
    {
        EffectPool.TakeAllFree();
        OrvoEffect first = OrvoEffect.StartFade(target, 0f, 1f, kFrame);
        OrvoEffectHandle kept = first.Handle;
        Assert.IsTrue(kept.IsRunning);
        Assert.AreSame(first, kept.Job);
        EffectPool.RunToEnd(first, kFrame);
        Assert.IsFalse(kept.IsRunning);
        Assert.IsNull(kept.Job);
        // Stopping a job that has ended marks the free job; its next start clears the mark, so the
        // next run is not cut short.
        OrvoEffect.Stop(first);
        Assert.IsTrue(first.stopped);

        OrvoEffect second = OrvoEffect.StartFade(target, 0f, 1f, 1f);
        Assert.AreSame(first, second);
        Assert.IsFalse(second.stopped);
        OrvoEffectHandle secondRun = second.Handle;
        kept.Stop();
        OrvoEffect.Stop(kept);
        Steps(1);
        Assert.IsTrue(secondRun.IsRunning);
        Assert.AreEqual(0.25f, target.fade);
        // The job object itself names whichever run it is in.
        OrvoEffect.Stop(first);
        Steps(1);
        Assert.IsFalse(secondRun.IsRunning);
        Assert.AreEqual(1f, target.fade);
    }

    [Test]
    public void AFinishHandlerThatStartsTheSameJobAgainKeepsWhatItSets()
    {
        EffectPool.TakeAllFree();
        bool secondFinished = false;
        OrvoEffect first = OrvoEffect.StartFade(target, 0f, 1f, kFrame);
        first.SetOnFinish(stopped =>
                          {
                              OrvoEffect again = OrvoEffect.StartFade(target, 1f, 0f, kFrame);
                              Assert.AreSame(first, again);
                              again.SetOnFinish(againStopped => secondFinished = true);
                          });
        Steps(1);
        Assert.AreEqual(1f, target.fade);
        Assert.IsFalse(secondFinished);
        Steps(1);
        Assert.AreEqual(0f, target.fade);
        Assert.IsTrue(secondFinished);
    }

    // --- The kinds ---

    [Test]
    public void ScrollMovesTheUVsByItsVelocityUntilTheEnd()
    {
        OrvoEffect job = OrvoEffect.StartScroll(target, 0.5f, 1f, 0f, 0.25f, 1f);
        OrvoEffectHandle run = job.Handle;
        Steps(1);
        Assert.AreEqual(new Vector4(0.125f, 0.25f, 0f, 0.0625f), target.uvTransform);
        Assert.IsFalse(target.uvOffsetOnly);
        Steps(2);
        Assert.IsFalse(Ended(run));
        Steps(1);
        Assert.AreEqual(new Vector4(0.5f, 1f, 0f, 0.25f), target.uvTransform);
        Assert.IsTrue(Ended(run));
        Assert.AreEqual(4, target.pushes);
    }

    [Test]
    public void PingPongRestartsForEachRepeat()
    {
        OrvoEffect job = OrvoEffect.StartUVPingPong(target, 0f, 0f, 0f, 0f, 1f, 2f, 3f, 4f, 2, 1f);
        OrvoEffectHandle run = job.Handle;
        Steps(5);
        Assert.AreEqual(new Vector4(0.25f, 0.5f, 0.75f, 1f), target.uvTransform);
        Assert.AreEqual(1, job.repeats);
        Steps(2);
        Assert.IsFalse(Ended(run));
        Steps(1);
        Assert.IsTrue(Ended(run));
        Assert.AreEqual(new Vector4(1f, 2f, 3f, 4f), target.uvTransform);
    }

    static int CellFrame(Vector4 uv)
    {
        return (int)Math.Round(uv.x / 0.25f) + 4 * (int)Math.Round((1f - uv.y) / 0.25f);
    }

    [Test]
    public void ASpriteFromTwoToFiveWithTwoRepeatsShowsTwoThreeFourTwice()
    {
        OrvoEffect job = OrvoEffect.StartSprite(target, 0.25f, 0.25f, 4, 2, 5, 0.1f, 2);
        OrvoEffectHandle run = job.Handle;
        List<int> shown = new List<int>();
        for (int i = 0; i < 6; ++i)
        {
            Assert.IsFalse(Ended(run));
            OrvoEffect.UpdateAll(0.1f);
            Vector4 uv = target.uvTransform;
            Assert.AreEqual(uv.x, uv.z);
            Assert.AreEqual(uv.y, uv.w);
            shown.Add(CellFrame(uv));
        }
        CollectionAssert.AreEqual(new[] { 2, 3, 4, 2, 3, 4 }, shown);
        Assert.IsTrue(Ended(run));
    }

    [Test]
    public void SpriteBlendShowsAFrameAndTheNextAndFadesBetweenThem()
    {
        OrvoEffect.StartSpriteBlend(target, 0.25f, 0.25f, 4, 2, 4, 0.5f, 0);
        Steps(1);
        Assert.AreEqual(0f, target.pulse);
        Assert.AreEqual(new Vector4(0.5f, 1f, 0.75f, 1f), target.uvTransform);
        Steps(1);
        Assert.AreEqual(0.5f, target.pulse);
        Steps(1);
        // Frame 3's next wraps to the first frame.
        Assert.AreEqual(new Vector4(0.75f, 1f, 0.5f, 1f), target.uvTransform);
        Steps(2);
        Assert.AreEqual(new Vector4(0.5f, 1f, 0.75f, 1f), target.uvTransform);
    }

    [Test]
    public void RandomUVDrawsFourValuesInTheUnitRangeEachStep()
    {
        OrvoEffect job = OrvoEffect.StartRandomUV(target, 1f);
        OrvoEffectHandle run = job.Handle;
        Steps(4);
        Assert.AreEqual(4, target.uvTransforms.Count);
        foreach (Vector4 uv in target.uvTransforms)
            foreach (float v in new[] { uv.x, uv.y, uv.z, uv.w })
                Assert.That(v, Is.InRange(0f, 1f));
        Assert.IsTrue(Ended(run));
    }

    [Test]
    public void TilingFollowsTheEasedValueAndEndsAtOne()
    {
        OrvoEffect job = OrvoEffect.StartTiling(target, 2f, 4f, 6f, 8f, 1f);
        job.SetCurve(OrvoEffect.CurveQuadratic, 0f, 0f, 0f);
        Steps(2);
        Assert.AreEqual(new Vector2(3f, 5f), target.tiling);
        Steps(2);
        Assert.AreEqual(new Vector2(1f, 1f), target.tiling);
        Assert.AreEqual(new Vector2(1f, 1f), job.currentTiling);
    }

    [Test]
    public void APulseShowsTheTargetFadesUpAndDownAndHidesItsRenderer()
    {
        target.active = false;
        OrvoEffect.StartPulse(target, 2f, 1f);
        Assert.IsTrue(target.active);
        Steps(2);
        Assert.IsTrue(target.rendererOn);
        Assert.AreEqual(2f, target.fade, kTolerance);
        Steps(2);
        Assert.AreEqual(0f, target.fade);
        Assert.IsFalse(target.rendererOn);
        Assert.AreEqual(0, EffectPool.ActiveCount());
    }

    [Test]
    public void ATriplePulseRunsThreeShortPhasesAndALongOneThenDeactivates()
    {
        OrvoEffect job = OrvoEffect.StartTriplePulse(target, 1f, 1f);
        List<int> phases = new List<int>();
        job.reportProgress = true;
        job.onProgress += (t, phase) => phases.Add(phase);
        Steps(2, 0.1f);
        CollectionAssert.AreEqual(new[] { 0.5f, 1f }, target.fades);
        EffectPool.RunToEnd(job, 0.1f);
        CollectionAssert.AreEqual(new[] { 0, 0, 1, 1, 2, 2, 3, 3 }, phases.GetRange(0, 8));
        Assert.AreEqual(-1, job.phase);
        Assert.AreEqual(0f, target.fade);
        Assert.IsFalse(target.rendererOn);
        Assert.IsFalse(target.active);
    }

    [Test]
    public void AFlickerInPhaseOneIgnoresItsDrawAndFlipsBack()
    {
        OrvoEffect job = OrvoEffect.StartFlicker(target, 1f, 10f);
        job.phase = 1;
        Steps(1);
        Assert.IsEmpty(target.fades);
        Assert.AreEqual(0, job.phase);
        Assert.IsTrue(target.rendererOn);
    }

    [Test]
    public void AFlickerLightsOnlyInPhaseZeroAndEndsHidden()
    {
        OrvoEffect job = OrvoEffect.StartFlicker(target, 1f, 10f);
        int lastCount = 0;
        for (int i = 0; i < 39; ++i)
        {
            int phaseBefore = job.phase;
            Steps(1);
            bool set = target.fades.Count > lastCount;
            lastCount = target.fades.Count;
            if (phaseBefore == 1)
                Assert.IsFalse(set);
            else
                Assert.IsTrue(set);
            if (set && target.fade != 0f)
                Assert.AreEqual(Mathf.Sin((float)Math.PI * job.elapsed / 10f), target.fade, kTolerance);
        }
        Steps(1);
        Assert.AreEqual(0f, target.fade);
        Assert.IsFalse(target.active);
        Assert.IsFalse(target.rendererOn);
        Assert.AreEqual(-1, job.phase);
    }

    [Test]
    public void AGlowLightsItsSlotsAtRandomAndClearsThemAtTheEnd()
    {
        OrvoEffect.StartGlow(target, 2, 1f, 2f, 3f, 0.01f, 0.1f, 1f);
        Assert.AreEqual(new Vector4(1f, 2f, 3f, 1f), target.vectorSlots[2]);
        Steps(3);
        Assert.That(target.floatSlots[2], Is.InRange(0.15f, 0.25f));
        Assert.That(target.fade, Is.InRange(0.01f, 0.1f));
        Assert.IsTrue(target.rendererOn);
        Steps(1);
        Assert.AreEqual(0f, target.floatSlots[2]);
        Assert.AreEqual(0f, target.fade);
        Assert.AreEqual(new Vector4(0f, 0f, 0f, 0f), target.vectorSlots[2]);
        Assert.IsFalse(target.rendererOn);
    }

    [Test]
    public void JitterAddsUpToItsAmountToTheEasedValue()
    {
        OrvoEffect.StartJitter(target, 2f, 6f, 0.1f, 1f);
        Steps(2);
        Assert.That(target.floatSlots[0], Is.InRange(4f, 4.4f));
    }

    // The blend kinds half way with a quadratic curve (eased 0.25), and at their end; the pulse
    // ramp follows t itself.
    [TestCase(OrvoEffect.KindFade, 3f)]
    [TestCase(OrvoEffect.KindPulseRamp, 4f)]
    [TestCase(OrvoEffect.KindColorBlend, 3f)]
    [TestCase(OrvoEffect.KindSecondTintBlend, 3f)]
    [TestCase(OrvoEffect.KindJitter, 3f)]
    public void BlendsGoFromTheirStartToTheirEnd(int kind, float halfWay)
    {
        OrvoEffect job;
        switch (kind)
        {
        case OrvoEffect.KindFade:
            job = OrvoEffect.StartFade(target, 2f, 6f, 1f);
            break;
        case OrvoEffect.KindPulseRamp:
            job = OrvoEffect.StartPulseRamp(target, 2f, 6f, 1f);
            break;
        case OrvoEffect.KindColorBlend:
            job = OrvoEffect.StartColorBlend(target, 2f, 0f, 0f, 0f, 6f, 4f, 4f, 4f, 1f);
            break;
        case OrvoEffect.KindSecondTintBlend:
            job = OrvoEffect.StartSecondTintBlend(target, 2f, 0f, 0f, 6f, 4f, 4f, 1f);
            break;
        default:
            job = OrvoEffect.StartJitter(target, 2f, 6f, 0f, 1f);
            break;
        }
        Assert.AreEqual(kind, job.kind);
        job.SetCurve(OrvoEffect.CurveQuadratic, 0f, 0f, 0f);
        OrvoEffectHandle run = job.Handle;
        Steps(2);
        Assert.AreEqual(halfWay, Observed(kind), kTolerance);
        Steps(2);
        Assert.AreEqual(6f, Observed(kind), kTolerance);
        Assert.IsTrue(Ended(run));
        Assert.AreEqual(4, target.pushes);
        if (kind == OrvoEffect.KindSecondTintBlend)
            Assert.AreEqual(1f, target.secondTint.w);
    }

    float Observed(int kind)
    {
        switch (kind)
        {
        case OrvoEffect.KindFade:
            return target.fade;
        case OrvoEffect.KindPulseRamp:
            return target.pulse;
        case OrvoEffect.KindColorBlend:
            return target.color.x;
        case OrvoEffect.KindSecondTintBlend:
            return target.secondTint.x;
        default:
            return target.floatSlots[0];
        }
    }

    [Test]
    public void NoiseAndFlickerKindsDrawOnEveryThirdFrameAndEndOnTheirSecondValue()
    {
        FakeTarget uvTarget = new FakeTarget();
        FakeTarget setTarget = new FakeTarget();
        OrvoEffect.StartPulseNoise(target, 10f);
        OrvoEffect.StartUVFlicker(uvTarget, 1f, 1f, 1f, 1f, 0f, 0f, 0f, 0f, 2.25f);
        OrvoEffect.StartUVSetFlicker(setTarget, 3, 7, 2.25f);
        int pulses = 0;
        float lastPulse = target.pulse;
        for (int i = 0; i < 8; ++i)
        {
            bool drawFrame = (OrvoEffect.frameCounter + 1) % 3 == 0;
            int uvCount = uvTarget.uvTransforms.Count;
            int setCount = setTarget.uvSetsShown.Count;
            Steps(1);
            Assert.AreEqual(drawFrame ? uvCount + 1 : uvCount, uvTarget.uvTransforms.Count);
            Assert.AreEqual(drawFrame ? setCount + 1 : setCount, setTarget.uvSetsShown.Count);
            if (drawFrame)
            {
                ++pulses;
                Assert.That(target.pulse, Is.InRange(0f, 1f));
            }
            else
                Assert.AreEqual(lastPulse, target.pulse);
            lastPulse = target.pulse;
        }
        Assert.That(pulses, Is.InRange(2, 3));
        Steps(1);
        Assert.AreEqual(new Vector4(0f, 0f, 0f, 0f), uvTarget.uvTransform);
        Assert.AreEqual(7, setTarget.uvSetsShown[setTarget.uvSetsShown.Count - 1]);
        foreach (int shown in setTarget.uvSetsShown)
            Assert.That(shown == 3 || shown == 7);
        Assert.AreEqual(1, EffectPool.ActiveCount());
        Assert.AreEqual(0, setTarget.pushes);
    }

    [Test]
    public void AShakeStaysWithinItsGrowingAmplitudeAndEndsAtRest()
    {
        FakePosition position = new FakePosition();
        position.position = new Vector3(1f, 2f, 3f);
        OrvoEffect job = OrvoEffect.StartShake(position, 0.5f, 1f);
        for (int i = 1; i <= 3; ++i)
        {
            Steps(1);
            float bound = 0.5f * i * kFrame;
            Assert.AreEqual(bound, job.valueB, kTolerance);
            Vector3 offset = position.position - new Vector3(1f, 2f, 3f);
            foreach (float v in new[] { offset.x, offset.y, offset.z })
                Assert.That(Mathf.Abs(v), Is.LessThanOrEqualTo(bound + kTolerance));
        }
        Steps(1);
        Assert.AreEqual(new Vector3(1f, 2f, 3f), position.position);
        Assert.AreEqual(0, EffectPool.ActiveCount());
    }

    [Test]
    public void AFadingShakeStartsAtItsFullReachAndWithAHalfSineIsStillInTheMiddle()
    {
        FakePosition position = new FakePosition();
        OrvoEffect job = OrvoEffect.StartFadingShake(position, 0.5f, 1f);
        Steps(1);
        Assert.AreEqual(0.5f * 0.75f, job.valueB, kTolerance);
        Steps(3);
        Assert.AreEqual(new Vector3(0f, 0f, 0f), position.position);
        Assert.AreEqual(0, EffectPool.ActiveCount());

        job = OrvoEffect.StartFadingShake(position, 0.5f, 1f);
        job.SetCurve(OrvoEffect.CurveSine, 0.5f, 1f, 0f);
        Steps(2);
        Assert.AreEqual(0f, job.valueB, kTolerance);
        Assert.AreEqual(0f, position.position.magnitude, kTolerance);
        Assert.IsNull(OrvoEffect.StartFadingShake((Transform)null, 1f, 1f));
    }

    [Test]
    public void ACustomStepGetsTheProgressAndEndsTheJobWhenItAnswersTrue()
    {
        List<string> calls = new List<string>();
        OrvoEffect job =
            OrvoEffect.StartCustom(target, 0.5f, 2f,
                                   (o, t, eased, elapsed) =>
                                   {
                                       calls.Add((o == null) + " " + t + " " + eased + " " + elapsed);
                                       return elapsed >= 1f;
                                   });
        OrvoEffectHandle run = job.Handle;
        Steps(2);
        CollectionAssert.AreEqual(new[] { "True 0.375 0.375 0.75", "True 0.5 0.5 1" }, calls);
        Assert.IsTrue(Ended(run));
        Assert.AreEqual(2, target.pushes);
        Assert.IsTrue(job.customStep(null, 0f, 0f, 0f));
        // Without a target there is nothing to push.
        OrvoEffect.StartCustom(null, 0f, 1f, null);
        Steps(1);
        Assert.AreEqual(0, EffectPool.ActiveCount());
    }
}
}
