using System;
using System.Collections;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using CoroutineScripts;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
[TestFixture]
public class CoroutineTests
{
    const string Scripts = "CoroutineScripts";

    [TearDown]
    public void ClearScene()
    {
        TestScene.Clear();
    }

    [SetUp]
    public void BeginTrace()
    {
        Frames.Begin();
    }

    static CoroutineHost NewHost(string name, bool traceUpdates)
    {
        int gameObject = TestScene.NewGameObject(name);
        CoroutineHost host = (CoroutineHost)Calls.AddScript(gameObject, Scripts, "CoroutineHost");
        host.traceUpdates = traceUpdates;
        Frames.Run(1);
        Frames.Begin();
        return host;
    }

    [Test]
    public void EachYieldResumesAfterTheStageItNames()
    {
        CoroutineHost host = NewHost("timeline", true);
        host.StartCoroutine(host.YieldOnce("null", null));
        host.StartCoroutine(host.YieldOnce("seconds", new WaitForSeconds(0.5f)));
        host.StartCoroutine(host.YieldOnce("fixed", new WaitForFixedUpdate()));
        host.StartCoroutine(host.YieldOnce("end", new WaitForEndOfFrame()));
        Frames.Run(2);
        CollectionAssert.AreEqual(
            new[] {
                "0:between null start",
                "0:between seconds start",
                "0:between fixed start",
                "0:between end start",
                "1:fixedUpdate FixedUpdate",
                "1:afterFixed fixed resumed",
                "1:update Update",
                "1:afterUpdate null resumed",
                "1:lateUpdate LateUpdate",
                "1:endOfFrame end resumed",
                "2:fixedUpdate FixedUpdate",
                "2:update Update",
                "2:afterUpdate seconds resumed",
                "2:lateUpdate LateUpdate",
            },
            Frames.Take());
    }

    [Test]
    public void WaitForSecondsCountsGameTimeNotFrames()
    {
        CoroutineHost host = NewHost("seconds", false);
        host.StartCoroutine(host.YieldOnce("two", new WaitForSeconds(2)));
        host.StartCoroutine(host.YieldOnce("zero", new WaitForSeconds(0)));
        host.StartCoroutine(host.YieldOnce("negative", new WaitForSeconds(-1)));
        Frames.Run(9);
        CollectionAssert.AreEqual(
            new[] {
                "0:between two start",
                "0:between zero start",
                "0:between negative start",
                "1:afterUpdate zero resumed",
                "1:afterUpdate negative resumed",
                "8:afterUpdate two resumed",
            },
            Frames.Take());
    }

    [Test]
    public void EndOfFrameInALoopRunsOneStepPerFrame()
    {
        CoroutineHost host = NewHost("loop", false);
        host.StartCoroutine(host.Steps("loop", 3, new WaitForEndOfFrame()));
        Frames.Run(3);
        CollectionAssert.AreEqual(
            new[] {
                "0:between loop 0",
                "1:endOfFrame loop 1",
                "2:endOfFrame loop 2",
                "3:endOfFrame loop done",
            },
            Frames.Take());
    }

    [Test]
    public void AnOuterCoroutineResumesWhenTheNestedOneEnds()
    {
        CoroutineHost host = NewHost("nested", false);
        host.StartCoroutine(host.Outer());
        Frames.Run(6);
        CollectionAssert.AreEqual(
            new[] {
                "0:between outer start",
                "0:between inner start",
                "1:afterUpdate inner middle",
                "5:afterUpdate inner done",
                "5:afterUpdate outer resumed",
            },
            Frames.Take());
    }

    [Test]
    public void ACoroutineThatEndsInItsFirstStepGivesNoHandle()
    {
        CoroutineHost host = NewHost("immediate", false);
        Assert.IsNull(host.StartCoroutine(host.Immediate()));
        Assert.IsNotNull(host.StartCoroutine(host.YieldOnce("kept", null)));
        Frames.Run(1);
        CollectionAssert.AreEqual(
            new[] { "0:between immediate", "0:between kept start", "1:afterUpdate kept resumed" },
            Frames.Take());
    }

    [Test]
    public void StartingByNameWithAndWithoutAValue()
    {
        CoroutineHost host = NewHost("by name", false);
        Assert.IsNotNull(host.StartCoroutine("NamedRoutine"));
        Assert.IsNotNull(host.StartCoroutine("NamedWithValue", 7));
        Frames.Run(1);
        CollectionAssert.AreEqual(
            new[] {
                "0:between named start",
                "0:between named value 7",
                "1:afterUpdate named resumed",
                "1:afterUpdate named value resumed",
            },
            Frames.Take());
    }

    [Test]
    public void RefusedStartsAreLoggedOrRaised()
    {
        CoroutineHost host = NewHost("refused", false);
        Calls.BeginLogCapture();
        Assert.IsNull(host.StartCoroutine("NoSuchRoutine"));
        host.gameObject.SetActive(false);
        Assert.IsNull(host.StartCoroutine(host.YieldOnce("inactive", null)));
        Assert.IsNull(host.StartCoroutine("NamedRoutine"));
        string[] log = Calls.EndLogCapture();
        StringAssert.StartsWith("Coroutine 'NoSuchRoutine' couldn't be started!|", log[0]);
        StringAssert.StartsWith(
            "Coroutine couldn't be started because the the game object 'refused' is inactive!|", log[1]);
        StringAssert.StartsWith(
            "Coroutine 'NamedRoutine' couldn't be started because the the game object 'refused' is inactive!|",
            log[2]);
        Assert.AreEqual(3, log.Length);
        CollectionAssert.IsEmpty(Frames.Take());

        Assert.Throws<NullReferenceException>(() => host.StartCoroutine((IEnumerator)null));
        Assert.Throws<NullReferenceException>(() => host.StartCoroutine((string)null, null));
    }

