using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using NUnit.Framework;
using CoroutineScripts;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
// The legacy animation API as scripts use it: playing by name, the state handles, the
// overloads' defaults, the enumerator, clips made from curves, sampling a clip, and animation
// events delivered to scripts by method name.
[TestFixture]
public class AnimationTests
{
    readonly List<Object> m_Made = new List<Object>();
    double m_Clock;

    [SetUp]
    public void StartClock()
    {
        m_Clock = AnimationTestCalls.Now();
        CoroutineScripts.Trace.Take();
    }

    [TearDown]
    public void Clear()
    {
        foreach (Object made in m_Made)
            if (made != null)
                Object.DestroyImmediate(made);
        m_Made.Clear();
        TestScene.Clear();
    }

    void Advance(double seconds)
    {
        m_Clock += seconds;
        AnimationTestCalls.AdvanceTo(m_Clock);
    }

    // A legacy clip moving the object along x from 0 to `length` over `length` seconds.
    AnimationClip MakeClip(string name, WrapMode wrapMode, float length = 1f)
    {
        AnimationClip clip = new AnimationClip();
        clip.name = name;
        clip.wrapMode = wrapMode;
        clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.Linear(0f, 0f, length, length));
        m_Made.Add(clip);
        return clip;
    }

    Animation MakeAnimation(GameObject gameObject, params AnimationClip[] clips)
    {
        Animation animation = gameObject.AddComponent<Animation>();
        foreach (AnimationClip clip in clips)
            animation.AddClip(clip, clip.name);
        return animation;
    }

    GameObject MakeObject(string name)
    {
        GameObject gameObject = new GameObject(name);
        m_Made.Add(gameObject);
        return gameObject;
    }

    [Test]
    public void PlayByNameAndSpeedThroughTheIndexerAndStop()
    {
        GameObject root = MakeObject("Root");
        Animation animation = MakeAnimation(root, MakeClip("wave", WrapMode.Loop), MakeClip("jump", WrapMode.Once));
        Assert.AreSame(animation, root.animation);
        Assert.IsFalse(animation.isPlaying);
        Assert.IsTrue(animation.Play("wave"));
        animation["wave"].speed = 0.5f;
        Assert.IsTrue(animation.isPlaying);
        Assert.IsTrue(animation.IsPlaying("wave"));
        Advance(0.5);
        Assert.AreEqual(0.25f, root.transform.localPosition.x, 1e-5f);
        animation.Stop();
        Assert.IsFalse(animation.isPlaying);
        Assert.AreSame(animation["wave"], animation["wave"]);
        Assert.AreEqual("jump", animation["jump"].clip.name);
        Assert.IsNull(animation["run"]);
        Assert.IsNull(animation.GetClip("run"));
        Assert.AreEqual(2, animation.GetClipCount());
    }

    [Test]
    public void PlayOfAMissingNameAnswersTrue()
    {
        Animation animation = MakeAnimation(MakeObject("Root"), MakeClip("wave", WrapMode.Loop));
        EngineState.StartLogCapture();
        bool played = animation.Play("run");
        string[] logged = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        Assert.IsTrue(played);
        StringAssert.StartsWith("The animation state run could not be played because it couldn't be found!",
                                string.Join("\n", logged));
    }

    [Test]
    public void GetStateAtIndexOutsideTheStatesThrows()
    {
        Animation animation = MakeAnimation(MakeObject("Root"), MakeClip("a", WrapMode.Loop), MakeClip("b", WrapMode.Loop));
        IEnumerator walk = ((IEnumerable)animation).GetEnumerator();
        VornaException before = Assert.Throws<VornaException>(() => { object current = walk.Current; });
        Assert.AreEqual("Animation State out of bounds!", before.Message);
        var names = new List<string>();
        while (walk.MoveNext())
            names.Add(((AnimationState)walk.Current).clip.name);
        CollectionAssert.AreEqual(new[] { "a", "b" }, names);
        Assert.Throws<VornaException>(() => { object current = walk.Current; }); // index == count
        walk.Reset();
        Assert.IsTrue(walk.MoveNext());
    }

    [Test]
    public void ADeletedStatesHandleThrowsGetRef()
    {
        Animation animation = MakeAnimation(MakeObject("Root"), MakeClip("wave", WrapMode.Loop));
        AnimationState state = animation["wave"];
        Assert.IsTrue(state);
        animation.RemoveClip("wave");
        Assert.IsFalse(state);
        Assert.IsTrue(state == null);
        NullReferenceException thrown = Assert.Throws<NullReferenceException>(() => state.speed = 2f);
        Assert.AreEqual("GetRef", thrown.Message);
    }

    [Test]
    public void ADestroyedComponentThrowsNullReference()
    {
        GameObject root = MakeObject("Root");
        Animation animation = MakeAnimation(root, MakeClip("wave", WrapMode.Loop));
        Object.DestroyImmediate(animation);
        Assert.Throws<NullReferenceException>(() => animation.Play("wave"));
        Assert.Throws<NullReferenceException>(() => animation.Stop());
    }

    [Test]
    public void ShortOverloadsPassTheirDefaults()
    {
        Animation animation = MakeAnimation(MakeObject("Root"), MakeClip("a", WrapMode.Loop), MakeClip("b", WrapMode.Loop),
                                            MakeClip("c", WrapMode.Loop));
        AnimationTestCalls.SetLayer(animation, "c", 1);
        animation.Play("a");
        animation.Play("c");
        animation.CrossFade("b"); // (b, 0.3, StopSameLayer)
        Assert.AreEqual(0.3f, AnimationTestCalls.FadeOutLength(animation, "b"), 1e-6f);
        Assert.AreEqual(0f, AnimationTestCalls.FadeTarget(animation, "a"));
        Assert.AreEqual(1f, AnimationTestCalls.Weight(animation, "c")); // another layer
        animation.Blend("c"); // (c, 1.0, 0.3)
        Assert.AreEqual(1f, AnimationTestCalls.FadeTarget(animation, "c"));
        Assert.AreEqual(0.3f, AnimationTestCalls.FadeOutLength(animation, "c"), 1e-6f);
        animation.CrossFadeQueued("a"); // (a, 0.3, CompleteOthers, StopSameLayer)
        animation.PlayQueued("a");      // (a, CompleteOthers, StopSameLayer) with no fade
        Assert.AreEqual(2, AnimationTestCalls.QueueLength(animation));
        Assert.AreEqual(0.3f, AnimationTestCalls.QueuedFadeLength(animation, 0), 1e-6f);
        Assert.AreEqual(0f, AnimationTestCalls.QueuedFadeLength(animation, 1));
        Assert.IsFalse(animation.Play()); // no default clip
    }

    [Test]
    public void SettingsReadBack()
    {
        AnimationClip wave = MakeClip("wave", WrapMode.Loop);
        Animation animation = MakeAnimation(MakeObject("Root"), wave);
        animation.clip = wave;
        Assert.AreSame(wave, animation.clip);
        animation.animateOnlyIfVisible = true;
        Assert.AreEqual((AnimationCullingType)1, animation.cullingType);
        animation.cullingType = (AnimationCullingType)3;
        Assert.AreEqual((AnimationCullingType)1, animation.cullingType);
        Assert.IsTrue(animation.animateOnlyIfVisible);
        animation.cullingType = AnimationCullingType.AlwaysAnimate;
        Assert.IsFalse(animation.animateOnlyIfVisible);
        animation.wrapMode = WrapMode.PingPong;
        Assert.AreEqual(WrapMode.PingPong, animation.wrapMode);
        animation.localBounds = new Bounds(new Vector3(1, 1, 1), new Vector3(1, 1, 1));
        Assert.AreEqual(new Bounds(), animation.localBounds);
        animation.animatePhysics = true;
        Assert.IsTrue(animation.animatePhysics);
        Assert.IsTrue(animation.Play());
        Assert.IsTrue(animation.IsPlaying("wave"));
    }

    [Test]
    public void ClipsMadeFromCurvesReportTheirRangeAndSettings()
    {
        AnimationClip clip = MakeClip("made", WrapMode.Loop, 2f);
        Assert.AreEqual(2f, clip.length);
        Assert.AreEqual(0f, clip.startTime);
        Assert.AreEqual(2f, clip.stopTime);
        clip.frameRate = 24f;
        Assert.AreEqual(24f, clip.frameRate);
        Assert.AreEqual(WrapMode.Loop, clip.wrapMode);
        Bounds bounds = new Bounds(new Vector3(1, 2, 3), new Vector3(2, 2, 2));
        clip.localBounds = bounds;
        Assert.AreEqual(bounds, clip.localBounds);
        Assert.Throws<NullReferenceException>(() => clip.AddEvent(null));
        Assert.Throws<NullReferenceException>(() => clip.SetCurve("", null, "localPosition.x", null));
        clip.ClearCurves();
        Assert.AreEqual(1f, clip.length); // no curves: the range (0, 1)
        Assert.IsNull(new AnimationInfo().clip);
    }

    [Test]
    public void SampleAnimationWritesTheWrappedPose()
    {
        GameObject root = MakeObject("Root");
        AnimationClip wave = MakeClip("wave", WrapMode.Loop);
        root.SampleAnimation(wave, 2.5f);
        Assert.AreEqual(0.5f, root.transform.localPosition.x, 1e-5f);
        Assert.Throws<NullReferenceException>(() => root.SampleAnimation(null, 0f));
    }

    [Test]
    public void CurvesDriveTheFieldsOfScripts()
    {
        int id = TestScene.NewGameObject("Fielded");
        AnimatedFields fields = (AnimatedFields)Calls.ScriptInstanceOf(
            Calls.AddScriptNamingClass(id, "CoroutineScripts", "AnimatedFields"));
        AnimationClip clip = new AnimationClip();
        m_Made.Add(clip);
        clip.name = "fields";
        clip.wrapMode = WrapMode.Loop;
        EngineState.StartLogCapture();
        clip.SetCurve("", typeof(AnimatedFields), "level", AnimationCurve.Linear(0f, 0f, 1f, 2f));
        clip.SetCurve("", typeof(AnimatedFields), "lit", AnimationCurve.Linear(0f, 1f, 1f, 1f));
        Animation animation = MakeAnimation(fields.gameObject, clip);
        animation.Play("fields");
        Advance(0.5);
        string logged = string.Join("\n", EngineState.LoggedMessages());
        EngineState.StopLogCapture();
        Assert.AreEqual("", logged);
        Assert.AreEqual(1f, fields.level, 1e-5f);
        Assert.IsTrue(fields.lit);
    }

    // --- Events to scripts ---

    Animation EventScene(out GameObject root, params string[] functions)
    {
        int id = TestScene.NewGameObject("Eventful");
        AnimationEventReceiver first = (AnimationEventReceiver)Calls.AddScript(id, "CoroutineScripts", "AnimationEventReceiver");
        first.label = "first";
        AnimationEventReceiver second = (AnimationEventReceiver)Calls.AddScript(id, "CoroutineScripts", "AnimationEventReceiver");
        second.label = "second";
        root = first.gameObject;
        AnimationClip clip = MakeClip("wave", WrapMode.Loop);
        GameObject referenced = MakeObject("Referenced");
        for (int i = 0; i < functions.Length; i++)
            AnimationTestCalls.AddEvent(clip, 0.1f * (i + 1), functions[i], "text", 2.5f, 3, referenced);
        Animation animation = MakeAnimation(root, clip);
        animation.Play("wave");
        return animation;
    }

    string[] Fired()
    {
        string[] lines = CoroutineScripts.Trace.Take();
        for (int i = 0; i < lines.Length; i++)
            lines[i] = lines[i].Substring(lines[i].IndexOf(' ') + 1);
        return lines;
    }

    [Test]
    public void EventsReachEveryScriptWithTheArgumentTheirParameterTakes()
    {
        GameObject root;
        EventScene(out root, "OnNothing", "OnFloat", "OnInt", "OnString", "OnMood", "OnObject", "OnEvent");
        Advance(0.75);
        CollectionAssert.AreEqual(new[] {
            "first nothing", "second nothing", "first float 2.5", "second float 2.5", "first int 3", "second int 3",
            "first string text", "second string text", "first mood Lively", "second mood Lively",
            "first object Referenced", "second object Referenced", "first event True", "second event True" }, Fired());
    }

    [Test]
    public void UnsupportedSignaturesAreLoggedAndThrowingHandlersDoNotStopTheOthers()
    {
        GameObject root;
        EventScene(out root, "OnTwo", "OnVector", "OnThrow", "OnNothing");
        EngineState.StartLogCapture();
        Advance(0.5);
        string logged = string.Join("\n", EngineState.LoggedMessages());
        EngineState.StopLogCapture();
        StringAssert.Contains("Failed to call AnimationEvent OnTwo of class AnimationEventReceiver.\nThe function must "
                              + "have either 0 or 1 parameters and the parameter can only be: string, float, int, "
                              + "enum, Object and AnimationEvent.", logged);
        StringAssert.Contains("Failed to call AnimationEvent OnVector of class AnimationEventReceiver.", logged);
        StringAssert.Contains("event handler failed on purpose", logged);
        CollectionAssert.AreEqual(new[] { "first nothing", "second nothing" }, Fired());
    }

    [Test]
    public void AHandlerThatReturnsAnEnumeratorRunsAsACoroutine()
    {
        GameObject root;
        EventScene(out root, "OnRoutine");
        Advance(0.15);
        CollectionAssert.AreEqual(new[] { "first routine", "second routine" }, Fired());
    }

    [Test]
    public void AnAnimatorTellsItsScriptsOfTheMoveAndOfEachIKLayer()
    {
        GameObject hero = new GameObject("hero");
        m_Made.Add(hero);
        hero.AddComponent<CoroutineScripts.AnimatorMessageReceiver>();
        AnimationTestCalls.PlayAnimator(hero);
        AnimationTestCalls.AnimatorFrame(0.25f);
        // The script moves the object itself; layer 1 has no IK pass.
        CollectionAssert.AreEqual(new[] { "animator move", "animator ik 0", "animator ik 2" }, Fired());
    }

    // --- The animator's state records: six and three 32-bit words ---

    static T FromWords<T>(params int[] words)
    {
        GCHandle handle = GCHandle.Alloc(words, GCHandleType.Pinned);
        try
        {
            return (T)Marshal.PtrToStructure(handle.AddrOfPinnedObject(), typeof(T));
        }
        finally
        {
            handle.Free();
        }
    }

    static int Bits(float value)
    {
        return BitConverter.ToInt32(BitConverter.GetBytes(value), 0);
    }

    [TestCase(1, true)]
    [TestCase(0, false)]
    [TestCase(-7, true)]
    public void AStateRecordAnswersToEitherNameAndToItsTag(int loopFlag, bool loops)
    {
        AnimatorStateInfo info = FromWords<AnimatorStateInfo>(Animator.StringToHash("Idle"),
            Animator.StringToHash("Base.Idle"), Bits(0.25f), Bits(3f), Animator.StringToHash("Ground"), loopFlag);
        Assert.IsTrue(info.IsName("Idle"));
        Assert.IsTrue(info.IsName("Base.Idle"));
        Assert.IsFalse(info.IsName("Walk"));
        Assert.IsFalse(info.IsName("Ground"));
        Assert.IsTrue(info.IsTag("Ground"));
        Assert.IsFalse(info.IsTag("Idle"));
        Assert.AreEqual(Animator.StringToHash("Base.Idle"), info.hashB);
        Assert.AreEqual(0.25f, info.valueA);
        Assert.AreEqual(3f, info.valueB);
        Assert.AreEqual(Animator.StringToHash("Ground"), info.tagHash);
        Assert.AreEqual(loops, info.loop);
    }

    [Test]
    public void ATransitionRecordAnswersToItsNameAndItsOtherName()
    {
        AnimatorTransitionInfo info = FromWords<AnimatorTransitionInfo>(Animator.StringToHash("Idle -> Walk"),
            Animator.StringToHash("Run"), Bits(0.5f));
        Assert.IsTrue(info.IsName("Idle -> Walk"));
        Assert.IsFalse(info.IsName("Run"));
        Assert.IsTrue(info.IsAltName("Run"));
        Assert.IsFalse(info.IsAltName("Idle -> Walk"));
        Assert.AreEqual(Animator.StringToHash("Idle -> Walk"), info.hashA);
        Assert.AreEqual(Animator.StringToHash("Run"), info.hashB);
        Assert.AreEqual(0.5f, info.valueA);
        // An empty record: a null or empty name hashes to 0 and so names it.
        AnimatorTransitionInfo none = new AnimatorTransitionInfo();
        Assert.IsTrue(none.IsName(null));
        Assert.IsTrue(none.IsAltName(""));
    }

    [Test]
    public void AnAnimatorsCurvesDriveTheFieldsOfScripts()
    {
        int id = TestScene.NewGameObject("Fielded");
        AnimatedFields fields = (AnimatedFields)Calls.ScriptInstanceOf(
            Calls.AddScriptNamingClass(id, "CoroutineScripts", "AnimatedFields"));
        AnimationTestCalls.PlayAnimatorOnFields(fields);
        EngineState.StartLogCapture();
        AnimationTestCalls.AnimatorFrame(0.25f);
        AnimationTestCalls.AnimatorFrame(0.25f);
        string logged = string.Join("\n", EngineState.LoggedMessages());
        EngineState.StopLogCapture();
        Assert.AreEqual("", logged);
        Assert.AreEqual(1f, fields.level, 1e-5f);
        Assert.IsTrue(fields.lit);
    }
}
}
