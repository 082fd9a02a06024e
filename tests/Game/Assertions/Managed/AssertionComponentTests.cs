using System.Collections;
using NUnit.Framework;
using VornaEngine;
using VornaTest.TestScripts;

namespace VornaTest.Tests
{
[TestFixture]
public class AssertionComponentTests
{
    readonly Scene scene = new Scene();

    [TearDown]
    public void DestroyWhatWasMade()
    {
        scene.DestroyAll();
    }

    // An assertion on a probe that holds while its count equals `expected`.
    AssertionComponent AssertCount(PathProbe probe, int expected)
    {
        AssertionComponent assertion = probe.gameObject.AddComponent<AssertionComponent>();
        IntCompareCheck check = ScriptableObject.CreateInstance<IntCompareCheck>();
        assertion.CheckObject = check;
        check.memberPath = "PathProbe.count";
        check.compareTarget = ComparisonTarget.ConstantValue;
        check.SetConstantValue(expected);
        return assertion;
    }

    [Test]
    public void SettingTheCheckMakesItReadTheOwnerFromTheStart()
    {
        GameObject owner = scene.Make("Owner");
        AssertionComponent assertion = owner.AddComponent<AssertionComponent>();
        IntCompareCheck check = ScriptableObject.CreateInstance<IntCompareCheck>();
        check.memberPath = "left";
        check.otherMemberPath = "right";
        assertion.CheckObject = check;
        Assert.AreSame(owner, check.gameObject);
        Assert.AreEqual("", check.memberPath);
        Assert.AreEqual("", check.otherMemberPath);
        Assert.AreEqual(CheckTriggers.OnStart, assertion.triggers);
    }

    [TestCase(CheckTriggers.OnStart | CheckTriggers.AfterTime, CheckTriggers.OnStart, true)]
    [TestCase(CheckTriggers.OnStart | CheckTriggers.AfterTime,
              CheckTriggers.AfterTime | CheckTriggers.OnStart, true)]
    [TestCase(CheckTriggers.OnStart, CheckTriggers.AfterTime | CheckTriggers.OnStart, false)]
    [TestCase(CheckTriggers.OnCollisionStay2D, CheckTriggers.OnCollisionStay2D, true)]
    [TestCase(CheckTriggers.OnUpdate, CheckTriggers.OnStart, false)]
    public void ATriggerIsSelectedWhenAllItsBitsAre(CheckTriggers selected, CheckTriggers asked,
                                                    bool expected)
    {
        AssertionComponent assertion = scene.Make("Owner").AddComponent<AssertionComponent>();
        assertion.triggers = selected;
        Assert.AreEqual(expected, assertion.IsTriggerSelected(asked));
    }

    // Started at frame 10 with the first check one frame later: frames 11 and 12 are checked when
    // repeating every frame; the interval counts from the scheduled frame.
    [TestCase(true, 1, new[] { 10, 11, 12, 13 }, new[] { false, false, true, true })]
    [TestCase(false, 1, new[] { 11, 12, 13, 100 }, new[] { false, true, false, false })]
    [TestCase(true, 3, new[] { 12, 13, 14, 15, 16 }, new[] { true, false, false, true, false })]
    public void TheFrameScheduleFiresAfterTheScheduledFrame(bool repeat, int every, int[] frames,
                                                            bool[] expected)
    {
        AssertionComponent assertion = scene.Make("Owner").AddComponent<AssertionComponent>();
        assertion.repeatByFrames = repeat;
        assertion.repeatEveryFrames = every;
        assertion.nextCheckFrame = 10 + assertion.firstCheckAfterFrames;
        for (int i = 0; i < frames.Length; i++)
            Assert.AreEqual(expected[i], assertion.IsCheckFrame(frames[i]), "frame " + frames[i]);
        if (!repeat)
            Assert.AreEqual(2147483647, assertion.nextCheckFrame);
    }

    // The time schedule waits, checks, and waits and checks again while it repeats; the repeat
    // flag is read at each wait.
    [Test]
    public void TheTimeScheduleChecksAfterEachWaitWhileItRepeats()
    {
        PathProbe probe = scene.Make("Probe").AddComponent<PathProbe>();
        probe.count = 1;
        AssertionComponent once = AssertCount(probe, 1);
        once.triggers = CheckTriggers.AfterTime;
        once.repeatBySeconds = false;
        IEnumerator schedule = once.TimeSchedule();
        Assert.IsTrue(schedule.MoveNext(), "the first wait");
        Assert.IsInstanceOf<WaitForSeconds>(schedule.Current);
        Assert.AreEqual(0, once.checksPerformed);
        Assert.IsFalse(schedule.MoveNext(), "one check, and done");
        Assert.AreEqual(1, once.checksPerformed);

        AssertionComponent repeating = AssertCount(probe, 1);
        repeating.triggers = CheckTriggers.AfterTime;
        schedule = repeating.TimeSchedule();
        for (int wait = 0; wait < 3; wait++)
            Assert.IsTrue(schedule.MoveNext(), "wait " + wait);
        Assert.AreEqual(2, repeating.checksPerformed);
        repeating.repeatBySeconds = false;
        Assert.IsFalse(schedule.MoveNext());
        Assert.AreEqual(3, repeating.checksPerformed);
    }