    [Test]
    public void ADestroyedBehaviourStopsItsCoroutinesAndRefusesNewOnes()
    {
        CoroutineHost host = NewHost("destroyed", false);
        host.StartCoroutine(host.Steps("steps", 5, null));
        Frames.Run(1);
        Calls.DestroyImmediately(host);
        Frames.Run(3);
        CollectionAssert.AreEqual(new[] { "0:between steps 0", "1:afterUpdate steps 1" }, Frames.Take());
        Assert.Throws<NullReferenceException>(() => host.StartCoroutine(host.Steps("late", 1, null)));
        // The argument is checked before the behaviour.
        var raised = Assert.Throws<NullReferenceException>(() => host.StartCoroutine((IEnumerator)null));
        Assert.AreEqual("(null)", raised.Message);
        raised = Assert.Throws<NullReferenceException>(() => host.StartCoroutine((string)null, null));
        Assert.AreEqual("(null)", raised.Message);
    }

    [Test]
    public void DeactivationStopsCoroutinesForGoodButDisablingDoesNot()
    {
        CoroutineHost stopped = NewHost("deactivated", false);
        CoroutineHost disabled = NewHost("disabled", false);
        stopped.StartCoroutine(stopped.Steps("stopped", 5, null));
        disabled.StartCoroutine(disabled.Steps("disabled", 2, null));
        disabled.enabled = false;
        Calls.SetGameObjectActive(Calls.NativeInstanceID(stopped.gameObject), false);
        Calls.SetGameObjectActive(Calls.NativeInstanceID(stopped.gameObject), true);
        Frames.Run(3);
        CollectionAssert.AreEqual(
            new[] {
                "0:between stopped 0",
                "0:between disabled 0",
                "1:afterUpdate disabled 1",
                "2:afterUpdate disabled done",
            },
            Frames.Take());
    }

    [Test]
    public void ACoroutineThatDeactivatesItsOwnGameObjectEndsAfterThatStep()
    {
        CoroutineHost host = NewHost("self stopping", false);
        host.StartCoroutine(host.StopsItsOwner());
        Frames.Run(3);
        CollectionAssert.AreEqual(
            new[] {
                "0:between stopper start",
                "1:afterUpdate stopper after deactivate",
            },
            Frames.Take());
    }

    [Test]
    public void AStartMethodReturningAnEnumeratorRunsAsACoroutine()
    {
        int gameObject = TestScene.NewGameObject("start routine");
        Calls.AddScript(gameObject, Scripts, "CoroutineStart");
        Frames.Run(2);
        CollectionAssert.AreEqual(new[] { "1:input Start begins", "2:afterUpdate Start resumed" },
                                  Frames.Take());
    }

    [Test]
    public void ADroppedHandleDoesNotStopItsCoroutine()
    {
        CoroutineHost host = NewHost("dropped", false);
        StartAndDrop(host);
        GC.Collect();
        GC.WaitForPendingFinalizers();
        Frames.Run(3);
        CollectionAssert.AreEqual(
            new[] { "0:between dropped 0", "1:afterUpdate dropped 1", "2:afterUpdate dropped done" },
            Frames.Take());
    }

    [Test]
    public void AnOperationHandleWithoutAnOperationIsFinalizedQuietly()
    {
        // An exception out of its finalizer would end the process; releasing nothing must not log.
        // The stack is scanned conservatively, so of many handles most, not all, are collected.
        EngineState.StartLogCapture();
        WeakReference[] handles = MakeEmptyOperations(100);
        GC.Collect();
        GC.WaitForPendingFinalizers();
        GC.Collect();
        string[] messages = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        int finalized = 0;
        foreach (WeakReference handle in handles)
            if (!handle.IsAlive)
                ++finalized;
        Assert.Greater(finalized, 0, "handles finalized and collected");
        CollectionAssert.IsEmpty(messages);
    }

    // Each tracked past its finalizer: it reads as dead only once the finalizer has run.
    [MethodImpl(MethodImplOptions.NoInlining)]
    static WeakReference[] MakeEmptyOperations(int count)
    {
        WeakReference[] handles = new WeakReference[count];
        for (int i = 0; i < count; ++i)
            handles[i] = new WeakReference(new AsyncOperation(), true);
        return handles;
    }

    [Test]
    public void SetupCoroutineCallsByNameThroughReflection()
    {
        CoroutineHost host = NewHost("reflection", false);
        Assert.IsInstanceOf<IEnumerator>(SetupCoroutine.InvokeMember(host, "NamedRoutine", null));
        Assert.IsInstanceOf<IEnumerator>(SetupCoroutine.InvokeMember(host, "NamedWithValue", 3));
        SetupCoroutine.InvokeStatic(typeof(MessageReceiver), "StaticTick", null);
        CollectionAssert.AreEqual(new[] { "0:between static Tick" }, Frames.Take());
        Assert.Throws<NullReferenceException>(() => SetupCoroutine.InvokeMember(null, "NamedRoutine", null));
    }

    static void StartAndDrop(CoroutineHost host)
    {
        host.StartCoroutine(host.Steps("dropped", 2, null));
    }
}
}
