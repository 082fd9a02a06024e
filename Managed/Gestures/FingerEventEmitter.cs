using System;
using VornaEngine;

namespace Gestures
{
// The base of the finger-event emitters: each frame it hands the watched fingers to the concrete
// emitter, and it delivers events to the global finger event and as engine messages.
public abstract class FingerEventEmitter : MonoBehaviour
{
    public ScreenPicker picker;
    public GameObject messageTarget;
    RaycastHit m_LastHit;
    // A finger index to watch; any value outside 0 to the finger count - 1 watches every finger.
    public int fingerIndexFilter = -1;
    public bool useSendMessage = true;
    public bool sendMessageToSelection = true;

    public RaycastHit LastHit
    {
        get {
            return m_LastHit;
        }
    }

    protected virtual void ProcessFingers()
    {
        int count = Touchwise.FingerCount;
        if (fingerIndexFilter >= 0 && fingerIndexFilter < count)
        {
            ProcessFinger(Touchwise.GetFinger(fingerIndexFilter));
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
        if (picker == null)
            picker = GetComponent<ScreenPicker>();
        if (messageTarget == null)
            messageTarget = gameObject;
    }

    public abstract Type GetEventType();

    protected abstract void ProcessFinger(Touchwise.Finger finger);

    // The global event always; then, when messages are on, the target and the selection.
    protected void TrySendMessage(FingerEvent eventData)
    {
        Touchwise.FireFingerEvent(eventData);
        if (!useSendMessage)
            return;
        messageTarget.SendMessage(eventData.Name, eventData, SendMessageOptions.DontRequireReceiver);
        if (sendMessageToSelection && eventData.Selection != null && eventData.Selection != messageTarget)
            eventData.Selection.SendMessage(eventData.Name, eventData,
                                            SendMessageOptions.DontRequireReceiver);
    }

    public GameObject PickObject(Vector2 screenPosition)
    {
        if (picker == null || !picker.enabled)
            return null;
        if (!picker.Raycast(screenPosition, out m_LastHit))
            return null;
        return m_LastHit.collider.gameObject;
    }

    protected void UpdateSelection(FingerEvent eventData)
    {
        eventData.Selection = PickObject(eventData.Position);
        eventData.Hit = m_LastHit;
    }
}
}
