using System;
using VornaEngine;

// Steps through its state objects, one active at a time, on each click (or press).
public class plkUIMultiStateToggleButton : plkUIControl
{
    public GameObject[] stateObjects;
    public string stateMessageName = "";
    public event Action<plkUIMultiStateToggleButton> StateChanged;
    public bool advanceOnPress;
    public int stateIndex;

    int StateCount
    {
        get {
            return stateObjects != null ? stateObjects.Length : 0;
        }
    }

    public int StateIndex
    {
        get {
            return stateIndex;
        }
        set {
            int v = Mathf.Min(value, StateCount - 1);
            if (v < 0)
                v = 0;
            if (v == stateIndex)
                return;
            stateIndex = v;
            ApplyState();
            if (StateChanged != null)
                StateChanged(this);
            SendControlMessage(stateMessageName, this);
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
        uiItem.Clicked += HandleClicked;
        uiItem.Pressed += HandlePressed;
    }

    void OnDisable()
    {
        if (uiItem == null)
            return;
        uiItem.Clicked -= HandleClicked;
        uiItem.Pressed -= HandlePressed;
    }

    void AdvanceState()
    {
        int next = stateIndex + 1;
        StateIndex = next >= StateCount ? 0 : next;
    }

    void ApplyState()
    {
        for (int i = 0; i < StateCount; i++)
        {
            GameObject state = stateObjects[i];
            if (state == null)
                continue;
            if (i != stateIndex && state.activeInHierarchy)
                state.SetActive(false);
            else if (i == stateIndex && !state.activeInHierarchy)
                state.SetActive(true);
        }
    }

    void HandleClicked()
    {
        if (!advanceOnPress)
            AdvanceState();
    }

    void HandlePressed()
    {
        if (advanceOnPress)
            AdvanceState();
    }
}
