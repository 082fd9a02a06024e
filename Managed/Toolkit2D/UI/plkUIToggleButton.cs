using System;
using VornaEngine;

// A two-state control on one item: each click (or press) flips it and shows the state's object.
public class plkUIToggleButton : plkUIControl
{
    public GameObject offStateObject;
    public GameObject onStateObject;
    public string toggleMessage = "";
    public event Action<plkUIToggleButton> Toggled;
    public bool toggleOnPress;
    public bool switchedOn = true;
    [NonSerialized]
    bool inGroup;

    public bool SwitchedOn
    {
        get {
            return switchedOn;
        }
        set {
            if (value == switchedOn)
                return;
            switchedOn = value;
            ApplyState();
            if (Toggled != null)
                Toggled(this);
        }
    }

    public bool InGroup
    {
        get {
            return inGroup;
        }
        set {
            inGroup = value;
        }
    }

    // The user's toggle: a group's selected button cannot be switched off this way.
    public void Toggle()
    {
        if (switchedOn && inGroup)
            return;
        switchedOn = !switchedOn;
        ApplyState();
        if (Toggled != null)
            Toggled(this);
        SendControlMessage(toggleMessage, this);
    }

    public void ApplyState()
    {
        SetObjectActiveIfPresent(offStateObject, !switchedOn);
        SetObjectActiveIfPresent(onStateObject, switchedOn);
    }

    void Start()
    {
        ApplyState();
    }

    void OnEnable()
    {
        if (uiItem != null)
        {
            uiItem.Clicked += HandleClicked;
            uiItem.Pressed += HandlePressed;
        }
    }

    void OnDisable()
    {
        if (uiItem != null)
        {
            uiItem.Clicked -= HandleClicked;
            uiItem.Pressed -= HandlePressed;
        }
    }

    void HandleClicked()
    {
        if (!toggleOnPress)
            Toggle();
    }

    void HandlePressed()
    {
        if (toggleOnPress)
            Toggle();
    }
}
