using System;
using VornaEngine;

// The touchable element of the UI: the manager presses, slides over, releases and hovers it;
// it raises its event groups, sends its messages, and passes presses, ends and hovers up its
// chain of parent items.
public class plkUIItem : MonoBehaviour
{
    public GameObject messageTarget;
    public string pressMessage = "";
    public string pressEndMessage = "";
    public string clickMessage = "";
    public string releaseMessage = "";
    public Transform[] firstTransformList = new Transform[0];
    public Transform[] secondTransformList = new Transform[0];
    [NonSerialized]
    plkUIItem parentItem;

    public event Action Pressed;
    public event Action<plkUIItem> PressedItem;
    public event Action PressEnded;
    public event Action<plkUIItem> PressEndedItem;
    public event Action Clicked;
    public event Action<plkUIItem> ItemEvent;
    public event Action Released;
    public event Action<plkUIItem> ReleasedItem;
    public event Action HoverEntered;
    public event Action<plkUIItem> HoverEnteredItem;
    public event Action HoverLeft;
    public event Action<plkUIItem> HoverLeftItem;

    public bool nestedInItem;
    public bool acceptsChildPresses;
    public bool hoverEnabled;
    [NonSerialized]
    bool pressed;
    [NonSerialized]
    bool hovered;
    [NonSerialized]
    plkUITouch lastTouch;

    // The names the game's scripts use for the click.
    public event Action ClickEvent
    {
        add
        {
            Clicked += value;
        }
        remove
        {
            Clicked -= value;
        }
    }

    public void SimulateClick()
    {
        FireClickSequence();
    }

    // The press event holds the plain name.
    public bool IsPressed
    {
        get {
            return pressed;
        }
    }

    public bool IsHovered
    {
        get {
            return hovered;
        }
    }

    public plkUITouch CurrentTouch
    {
        get {
            return lastTouch;
        }
    }

    public plkUIItem ParentItem
    {
        get {
            return parentItem;
        }
    }

    public bool NestedInItem
    {
        get {
            return nestedInItem;
        }
        set {
            nestedInItem = value;
        }
    }

    void Awake()
    {
        if (nestedInItem)
            FindParentItem();
    }

    void Start()
    {
        if (plkUIManager.Instance == null)
            Debug.LogError("The UI item " + name + " found no UI manager");
        if (nestedInItem && parentItem == null)
            FindParentItem();
    }

    public bool BeginPress(plkUITouch touch)
    {
        return BeginPress(touch, null);
    }

    public bool BeginPress(plkUITouch touch, plkUIItem sender)
    {
        if (pressed)
            return false;
        lastTouch = touch;
        if ((acceptsChildPresses || sender == null) && enabled)
        {
            pressed = true;
            RaiseGroup(Pressed, PressedItem, pressMessage);
        }
        if (parentItem != null)
            parentItem.BeginPress(touch, this);
        return true;
    }

    public void UpdatePressTouch(plkUITouch touch)
    {
        for (plkUIItem item = this; item != null; item = item.parentItem)
            item.lastTouch = touch;
    }

    public void NotifyPointerOver(plkUIItem over)
    {
        for (plkUIItem item = this; item != null; item = item.parentItem)
        {
            if (item == over)
                return;
            if (item.pressed)
            {
                if (item.IsAncestorOf(over))
                    return;
                item.CancelPress();
            }
        }
    }

    public void EndPress()
    {
        for (plkUIItem item = this; item != null; item = item.parentItem)
        {
            if (item.pressed)
            {
                item.pressed = false;
                item.RaiseGroup(item.PressEnded, item.PressEndedItem, item.pressEndMessage);
                item.RaiseGroup(item.Clicked, item.ItemEvent, item.clickMessage);
            }
            item.RaiseGroup(item.Released, item.ReleasedItem, item.releaseMessage);
        }
    }

    public void CancelPress()
    {
        if (!pressed)
            return;
        pressed = false;
        RaiseGroup(PressEnded, PressEndedItem, pressEndMessage);
    }

    public bool IsAncestorOf(plkUIItem item)
    {
        for (plkUIItem p = item != null ? item.parentItem : null; p != null; p = p.parentItem)
            if (p == this)
                return true;
        return false;
    }

    public bool EnterHover(plkUIItem previous)
    {
        if (!hovered)
        {
            Raise(HoverEntered, HoverEnteredItem);
            hovered = true;
        }
        bool found = previous == this;
        if (parentItem != null && parentItem.hoverEnabled)
            return parentItem.EnterHover(previous) || found;
        return found;
    }

    public void LeaveHover(plkUIItem current)
    {
        if (hovered)
        {
            Raise(HoverLeft, HoverLeftItem);
            hovered = false;
        }
        if (parentItem == null || !parentItem.hoverEnabled)
            return;
        if (current == null)
            parentItem.LeaveHover(null);
        else if (!parentItem.IsAncestorOf(current) && current != parentItem)
            parentItem.LeaveHover(current);
    }

    public void FireClickSequence()
    {
        RaiseGroup(Pressed, PressedItem, pressMessage);
        RaiseGroup(PressEnded, PressEndedItem, pressEndMessage);
        RaiseGroup(Clicked, ItemEvent, clickMessage);
        RaiseGroup(Released, ReleasedItem, releaseMessage);
    }

    public void SendItemMessage(string method)
    {
        if (messageTarget != null && !string.IsNullOrEmpty(method))
            messageTarget.SendMessage(method, this, SendMessageOptions.RequireReceiver);
    }

    public void FindParentItem()
    {
        parentItem = LookUpParentItem();
    }

    public plkUIItem LookUpParentItem()
    {
        for (Transform t = transform.parent; t != null; t = t.parent)
        {
            plkUIItem found = t.GetComponent<plkUIItem>();
            if (found != null)
                return found;
        }
        return null;
    }

    public void SetParentItem(plkUIItem item)
    {
        parentItem = item;
    }

    public void ClearParentItem()
    {
        parentItem = null;
    }

    void RaiseGroup(Action plain, Action<plkUIItem> withItem, string message)
    {
        Raise(plain, withItem);
        SendItemMessage(message);
    }

    void Raise(Action plain, Action<plkUIItem> withItem)
    {
        if (plain != null)
            plain();
        if (withItem != null)
            withItem(this);
    }
}
