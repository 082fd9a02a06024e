using System.Collections;
using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
// An ordered list of fingers (references: it never owns them). Hot loops use the indexer; the
// enumerator boxes.
public class FingerCollection : IFingerCollection
{
    readonly List<Touchwise.Finger> m_Fingers;

    public FingerCollection()
    {
        m_Fingers = new List<Touchwise.Finger>();
    }

    // Wraps the caller's list: shared, not copied.
    public FingerCollection(List<Touchwise.Finger> fingers)
    {
        m_Fingers = fingers;
    }

    public virtual IEnumerator<Touchwise.Finger> GetEnumerator()
    {
        return m_Fingers.GetEnumerator();
    }

    IEnumerator IEnumerable.GetEnumerator()
    {
        return GetEnumerator();
    }

    public virtual Touchwise.Finger this[int index]
    {
        get
        {
            return m_Fingers[index];
        }
    }

    public virtual int Count
    {
        get {
            return m_Fingers.Count;
        }
    }

    public void Add(Touchwise.Finger finger)
    {
        m_Fingers.Add(finger);
    }

    public bool Remove(Touchwise.Finger finger)
    {
        return m_Fingers.Remove(finger);
    }

    public void Clear()
    {
        m_Fingers.Clear();
    }

    public bool Contains(Touchwise.Finger finger)
    {
        return m_Fingers.Contains(finger);
    }

    public int IndexOf(Touchwise.Finger finger)
    {
        return m_Fingers.IndexOf(finger);
    }

    public virtual Vector2 AverageStartPosition
    {
        get {
            Vector2 sum = Vector2.Zero;
            for (int i = 0; i < m_Fingers.Count; i++)
                sum += m_Fingers[i].StartPosition;
            return m_Fingers.Count > 0? sum / m_Fingers.Count : Vector2.Zero;
        }
    }

    // Summed a coordinate at a time, as the vector operators would, without their calls: most
    // recognizers read it every frame.
    public virtual Vector2 AveragePosition
    {
        get {
            int count = m_Fingers.Count;
            if (count == 0)
                return Vector2.Zero;
            float x = 0f;
            float y = 0f;
            for (int i = 0; i < count; i++)
            {
                Vector2 position = m_Fingers[i].Position;
                x += position.x;
                y += position.y;
            }
            return new Vector2(x / count, y / count);
        }
    }

    public virtual Vector2 AveragePreviousPosition
    {
        get {
            Vector2 sum = Vector2.Zero;
            for (int i = 0; i < m_Fingers.Count; i++)
                sum += m_Fingers[i].PreviousPosition;
            return m_Fingers.Count > 0? sum / m_Fingers.Count : Vector2.Zero;
        }
    }

    public virtual float AverageDistanceFromStart
    {
        get {
            float sum = 0f;
            for (int i = 0; i < m_Fingers.Count; i++)
                sum += m_Fingers[i].DistanceFromStart;
            return m_Fingers.Count > 0? sum / m_Fingers.Count : 0f;
        }
    }

    // The smallest start time; the earliest in the list among equal ones.
    public virtual Touchwise.Finger OldestFinger
    {
        get {
            Touchwise.Finger oldest = null;
            for (int i = 0; i < m_Fingers.Count; i++)
            {
                if (oldest == null || m_Fingers[i].StartTime < oldest.StartTime)
                    oldest = m_Fingers[i];
            }
            return oldest;
        }
    }

    public virtual bool AllMoving
    {
        get {
            if (m_Fingers.Count == 0)
                return false;
            for (int i = 0; i < m_Fingers.Count; i++)
            {
                if (m_Fingers[i].Phase != FingerPhase.Moving)
                    return false;
            }
            return true;
        }
    }

    // Every finger's travel from its start within an angle of the first one's; the minimum dot
    // product is never below 0.1. A finger still at its start fails.
    public virtual bool MovingInSameDirection(float tolerance)
    {
        if (m_Fingers.Count < 2)
            return true;
        float minimumDot = Mathf.Max(0.1f, 1f - tolerance);
        Touchwise.Finger first = m_Fingers[0];
        Vector2 reference = (first.Position - first.StartPosition).normalized;
        for (int i = 1; i < m_Fingers.Count; i++)
        {
            Touchwise.Finger finger = m_Fingers[i];
            Vector2 direction = (finger.Position - finger.StartPosition).normalized;
            if (Vector2.Dot(direction, reference) < minimumDot)
                return false;
        }
        return true;
    }
}
}
