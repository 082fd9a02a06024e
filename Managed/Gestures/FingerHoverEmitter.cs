using VornaEngine;

namespace Gestures
{
// Reports a finger sliding onto an object (Enter) and off it (Exit), Exit first.
public class FingerHoverEmitter : FingerEventEmitter<FingerHoverEvent>
{
    public string messageName = GestureMessages.FingerHover;

    public event FingerEventCallback<FingerHoverEvent> OnHover;

    public override void Start()
    {
        base.Start();
        if (Picker == null)
            Debug.LogWarning("FingerHoverEmitter on '" + name +
                             "' has no screen picker; it reports no hover.");
    }

    protected override void ProcessFinger(Touchwise.Finger finger)
    {
        FingerHoverEvent eventData = GetEvent(finger);
        GameObject previous = eventData.Hovered;
        GameObject current = finger.IsDown ? PickObject(finger.Position) : null;
        if (current != previous)
        {
            // A destroyed object equals null: it gets no Exit.
            if (previous != null)
                Fire(eventData, HoverPhase.Exit);
            if (current != null)
            {
                eventData.Selection = current;
                eventData.Hit = LastHit;
                Fire(eventData, HoverPhase.Enter);
            }
        }
        eventData.Hovered = current;
    }

    void Fire(FingerHoverEvent eventData, HoverPhase phase)
    {
        eventData.Name = messageName;
        eventData.Phase = phase;
        if (OnHover != null)
            OnHover(eventData);
        TrySendMessage(eventData);
    }
}
}
