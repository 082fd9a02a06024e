using System;
using VornaEngine;

// Shows one of two objects as the pointer is over its item or not.
public class plkUIHoverItem : plkUIControl
{
    public GameObject outObject;
    public GameObject overObject;
    public string hoverMessageName = "";
    public event Action<plkUIHoverItem> HoverChanged;
    [NonSerialized]
    bool isOver;

    public bool IsOver
    {
        get {
            return isOver;
        }
        set {
            if (value == isOver)
                return;
            isOver = value;
            ApplyState();
            if (HoverChanged != null)
                HoverChanged(this);
            SendControlMessage(hoverMessageName, this);
        }
    }

    void Start()
    {
        ApplyState();
    }

    void OnEnable()
    {
        if (uiItem == null)
            return;
        uiItem.HoverEntered += HandleHoverEntered;
        uiItem.HoverLeft += HandleHoverLeft;
    }

    void OnDisable()
    {
        if (uiItem == null)
            return;
        uiItem.HoverEntered -= HandleHoverEntered;
        uiItem.HoverLeft -= HandleHoverLeft;
    }

    void ApplyState()
    {
        SetObjectActiveIfPresent(overObject, isOver);
        SetObjectActiveIfPresent(outObject, !isOver);
    }

    void HandleHoverEntered()
    {
        IsOver = true;
    }

    void HandleHoverLeft()
    {
        IsOver = false;
    }
}
