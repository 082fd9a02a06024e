using VornaEngine;

namespace Gestures
{
// Reports a finger coming up, in the frame of its release.
public class FingerUpEmitter : FingerEventEmitter<FingerUpEvent>
{
    public string messageName = GestureMessages.FingerUp;

    public event FingerEventCallback<FingerUpEvent> OnUp;

    protected override void ProcessFinger(Touchwise.Finger finger)
    {
        if (finger.IsDown || !finger.WasDown)
            return;
        FingerUpEvent eventData = GetEvent(finger);
        eventData.Name = messageName;
        eventData.TimeHeldDown = Mathf.Max(0f, Time.time - finger.StartTime);
        UpdateSelection(eventData);
        if (OnUp != null)
            OnUp(eventData);
        TrySendMessage(eventData);
    }
}
}
