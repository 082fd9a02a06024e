using VornaEngine;

namespace Gestures
{
// A drag: Started once the fingers have travelled a little, Updated every frame with the movement
// since the previous one, Ended when a finger lifts.
public class DragGesture : PhasedGesture
{
    Vector2 m_Movement;
    Vector2 m_LastPosition;
    Vector2 m_PreviousMovement;

    // Movement of the mean finger position since the previous step, pixels.
    public Vector2 Movement
    {
        get {
            return m_Movement;
        }
        set {
            m_Movement = value;
        }
    }
    public Vector2 LastPosition
    {
        get {
            return m_LastPosition;
        }
        set {
            m_LastPosition = value;
        }
    }
    public Vector2 PreviousMovement
    {
        get {
            return m_PreviousMovement;
        }
        set {
            m_PreviousMovement = value;
        }
    }
    public Vector2 TotalMovement
    {
        get {
            return Position - StartPosition;
        }
    }
}
}
