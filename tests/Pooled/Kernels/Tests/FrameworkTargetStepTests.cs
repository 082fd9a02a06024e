using System.Collections.Generic;
using System.Text;
using NUnit.Framework;
using Orvo;
using VornaEngine;

namespace VornaScript.PooledTests
{
// Jobs on framework objects (recorded properties, no engine object behind them), which the driver
// steps in its own walk for the common kinds: the same values at the same steps as through the
// target interface, the same order across kinds and objects, and the same pooling when jobs stop,
// end and start again during a walk.
[TestFixture]
public class FrameworkTargetStepTests
{
    // Not a binary fraction, so that the clock's rounding shows.
    const float kFrame = 0.1f;

    [SetUp]
    public void EmptyThePool()
    {
        EffectPool.Reset();
    }

    static OrvoGameObject WithProperties()
    {
        OrvoGameObject o = new OrvoGameObject();
        o.shaderProperties = new List<OrvoShaderProperty>();
        o.fadeProperty = Record(o, OrvoShaderProperty.FloatKind);
        o.pulseProperty = Record(o, OrvoShaderProperty.FloatKind);
        o.colorProperty = Record(o, OrvoShaderProperty.VectorKind);
        o.secondTintProperty = Record(o, OrvoShaderProperty.VectorKind);
        o.uvTransformProperty = Record(o, OrvoShaderProperty.VectorKind);
        o.tilingOffsetProperty = Record(o, OrvoShaderProperty.VectorKind);
        return o;
    }

    static OrvoShaderProperty Record(OrvoGameObject o, int kind)
    {
        OrvoShaderProperty property = new OrvoShaderProperty();
        property.kind = kind;
        o.shaderProperties.Add(property);
        return property;
    }

    // Every recorded value and the job's own state, exactly.
    static string State(OrvoGameObject o, OrvoEffect job, OrvoEffectHandle run)
    {
        StringBuilder s = new StringBuilder();
        foreach (OrvoShaderProperty property in o.shaderProperties)
            s.Append(Exact(property.floatValue))
                .Append(' ')
                .Append(Exact(property.vectorValue))
                .Append(" | ");
        s.Append(Exact(job.elapsed)).Append(' ').Append(Exact(job.current)).Append(' ');
        s.Append(Exact(job.currentTiling.x)).Append(',').Append(Exact(job.currentTiling.y)).Append(' ');
        return s.Append(run.IsRunning).ToString();
    }

    static string Exact(float v)
    {
        return v.ToString("R");
    }

    static string Exact(Vector4 v)
    {
        return Exact(v.x) + "," + Exact(v.y) + "," + Exact(v.z) + "," + Exact(v.w);
    }

    // A start keeps the UV vector and tiling of the job object's earlier run, so both sides begin
    // from 0.
    static OrvoEffect Start(string which, IOrvoEffectTarget on)
    {
        OrvoEffect job = StartKind(which, on);
        job.current = new Vector4(0f, 0f, 0f, 0f);
        job.currentTiling = new Vector2(0f, 0f);
        return job;
    }

    static OrvoEffect StartKind(string which, IOrvoEffectTarget on)
    {
        OrvoEffect job;
        switch (which)
        {
        case "fade":
            return OrvoEffect.StartFade(on, 0.2f, 0.9f, 1f);
        case "fade from before its start":
            // t below 0 for the first steps, which the blend clamps.
            job = OrvoEffect.StartFade(on, 0.2f, 0.9f, 1f);
            job.elapsed = -0.35f;
            return job;
        case "fade, quadratic":
            job = OrvoEffect.StartFade(on, 0.9f, 0.1f, 0.7f);
            job.SetCurve(OrvoEffect.CurveQuadratic, 0f, 0f, 0f);
            return job;
        case "pulse ramp":
            return OrvoEffect.StartPulseRamp(on, 1f, 0.3f, 0.9f);
        case "colour blend, sine":
            job = OrvoEffect.StartColorBlend(on, 0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0.7f, 0.5f, 0.3f, 1.3f);
            job.SetCurve(OrvoEffect.CurveSine, 0.5f, 1f, 0.1f);
            return job;
        case "scroll":
            return OrvoEffect.StartScroll(on, 3.3f, -2.1f, 0.7f, 1.9f, 1.1f);
        case "scroll, offset only, backwards":
            job = OrvoEffect.StartScroll(on, 3.3f, -2.1f, 0.7f, 1.9f, 0f);
            job.SetOffsetOnly();
            job.direction = -1f;
            return job;
        case "second tint":
            return OrvoEffect.StartSecondTintBlend(on, 0.1f, 0.5f, 0.9f, 0.8f, 0.4f, 0f, 0.6f);
        case "tiling":
            return OrvoEffect.StartTiling(on, 2f, 3f, 0.5f, 0.25f, 0.8f);
        default:
            return OrvoEffect.StartUVPingPong(on, 0f, 0.1f, 0.2f, 0.3f, 0.9f, 0.8f, 0.7f, 0.6f, 2, 0.5f);
        }
    }

