using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class TimeTests
{
    [SetUp]
    public void StartClock()
    {
        Native.StartTime(100.0);
    }

    [TearDown]
    public void StopClock()
    {
        Native.StopTime();
    }

    [TestCase(0.02f, 0.02f)]
    [TestCase(0f, 0.0001f)]
    [TestCase(-3f, 0.0001f)]
    [TestCase(float.NaN, 0.0001f)]
    [TestCase(10.5f, 10f)]
    public void FixedTimeStepIsClamped(float set, float expected)
    {
        Time.fixedDeltaTime = set;
        Assert.AreEqual(expected, Time.fixedDeltaTime);
        Assert.GreaterOrEqual(Time.maximumDeltaTime, expected);
    }

    [TestCase(3f, true)]
    [TestCase(0f, true)]
    [TestCase(100f, true)]
    [TestCase(-1f, false)]
    [TestCase(100.5f, false)]
    public void TimeScaleOutsideItsRangeIsRefusedWithALogLine(float set, bool taken)
    {
        Time.timeScale = 1f;
        Native.BeginLogCapture();
        Time.timeScale = set;
        string log = Native.EndLogCapture();
        Assert.AreEqual(taken ? set : 1f, Time.timeScale);
        Assert.AreEqual(taken ? "" : "Time.timeScale is out of range. Needs to be between 0 and 100.\n", log);
    }

    [Test]
    public void FrameClocksFollowTheTimeManager()
    {
        Native.UpdateTime();
        int firstFrame = Time.frameCount;
        Assert.AreEqual(0f, Time.time);
        Native.AdvanceClock(1.0 / 30.0);
        Native.UpdateTime();
        Native.AdvanceClock(1.0 / 30.0);
        Native.UpdateTime();
        Assert.AreEqual(firstFrame + 2, Time.frameCount);
        Assert.AreEqual(1.0 / 30.0, Time.deltaTime, 1e-6);
        Assert.Greater(Time.time, 0f);
        Assert.Greater(Time.smoothDeltaTime, 0f);
    }

    // One call reads the three clocks as their properties do; nothing without a time manager.
    [TestCase(1f)]
    [TestCase(0f)]
    [TestCase(0.25f)]
    public void FrameClocksReadTogetherAsTheirPropertiesDo(float scale)
    {
        Time.timeScale = scale;
        Native.AdvanceClock(1.5);
        Native.UpdateTime();
        Native.AdvanceClock(1.0 / 30.0);
        Native.UpdateTime();
        Time.FrameClocks clocks = Time.GetFrameClocks();
        Assert.AreEqual(Time.realtimeSinceStartup, clocks.realtimeSinceStartup);
        Assert.Greater(clocks.realtimeSinceStartup, 1.5f);
        Assert.AreEqual(scale, clocks.timeScale);
        Assert.AreEqual(Time.deltaTime, clocks.deltaTime);
        Native.StopTime();
        clocks = Time.GetFrameClocks();
        Assert.AreEqual(0f, clocks.realtimeSinceStartup);
        Assert.AreEqual(0f, clocks.timeScale);
        Assert.AreEqual(0f, clocks.deltaTime);
    }

    [Test]
    public void RealTimeIgnoresTheTimeScale()
    {
        Time.timeScale = 0.01f;
        float before = Time.realtimeSinceStartup;
        Native.AdvanceClock(2.5);
        Native.UpdateTime();
        Assert.AreEqual(2.5f, Time.realtimeSinceStartup - before, 1e-4f);
    }
}
}
