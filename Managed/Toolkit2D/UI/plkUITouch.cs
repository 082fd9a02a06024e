using VornaEngine;

// A touch as the UI passes it to items: from an engine touch, or made from the mouse with
// finger MouseFingerId.
public struct plkUITouch
{
    public const int MouseFingerId = 9999;
    const string Separator = ", ";

    TouchPhase m_Phase;
    int m_FingerId;
    Vector2 m_Position;
    Vector2 m_DeltaPosition;
    float m_DeltaTime;

    public plkUITouch(TouchPhase phase, int fingerId, Vector2 position, Vector2 deltaPosition,
                      float deltaTime)
    {
        m_Phase = phase;
        m_FingerId = fingerId;
        m_Position = position;
        m_DeltaPosition = deltaPosition;
        m_DeltaTime = deltaTime;
    }

    public plkUITouch(Touch touch)
    {
        m_Phase = touch.phase;
        m_FingerId = touch.fingerId;
        m_Position = touch.position;
        m_DeltaPosition = touch.deltaPosition;
        m_DeltaTime = touch.deltaTime;
    }

    public TouchPhase phase
    {
        get {
            return m_Phase;
        }
        set {
            m_Phase = value;
        }
    }

    public int fingerId
    {
        get {
            return m_FingerId;
        }
        set {
            m_FingerId = value;
        }
    }

    public Vector2 position
    {
        get {
            return m_Position;
        }
        set {
            m_Position = value;
        }
    }

    public Vector2 deltaPosition
    {
        get {
            return m_DeltaPosition;
        }
        set {
            m_DeltaPosition = value;
        }
    }

    public float deltaTime
    {
        get {
            return m_DeltaTime;
        }
        set {
            m_DeltaTime = value;
        }
    }

    public override string ToString()
    {
        return m_Phase.ToString() + Separator + m_FingerId + Separator + m_Position.ToString() + Separator +
               m_DeltaPosition.ToString() + Separator + m_DeltaTime;
    }
}