    [Test]
    public void AFailedCheckIsLoggedOncePerEvaluationWithTheComponentAsContext()
    {
        PathProbe probe = scene.Make("Probe").AddComponent<PathProbe>();
        probe.count = 1;
        AssertionComponent holds = AssertCount(probe, 1);
        AssertionComponent fails = AssertCount(probe, 2);
        using (LogRecorder log = new LogRecorder())
        {
            AssertionChecks.Check(probe.gameObject);
            AssertionChecks.Check(fails);
            Assert.AreEqual(2,
                            log.Count(LogRecorder.ExceptionType,
                                      "FailedAssertionError: IntCompareCheck failed: Probe.PathProbe.count"));
            Assert.AreEqual(2, log.entries.Count);
        }
        Assert.AreEqual(1, holds.checksPerformed);
        Assert.IsFalse(holds.hasFailed);
        Assert.AreEqual(2, fails.checksPerformed);
        Assert.IsTrue(fails.hasFailed);
        probe.count = 2;
        AssertionChecks.Check(fails);
        Assert.IsTrue(fails.hasFailed, "never cleared");
    }

    [Test]
    public void AComponentWithoutACheckIsNotCounted()
    {
        AssertionComponent empty = scene.Make("Empty").AddComponent<AssertionComponent>();
        using (LogRecorder log = new LogRecorder())
        {
            AssertionChecks.Check(empty);
            Assert.AreEqual(1, log.Count(0, "An assertion component has no check object"));
        }
        Assert.AreEqual(0, empty.checksPerformed);
    }

    [Test]
    public void OutsideDebugBuildsNothingIsCheckedAndAssertionsRemoveThemselves()
    {
        PathProbe probe = scene.Make("Probe").AddComponent<PathProbe>();
        AssertionComponent before = AssertCount(probe, 2);
        Native.SetDebugBuild(false);
        AssertionChecks.CheckAll();
        AssertionChecks.Check(before);
        Assert.AreEqual(0, before.checksPerformed);
        AssertionComponent woken = probe.gameObject.AddComponent<AssertionComponent>();
        Assert.IsTrue(woken != null);
        Native.RunDelayedCalls();
        Assert.IsTrue(woken == null, "destroyed at the end of the frame it woke in");
        Assert.IsTrue(before != null);
    }

    [Test]
    public void ADuplicatedAssertionTakesItsOwnCopyOfTheCheck()
    {
        PathProbe probe = scene.Make("Source").AddComponent<PathProbe>();
        AssertionComponent source = AssertCount(probe, 0);
        GameObject copy = (GameObject)Object.Instantiate(probe.gameObject);
        scene.Keep(copy);
        AssertionComponent duplicate = copy.GetComponent<AssertionComponent>();
        Assert.IsTrue(duplicate.CheckObject != source.CheckObject);
        Assert.AreSame(copy, duplicate.CheckObject.gameObject);
        Assert.AreSame(probe.gameObject, source.CheckObject.gameObject);
        Assert.AreEqual("PathProbe.count", duplicate.CheckObject.memberPath);
        copy.GetComponent<PathProbe>().count = 3;
        Assert.IsTrue(source.CheckObject.Evaluate());
        Assert.IsFalse(duplicate.CheckObject.Evaluate());
    }

    [Test]
    public void ACheckSharedBySeveralIsCopiedFromTheFirstWithAWarning()
    {
        PathProbe probe = scene.Make("Source").AddComponent<PathProbe>();
        AssertionComponent source = AssertCount(probe, 0);
        // Copies of an inactive object wake when they are activated, sharing the check until then.
        probe.gameObject.SetActive(false);
        GameObject first = (GameObject)Object.Instantiate(probe.gameObject);
        GameObject second = (GameObject)Object.Instantiate(probe.gameObject);
        scene.Keep(first);
        scene.Keep(second);
        Assert.IsTrue(second.GetComponent<AssertionComponent>().CheckObject == source.CheckObject);
        using (LogRecorder log = new LogRecorder())
        {
            second.SetActive(true);
            Assert.AreEqual(1, log.Count(2, "Several assertion components share"));
        }
        Assert.IsTrue(second.GetComponent<AssertionComponent>().CheckObject != source.CheckObject);
        Assert.IsTrue(first.GetComponent<AssertionComponent>().CheckObject == source.CheckObject);
    }
}
}
