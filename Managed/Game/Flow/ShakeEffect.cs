using VornaEngine;

// The game camera's orbit with shake, as far as the game controller uses it so far: the goal and
// current distance, yaw and pitch (the goals clamped by their limits), the gesture lock with its
// zoom goal, and the shake's amount. Moving the camera, the gestures and the shake's offset are
// still to come (the README's Not yet).
public class ShakeEffect : MonoBehaviour
{
    public float nearLimit = 1f;
    public float farLimit = 20f;
    public bool limitYaw;
    public float yawLow = -75f;
    public float yawHigh = 75f;
    public bool limitPitch = true;
    public float pitchLow = -20f;
    public float pitchHigh = 80f;
    public float currentDistance = 10f;
    public float currentYaw;
    public float currentPitch;
    public bool inputEnabled = true;
    public float shakeAmount;
    public float shakeDecay;

    float m_GoalDistance;
    float m_GoalYaw;
    float m_GoalPitch;

    public float goalDistance
    {
        get { return m_GoalDistance; }
        set { m_GoalDistance = Mathf.Clamp(value, nearLimit, farLimit); }
    }

    public float goalYaw
    {
        get { return m_GoalYaw; }
        set { m_GoalYaw = limitYaw ? ClampAngle(value, yawLow, yawHigh) : value; }
    }

    public float goalPitch
    {
        get { return m_GoalPitch; }
        set { m_GoalPitch = limitPitch ? ClampAngle(value, pitchLow, pitchHigh) : value; }
    }

    // Into -360..360 first, then between the limits.
    public static float ClampAngle(float angle, float low, float high)
    {
        if (angle < -360f)
            angle += 360f;
        if (angle > 360f)
            angle -= 360f;
        return Mathf.Clamp(angle, low, high);
    }

    public void LockAndZoomTo(float distance)
    {
        inputEnabled = false;
        goalDistance = distance;
    }

    public void UnlockAndZoomTo(float distance)
    {
        inputEnabled = true;
        goalDistance = distance;
    }

    // A hit shakes the camera a little more; repeated calls add up.
    public void ResetShake()
    {
        shakeAmount += 0.25f;
        shakeDecay = 0.004f;
    }
}