    [TestCase("fade")]
    [TestCase("fade from before its start")]
    [TestCase("fade, quadratic")]
    [TestCase("pulse ramp")]
    [TestCase("colour blend, sine")]
    [TestCase("scroll")]
    [TestCase("scroll, offset only, backwards")]
    [TestCase("second tint")]
    [TestCase("tiling")]
    [TestCase("ping-pong")]
    public void AJobOnAFrameworkObjectStepsAsThroughTheTargetInterface(string which)
    {
        OrvoGameObject direct = WithProperties();
        OrvoGameObject viaInterface = WithProperties();
        // The stand-in first: a framework object links only to framework objects on the list.
        OrvoEffect forwardedJob = Start(which, new ForwardingTarget(viaInterface));
        OrvoEffectHandle forwardedRun = forwardedJob.Handle;
        OrvoEffect directJob = Start(which, direct);
        OrvoEffectHandle directRun = directJob.Handle;
        for (int step = 0; step < 20; ++step)
        {
            OrvoEffect.UpdateAll(kFrame);
            Assert.AreEqual(State(viaInterface, forwardedJob, forwardedRun),
                            State(direct, directJob, directRun), "step " + step);
        }
        if (which.Contains("offset only"))
            OrvoEffect.Stop(directRun);
        EffectPool.RunToEnd(directJob, kFrame);
    }

    [Test]
    public void MixedKindsAndTargetsStepInStartOrderAndEachObjectIsListedOnce()
    {
        FakeTarget standIn = new FakeTarget();
        OrvoGameObject a = WithProperties();
        OrvoGameObject b = WithProperties();
        OrvoGameObject c = WithProperties();
        List<string> seen = new List<string>();
        OrvoEffect.StartFade(standIn, 0f, 1f, 1f);
        OrvoEffect.StartFade(a, 0f, 1f, 1f);
        OrvoEffect.StartScroll(b, 0.5f, 0f, 0f, 0f, 0f);
        // A step of the kind switch between two fades of the same object sees the first one's value.
        OrvoEffect.StartCustom(a, 0f, 0f,
                               (o, t, eased, elapsed) =>
                               {
                                   seen.Add(Exact(o.fadeProperty.floatValue));
                                   return false;
                               });
        OrvoEffect.StartTiling(b, 2f, 2f, 1f, 1f, 1f);
        OrvoEffect.StartFade(a, 1f, 0f, 1f);
        OrvoEffect.StartColorBlend(c, 0f, 0f, 0f, 0f, 1f, 1f, 1f, 1f, 1f);
        for (int frame = 0; frame < 2; ++frame)
            OrvoEffect.UpdateAll(0.25f);
        CollectionAssert.AreEqual(new[] { Exact(0.25f), Exact(0.5f) }, seen);
        Assert.AreEqual(0.5f, a.fadeProperty.floatValue);
        Assert.AreEqual(2, standIn.pushes);
        IOrvoEffectTarget head = OrvoEffect.dirtyTargetHead;
        Assert.AreSame(standIn, head);
        Assert.AreSame(a, head.NextDirty);
        Assert.AreSame(b, a.nextDirty);
        Assert.AreSame(c, b.nextDirty);
        Assert.IsNull(c.nextDirty);
        Assert.AreSame(c, OrvoEffect.dirtyTail);
        Assert.IsFalse(a.isDirty || b.isDirty || c.isDirty || standIn.IsDirty);
    }

    [Test]
    public void AJobStoppedByAnEarlierJobsStepTakesItsLastStepInTheSameWalk()
    {
        OrvoGameObject a = WithProperties();
        OrvoGameObject b = WithProperties();
        OrvoEffect fade = null;
        OrvoEffect.StartCustom(a, 0f, 0f,
                               (o, t, eased, elapsed) =>
                               {
                                   OrvoEffect.Stop(fade);
                                   return true;
                               });
        fade = OrvoEffect.StartFade(b, 0.25f, 0.75f, 10f);
        List<bool> finished = new List<bool>();
        fade.SetOnFinish(stopped => finished.Add(stopped));
        OrvoEffect.UpdateAll(kFrame);
        Assert.AreEqual(0.75f, b.fadeProperty.floatValue);
        CollectionAssert.AreEqual(new[] { true }, finished);
        Assert.AreEqual(0, EffectPool.ActiveCount());
    }

