using System;
using System.Linq;
using NUnit.Framework;
using ScriptComponents;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
[TestFixture]
public class ScriptComponentTests
{
    const string Scripts = "ScriptComponents";

    readonly System.Collections.Generic.List<int> m_GameObjects = new System.Collections.Generic.List<int>();

    [SetUp]
    public void ClearLog()
    {
        CallLog.Clear();
    }

    // A failed test leaves no behaviour behind to run in the next one's frames.
    [TearDown]
    public void DestroyGameObjects()
    {
        foreach (int gameObject in m_GameObjects)
        {
            try
            {
                Calls.DestroyGameObject(gameObject);
            }
            catch (NullReferenceException)
            {
                // Destroyed by the test, or with its parent.
            }
        }
        m_GameObjects.Clear();
        CallLog.Clear();
        SelfDestroyingUpdate.OnUpdate = null;
    }

    int NewGameObject(string name, bool active)
    {
        int gameObject = Calls.NewGameObject(name, active);
        m_GameObjects.Add(gameObject);
        return gameObject;
    }

    static string[] TakeLog()
    {
        string[] entries = CallLog.Entries.ToArray();
        CallLog.Entries.Clear();
        return entries;
    }

    static MonoBehaviour Add(int gameObject, string className)
    {
        return Calls.AddScript(gameObject, Scripts, className);
    }

    [Test]
    public void EnabledBehaviourAwakesEnablesThenStartsBeforeItsFirstUpdate()
    {
        int gameObject = NewGameObject("lifecycle", true);
        Assert.IsNotNull(Add(gameObject, "Lifecycle"));
        CollectionAssert.AreEqual(new[] { "Lifecycle.Awake", "Lifecycle.OnEnable" }, TakeLog());

        Calls.RunFrame();
        CollectionAssert.AreEqual(
            new[] { "Lifecycle.Start", "Lifecycle.FixedUpdate", "Lifecycle.Update", "Lifecycle.LateUpdate" },
            TakeLog());
        Calls.RunFrame();
        CollectionAssert.AreEqual(
            new[] { "Lifecycle.FixedUpdate", "Lifecycle.Update", "Lifecycle.LateUpdate" }, TakeLog());

        Calls.DestroyGameObject(gameObject);
        CollectionAssert.AreEqual(new[] { "Lifecycle.OnDisable", "Lifecycle.OnDestroy" }, TakeLog());
    }

    [Test]
    public void EachStageRunsInAscendingExecutionOrderThenInJoiningOrder()
    {
        Calls.SetExecutionOrder(Scripts, "EarlyUpdater", -5);
        Calls.SetExecutionOrder(Scripts, "LateUpdater", 10);
        int gameObject = NewGameObject("ordered", true);
        Add(gameObject, "LateUpdater");
        Add(gameObject, "DefaultUpdater");
        Add(gameObject, "EarlyUpdater");
        int second = NewGameObject("ordered too", true);
        Add(second, "DefaultUpdater");

        Calls.RunFrame();
        CollectionAssert.AreEqual(
            new[] {
                "EarlyUpdater.FixedUpdate",
                "LateUpdater.FixedUpdate",
                "EarlyUpdater.Update",
                "DefaultUpdater.Update",
                "DefaultUpdater.Update",
                "LateUpdater.Update",
                "EarlyUpdater.LateUpdate",
                "LateUpdater.LateUpdate",
            },
            TakeLog());
    }

    [Test]
    public void ReenabledBehaviourJoinsAtTheEndOfItsOrder()
    {
        int gameObject = NewGameObject("rejoin", true);
        Behaviour first = Add(gameObject, "DefaultUpdater");
        Behaviour second = Add(gameObject, "Lifecycle");
        Calls.RunFrame();
        TakeLog();

        first.enabled = false;
        first.enabled = true;
        Calls.RunFrame();
        string[] updates = TakeLog().Where(entry => entry.EndsWith(".Update")).ToArray();
        CollectionAssert.AreEqual(new[] { "Lifecycle.Update", "DefaultUpdater.Update" }, updates);
        Assert.IsTrue(second.enabled);
    }

