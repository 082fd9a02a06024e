using VornaEngine;

// The base of the UI's controls: the item whose events the control handles, and its message
// target.
public class plkUIControl : MonoBehaviour
{
    public plkUIItem uiItem;

    public GameObject MessageTarget
    {
        get {
            return uiItem != null ? uiItem.messageTarget : null;
        }
        set {
            if (uiItem != null)
                uiItem.messageTarget = value;
        }
    }

    public static void SetObjectActive(GameObject target, bool active)
    {
        target.SetActive(active);
    }

    public static void SetObjectActiveIfPresent(GameObject target, bool active)
    {
        if (target != null)
            target.SetActive(active);
    }

    public void SendControlMessage(string method, object argument)
    {
        GameObject target = MessageTarget;
        if (target != null && !string.IsNullOrEmpty(method))
            target.SendMessage(method, argument, SendMessageOptions.RequireReceiver);
    }
}
