using System;
using VornaEngine;

// One entry of a drop-down list: its label, its highlight and the event of its click.
public class plkUIDropDownItem : plkUIControl
{
    public plkTextMesh label;
    [NonSerialized]
    public plkUIUpDownHoverButton hoverButton;
    public event Action<plkUIDropDownItem> Selected;
    public float height;
    public int index;

    public int Index
    {
        get {
            return index;
        }
        set {
            index = value;
        }
    }

    public string Text
    {
        get {
            return label != null ? label.text : "";
        }
        set {
            if (label == null)
                return;
            label.text = value;
            label.Commit();
        }
    }

    void OnEnable()
    {
        if (uiItem != null)
            uiItem.Clicked += HandleClicked;
    }

    void OnDisable()
    {
        if (uiItem != null)
            uiItem.Clicked -= HandleClicked;
    }

    void HandleClicked()
    {
        if (Selected != null)
            Selected(this);
    }
}
