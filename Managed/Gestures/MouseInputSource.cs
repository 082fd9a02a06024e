using VornaEngine;

namespace Gestures
{
// The mouse buttons as fingers at the pointer (button i is finger i), with fingers 0 and 1
// emulating a pinch from an input axis and a twist from the same axis with a key held.
public class MouseInputSource : FingerInputSource
{
    public const string DefaultAxis = "Mouse ScrollWheel";

    public int buttonCount = 3;
    public string pinchAxis = DefaultAxis;
    public float pinchAxisScale = 100f;
    public float pinchHoldTime = 0.15f;
    public float pinchStartGap = 150f;
    public string twistAxis = DefaultAxis;
    public float twistAxisScale = 100f;
    public int twistKey = (int)KeyCode.LeftControl;
    public float twistHoldTime = 0.15f;
    public int combineKey = (int)KeyCode.LeftShift;
    readonly MouseEmulation m_Emulation = new MouseEmulation();

    public override int MaxFingers
    {
        get {
            return buttonCount;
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
        bool twistHeld = twistKey != 0 && Input.GetKey((KeyCode)twistKey);
        bool combineHeld = combineKey != 0 && Input.GetKey((KeyCode)combineKey);
        m_Emulation.Update(Input.GetAxis(pinchAxis), Input.GetAxis(twistAxis), twistHeld, combineHeld,
                           Input.mousePosition, Time.time);
    }

    public void UpdatePinch()
    {
        m_Emulation.UpdatePinch(Input.GetAxis(pinchAxis), Time.time);
    }

    public void UpdateTwist()
    {
        m_Emulation.UpdateTwist(Input.GetAxis(twistAxis), twistKey != 0 && Input.GetKey((KeyCode)twistKey),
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
        m_Emulation.pinchAxisScale = pinchAxisScale;
        m_Emulation.pinchHoldTime = pinchHoldTime;
        m_Emulation.pinchStartGap = pinchStartGap;
        m_Emulation.twistAxisScale = twistAxisScale;
        m_Emulation.twistHoldTime = twistHoldTime;
    }
}
}
