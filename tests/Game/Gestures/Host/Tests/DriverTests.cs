using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

public class DriverTests
{
    [TestCase(8, 8, true)]
    [TestCase(8, 11, true)]
    [TestCase(8, 12, true)]
    [TestCase(8, 9, false)]
    [TestCase(8, 10, false)]
    [TestCase(8, 13, false)]
    [TestCase(8, 0, false)]
    [TestCase(11, 8, false)]
    public void HighDensityDevicesAreThisPlatformsGenerationsEightElevenAndTwelve(int platform,
                                                                                  int generation,
                                                                                  bool expected)
    {
        Assert.AreEqual(expected, Touchwise.IsHighDensityDevice(platform, generation));
    }

    [TestCase(11, 0.5f)]
    [TestCase(10, 1f)]
    public void TheDriverHalvesItsPixelScaleOnHighDensityDevices(int generation, float scale)
    {
        Native.SetDeviceGeneration(generation);
        try
        {
            using (Rig rig = new Rig())
            {
                Assert.AreEqual(scale, Touchwise.PixelDistanceScale);
                Assert.AreEqual(40f * scale, Touchwise.GetAdjustedPixelDistance(40f));
            }
        }
        finally
        {
            Native.SetDeviceGeneration(0);
        }
    }

    [Test]
    public void TheDriverTracksItsSourcesFingersAndListsThoseDown()
    {
        using (Rig rig = new Rig(4))
        {
            Assert.AreEqual(4, Touchwise.MaxFingers);
            Assert.AreEqual("ScriptedSource", rig.driver.InputSource.name);
            Assert.AreSame(rig.driver.transform, rig.driver.InputSource.transform.parent);
            Assert.IsNotNull(rig.driver.GetComponent<FingerClusterManager>(), "the default cluster manager");
            rig.timeline.Hold(3, 0, 1, new Vector2(3f, 3f)).Hold(1, 1, 1, new Vector2(1f, 1f));
            rig.Step();
            Assert.AreEqual(1, Touchwise.Touches.Count);
            rig.Step();
            Assert.AreEqual(2, Touchwise.Touches.Count);
            Assert.AreSame(Touchwise.GetFinger(1), Touchwise.Touches[0], "in index order");
            Assert.AreSame(Touchwise.GetFinger(3), Touchwise.Touches[1]);
            rig.Step();
            Assert.AreEqual(0, Touchwise.Touches.Count);
            Assert.Throws<System.ArgumentOutOfRangeException>(() => Touchwise.Touches[0].ToString());
            Assert.Throws<System.IndexOutOfRangeException>(() => Touchwise.GetFinger(4).ToString());
        }
    }

    // One child per finger under the driver, named as the finger; a second call replaces them.
    [Test]
    public void FingerNodesAreChildrenNamedAfterTheirFingers()
    {
        using (Rig rig = new Rig(3))
        {
            rig.driver.CreateFingerNodes();
            Transform first = rig.driver.transform.Find("Finger0");
            rig.driver.CreateFingerNodes();
            Native.RunDelayedCalls();
            Assert.IsTrue(first == null, "the earlier nodes are destroyed");
            List<string> names = new List<string>();
            for (int i = 0; i < rig.driver.transform.childCount; i++)
                names.Add(rig.driver.transform.GetChild(i).name);
            Assert.AreEqual(new[] { "ScriptedSource", "Finger0", "Finger1", "Finger2" }, names.ToArray());
            Transform made = rig.driver.CreateNode("Extra", rig.driver.InputSource.transform);
            Assert.AreEqual("Extra", made.name);
            Assert.AreSame(rig.driver.InputSource.transform, made.parent);
        }
    }

    [Test]
    public void ASecondDriverWarnsAndDestroysItsObject()
    {
        using (Rig rig = new Rig()) using (LogRecorder log = new LogRecorder())
        {
            GameObject second = rig.Make("SecondGestures");
            second.AddComponent<Touchwise>();
            Native.RunDelayedCalls();
            Assert.AreEqual(1, log.Count(LogRecorder.WarningType, "'Gestures'"), log.All);
            Assert.IsTrue(second == null, "destroyed");
            Assert.AreSame(rig.driver, Touchwise.Instance);
        }
    }

    [Test]
    public void ADriverWithoutASourcePrefabLogsAnErrorAndTracksNothing()
    {
        using (LogRecorder log = new LogRecorder())
        {
            Native.StartClock();
            GameObject holder = new GameObject("NoSource");
            try
            {
                Touchwise driver = holder.AddComponent<Touchwise>();
                Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "no finger input source"), log.All);
                Assert.IsNull(driver.InputSource);
                Assert.AreEqual(0, Touchwise.FingerCount);
                Assert.AreEqual(0, Touchwise.MaxFingers, "no source: no fingers, and no error");
                driver.Update();
            }
            finally
            {
                Object.DestroyImmediate(holder);
                Native.StopClock();
            }
        }
    }

    // An emitter started before the driver had fingers makes its events once they exist.
    [Test]
    public void AnEmitterStartedBeforeTheDriverReportsItsFingers()
    {
        GameObject holder = new GameObject("Early");
        try
        {
            FingerDownEmitter early = holder.AddComponent<FingerDownEmitter>();
            early.Start();
            using (Rig rig = new Rig())
            {
                int downs = 0;
                early.OnDown += e => downs++;
                rig.timeline.Hold(2, 0, 1, new Vector2(5f, 5f));
                rig.Step();
                early.Update();
                Assert.AreEqual(1, downs);
                Assert.AreSame(Touchwise.GetFinger(2), early.GetEvent(2).Finger);
            }
        }
        finally
        {
            Object.DestroyImmediate(holder);
        }
    }

    [Test]
    public void TheGlobalFilterRefusesTouches()
    {
        using (Rig rig = new Rig())
        {
            Touchwise.GlobalTouchFilter = (index, position) => position.x < 100f;
            rig.timeline.Hold(0, 0, 1, new Vector2(50f, 0f)).Hold(1, 0, 1, new Vector2(150f, 0f));
            rig.Step();
            Assert.IsTrue(Touchwise.GetFinger(0).IsDown);
            Assert.IsFalse(Touchwise.GetFinger(1).IsDown);
            Assert.IsTrue(Touchwise.GetFinger(1).IsFiltered);
            Assert.IsFalse(rig.driver.ShouldProcessTouch(1, new Vector2(150f, 0f)));
        }
    }

    [Test]
    public void ADestroyedSubscriberOfTheGlobalEventsIsNotCalled()
    {
        using (Rig rig = new Rig())
        {
            rig.trace.Stop();
            GameObject holder = rig.Make("Listener");
            CallCounter counter = holder.AddComponent<CallCounter>();
            CallCounter kept = rig.Make("Kept").AddComponent<CallCounter>();
            Touchwise.OnFingerEvent += counter.OnFinger;
            Touchwise.OnGestureEvent += counter.OnGesture;
            Touchwise.OnFingerEvent += kept.OnFinger;
            try
            {
                FingerDownEvent down = new FingerDownEvent();
                Touchwise.FireFingerEvent(down);
                Assert.AreEqual(1, counter.calls);
                Object.DestroyImmediate(holder);
                Touchwise.FireFingerEvent(down);
                Touchwise.FireGestureEvent(new ProbeGesture());
                Assert.AreEqual(2, kept.calls, "the living subscriber is still called");
                Assert.AreEqual(1, counter.calls);
            }
            finally
            {
                Touchwise.OnFingerEvent -= kept.OnFinger;
            }
        }
    }
}
}