    [Test]
    public void BehaviourOnAnInactiveObjectAwakesOnceWhenActivatedAndTogglesEnableAndDisable()
    {
        int gameObject = NewGameObject("inactive", false);
        Behaviour behaviour = Add(gameObject, "Lifecycle");
        behaviour.enabled = false;
        Calls.RunFrame();
        CollectionAssert.IsEmpty(TakeLog());

        // Disabled on an active object: Awake only.
        Calls.SetGameObjectActive(gameObject, true);
        CollectionAssert.AreEqual(new[] { "Lifecycle.Awake" }, TakeLog());
        Calls.RunFrame();
        CollectionAssert.IsEmpty(TakeLog());

        behaviour.enabled = true;
        CollectionAssert.AreEqual(new[] { "Lifecycle.OnEnable" }, TakeLog());
        Calls.RunFrame();
        CollectionAssert.AreEqual(
            new[] { "Lifecycle.Start", "Lifecycle.FixedUpdate", "Lifecycle.Update", "Lifecycle.LateUpdate" },
            TakeLog());

        behaviour.enabled = false;
        behaviour.enabled = false;
        CollectionAssert.AreEqual(new[] { "Lifecycle.OnDisable" }, TakeLog());
        Calls.RunFrame();
        CollectionAssert.IsEmpty(TakeLog());
        behaviour.enabled = true;
        CollectionAssert.AreEqual(new[] { "Lifecycle.OnEnable" }, TakeLog());

        Calls.SetGameObjectActive(gameObject, false);
        CollectionAssert.AreEqual(new[] { "Lifecycle.OnDisable" }, TakeLog());
        Calls.RunFrame();
        CollectionAssert.IsEmpty(TakeLog());
        Calls.SetGameObjectActive(gameObject, true);
        CollectionAssert.AreEqual(new[] { "Lifecycle.OnEnable" }, TakeLog());
    }

    [Test]
    public void ActivatingAParentWakesTheBehaviourOfItsChild()
    {
        int parent = NewGameObject("parent", false);
        int child = NewGameObject("child", true);
        Calls.SetParent(child, parent);
        Add(child, "Lifecycle");
        CollectionAssert.IsEmpty(TakeLog());

        Calls.SetGameObjectActive(parent, true);
        CollectionAssert.AreEqual(new[] { "Lifecycle.Awake", "Lifecycle.OnEnable" }, TakeLog());
    }

    [Test]
    public void BehaviourThatNeverAwokeGetsNoDisableOrDestroy()
    {
        int gameObject = NewGameObject("never awake", false);
        Add(gameObject, "Lifecycle");
        Calls.DestroyGameObject(gameObject);
        CollectionAssert.IsEmpty(TakeLog());
    }

    [Test]
    public void ScriptWithoutUpdateIsNotCalledInTheUpdateStage()
    {
        int gameObject = NewGameObject("start only", true);
        Add(gameObject, "StartOnly");
        Calls.RunFrame();
        Calls.RunFrame();
        CollectionAssert.AreEqual(new[] { "StartOnly.Start", "StartOnly.LateUpdate", "StartOnly.LateUpdate" },
                                  TakeLog());
    }

    [Test]
    public void BehaviourDestroyingItselfInAwakeGetsNoFurtherCalls()
    {
        CallLog.OnAwake = behaviour => Calls.DestroyImmediately(behaviour);
        int gameObject = NewGameObject("self destroying", true);
        Assert.IsNull(Add(gameObject, "Lifecycle"));
        Calls.RunFrame();
        string[] log = TakeLog();
        Assert.AreEqual("Lifecycle.Awake", log[0]);
        CollectionAssert.DoesNotContain(log, "Lifecycle.OnEnable");
        CollectionAssert.DoesNotContain(log, "Lifecycle.Start");
        CollectionAssert.DoesNotContain(log, "Lifecycle.Update");
    }

    [Test]
    public void DestroyedBehaviourIsRefusedByInternalCalls()
    {
        int gameObject = NewGameObject("destroyed", true);
        Behaviour behaviour = Add(gameObject, "DefaultUpdater");
        Calls.DestroyImmediately(behaviour);
        Assert.Throws<NullReferenceException>(() =>
                                              { bool unused = behaviour.enabled; });
        Assert.Throws<NullReferenceException>(() => behaviour.enabled = true);
        Assert.Throws<NullReferenceException>(() => Calls.NativeInstanceID(behaviour));
        Calls.RunFrame();
        CollectionAssert.IsEmpty(TakeLog());
    }

