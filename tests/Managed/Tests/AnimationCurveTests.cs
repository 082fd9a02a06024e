using System;
using NUnit.Framework;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class AnimationCurveTests
{
    static void AssertKey(Keyframe key, float time, float value, float inSlope, float outSlope)
    {
        Assert.AreEqual(time, key.time, "time");
        Assert.AreEqual(value, key.value, "value");
        Assert.AreEqual(inSlope, key.inSlope, "inSlope");
        Assert.AreEqual(outSlope, key.outSlope, "outSlope");
    }

    [Test]
    public void ANewCurveIsEmptyAndEvaluatesToZero()
    {
        AnimationCurve curve = new AnimationCurve();
        Assert.AreEqual(0, curve.length);
        Assert.AreEqual(0, curve.keys.Length);
        Assert.AreEqual(0f, curve.Evaluate(3f));
        Assert.AreEqual(WrapMode.ClampForever, curve.preWrapMode);
        Assert.AreEqual(WrapMode.ClampForever, curve.postWrapMode);
    }

    [Test]
    public void KeysOutOfOrderAreStoredSortedAndReadAsAFreshCopy()
    {
        AnimationCurve curve =
            new AnimationCurve(new[] { new Keyframe(2, 20, 0, 0), new Keyframe(1, 10, 0, 0) });
        Keyframe[] keys = curve.keys;
        Assert.AreEqual(2, keys.Length);
        Assert.AreEqual(1f, keys[0].time);
        Assert.AreEqual(2f, keys[1].time);
        keys[0].value = 99;
        Assert.AreEqual(10f, curve[0].value);
        curve.keys = keys;
        Assert.AreEqual(99f, curve[0].value);
    }

    [Test]
    public void LinearAndEaseInOutMakeTwoKeys()
    {
        AnimationCurve linear = AnimationCurve.Linear(0, 0, 2, 4);
        AssertKey(linear[0], 0, 0, 0, 2);
        AssertKey(linear[1], 2, 4, 2, 0);
        Assert.AreEqual(2f, linear.Evaluate(1f), 1e-6f);
        Assert.AreEqual(4f, linear.Evaluate(10f));

        AnimationCurve ease = AnimationCurve.EaseInOut(0, 0, 1, 1);
        AssertKey(ease[0], 0, 0, 0, 0);
        AssertKey(ease[1], 1, 1, 0, 0);
    }

    [Test]
    public void AddingAKeyTwiceAtOneTimeAddsItOnce()
    {
        AnimationCurve curve = new AnimationCurve();
        Assert.AreEqual(0, curve.AddKey(1f, 5f));
        Assert.AreEqual(-1, curve.AddKey(1f, 6f));
        Assert.AreEqual(-1, curve.AddKey(new Keyframe(1, 7, 0, 0)));
        Assert.AreEqual(1, curve.length);
        Assert.AreEqual(1, curve.AddKey(new Keyframe(2, 7, 3, 4)));
        AssertKey(curve[1], 2, 7, 3, 4);
    }

    [Test]
    public void AddKeyByTimeAndValueSmoothsTheNeighbours()
    {
        AnimationCurve curve = new AnimationCurve();
        curve.AddKey(0f, 0f);
        curve.AddKey(2f, 4f);
        Assert.AreEqual(2f, curve[0].outSlope);
        Assert.AreEqual(2f, curve[1].inSlope);
        curve.SmoothTangents(0, 0f);
        Assert.AreEqual(2f, curve[0].inSlope);
    }

    [Test]
    public void MovingTheOnlyKeyAnswersIndexZero()
    {
        AnimationCurve curve = new AnimationCurve(new[] { new Keyframe(1, 1, 0, 0) });
        Assert.AreEqual(0, curve.MoveKey(0, new Keyframe(5, 2, 0, 0)));
        Assert.AreEqual(5f, curve[0].time);
        curve.RemoveKey(0);
        Assert.AreEqual(0, curve.length);
    }

    [Test]
    public void BadIndicesRaiseIndexOutOfRangeNamingTheCall()
    {
        AnimationCurve curve = new AnimationCurve(new[] { new Keyframe(1, 1, 0, 0) });
        Assert.AreEqual("GetKey", Assert
                                      .Throws<IndexOutOfRangeException>(() =>
                                                                        { Keyframe k = curve[-1]; })
                                      .Message);
        Assert.AreEqual("GetKey", Assert
                                      .Throws<IndexOutOfRangeException>(() =>
                                                                        { Keyframe k = curve[1]; })
                                      .Message);
        Assert.AreEqual(
            "MoveKey",
            Assert.Throws<IndexOutOfRangeException>(() => curve.MoveKey(1, new Keyframe())).Message);
        Assert.AreEqual("RemoveKey",
                        Assert.Throws<IndexOutOfRangeException>(() => curve.RemoveKey(3)).Message);
        Assert.AreEqual("SmoothTangents",
                        Assert.Throws<IndexOutOfRangeException>(() => curve.SmoothTangents(-2, 0f)).Message);
        Assert.AreEqual(1, curve.length);
    }

    [Test]
    public void UnknownWrapModesReadBackAsClamp()
    {
        AnimationCurve curve = new AnimationCurve();
        curve.preWrapMode = (WrapMode)1;
        Assert.AreEqual((WrapMode)8, curve.preWrapMode);
        curve.postWrapMode = WrapMode.PingPong;
        Assert.AreEqual(WrapMode.PingPong, curve.postWrapMode);
        curve.postWrapMode = WrapMode.Loop;
        Assert.AreEqual(WrapMode.Loop, curve.postWrapMode);
    }

    [Test]
    public void KeysThatAreNotNumbersStillLeaveASortedCurve()
    {
        AnimationCurve curve = new AnimationCurve(
            new[] { new Keyframe(float.NaN, 1, 0, 0), new Keyframe(3, 3, 0, 0), new Keyframe(1, 1, 0, 0) });
        Assert.AreEqual(1f, curve[0].time);
        Assert.AreEqual(3f, curve[1].time);
        Assert.IsNaN(curve[2].time);
    }

    [Test]
    public void ACurveWithoutItsNativeRecordRaisesGetRef()
    {
        AnimationCurve curve = new AnimationCurve();
        typeof(AnimationCurve)
            .GetField("m_Ptr",
                      System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.NonPublic)
            .SetValue(curve, IntPtr.Zero);
        Assert.AreEqual("GetRef", Assert.Throws<NullReferenceException>(() => curve.Evaluate(0f)).Message);
        Assert.AreEqual("GetRef", Assert
                                      .Throws<NullReferenceException>(() =>
                                                                      { int n = curve.length; })
                                      .Message);
        AnimationCurve none = null;
        Assert.Throws<NullReferenceException>(() => none.Evaluate(0f));
    }
}
}
