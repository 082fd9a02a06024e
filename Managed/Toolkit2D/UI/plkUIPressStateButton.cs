using System;
using VornaEngine;

// Shows an up or a down object while its item is held.
public class plkUIPressStateButton : plkUIControl
{
    public GameObject upObject;
    public GameObject downObject;
    public bool endOnRelease;
    [NonSerialized]
    bool held;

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

    public bool Held
    {
        get {
            return held;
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
    }

    public void ApplyStates()
    {
        SetObjectActiveIfPresent(upObject, !held);
        SetObjectActiveIfPresent(downObject, held);
    }

    void HandlePress()
    {
        held = true;
        ApplyStates();
    }

    void HandlePressEnd()
    {
        held = false;
        ApplyStates();
    }
}
