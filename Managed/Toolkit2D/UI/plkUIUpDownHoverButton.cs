using System;
using VornaEngine;

// Shows an up, down or hover object for its item, and tells when held-or-hovered changes.
public class plkUIUpDownHoverButton : plkUIControl
{
    public GameObject upObject;
    public GameObject downObject;
    public GameObject hoverObject;
    public string overMessage = "";
    public event Action<plkUIUpDownHoverButton> OverChanged;
    public bool endOnRelease;
    [NonSerialized]
    bool held;
    [NonSerialized]
    bool pointerOver;

    // Read when the behaviour is enabled and disabled: change it only while disabled.
    public bool EndOnRelease
    {
        get {
            return endOnRelease;
        }
        set {
            endOnRelease = value;
        }
    }

    public bool Over
    {
        get {
            return held || pointerOver;
        }
        set {
            if (value == held && !pointerOver)
                return;
            if (value)
            {
                pointerOver = true;
            }
            else if (held && pointerOver)
            {
                held = false;
                pointerOver = false;
            }
            else if (held)
            {
                held = false;
            }
            else
            {
                pointerOver = false;
            }
            ApplyStates();
            RaiseOverChanged();
            SendControlMessage(overMessage, this);
        }
    }

    void Start()
    {
        ApplyStates();
    }

    void OnEnable()
    {
        if (uiItem == null)
            return;
        uiItem.Pressed += HandlePress;
        if (endOnRelease)
            uiItem.Released += HandlePressEnd;
        else
            uiItem.PressEnded += HandlePressEnd;
        uiItem.HoverEntered += HandleHoverEntered;
        uiItem.HoverLeft += HandleHoverLeft;
    }

    void OnDisable()
    {
        if (uiItem == null)
            return;
        uiItem.Pressed -= HandlePress;
        if (endOnRelease)
            uiItem.Released -= HandlePressEnd;
        else
            uiItem.PressEnded -= HandlePressEnd;
        uiItem.HoverEntered -= HandleHoverEntered;
        uiItem.HoverLeft -= HandleHoverLeft;
    }

    public void ApplyStates()
    {
        bool over = held || pointerOver;
        SetObjectActiveIfPresent(upObject, !over);
        if (downObject == hoverObject)
        {
            SetObjectActiveIfPresent(downObject, over);
        }
        else
        {
            SetObjectActiveIfPresent(downObject, held);
            SetObjectActiveIfPresent(hoverObject, pointerOver);
        }
    }

    void HandlePress()
    {
        if (held)
            return;
        held = true;
        ApplyStates();
        if (!pointerOver)
            RaiseOverChanged();
    }

    void HandlePressEnd()
    {
        if (!held)
            return;
        held = false;
        ApplyStates();
        if (!pointerOver)
            RaiseOverChanged();
    }

    void HandleHoverEntered()
    {
        if (pointerOver)
            return;
        pointerOver = true;
        ApplyStates();
        if (!held)
            RaiseOverChanged();
    }

    void HandleHoverLeft()
    {
        if (!pointerOver)
            return;
        pointerOver = false;
        ApplyStates();
        if (!held)
            RaiseOverChanged();
    }

    void RaiseOverChanged()
    {
        if (OverChanged != null)
            OverChanged(this);
    }
}
