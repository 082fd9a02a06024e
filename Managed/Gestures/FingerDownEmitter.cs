namespace Gestures
{
// Reports a finger going down, in the first frame of its touch.
public class FingerDownEmitter : FingerEventEmitter<FingerDownEvent>
{
    public string messageName = GestureMessages.FingerDown;

    public event FingerEventCallback<FingerDownEvent> OnDown;

    protected override void ProcessFinger(Touchwise.Finger finger)
    {
        if (!finger.IsDown || finger.WasDown)
            return;
        FingerDownEvent eventData = GetEvent(finger);
        eventData.Name = messageName;
        UpdateSelection(eventData);
        if (OnDown != null)
            OnDown(eventData);
        TrySendMessage(eventData);
    }
}
}