    [Test]
    public void ExceptionInUpdateIsLoggedWithFileAndLineAndTheFrameGoesOn()
    {
        int gameObject = NewGameObject("throwing", true);
        MonoBehaviour thrower = Add(gameObject, "ThrowingUpdate");
        Add(gameObject, "DefaultUpdater");
        Calls.BeginLogCapture();
        Calls.RunFrame();
        Calls.RunFrame();
        string[] entries = Calls.EndLogCapture();

        CollectionAssert.AreEqual(new[] { "ThrowingUpdate.Update1", "DefaultUpdater.Update",
                                          "ThrowingUpdate.Update2", "DefaultUpdater.Update" },
                                  TakeLog());
        string[] thrown = entries.Where(entry => entry.Contains("update failed")).ToArray();
        Assert.AreEqual(2, thrown.Length);
        string[] fields = thrown[0].Split('|');
        StringAssert.StartsWith("InvalidOperationException: update failed", fields[0]);
        StringAssert.EndsWith("ScriptComponents.cs", fields[1]);
        Assert.AreEqual("124", fields[2]);
        Assert.AreEqual(Calls.NativeInstanceID(thrower).ToString(), fields[3]);
    }

    [Test]
    public void ExceptionInAwakeDisablesTheBehaviour()
    {
        int gameObject = NewGameObject("awake throws", true);
        Calls.BeginLogCapture();
        Behaviour behaviour = Add(gameObject, "ThrowingAwake");
        Calls.RunFrame();
        string[] entries = Calls.EndLogCapture();

        Assert.IsFalse(behaviour.enabled);
        CollectionAssert.IsEmpty(TakeLog());
        Assert.IsTrue(entries.Any(entry => entry.StartsWith("InvalidOperationException: awake failed")));
    }

    [Test]
    public void ExceptionInTheConstructorIsLoggedAndTheInstanceStays()
    {
        int gameObject = NewGameObject("constructor throws", true);
        Calls.BeginLogCapture();
        Assert.IsNotNull(Add(gameObject, "ThrowingConstructor"));
        Calls.RunFrame();
        string[] entries = Calls.EndLogCapture();

        CollectionAssert.AreEqual(new[] { "ThrowingConstructor.Update" }, TakeLog());
        Assert.IsTrue(
            entries.Any(entry => entry.StartsWith("InvalidOperationException: constructor failed")));
    }

    [TestCase("", "NoSuchScript", "The referenced script on this Behaviour is missing!")]
    [TestCase(
        "Statuses", "AbstractBehaviour",
        "The class named 'Statuses.AbstractBehaviour' is abstract. The script class can't be abstract!")]
    [TestCase("Statuses", "NotAScript",
              "The class named 'Statuses.NotAScript' is not derived from MonoBehaviour or ScriptableObject!")]
    public void ScriptWithAMissingOrUnusableClassStaysInertWithAWarning(string nameSpace, string className,
                                                                        string warning)
    {
        int gameObject = NewGameObject("inert", true);
        Calls.BeginLogCapture();
        int component = Calls.AddScriptNamingClass(gameObject, nameSpace, className);
        Calls.RunFrame();
        string[] entries = Calls.EndLogCapture();

        Assert.AreNotEqual(0, component);
        Assert.IsNull(Calls.ScriptInstanceOf(component));
        Assert.IsTrue(
            entries.Any(entry => entry.StartsWith(warning + "|") && entry.EndsWith("|" + component)),
            string.Join("\n", entries));
    }

    [Test]
    public void ManagedWalkMarksEngineObjectsHeldInFieldsArraysListsNestedObjectsAndStatics()
    {
        int gameObject = NewGameObject("holder", true);
        ReferenceHolder holder = (ReferenceHolder)Add(gameObject, "ReferenceHolder");
        MonoBehaviour[] held =
            Enumerable.Range(0, 6).Select(i => Add(gameObject, "DefaultUpdater")).ToArray();
        holder.held = held[0];
        holder.heldArray = new Object[] { null, held[1] };
        holder.heldList = new System.Collections.Generic.List<Object> { held[2] };
        holder.chain = new Node { next = new Node { value = held[3] } };
        holder.chain.next.next = holder.chain;
        ReferenceHolder.StaticHeld = held[4];

        int[] marked = Calls.MarkedByManagedWalk(holder);
        for (int i = 0; i < 5; ++i)
            CollectionAssert.Contains(marked, Calls.NativeInstanceID(held[i]), "held " + i);
        CollectionAssert.DoesNotContain(marked, Calls.NativeInstanceID(held[5]));
        ReferenceHolder.StaticHeld = null;
    }

