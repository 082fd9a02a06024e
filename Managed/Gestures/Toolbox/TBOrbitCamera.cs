using System;
using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
// Turns the camera it sits on about a target: a one-finger drag changes yaw and pitch, a pinch the
// distance, and (when allowed) a two-finger drag slides the focus sideways. Gestures only move the
// ideal values; every frame the current ones ease toward them and the camera is placed.
public class TBOrbitCamera : MonoBehaviour
{
    // Screen units of drag to degrees, before the sensitivities.
    const float kDragDegrees = 0.02f;
    // One-finger drags are ignored this long after a pinch or a pan.
    const float kDragPause = 0.25f;

    public Transform target;
    public Transform panningPlane;
    public float initialDistance = 10f;
    public float minDistance = 1f;
    public float maxDistance = 20f;
    public float yawSensitivity = 80f;
    public float pitchSensitivity = 80f;
    public bool clampYawAngle;
    public float minYaw = -75f;
    public float maxYaw = 75f;
    public bool clampPitchAngle = true;
    public float minPitch = -20f;
    public float maxPitch = 80f;
    public bool allowPinchZoom = true;
    public float pinchZoomSensitivity = 2f;
    public bool smoothMotion = true;
    public float smoothZoomSpeed = 3f;
    public float smoothOrbitSpeed = 4f;
    public bool allowPanning;
    public bool invertPanningDirections;
    public float panningSensitivity = 1f;
    public bool smoothPanning = true;
    public float smoothPanningSpeed = 8f;

    float distance = 10f;
    float yaw;
    float pitch;
    float idealDistance;
    float idealYaw;
    float idealPitch;
    Vector3 idealPanOffset;
    Vector3 panOffset;
    float nextDragTime;

    static Predicate<GestureRecognizer> s_IsDrag;
    static Predicate<GestureRecognizer> s_IsPinch;
    static Predicate<GestureRecognizer> s_IsTwoFingerDrag;

    public float Distance
    {
        get {
            return distance;
        }
    }
    public float Yaw
    {
        get {
            return yaw;
        }
    }
    public float Pitch
    {
        get {
            return pitch;
        }
    }
    public Vector3 PanOffset
    {
        get {
            return panOffset;
        }
    }

    public float IdealDistance
    {
        get {
            return idealDistance;
        }
        set {
            idealDistance = Mathf.Clamp(value, minDistance, maxDistance);
        }
    }

    public float IdealYaw
    {
        get {
            return idealYaw;
        }
        set {
            idealYaw = clampYawAngle ? ClampAngle(value, minYaw, maxYaw) : value;
        }
    }

    public float IdealPitch
    {
        get {
            return idealPitch;
        }
        set {
            idealPitch = clampPitchAngle ? ClampAngle(value, minPitch, maxPitch) : value;
        }
    }

    public Vector3 IdealPanOffset
    {
        get {
            return idealPanOffset;
        }
        set {
            idealPanOffset = value;
        }
    }

    public void ResetPanning()
    {
        idealPanOffset = Vector3.Zero;
    }

    // One step of 360 each way, then the clamp.
    public static float ClampAngle(float angle, float min, float max)
    {
        if (angle < -360f)
            angle += 360f;
        if (angle > 360f)
            angle -= 360f;
        return Mathf.Clamp(angle, min, max);
    }

    static Predicate<GestureRecognizer> Named(string message)
    {
        // A recognizer not yet awake has its default name still to come.
        return recognizer => (string.IsNullOrEmpty(recognizer.EventMessageName)
                                  ? recognizer.GetDefaultEventMessageName()
                                  : recognizer.EventMessageName) == message;
    }

    // The first recognizer sending the message, taken only when it is of the kind.
    static T FindRecognizer<T>(List<GestureRecognizer> recognizers, Predicate<GestureRecognizer> named)
        where T : GestureRecognizer
    {
        GestureRecognizer found = recognizers.Find(named);
        return found as T;
    }

