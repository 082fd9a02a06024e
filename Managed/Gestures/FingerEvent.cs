using System;
using VornaEngine;

namespace Gestures
{
// A report about one finger, owned by its emitter and reused for every report about that finger:
// receivers copy what they keep.
public class FingerEvent
{
    FingerEventEmitter m_Detector;
    Touchwise.Finger m_Finger;
    string m_Name = "";
    GameObject m_Selection;
    RaycastHit m_Hit;

    public FingerEventEmitter Detector
    {
        get {
            return m_Detector;
        }
        set {
            m_Detector = value;
        }
    }
    public Touchwise.Finger Finger
    {
        get {
            return m_Finger;
        }
        set {
            m_Finger = value;
        }
    }
    // The message name the event is sent with.
    public string Name
    {
        get {
            return m_Name;
        }
        set {
            m_Name = value;
        }
    }
    public GameObject Selection
    {
        get {
            return m_Selection;
        }
        set {
            m_Selection = value;
        }
    }
    public RaycastHit Hit
    {
        get {
            return m_Hit;
        }
        set {
            m_Hit = value;
        }
    }

    // The finger's position; only events that store a position of their own take one.
    public virtual Vector2 Position
    {
        get {
            return m_Finger.Position;
        }
        set {
            throw new InvalidOperationException("This finger event has no position of its own: " + GetType());
        }
    }
}
}