    // The walk reads the next job before each step, so the job handed out again at the end of the
    // list is stepped later in the same walk.
    [Test]
    public void AJobReusedByAFinishHandlerStepsOnItsNewTargetLaterInTheSameWalk()
    {
        EffectPool.TakeAllFree();
        OrvoGameObject a = WithProperties();
        OrvoGameObject b = WithProperties();
        OrvoGameObject c = WithProperties();
        OrvoEffect first = OrvoEffect.StartFade(a, 0f, 1f, kFrame);
        OrvoEffectHandle firstRun = first.Handle;
        OrvoEffect again = null;
        first.SetOnFinish(stopped => again = OrvoEffect.StartFade(b, 0f, 0.5f, 2f));
        OrvoEffect.StartPulseRamp(c, 0f, 1f, 1f);
        OrvoEffect.UpdateAll(kFrame);
        Assert.AreSame(first, again);
        Assert.IsFalse(firstRun.IsRunning);
        Assert.IsTrue(again.Handle.IsRunning);
        Assert.AreEqual(1f, a.fadeProperty.floatValue);
        Assert.AreEqual(Mathf.Lerp(0f, 0.5f, kFrame / 2f), b.fadeProperty.floatValue);
        Assert.AreSame(a, OrvoEffect.dirtyHead);
        Assert.AreSame(c, a.nextDirty);
        Assert.AreSame(b, c.nextDirty);
        OrvoEffect.UpdateAll(kFrame);
        Assert.AreEqual(1f, a.fadeProperty.floatValue);
        Assert.AreSame(c, OrvoEffect.dirtyHead);
    }

    // A job's own Step steps that job alone, with the last walk's frame time, even when it ends
    // and its finish handler hands it out again at the end of the active list.
    [Test]
    public void AJobsOwnStepStepsOnlyThatJob()
    {
        EffectPool.TakeAllFree();
        OrvoGameObject a = WithProperties();
        OrvoGameObject b = WithProperties();
        OrvoGameObject c = WithProperties();
        OrvoEffect first = OrvoEffect.StartFade(a, 0f, 1f, 2f * kFrame);
        OrvoEffect second = OrvoEffect.StartPulseRamp(b, 0f, 1f, 1f);
        OrvoEffect.UpdateAll(kFrame);
        OrvoEffect again = null;
        first.SetOnFinish(stopped => again = OrvoEffect.StartFade(c, 0f, 0.5f, 2f));
        float secondElapsed = second.elapsed;
        first.Step();
        Assert.AreEqual(1f, a.fadeProperty.floatValue);
        Assert.AreSame(first, again);
        Assert.AreEqual(0f, again.elapsed);
        Assert.AreEqual(0f, c.fadeProperty.floatValue);
        Assert.AreEqual(secondElapsed, second.elapsed);
        second.Step();
        Assert.AreEqual(secondElapsed + kFrame, second.elapsed);
        Assert.AreEqual(0f, again.elapsed);
    }

    // A job object that ran on a framework object and then on a stand-in (or the other way round)
    // writes only to its current target.
    [TestCase(true)]
    [TestCase(false)]
    public void AReusedJobWritesOnlyToItsNewTarget(bool frameworkFirst)
    {
        EffectPool.TakeAllFree();
        OrvoGameObject o = WithProperties();
        FakeTarget standIn = new FakeTarget();
        OrvoEffect first = frameworkFirst ? OrvoEffect.StartFade(o, 0f, 1f, kFrame)
                                          : OrvoEffect.StartFade(standIn, 0f, 1f, kFrame);
        EffectPool.RunToEnd(first, kFrame);
        OrvoEffect second = frameworkFirst ? OrvoEffect.StartFade(standIn, 0.5f, 0.5f, 1f)
                                           : OrvoEffect.StartFade(o, 0.5f, 0.5f, 1f);
        Assert.AreSame(first, second);
        int standInFades = standIn.fades.Count;
        o.fadeProperty.floatValue = -1f;
        OrvoEffect.UpdateAll(kFrame);
        Assert.AreEqual(frameworkFirst ? -1f : 0.5f, o.fadeProperty.floatValue);
        Assert.AreEqual(frameworkFirst ? standInFades + 1 : standInFades, standIn.fades.Count);
    }

    // An object that has lost its records (or never had them) is still listed and left alone.
    [Test]
    public void AnObjectWithoutTheKindsPropertyOnlyJoinsTheList()
    {
        OrvoGameObject bare = new OrvoGameObject();
        OrvoEffect job = OrvoEffect.StartScroll(bare, 0.5f, 0f, 0f, 0f, 0f);
        OrvoEffect.StartFade(bare, 0f, 1f, 1f);
        OrvoEffect.StartColorBlend(bare, 0f, 0f, 0f, 0f, 1f, 1f, 1f, 1f, 1f);
        OrvoEffect.UpdateAll(kFrame);
        Assert.AreSame(bare, OrvoEffect.dirtyHead);
        Assert.AreEqual(new Vector4(0.05f, 0f, 0f, 0f), job.current);
        Assert.IsFalse(bare.isDirty);
    }
}
}