    public void InstallGestureRecognizers()
    {
        if (s_IsDrag == null)
        {
            s_IsDrag = Named(GestureMessages.Drag);
            s_IsPinch = Named(GestureMessages.Pinch);
            s_IsTwoFingerDrag = Named(GestureMessages.TwoFingerDrag);
        }
        List<GestureRecognizer> recognizers = new List<GestureRecognizer>(GetComponents<GestureRecognizer>());
        DragRecognizer drag = FindRecognizer<DragRecognizer>(recognizers, s_IsDrag);
        PinchRecognizer pinch = FindRecognizer<PinchRecognizer>(recognizers, s_IsPinch);
        DragRecognizer twoFingerDrag = FindRecognizer<DragRecognizer>(recognizers, s_IsTwoFingerDrag);
        if (drag == null)
        {
            drag = gameObject.AddComponent<DragRecognizer>();
            drag.RequiredFingerCount = 1;
            drag.IsExclusive = true;
            drag.MaxSimultaneousGestures = 1;
            drag.SendMessageTo = SelectionTarget.None;
        }
        if (pinch == null)
            gameObject.AddComponent<PinchRecognizer>();
        if (twoFingerDrag == null)
        {
            twoFingerDrag = gameObject.AddComponent<DragRecognizer>();
            twoFingerDrag.RequiredFingerCount = 2;
            twoFingerDrag.IsExclusive = true;
            twoFingerDrag.MaxSimultaneousGestures = 1;
            twoFingerDrag.RequireSameDirection = false;
            twoFingerDrag.EventMessageName = GestureMessages.TwoFingerDrag;
        }
    }

    static float SignedAngle(float degrees)
    {
        return degrees > 180f ? degrees - 360f : degrees;
    }

    void Start()
    {
        InstallGestureRecognizers();
        if (panningPlane == null)
            panningPlane = transform;
        Vector3 angles = transform.eulerAngles;
        float startPitch = SignedAngle(angles.x);
        float startYaw = SignedAngle(angles.y);
        IdealDistance = initialDistance;
        distance = initialDistance;
        IdealYaw = startYaw;
        yaw = startYaw;
        IdealPitch = startPitch;
        pitch = startPitch;
        Rigidbody body = GetComponent<Rigidbody>();
        if (body != null)
            body.freezeRotation = true;
        Apply();
    }

    void OnDrag(DragGesture gesture)
    {
        if (Time.time < nextDragTime || target == null)
            return;
        IdealYaw = idealYaw + gesture.Movement.x * yawSensitivity * kDragDegrees;
        IdealPitch = idealPitch - gesture.Movement.y * pitchSensitivity * kDragDegrees;
    }

    void OnPinch(PinchGesture gesture)
    {
        if (!allowPinchZoom)
            return;
        IdealDistance = idealDistance - gesture.GapDelta * pinchZoomSensitivity;
        nextDragTime = Time.time + kDragPause;
    }

    void OnTwoFingerDrag(DragGesture gesture)
    {
        if (!allowPanning)
            return;
        Vector2 d = gesture.Movement;
        Vector3 move =
            (-kDragDegrees * panningSensitivity) * (panningPlane.right * d.x + panningPlane.up * d.y);
        if (invertPanningDirections)
            idealPanOffset -= move;
        else
            idealPanOffset += move;
        nextDragTime = Time.time + kDragPause;
    }

    void LateUpdate()
    {
        Apply();
    }

    void Apply()
    {
        if (smoothMotion)
        {
            // Real time, so the easing keeps its pace in slow motion; paused, the values hold.
            float scale = Time.timeScale;
            float rt = scale > 0f ? Time.deltaTime / scale : 0f;
            distance = Mathf.Lerp(distance, idealDistance, rt * smoothZoomSpeed);
            yaw = Mathf.Lerp(yaw, idealYaw, rt * smoothOrbitSpeed);
            pitch = Mathf.LerpDegrees(pitch, idealPitch, rt * smoothOrbitSpeed);
        }
        else
        {
            distance = idealDistance;
            yaw = idealYaw;
            pitch = idealPitch;
        }
        if (smoothPanning)
            panOffset = Vector3.Lerp(panOffset, idealPanOffset, Time.deltaTime * smoothPanningSpeed);
        else
            panOffset = idealPanOffset;
        if (target == null)
            return;
        transform.rotation = Quaternion.Euler(pitch, yaw, 0f);
        transform.position = (target.position + panOffset) - distance * transform.forward;
    }
}
}
