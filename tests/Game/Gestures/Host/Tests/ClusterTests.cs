using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// The cluster finder on exact 1/64 s frames: 0.5 s is frame 32.
public class ClusterTests
{
    const float Dt = 1f / 64f;

    Rig m_Rig;
    FingerClusterManager m_Clusters;
    Touchwise.Finger[] m_Fingers;
    int m_Frame;

    [SetUp]
    public void Make()
    {
        m_Rig = new Rig();
        m_Clusters = m_Rig.Make("Clusters").AddComponent<FingerClusterManager>();
        m_Fingers = new Touchwise.Finger[5];
        for (int i = 0; i < m_Fingers.Length; i++)
            m_Fingers[i] = new Touchwise.Finger(i);
        m_Frame = 0;
    }

    [TearDown]
    public void End()
    {
        m_Rig.Dispose();
    }

    // One frame: the fingers in down are down at their positions, the others up.
    void Frame(float scale, params object[] down)
    {
        bool[] isDown = new bool[m_Fingers.Length];
        Vector2[] at = new Vector2[m_Fingers.Length];
        for (int i = 0; i < down.Length; i += 2)
        {
            int index = (int)down[i];
            isDown[index] = true;
            at[index] = (Vector2)down[i + 1];
        }
        for (int i = 0; i < m_Fingers.Length; i++)
            m_Fingers[i].Update(isDown[i], at[i], m_Frame * Dt, Dt, null);
        m_Clusters.Refresh(m_Frame, m_Fingers, scale);
        m_Frame++;
    }

    void Idle(int frames, float scale, params object[] down)
    {
        for (int i = 0; i < frames; i++)
            Frame(scale, down);
    }

    string Ids()
    {
        string text = "";
        foreach (FingerClusterManager.Cluster cluster in m_Clusters.Clusters)
        {
            text += (text.Length > 0 ? " " : "") + cluster.Id + ":";
            for (int i = 0; i < cluster.Fingers.Count; i++)
                text += (i > 0 ? "," : "") + cluster.Fingers[i].Index;
        }
        return text;
    }

    static Vector2 P(float x, float y)
    {
        return new Vector2(x, y);
    }

    [TestCase(100f, 1f, "1:0,1")]
    [TestCase(300f, 1f, "1:0 2:1")]
    [TestCase(124f, 0.5f, "1:0,1")]
    [TestCase(126f, 0.5f, "1:0 2:1")]
    public void FingersLandingTogetherJoinWithinTheScaledRadius(float apart, float scale, string expected)
    {
        Frame(scale, 0, P(100f, 100f), 1, P(100f + apart, 100f));
        Assert.AreEqual(expected, Ids());
    }

    [TestCase(32, "1:0,1")]
    [TestCase(33, "1:0 2:1")]
    [TestCase(39, "1:0 2:1")]
    public void ALaterFingerJoinsOnlyWithinTheTimeTolerance(int framesLater, string expected)
    {
        Frame(1f, 0, P(100f, 100f));
        Idle(framesLater - 1, 1f, 0, P(100f, 100f));
        Frame(1f, 0, P(100f, 100f), 1, P(120f, 100f));
        Assert.AreEqual(expected, Ids());
    }

    [Test]
    public void AFingerJoinsTheNearestClusterAndTheEarlierOnATie()
    {
        Frame(1f, 0, P(0f, 0f), 1, P(400f, 0f));
        Assert.AreEqual("1:0 2:1", Ids());
        Frame(1f, 0, P(0f, 0f), 1, P(400f, 0f), 2, P(250f, 0f));
        Assert.AreEqual("1:0 2:1,2", Ids(), "150 from the second, 250 from the first");
        Frame(1f, 0, P(0f, 0f), 1, P(400f, 0f), 2, P(250f, 0f), 3, P(162.5f, 0f));
        // The second cluster's centre is at 325: 162.5 from both.
        Assert.AreEqual("1:0,3 2:1,2", Ids());
    }

    [Test]
    public void ReleasesComeFirstAndIdsKeepGrowingThroughThePool()
    {
        Frame(1f, 0, P(10f, 10f));
        FingerClusterManager.Cluster first = m_Clusters.Clusters[0];
        Frame(1f);
        Assert.AreEqual("", Ids());
        Assert.AreEqual(1, m_Clusters.Pool.Count);
        // Finger 1 lands as finger 0 lifts from the cluster it opened: a new cluster (the pooled
        // one under a new id), never the emptied one.
        Frame(1f, 0, P(10f, 10f));
        Frame(1f, 1, P(12f, 10f));
        Assert.AreEqual("3:1", Ids());
        Assert.AreEqual(0, m_Clusters.Pool.Count);
        Assert.AreSame(first, m_Clusters.Clusters[0], "every cluster came from one object");
        Assert.AreEqual(1, m_Clusters.FingersAdded.Count);
        Assert.AreEqual(1, m_Clusters.FingersRemoved.Count);
        Assert.IsNotNull(m_Clusters.FindClusterById(3));
        Assert.IsNull(m_Clusters.FindClusterById(2));
    }

    [Test]
    public void ASecondRefreshInTheSameFrameChangesNothing()
    {
        Frame(1f, 0, P(10f, 10f));
        m_Fingers[1].Update(true, P(500f, 500f), 1f, Dt, null);
        m_Clusters.Refresh(m_Frame - 1, m_Fingers, 1f);
        Assert.AreEqual("1:0", Ids());
    }
}
}
