using System;
using VornaEngine;

namespace Gestures
{
// The base of the finger-event emitters: each frame it hands the watched fingers to the concrete
// emitter, and it delivers events to the global finger event and as engine messages.
public abstract class FingerEventEmitter : MonoBehaviour
{
    public ScreenPicker Picker;
    public GameObject MessageTarget;
    RaycastHit m_LastHit;
    // A finger index to watch; any value outside 0 to the finger count - 1 watches every finger.
    public int FingerIndexFilter = -1;
    public bool UseSendMessage = true;
    public bool SendMessageToSelection = true;

    public RaycastHit LastHit
    {
        get {
            return m_LastHit;
        }
    }

    protected virtual void ProcessFingers()
    {
        int count = Touchwise.FingerCount;
        if (FingerIndexFilter >= 0 && FingerIndexFilter < count)
        {
            ProcessFinger(Touchwise.GetFinger(FingerIndexFilter));
            return;
        }
        for (int i = 0; i < count; i++)
            ProcessFinger(Touchwise.GetFinger(i));
    }

    public virtual void Update()
    {
        ProcessFingers();
    }

    public virtual void Start()
    {
    }

    public virtual void Awake()
    {
        if (Picker == null)
            Picker = GetComponent<ScreenPicker>();
        if (MessageTarget == null)
            MessageTarget = gameObject;
    }

    public abstract Type GetEventType();

    protected abstract void ProcessFinger(Touchwise.Finger finger);

    // The global event always; then, when messages are on, the target and the selection. A target
    // destroyed since (a level load under a kept emitter) is skipped, as the recognizers skip theirs.
    protected void TrySendMessage(FingerEvent eventData)
    {
        Touchwise.FireFingerEvent(eventData);
        if (!UseSendMessage)
            return;
        if (MessageTarget != null)
            MessageTarget.SendMessage(eventData.Name, eventData, SendMessageOptions.DontRequireReceiver);
        if (SendMessageToSelection && eventData.Selection != null && eventData.Selection != MessageTarget)
            eventData.Selection.SendMessage(eventData.Name, eventData,
                                            SendMessageOptions.DontRequireReceiver);
    }

    public GameObject PickObject(Vector2 screenPosition)
    {
        if (Picker == null || !Picker.enabled)
            return null;
        if (!Picker.Raycast(screenPosition, out m_LastHit))
            return null;
        return Picker.ObjectOf(m_LastHit.collider);
    }

    protected void UpdateSelection(FingerEvent eventData)
    {
        eventData.Selection = PickObject(eventData.Position);
        eventData.Hit = m_LastHit;
    }
}
}
