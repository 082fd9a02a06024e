using System;
using System.Collections.Generic;
using Gestures;
using VornaEngine;

// The game camera's orbit around the globe with a shake on top. A one-finger drag turns the yaw
// and pitch goals, a pinch the distance goal, a two-finger drag the pan goal; every frame the
// current values move toward their goals and the camera is placed. The first fast drag or pinch
// marks the globe as moved (the nation dialog then ignores taps) until every finger is lifted.
// Distance and angles ease on real time so they keep their pace in slow motion; while the time
// scale is 0 they hold.
public class ShakeEffect : MonoBehaviour
{
    // Screen units of drag to degrees or world units, before the speeds.
    public const float DragScale = 0.02f;
    // One-finger drags are ignored this long on the game clock after a pinch or a pan.
    public const float DragPause = 0.25f;
    // |d|² over the frame time above which a drag moves the globe.
    public const float FastDrag = 15000f;
    public const float ShakeStep = 0.25f;
    public const float ShakeDecayStep = 0.004f;
    public const float ShakeDecayShare = 0.005f;
    public const float ShakeEnd = 0.00002f;
    // The message the globe's screen-state controller takes its globe-moved flag by, and the two
    // the nation dialog takes (its tap block and its side panels' hide clips).
    public const string GlobeMovedMessage = "SetGlobeMoved";
    public const string TapBlockedMessage = "SetTapBlocked";
    public const string HidePanelsMessage = "HidePanels";

    [Configured]
    public Transform orbitTarget;
    public Transform panPlane;
    [Configured]
    public NationEventDialog eventDialog;
    [NonSerialized]
    public Component screenStates;
    public float startDistance = 10f;
    public float nearLimit = 1f;
    public float farLimit = 20f;
    public float yawSpeed = 80f;
    public float pitchSpeed = 80f;
    public bool limitYaw;
    public float yawLow = -75f;
    public float yawHigh = 75f;
    public bool limitPitch = true;
    public float pitchLow = -20f;
    public float pitchHigh = 80f;
    public bool pinchZoom = true;
    public float pinchSpeed = 2f;
    public bool smoothing = true;
    public float zoomSmoothing = 3f;
    public float orbitSmoothing = 4f;
    public bool panning;
    public bool panInverted;
    public float panSpeed = 1f;
    public bool panSmoothing = true;
    public float panSmoothingSpeed = 8f;
    public float currentDistance = 10f;
    public float currentYaw;
    public float currentPitch;
    public bool globeMoved;
    public bool inputEnabled = true;
    public float deviceSpeedFactor = 1f;
    public Vector3 shakeOffset;
    public float shakeAmount;
    public float shakeDecay;
    public float inputBlockedUntil;

    float m_GoalDistance;
    float m_GoalYaw;
    float m_GoalPitch;
    Vector3 m_GoalPan;
    Vector3 m_CurrentPan;

    static Predicate<GestureRecognizer> s_IsDrag;
    static Predicate<GestureRecognizer> s_IsPinch;
    static Predicate<GestureRecognizer> s_IsTwoFingerDrag;

    public float goalDistance
    {
        get {
            return m_GoalDistance;
        }
        set {
            m_GoalDistance = Mathf.Clamp(value, nearLimit, farLimit);
        }
    }

    public float goalYaw
    {
        get {
            return m_GoalYaw;
        }
        set {
            m_GoalYaw = limitYaw ? ClampAngle(value, yawLow, yawHigh) : value;
        }
    }

    public float goalPitch
    {
        get {
            return m_GoalPitch;
        }
        set {
            m_GoalPitch = limitPitch ? ClampAngle(value, pitchLow, pitchHigh) : value;
        }
    }

    public Vector3 goalPan
    {
        get {
            return m_GoalPan;
        }
        set {
            m_GoalPan = value;
        }
    }

