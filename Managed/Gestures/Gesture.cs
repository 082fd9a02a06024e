using VornaEngine;

namespace Gestures
{
// One gesture a recognizer may run: made once and reused for every gesture it recognises.
public class Gesture
{
    GestureRecognizer m_Recognizer;
    readonly FingerCollection m_Fingers = new FingerCollection();
    GameObject m_StartSelection;
    GameObject m_Selection;
    RaycastHit m_Hit;
    event GestureHandler m_StateChanged;
    // The finger cluster it follows; 0: none.
    public int ClusterId;
    float m_StartTime;
    Vector2 m_StartPosition;
    Vector2 m_Position;
    GestureState m_State = GestureState.Idle;
    GestureState m_PreviousState = GestureState.Idle;

    public GestureRecognizer Recognizer
    {
        get {
            return m_Recognizer;
        }
        set {
            m_Recognizer = value;
        }
    }
    // Setting copies the fingers in: the gesture keeps a collection of its own, so handing it a
    // shared one (such as the recognizer's empty one) never lets the two change together.
    public FingerCollection Fingers
    {
        get {
            return m_Fingers;
        }
        set {
            if (ReferenceEquals(value, m_Fingers))
                return;
            m_Fingers.Clear();
            if (value == null)
                return;
            for (int i = 0; i < value.Count; i++)
                m_Fingers.Add(value[i]);
        }
    }
    public GameObject StartSelection
    {
        get {
            return m_StartSelection;
        }
        set {
            m_StartSelection = value;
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
    public float StartTime
    {
        get {
            return m_StartTime;
        }
        set {
            m_StartTime = value;
        }
    }
    public Vector2 StartPosition
    {
        get {
            return m_StartPosition;
        }
        set {
            m_StartPosition = value;
        }
    }
    public Vector2 Position
    {
        get {
            return m_Position;
        }
        set {
            m_Position = value;
        }
    }
    public GestureState PreviousState
    {
        get {
            return m_PreviousState;
        }
    }
    public float ElapsedTime
    {
        get {
            return Time.time - m_StartTime;
        }
    }

    // Called with the gesture after every change of state.
    public event GestureHandler StateChanged
    {
        add
        {
            m_StateChanged += value;
        }
        remove
        {
            m_StateChanged -= value;
        }
    }

    public GestureState State
    {
        get {
            return m_State;
        }
        set {
            if (value == m_State)
                return;
            m_PreviousState = m_State;
            m_State = value;
            if (m_StateChanged != null)
                m_StateChanged(this);
        }
    }

    // The object under the point, or null; the hit lands in Hit.
    public GameObject Pick(ScreenPicker picker, Vector2 screenPosition)
    {
        if (picker == null || !picker.enabled)
            return null;
        if (!picker.Raycast(screenPosition, out m_Hit))
            return null;
        return picker.ObjectOf(m_Hit.collider);
    }

    public void PickStartSelection(ScreenPicker picker)
    {
        m_StartSelection = Pick(picker, m_StartPosition);
        m_Selection = m_StartSelection;
    }

    public void PickSelection(ScreenPicker picker)
    {
        m_Selection = Pick(picker, m_Position);
    }
}
}
