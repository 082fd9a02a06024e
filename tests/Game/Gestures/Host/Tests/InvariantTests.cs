using System;
using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// Seeded random tracks through the driver, the four emitters and a probe recognizer per mode.
public class InvariantTests
{
    Rig m_Rig;
    ProbeRecognizer[] m_Probes;

    [SetUp]
    public void Make()
    {
        m_Rig = new Rig();
        GameObject emitters = m_Rig.Make("Emitters");
        m_Rig.Add<FingerDownEmitter>(emitters);
        m_Rig.Add<FingerUpEmitter>(emitters);
        m_Rig.Add<FingerMotionEmitter>(emitters);
        m_Rig.Add<FingerHoverEmitter>(emitters);
        m_Probes = new[] { Probe("OnCluster", 1, 3, true, false), Probe("OnExclusive", 2, 1, true, true),
                           Probe("OnEach", 1, 3, false, false), Probe("OnPairs", 2, 2, true, false) };
        m_Rig.StartAll();
    }

    [TearDown]
    public void End()
    {
        m_Rig.Dispose();
    }

    ProbeRecognizer Probe(string message, int fingers, int gestures, bool clustering, bool exclusive)
    {
        GameObject holder = m_Rig.Make(message);
        holder.SetActive(false);
        ProbeRecognizer probe = m_Rig.Add<ProbeRecognizer>(holder);
        probe.EventMessageName = message;
        probe.RequiredFingerCount = fingers;
        probe.MaxSimultaneousGestures = gestures;
        probe.clustering = clustering;
        probe.IsExclusive = exclusive;
        holder.SetActive(true);
        return probe;
    }

    // Each finger in turn: up for a while, then down for a while, wandering.
    static void RandomTracks(FingerTimeline timeline, int seed, int frames)
    {
        System.Random random = new System.Random(seed);
        for (int finger = 0; finger < 5; finger++)
        {
            int frame = random.Next(0, 20);
            while (frame < frames)
            {
                int length = random.Next(1, 40);
                Vector2 from = new Vector2(random.Next(0, 1000), random.Next(0, 700));
                Vector2 step = new Vector2(random.Next(-6, 7), random.Next(-6, 7));
                if (random.Next(0, 3) == 0)
                    step = Vector2.Zero;
                timeline.Drag(finger, frame, Math.Min(frame + length, frames - 1), from, step);
                frame += length + random.Next(1, 30);
            }
        }
    }

    void CheckFrame(int seed)
    {
        FingerClusterManager clusters = Touchwise.DefaultClusterManager;
        HashSet<Touchwise.Finger> clustered = new HashSet<Touchwise.Finger>();
        foreach (FingerClusterManager.Cluster cluster in clusters.Clusters)
        {
            for (int i = 0; i < cluster.Fingers.Count; i++)
                Assert.IsTrue(clustered.Add(cluster.Fingers[i]), "seed " + seed + " frame " + m_Rig.Frame +
                                                                     ": " + cluster.Fingers[i] +
                                                                     " in two clusters");
        }
        bool allIdle = true;
        foreach (ProbeRecognizer probe in m_Probes)
        {
            foreach (ProbeGesture gesture in probe.Gestures)
                allIdle &= gesture.State == GestureState.Idle;
        }
        if (!allIdle)
            return;
        for (int i = 0; i < Touchwise.FingerCount; i++)
            Assert.AreEqual(0, Touchwise.GetFinger(i).Recognizers.Count,
                            "seed " + seed + " frame " + m_Rig.Frame + ": " + Touchwise.GetFinger(i) +
                                " still held");
    }

    [TestCase(1)]
    [TestCase(7)]
    [TestCase(42)]
    public void NoFingerInTwoClustersAndNoFingerHeldOnceAllIsIdle(int seed)
    {
        RandomTracks(m_Rig.timeline, seed, 600);
        int idleFrames = 0;
        for (int frame = 0; frame < 640; frame++)
        {
            m_Rig.Step();
            CheckFrame(seed);
            if (frame >= 600)
                idleFrames++;
        }
        foreach (ProbeRecognizer probe in m_Probes)
        {
            foreach (ProbeGesture gesture in probe.Gestures)
                Assert.AreEqual(GestureState.Idle, gesture.State,
                                probe.EventMessageName + " after every finger is up");
        }
        StringAssert.Contains("OnCluster Started", m_Rig.trace.Text, "the tracks made gestures");
        Assert.AreEqual(40, idleFrames);
    }

    [Test]
    public void AFrameAllocatesNoManagedMemoryAfterWarmUp()
    {
        m_Rig.trace.Stop();
        // Five fingers moving the whole time, in and out of touch every 50 frames.
        for (int finger = 0; finger < 5; finger++)
        {
            for (int start = finger * 3; start < 2000; start += 50)
                m_Rig.timeline.Drag(finger, start, start + 40, new Vector2(100f + 150f * finger, 300f),
                                    new Vector2(2f, 1f));
        }
        m_Rig.Steps(200);
        GC.Collect();
        long before = GC.GetTotalMemory(false);
        m_Rig.Steps(1000);
        long after = GC.GetTotalMemory(false);
        Assert.AreEqual(0, after - before, "managed bytes over 1000 frames");
    }
}
}
