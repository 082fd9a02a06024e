using VornaEngine;

namespace Gestures
{
// The mouse buttons as fingers at the pointer (button i is finger i), with fingers 0 and 1
// emulating a pinch from an input axis and a twist from the same axis with a key held.
public class MouseInputSource : FingerInputSource
{
    public const string DefaultAxis = "Mouse ScrollWheel";

    public int ButtonCount = 3;
    public string PinchAxis = DefaultAxis;
    public float PinchAxisScale = 100f;
    public float PinchHoldTime = 0.15f;
    public float PinchStartGap = 150f;
    public string TwistAxis = DefaultAxis;
    public float TwistAxisScale = 100f;
    public int TwistKey = (int)KeyCode.LeftControl;
    public float TwistHoldTime = 0.15f;
    public int CombineKey = (int)KeyCode.LeftShift;
    readonly MouseEmulation m_Emulation = new MouseEmulation();

    public override int MaxFingers
    {
        get {
            return ButtonCount;
        }
    }

    public MouseEmulation Emulation
    {
        get {
            return m_Emulation;
        }
    }

    public void Awake()
    {
        ApplySettings();
        m_Emulation.Start();
    }

    public void Update()
    {
        ApplySettings();
        bool twistHeld = TwistKey != 0 && Input.GetKey((KeyCode)TwistKey);
        bool combineHeld = CombineKey != 0 && Input.GetKey((KeyCode)CombineKey);
        m_Emulation.Update(Input.GetAxis(PinchAxis), Input.GetAxis(TwistAxis), twistHeld, combineHeld,
                           Input.mousePosition, Time.time);
    }

    public void UpdatePinch()
    {
        m_Emulation.UpdatePinch(Input.GetAxis(PinchAxis), Time.time);
    }

    public void UpdateTwist()
    {
        m_Emulation.UpdateTwist(Input.GetAxis(TwistAxis), TwistKey != 0 && Input.GetKey((KeyCode)TwistKey),
                                Time.time);
    }

    public override void GetInputState(int fingerIndex, out bool down, out Vector2 position)
    {
        down = Input.GetMouseButton(fingerIndex);
        position = Input.mousePosition;
        if (m_Emulation.Active && (fingerIndex == 0 || fingerIndex == 1))
        {
            down = true;
            position = m_Emulation.GetPosition(fingerIndex);
        }
    }

    void ApplySettings()
    {
        m_Emulation.PinchAxisScale = PinchAxisScale;
        m_Emulation.PinchHoldTime = PinchHoldTime;
        m_Emulation.PinchStartGap = PinchStartGap;
        m_Emulation.TwistAxisScale = TwistAxisScale;
        m_Emulation.TwistHoldTime = TwistHoldTime;
    }
}
}
