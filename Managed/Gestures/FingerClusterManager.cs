using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
// Groups fingers that touched down close together in time and space into clusters, refreshed at
// most once a frame whoever asks first. Emptied clusters wait in a pool; ids are never 0 and grow
// by one for every cluster taken into use.
public class FingerClusterManager : MonoBehaviour
{
    public class Cluster
    {
        public FingerCollection Fingers = new FingerCollection();
        public int Id;
        // The start time of the finger that opened it.
        public float StartTime;

        public void Reset()
        {
            Fingers.Clear();
        }
    }

    List<Cluster> m_Clusters;
    List<Cluster> m_Pool;
    FingerCollection m_FingersAdded;
    FingerCollection m_FingersRemoved;
    public float ClusterRadius = 250f;
    public float TimeTolerance = 0.5f;
    int m_LastUpdateFrame = -1;
    int m_NextClusterId = 1;

    public List<Cluster> Clusters
    {
        get {
            return m_Clusters;
        }
    }
    public List<Cluster> Pool
    {
        get {
            return m_Pool;
        }
    }
    public FingerCollection FingersAdded
    {
        get {
            return m_FingersAdded;
        }
    }
    public FingerCollection FingersRemoved
    {
        get {
            return m_FingersRemoved;
        }
    }

    public void Awake()
    {
        m_Clusters = new List<Cluster>();
        m_Pool = new List<Cluster>();
        m_FingersAdded = new FingerCollection();
        m_FingersRemoved = new FingerCollection();
    }

    public void Refresh()
    {
        Touchwise.Finger[] fingers = Touchwise.FingerArray;
        if (fingers != null)
            Refresh(Time.frameCount, fingers, Touchwise.PixelDistanceScale);
    }

    // The same for the given frame, fingers and distance scale.
    public void Refresh(int frame, Touchwise.Finger[] fingers, float distanceScale)
    {
        if (m_LastUpdateFrame == frame)
            return;
        m_LastUpdateFrame = frame;

        m_FingersAdded.Clear();
        m_FingersRemoved.Clear();
        for (int i = 0; i < fingers.Length; i++)
        {
            Touchwise.Finger finger = fingers[i];
            if (finger.IsDown && !finger.WasDown)
                m_FingersAdded.Add(finger);
            else if (!finger.IsDown && finger.WasDown)
                m_FingersRemoved.Add(finger);
        }

        // Releases first: a finger landing as a cluster empties opens a cluster of its own.
        for (int i = 0; i < m_FingersRemoved.Count; i++)
        {
            Touchwise.Finger finger = m_FingersRemoved[i];
            for (int c = m_Clusters.Count - 1; c >= 0; c--)
            {
                Cluster cluster = m_Clusters[c];
                if (cluster.Fingers.Remove(finger) && cluster.Fingers.Count == 0)
                {
                    m_Clusters.RemoveAt(c);
                    m_Pool.Add(cluster);
                }
            }
        }

        for (int i = 0; i < m_FingersAdded.Count; i++)
        {
            Touchwise.Finger finger = m_FingersAdded[i];
            Cluster cluster = FindExistingCluster(finger, distanceScale);
            if (cluster == null)
            {
                cluster = NewCluster();
                cluster.StartTime = finger.StartTime;
            }
            cluster.Fingers.Add(finger);
        }
    }

    public Cluster FindClusterById(int id)
    {
        for (int i = 0; i < m_Clusters.Count; i++)
        {
            if (m_Clusters[i].Id == id)
                return m_Clusters[i];
        }
        return null;
    }

    Cluster NewCluster()
    {
        Cluster cluster;
        if (m_Pool.Count == 0)
            cluster = new Cluster();
        else
        {
            cluster = m_Pool[m_Pool.Count - 1];
            cluster.Reset();
            m_Pool.RemoveAt(m_Pool.Count - 1);
        }
        cluster.Id = m_NextClusterId++;
        m_Clusters.Add(cluster);
        return cluster;
    }

    // The nearest cluster (by its fingers' mean position) within the scaled radius that opened at
    // most timeTolerance before the finger landed; the earlier one on a tie.
    Cluster FindExistingCluster(Touchwise.Finger finger, float distanceScale)
    {
        float radius = ClusterRadius * distanceScale;
        Cluster best = null;
        float bestDistance = float.MaxValue;
        for (int i = 0; i < m_Clusters.Count; i++)
        {
            Cluster cluster = m_Clusters[i];
            if (finger.StartTime - cluster.StartTime > TimeTolerance)
                continue;
            float distance = (finger.Position - cluster.Fingers.AveragePosition).sqrMagnitude;
            if (distance < bestDistance && distance < radius * radius)
            {
                best = cluster;
                bestDistance = distance;
            }
        }
        return best;
    }
}
}
