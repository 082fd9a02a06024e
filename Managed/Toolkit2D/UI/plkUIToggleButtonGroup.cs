using System;
using VornaEngine;

// Toggle buttons as one choice: exactly the selected one is on and the user cannot switch it off.
public class plkUIToggleButtonGroup : MonoBehaviour
{
    public plkUIToggleButton[] toggleButtons;
    public GameObject messageTarget;
    [NonSerialized]
    plkUIToggleButton selectedButton;
    public string changeMessage = "";
    public event Action<plkUIToggleButtonGroup> SelectionChanged;
    public int selectionIndex;
    [NonSerialized]
    Action<plkUIToggleButton> m_Handler;

    public plkUIToggleButton[] ToggleButtons
    {
        get {
            return toggleButtons;
        }
    }

    public int SelectionIndex
    {
        get {
            return selectionIndex;
        }
        set {
            if (value == selectionIndex)
                return;
            selectionIndex = value;
            SelectByIndex();
        }
    }

    public plkUIToggleButton SelectedButton
    {
        get {
            return selectedButton;
        }
        set {
            HandleButtonToggled(value);
        }
    }

    Action<plkUIToggleButton> Handler
    {
        get {
            if (m_Handler == null)
                m_Handler = HandleButtonToggled;
            return m_Handler;
        }
    }

    protected virtual void Awake()
    {
        AdoptButtons();
    }

    public void ReplaceToggleButtons(plkUIToggleButton[] buttons)
    {
        ReleaseToggleButtons();
        toggleButtons = buttons;
        AdoptButtons();
    }

    void AdoptButtons()
    {
        if (toggleButtons != null)
        {
            for (int i = 0; i < toggleButtons.Length; i++)
            {
                plkUIToggleButton button = toggleButtons[i];
                if (button == null)
                    continue;
                button.InGroup = true;
                button.SwitchedOn = false;
                button.Toggled += Handler;
            }
        }
        SelectByIndex();
    }

    void ReleaseToggleButtons()
    {
        if (toggleButtons == null)
            return;
        for (int i = 0; i < toggleButtons.Length; i++)
        {
            plkUIToggleButton button = toggleButtons[i];
            if (button == null)
                continue;
            button.InGroup = false;
            button.Toggled -= Handler;
            button.SwitchedOn = false;
        }
    }

    // An index whose entry is missing selects nothing, as an index outside the array does.
    void SelectByIndex()
    {
        int count = toggleButtons != null ? toggleButtons.Length : 0;
        if (selectionIndex >= 0 && selectionIndex < count && toggleButtons[selectionIndex] != null)
        {
            toggleButtons[selectionIndex].SwitchedOn = true;
            return;
        }
        selectionIndex = -1;
        HandleButtonToggled(null);
    }

    void HandleButtonToggled(plkUIToggleButton button)
    {
        if (button != null && !button.SwitchedOn)
            return;
        if (toggleButtons != null)
        {
            for (int i = 0; i < toggleButtons.Length; i++)
            {
                plkUIToggleButton other = toggleButtons[i];
                if (other != null && other != button)
                    other.SwitchedOn = false;
            }
        }
        if (button == selectedButton)
            return;
        selectedButton = button;
        RecomputeSelectedIndex();
        if (SelectionChanged != null)
            SelectionChanged(this);
        if (messageTarget != null && !string.IsNullOrEmpty(changeMessage))
            messageTarget.SendMessage(changeMessage, this, SendMessageOptions.RequireReceiver);
    }

    void RecomputeSelectedIndex()
    {
        selectionIndex = -1;
        if (toggleButtons == null)
            return;
        for (int i = 0; i < toggleButtons.Length; i++)
        {
            if (toggleButtons[i] != null && toggleButtons[i] == selectedButton)
            {
                selectionIndex = i;
                return;
            }
        }
    }
}
