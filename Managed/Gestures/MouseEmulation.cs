using VornaEngine;

namespace Gestures
{
// The mouse source's pinch and twist emulation, on inputs given each frame: two emulated
// fingers either side of the pointer, their gap driven by the pinch axis and their turn by the
// twist axis while the twist key is held.
public class MouseEmulation
{
    const float DegreesToRadians = 0.017453292f;
    const float MinimumGap = 5f;
    const float AxisDeadZone = 0.0001f;

    public float PinchAxisScale = 100f;
    public float PinchHoldTime = 0.15f;
    public float PinchStartGap = 150f;
    public float TwistAxisScale = 100f;
    public float TwistHoldTime = 0.15f;

    Vector2 m_Pivot;
    readonly Vector2[] m_Positions = new Vector2[2];
    bool m_Pinching;
    float m_PinchEndTime;
    float m_PinchGap;
    bool m_Twisting;
    float m_TwistAngle;
    float m_TwistEndTime;

    public bool Pinching
    {
        get {
            return m_Pinching;
        }
    }
    public bool Twisting
    {
        get {
            return m_Twisting;
        }
    }
    public bool Active
    {
        get {
            return m_Pinching || m_Twisting;
        }
    }
    public float PinchGap
    {
        get {
            return m_PinchGap;
        }
    }
    public float TwistAngle
    {
        get {
            return m_TwistAngle;
        }
    }
    public Vector2 Pivot
    {
        get {
            return m_Pivot;
        }
    }

    // Emulated finger 0 or 1.
    public Vector2 GetPosition(int finger)
    {
        return m_Positions[finger];
    }

    public void Start()
    {
        m_PinchGap = PinchStartGap;
    }

    public void UpdatePinch(float axis, float now)
    {
        float delta = PinchAxisScale * axis;
        if (Mathf.Abs(delta) > AxisDeadZone)
        {
            if (!m_Pinching)
            {
                m_Pinching = true;
                m_PinchGap = PinchStartGap;
            }
            m_PinchEndTime = now + PinchHoldTime;
            m_PinchGap = Mathf.Max(MinimumGap, m_PinchGap + delta);
        }
        else if (now >= m_PinchEndTime)
        {
            m_Pinching = false;
            m_PinchGap = PinchStartGap;
        }
    }

    // keyHeld: the twist key is set (not 0) and held.
    public void UpdateTwist(float axis, bool keyHeld, float now)
    {
        float delta = TwistAxisScale * axis;
        if (keyHeld && Mathf.Abs(delta) > AxisDeadZone)
        {
            if (!m_Twisting)
            {
                m_Twisting = true;
                m_TwistAngle = 0f;
            }
            m_TwistEndTime = now + TwistHoldTime;
            m_TwistAngle += delta;
        }
        else if (now >= m_TwistEndTime)
        {
            m_Twisting = false;
            m_TwistAngle = 0f;
        }
    }

    // One frame: both emulations, then the emulated fingers around the pointer. Without an
    // emulation on, the positions keep their last values.
    public void Update(float pinchAxis, float twistAxis, bool twistKeyHeld, bool combineKeyHeld,
                       Vector2 pointer, float now)
    {
        UpdatePinch(pinchAxis, now);
        UpdateTwist(twistAxis, twistKeyHeld, now);
        if (!Active)
            return;
        m_Pivot = pointer;
        float angle, gap;
        if (m_Pinching && m_Twisting && combineKeyHeld)
        {
            angle = m_TwistAngle * DegreesToRadians;
            gap = m_PinchGap;
        }
        else if (m_Twisting)
        {
            angle = m_TwistAngle * DegreesToRadians;
            gap = PinchStartGap;
        }
        else
        {
            angle = 0f;
            gap = m_PinchGap;
        }
        Vector2 half = new Vector2(gap / 2f * Mathf.Cos(angle), gap / 2f * Mathf.Sin(angle));
        m_Positions[0] = m_Pivot - half;
        m_Positions[1] = m_Pivot + half;
    }
}
}
