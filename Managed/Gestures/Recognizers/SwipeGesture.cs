using VornaEngine;

namespace Gestures
{
// A swipe: reported once, when the fingers lift, with its move, mean speed and direction.
public class SwipeGesture : OneShotGesture
{
    Vector2 m_Move;
    float m_Speed;
    CompassDirection m_Direction = CompassDirection.None;
    int m_SampleCount;
    float m_Deviation;

    // Mean finger position minus the start at the last step, pixels.
    public Vector2 Move
    {
        get {
            return m_Move;
        }
        set {
            m_Move = value;
        }
    }
    // Mean speed since the gesture began, scaled pixels per second.
    public float Speed
    {
        get {
            return m_Speed;
        }
        set {
            m_Speed = value;
        }
    }
    public CompassDirection Direction
    {
        get {
            return m_Direction;
        }
        set {
            m_Direction = value;
        }
    }
    // Steps seen while it ran, and the accumulated signed turn of the move in degrees.
    public int SampleCount
    {
        get {
            return m_SampleCount;
        }
        set {
            m_SampleCount = value;
        }
    }
    public float Deviation
    {
        get {
            return m_Deviation;
        }
        set {
            m_Deviation = value;
        }
    }
}
}
