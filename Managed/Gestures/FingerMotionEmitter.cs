using VornaEngine;

namespace Gestures
{
// Reports a finger's motion: Move and Stationary each Started, Updated every frame, and Ended;
// within one frame Ended (of the old kind) comes first, then Started and Updated.
public class FingerMotionEmitter : FingerEventEmitter<FingerMotionEvent>
{
    public string moveMessageName = GestureMessages.FingerMove;
    public string stationaryMessageName = GestureMessages.FingerStationary;

    public event FingerEventCallback<FingerMotionEvent> OnMove;
    public event FingerEventCallback<FingerMotionEvent> OnStationary;

    public bool TrackMove = true;
    public bool TrackStationary = true;

    protected override void ProcessFinger(Touchwise.Finger finger)
    {
        FingerMotionEvent eventData = GetEvent(finger);
        bool fired = false;
        if (finger.Phase != finger.PreviousPhase)
        {
            if (finger.PreviousPhase == FingerPhase.Moving)
                fired |= Fire(eventData, MotionKind.Move, MotionPhase.Ended, finger.Position, !fired);
            else if (finger.PreviousPhase == FingerPhase.Stationary)
                fired |= Fire(eventData, MotionKind.Stationary, MotionPhase.Ended, finger.PreviousPosition,
                              !fired);

            if (finger.Phase == FingerPhase.Moving)
            {
                fired |=
                    Fire(eventData, MotionKind.Move, MotionPhase.Started, finger.PreviousPosition, !fired);
                fired |= Fire(eventData, MotionKind.Move, MotionPhase.Updated, finger.Position, !fired);
            }
            else if (finger.Phase == FingerPhase.Stationary)
            {
                fired |= Fire(eventData, MotionKind.Stationary, MotionPhase.Started, finger.Position, !fired);
                fired |= Fire(eventData, MotionKind.Stationary, MotionPhase.Updated, finger.Position, !fired);
            }
        }
        else if (finger.Phase == FingerPhase.Moving)
            Fire(eventData, MotionKind.Move, MotionPhase.Updated, finger.Position, true);
        else if (finger.Phase == FingerPhase.Stationary)
            Fire(eventData, MotionKind.Stationary, MotionPhase.Updated, finger.Position, true);
    }

    bool Fire(FingerMotionEvent eventData, MotionKind kind, MotionPhase phase, Vector2 position,
              bool updateSelection)
    {
        if (kind == MotionKind.Move && !TrackMove)
            return false;
        if (kind == MotionKind.Stationary && !TrackStationary)
            return false;
        if (kind != MotionKind.Move && kind != MotionKind.Stationary)
        {
            Debug.LogWarning("FingerMotionEmitter: unknown motion kind " + kind);
            return false;
        }
        eventData.Phase = phase;
        eventData.Position = position;
        if (phase == MotionPhase.Started)
            eventData.StartTime = Time.time;
        if (updateSelection)
            UpdateSelection(eventData);
        if (kind == MotionKind.Move)
        {
            eventData.Name = moveMessageName;
            if (OnMove != null)
                OnMove(eventData);
        }
        else
        {
            eventData.Name = stationaryMessageName;
            if (OnStationary != null)
                OnStationary(eventData);
        }
        TrySendMessage(eventData);
        return true;
    }
}
}