    static HeldPair Holding(Object value)
    {
        return new HeldPair { count = 1, inner = new Inner { weight = 0.5f, value = value } };
    }

    [Test]
    public void ManagedWalkMarksEngineObjectsHeldInsideValueTypes()
    {
        ReferenceHolder holder = (ReferenceHolder)Add(NewGameObject("holder", true), "ReferenceHolder");
        Texture2D[] held = Enumerable.Range(0, 9).Select(i => new Texture2D(2, 2)).ToArray();
        holder.byKey = new System.Collections.Generic.Dictionary<int, Object> { { 7, held[0] } };
        holder.asKey = new System.Collections.Generic.Dictionary<Object, int> { { held[1], 7 } };
        holder.pair = new System.Collections.Generic.KeyValuePair<string, Object>("key", held[2]);
        holder.inStruct = Holding(held[3]);
        holder.structArray = new[] { Holding(null), Holding(held[4]) };
        holder.structList = new System.Collections.Generic.List<HeldPair> { Holding(held[5]) };
        holder.boxed = Holding(held[6]);
        ReferenceHolder.StaticPair = Holding(held[7]);
        Texture2D unheld = held[8];

        int[] marked = Calls.MarkedByManagedWalk(holder);
        ReferenceHolder.StaticPair = default(HeldPair);
        for (int i = 0; i < 8; ++i)
            CollectionAssert.Contains(marked, Calls.NativeInstanceID(held[i]), "held " + i);
        CollectionAssert.DoesNotContain(marked, Calls.NativeInstanceID(unheld));
    }

    [Test]
    public void ManagedWalkMarksTheBackgroundsAndFontInsideAStylesRecord()
    {
        GUITestCalls.StartGUI();
        try
        {
            ReferenceHolder holder = (ReferenceHolder)Add(NewGameObject("holder", true), "ReferenceHolder");
            Texture2D hover = new Texture2D(2, 2);
            Texture2D unheld = new Texture2D(2, 2);
            Font font = GUITestCalls.CreateTestFont(12);
            holder.style = new GUIStyle();
            holder.style.onHover.background = hover;
            holder.style.font = font;
            int[] marked = Calls.MarkedByManagedWalk(holder);
            CollectionAssert.Contains(marked, Calls.NativeInstanceID(hover));
            CollectionAssert.Contains(marked, Calls.NativeInstanceID(font));
            CollectionAssert.DoesNotContain(marked, Calls.NativeInstanceID(unheld));
        }
        finally
        {
            GUITestCalls.StopGUI();
        }
    }

    [Test]
    public void ScriptableObjectKindAwakesAndEnablesAtLoadAndDisablesBeforeItIsDestroyed()
    {
        Object asset = Calls.NewScriptObject(Scripts, "LoggingAsset", "settings");
        Assert.IsInstanceOf<LoggingAsset>(asset);
        Assert.AreEqual("settings", asset.name);
        CollectionAssert.AreEqual(new[] { "LoggingAsset.Awake", "LoggingAsset.OnEnable" }, TakeLog());
        Calls.RunFrame();
        CollectionAssert.IsEmpty(TakeLog());

        Calls.DestroyImmediately(asset);
        CollectionAssert.AreEqual(new[] { "LoggingAsset.OnDisable", "LoggingAsset.OnDestroy" }, TakeLog());
        Assert.IsTrue(asset == null);
    }

    [Test]
    public void ScriptAndNameSurviveTheSerializedFormAndTheCopyGetsItsOwnInstance()
    {
        Object asset = Calls.NewScriptObject(Scripts, "LoggingAsset", "saved");
        TakeLog();
        Object copy = Calls.CopyThroughSerializedBytes(asset);

        Assert.IsInstanceOf<LoggingAsset>(copy);
        Assert.AreEqual("saved", copy.name);
        Assert.AreNotEqual(Calls.NativeInstanceID(asset), Calls.NativeInstanceID(copy));
        CollectionAssert.AreEqual(new[] { "LoggingAsset.Awake", "LoggingAsset.OnEnable" }, TakeLog());
        Calls.DestroyImmediately(copy);
        Calls.DestroyImmediately(asset);
    }

