using System.Runtime.InteropServices;

namespace VornaEngine
{
// One finger on the screen in the current frame, copied as it is from the engine's touch slot
// (40 bytes; the field order and widths are the slot's).
[StructLayout(LayoutKind.Sequential)]
public struct Touch
{
    int m_FingerId;
    Vector2 m_Position;
    // Where the finger is in its own view, in points, origin top left (not exposed to scripts).
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta;
    int m_TapCount;
    TouchPhase m_Phase;

    // The touch slot (0 to 15) that follows this finger, stable while it touches.
    public int fingerId
    {
        get {
            return m_FingerId;
        }
    }
    // Screen pixels.
    public Vector2 position
    {
        get {
            return m_Position;
        }
    }
    // Movement since the last frame.
    public Vector2 deltaPosition
    {
        get {
            return m_PositionDelta;
        }
    }
    // Seconds since the last change of this touch.
    public float deltaTime
    {
        get {
            return m_TimeDelta;
        }
    }
    public int tapCount
    {
        get {
            return m_TapCount;
        }
    }
    public TouchPhase phase
    {
        get {
            return m_Phase;
        }
    }
}
}