    public Vector3 currentPan
    {
        get {
            return m_CurrentPan;
        }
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

    // The device generations whose drags turn at full speed; every other turns at half.
    public static float SpeedFactorOf(iPhoneGeneration generation)
    {
        switch (generation)
        {
        case iPhoneGeneration.iPhone2_1:
        case iPhoneGeneration.iPadModel1:
        case iPhoneGeneration.iPhoneModel3:
        case iPhoneGeneration.iPadModel2Early:
        case iPhoneGeneration.iPhoneModel4:
        case iPhoneGeneration.iPadModel3Early:
        case iPhoneGeneration.iPhoneModel5Early:
        case iPhoneGeneration.iPadModel2Late:
        case iPhoneGeneration.iPhoneOther:
            return 1f;
        default:
            return 0.5f;
        }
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

    public void ResetPan()
    {
        m_GoalPan = Vector3.Zero;
    }

    public void SnapAngles()
    {
        currentYaw = m_GoalYaw;
        currentPitch = m_GoalPitch;
    }

    // A hit shakes the camera a little more; repeated calls add up.
    public void ResetShake()
    {
        shakeOffset = Vector3.Zero;
        shakeAmount += ShakeStep;
        shakeDecay = ShakeDecayStep;
    }

    static Predicate<GestureRecognizer> Named(string message)
    {
        // A recognizer not yet awake has its default name still to come.
        return recognizer => (string.IsNullOrEmpty(recognizer.EventMessageName)
                                  ? recognizer.GetDefaultEventMessageName()
                                  : recognizer.EventMessageName) == message;
    }

    // Adds the one-finger drag, pinch and two-finger drag recognizers the object lacks.
    public void InstallRecognizers()
    {
        if (s_IsDrag == null)
        {
            s_IsDrag = Named(GestureMessages.Drag);
            s_IsPinch = Named(GestureMessages.Pinch);
            s_IsTwoFingerDrag = Named(GestureMessages.TwoFingerDrag);
        }
        List<GestureRecognizer> recognizers = new List<GestureRecognizer>(GetComponents<GestureRecognizer>());
        if (recognizers.Find(s_IsDrag) == null)
        {
            DragRecognizer drag = gameObject.AddComponent<DragRecognizer>();
            drag.RequiredFingerCount = 1;
            drag.MaxSimultaneousGestures = 1;
            drag.IsExclusive = true;
            drag.SendMessageTo = SelectionTarget.None;
        }
        if (recognizers.Find(s_IsPinch) == null)
            gameObject.AddComponent<PinchRecognizer>();
        if (recognizers.Find(s_IsTwoFingerDrag) == null)
        {
            DragRecognizer twoFingerDrag = gameObject.AddComponent<DragRecognizer>();
            twoFingerDrag.RequiredFingerCount = 2;
            twoFingerDrag.MaxSimultaneousGestures = 1;
            twoFingerDrag.IsExclusive = true;
            twoFingerDrag.RequireSameDirection = false;
            twoFingerDrag.EventMessageName = GestureMessages.TwoFingerDrag;
        }
    }

    void Start()
    {
        deviceSpeedFactor = SpeedFactorOf(iPhone.generation);
        InstallRecognizers();
        if (panPlane == null)
            panPlane = transform;
        goalDistance = startDistance;
        currentDistance = startDistance;
        currentYaw = m_GoalYaw;
        currentPitch = m_GoalPitch;
        Rigidbody body = GetComponent<Rigidbody>();
        if (body != null)
            body.freezeRotation = true;
        Apply();
        SceneBootstrap bootstrap = SceneBootstrap.Instance;
        if (bootstrap != null)
            screenStates = bootstrap.ScreenStates;
    }

    // The one-finger drag.
    public void OnDrag(DragGesture gesture)
    {
        if (!inputEnabled || Time.time < inputBlockedUntil)
            return;
        Vector2 d = gesture.Movement;
        if (orbitTarget != null)
        {
            goalYaw = (float)(m_GoalYaw + (double)d.x * yawSpeed * DragScale * deviceSpeedFactor);
            goalPitch = (float)(m_GoalPitch - (double)d.y * pitchSpeed * DragScale * deviceSpeedFactor);
        }
        // A zero frame time (the game stopped) gives no finite speed: such a drag moves nothing.
        double frameTime = Time.deltaTime;
        if (!globeMoved && frameTime > 0.0 &&
            ((double)d.x * d.x + (double)d.y * d.y) / frameTime * deviceSpeedFactor > FastDrag)
        {
            MarkGlobeMoved(true);
            if (eventDialog != null)
                eventDialog.gameObject.SendMessage(HidePanelsMessage, null,
                                                   SendMessageOptions.DontRequireReceiver);
        }
    }

    public void OnPinch(PinchGesture gesture)
    {
        if (!inputEnabled)
            return;
        if (pinchZoom)
        {
            goalDistance = (float)(m_GoalDistance - (double)gesture.GapDelta * pinchSpeed);
            inputBlockedUntil = Time.time + DragPause;
        }
        if (!globeMoved)
            MarkGlobeMoved(true);
    }

    // The two-finger drag pans.
    public void OnTwoFingerDrag(DragGesture gesture)
    {
        if (!inputEnabled || !panning)
            return;
        Transform plane = panPlane != null ? panPlane : transform;
        Vector2 d = gesture.Movement;
        Vector3 move = (-DragScale * panSpeed) * (plane.right * d.x + plane.up * d.y);
        m_GoalPan = panInverted ? m_GoalPan - move : m_GoalPan + move;
        inputBlockedUntil = Time.time + DragPause;
    }

    void MarkGlobeMoved(bool moved)
    {
        globeMoved = moved;
        if (eventDialog != null)
            eventDialog.gameObject.SendMessage(TapBlockedMessage, moved,
                                               SendMessageOptions.DontRequireReceiver);
        if (screenStates != null)
            screenStates.gameObject.SendMessage(GlobeMovedMessage, moved,
                                                SendMessageOptions.DontRequireReceiver);
    }

    void Update()
    {
        Apply();
        if (globeMoved && Input.touchCount == 0 && !Input.GetKey(KeyCode.Mouse0))
            MarkGlobeMoved(false);
    }

    RealClock m_Clock;

    // Disabled (the menus orbit the camera instead), it counts no time: its first step after
    // that is the frame's, not the whole pause.
    void OnEnable()
    {
        m_Clock = new RealClock();
    }

    // One step of the shake and the smoothing, then the camera placed.
    public void Apply()
    {
        if (shakeAmount > ShakeEnd)
        {
            shakeOffset = VornaEngine.Random.insideUnitSphere * shakeAmount;
            shakeAmount = (float)(shakeAmount - (shakeDecay + (double)shakeAmount * ShakeDecayShare));
        }
        else if (shakeAmount > 0f)
        {
            shakeAmount = 0f;
            shakeOffset = Vector3.Zero;
        }
        if (smoothing)
        {
            // The real time since the last step, on the engine's clock: the frame time over the
            // time scale still carries the old scale on the frame the speed changes (the tech
            // panel's pause made the zoom jump to its goal in one frame).
            if (m_Clock == null)
                m_Clock = new RealClock();
            double real = m_Clock.Step();
            currentDistance = Mathf.Lerp(currentDistance, m_GoalDistance, (float)(real * zoomSmoothing));
            currentYaw = Mathf.Lerp(currentYaw, m_GoalYaw, (float)(real * orbitSmoothing));
            currentPitch = Mathf.LerpDegrees(currentPitch, m_GoalPitch, (float)(real * orbitSmoothing));
        }
        else
        {
            currentDistance = m_GoalDistance;
            currentYaw = m_GoalYaw;
            currentPitch = m_GoalPitch;
        }
        if (panSmoothing)
            m_CurrentPan = Vector3.Lerp(m_CurrentPan, m_GoalPan, Time.deltaTime * panSmoothingSpeed);
        else
            m_CurrentPan = m_GoalPan;
        // Without a target there is nothing to orbit: the camera stays where it is.
        if (orbitTarget == null)
            return;
        Transform placed = transform;
        placed.rotation = Quaternion.Euler(currentPitch, currentYaw, 0f);
        placed.position =
            orbitTarget.position + m_CurrentPan - currentDistance * placed.forward + shakeOffset;
    }
}