    [Test]
    public void ScriptAttributesBringRequiredComponentsAndRefuseASecondSingleInstance()
    {
        int gameObject = NewGameObject("attributes", true);
        Calls.BeginLogCapture();
        Assert.IsNotNull(Add(gameObject, "NeedsUpdater"));
        Assert.IsNotNull(Add(gameObject, "OnlyOne"));
        Assert.IsNull(Add(gameObject, "OnlyOne"));
        string[] entries = Calls.EndLogCapture();

        Calls.RunFrame();
        CollectionAssert.AreEqual(new[] { "DefaultUpdater.Update" }, TakeLog());
        Assert.IsTrue(
            entries.Any(
                entry => entry.StartsWith(
                    "Can't add 'OnlyOne' to attributes because a 'OnlyOne' is already added to the game object!|")),
            string.Join("\n", entries));
    }

    [Test]
    public void EngineMessagesReachScriptsWithTheirDatumAndSkipDisabledOnesWhereTheMessageSaysSo()
    {
        int gameObject = NewGameObject("listener", true);
        Behaviour listener = Add(gameObject, "MessageListener");
        Calls.SendEngineMessage(gameObject, "OnApplicationPause", 1);
        Calls.SendEngineMessage(gameObject, "OnLevelWasLoaded", 3);
        Calls.SendEngineMessage(gameObject, "OnJointBreak", 2.5f);
        Calls.SendEngineMessage(gameObject, "OnBecameVisible", 0);
        Calls.SendEngineMessage(gameObject, "OnPreCull", 0);
        CollectionAssert.AreEqual(
            new[] {
                "MessageListener.OnApplicationPause True",
                "MessageListener.OnLevelWasLoaded 3",
                "MessageListener.OnJointBreak 2.5",
                "MessageListener.OnBecameVisible",
                "MessageListener.OnPreCull",
            },
            TakeLog());

        listener.enabled = false;
        Calls.SendEngineMessage(gameObject, "OnApplicationPause", 0);
        Calls.SendEngineMessage(gameObject, "OnPreCull", 0);
        CollectionAssert.AreEqual(new[] { "MessageListener.OnApplicationPause False" }, TakeLog());
    }

    [Test]
    public void EngineMessageReturningAnEnumeratorRunsAsACoroutine()
    {
        int gameObject = NewGameObject("quitting", true);
        Add(gameObject, "MessageListener");
        Calls.SendEngineMessage(gameObject, "OnApplicationQuit", 0);
        CollectionAssert.AreEqual(new[] { "MessageListener.OnApplicationQuit" }, TakeLog());
    }

    [Test]
    public void StartReturningAnEnumeratorRunsAsACoroutineFromTheScheduledStartCall()
    {
        int gameObject = NewGameObject("coroutine start", true);
        Add(gameObject, "CoroutineStart");
        CollectionAssert.IsEmpty(TakeLog());
        Calls.RunFrame();
        CollectionAssert.AreEqual(new[] { "CoroutineStart.Start" }, TakeLog());
    }

    [TestCase(false,
              new[] { "SelfDestroyingUpdate.Update", "DefaultUpdater.Update", "DefaultUpdater.Update" })]
    [TestCase(true, new[] { "SelfDestroyingUpdate.Update" })]
    public void DestroyingItselfOrItsGameObjectDuringUpdateEndsItsCallsAndTheFrameGoesOn(bool wholeGameObject,
                                                                                         string[] expected)
    {
        int gameObject = NewGameObject("destroyed in update", true);
        Add(gameObject, "SelfDestroyingUpdate");
        Add(gameObject, "DefaultUpdater");
        if (wholeGameObject)
            SelfDestroyingUpdate.OnUpdate = behaviour => Calls.DestroyGameObject(gameObject);
        else
            SelfDestroyingUpdate.OnUpdate = behaviour => Calls.DestroyImmediately(behaviour);
        Calls.RunFrame();
        Calls.RunFrame();
        CollectionAssert.AreEqual(expected, TakeLog());
    }
}
}
