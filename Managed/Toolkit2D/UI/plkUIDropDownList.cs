using System;
using System.Collections.Generic;
using VornaEngine;

// A button that opens a column of entries cloned from a template; picking one closes the list
// and selects it.
public class plkUIDropDownList : MonoBehaviour
{
    const string EntryName = "Drop-down entry";

    public plkUIItem uiItem;
    public plkTextMesh selectionLabel;
    public plkUIDropDownItem itemTemplate;
    public string[] initialItems;
    [NonSerialized]
    List<string> items = new List<string>();
    public string selectionMessageName = "";
    [NonSerialized]
    readonly List<plkUIDropDownItem> itemObjects = new List<plkUIDropDownItem>();
    public plkUIRegion buttonRegion;
    public plkUIRegion itemRegion;
    public event Action SelectedIndexChanged;
    public float buttonHeight;
    public int initialIndex;
    [NonSerialized]
    int selectedIndex;
    [NonSerialized]
    bool isOpen;

    public List<string> Items
    {
        get {
            return items;
        }
        set {
            items = value ?? new List<string>();
        }
    }

    public List<plkUIDropDownItem> ItemObjects
    {
        get {
            return itemObjects;
        }
    }

    public bool IsOpen
    {
        get {
            return isOpen;
        }
    }

    public int SelectedIndex
    {
        get {
            return selectedIndex;
        }
        set {
            int v = Mathf.Min(value, items.Count - 1);
            selectedIndex = v < 0 ? 0 : v;
            ApplySelection();
        }
    }

    public string SelectedItem
    {
        get {
            return selectedIndex >= 0 && selectedIndex < items.Count ? items[selectedIndex] : "";
        }
    }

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

    public plkUIRegion ButtonRegion
    {
        get {
            return buttonRegion;
        }
        set {
            buttonRegion = value;
        }
    }

    public plkUIRegion ItemRegion
    {
        get {
            return itemRegion;
        }
        set {
            itemRegion = value;
        }
    }

    void Awake()
    {
        if (initialItems != null)
            items.AddRange(initialItems);
        selectedIndex = initialIndex;
        if (itemTemplate != null)
            itemTemplate.gameObject.SetActive(false);
        RebuildItems();
    }

    void OnEnable()
    {
        if (uiItem != null)
            uiItem.Pressed += HandleButtonPressed;
    }

    void OnDisable()
    {
        if (uiItem != null)
            uiItem.Pressed -= HandleButtonPressed;
    }

    void OnDestroy()
    {
        for (int i = 0; i < itemObjects.Count; i++)
        {
            plkUIDropDownItem entry = itemObjects[i];
            if (entry == null)
                continue;
            entry.Selected -= HandleItemSelected;
            if (entry.hoverButton != null)
                entry.hoverButton.OverChanged -= HandleItemOverChanged;
        }
    }

    public void RebuildItems()
    {
        for (int i = items.Count; i < itemObjects.Count; i++)
            if (itemObjects[i] != null)
                itemObjects[i].gameObject.SetActive(false);
        while (itemObjects.Count < items.Count)
        {
            plkUIDropDownItem made = CreateItemObject();
            if (made == null)
                break;
            itemObjects.Add(made);
        }
        for (int i = 0; i < items.Count && i < itemObjects.Count; i++)
        {
            plkUIDropDownItem entry = itemObjects[i];
            Vector3 local = entry.transform.localPosition;
            if (buttonRegion != null && itemRegion != null)
                local.y = buttonRegion.minCorner.y - i * (itemRegion.maxCorner.y - itemRegion.minCorner.y);
            else
                local.y = -buttonHeight - i * entry.height;
            entry.transform.localPosition = local;
            if (entry.label != null)
                entry.Text = items[i];
            entry.index = i;
        }
        ApplySelection();
    }

    // Without a template there is nothing to clone: the list shows no entries.
    plkUIDropDownItem CreateItemObject()
    {
        if (itemTemplate == null)
            return null;
        GameObject clone = (GameObject)Instantiate(itemTemplate.gameObject);
        clone.name = EntryName;
        Transform t = clone.transform;
        Transform template = itemTemplate.transform;
        t.parent = transform;
        t.localPosition = template.localPosition;
        t.localRotation = template.localRotation;
        t.localScale = template.localScale;
        plkUIDropDownItem entry = clone.GetComponent<plkUIDropDownItem>();
        entry.Selected += HandleItemSelected;
        entry.hoverButton = clone.GetComponent<plkUIUpDownHoverButton>();
        if (entry.hoverButton != null)
            entry.hoverButton.OverChanged += HandleItemOverChanged;
        return entry;
    }

    public void ApplySelection()
    {
        if (selectedIndex < 0 || selectedIndex >= items.Count)
            selectedIndex = 0;
        if (selectionLabel != null)
        {
            selectionLabel.text = selectedIndex < items.Count ? items[selectedIndex] : "";
            selectionLabel.Commit();
        }
        if (SelectedIndexChanged != null)
            SelectedIndexChanged();
        GameObject target = MessageTarget;
        if (target != null && !string.IsNullOrEmpty(selectionMessageName))
            target.SendMessage(selectionMessageName, this, SendMessageOptions.RequireReceiver);
    }

    public void Open()
    {
        isOpen = true;
        int n = Mathf.Min(items.Count, itemObjects.Count);
        for (int i = 0; i < n; i++)
            itemObjects[i].gameObject.SetActive(true);
        if (selectedIndex >= 0 && selectedIndex < itemObjects.Count &&
            itemObjects[selectedIndex].hoverButton != null)
            itemObjects[selectedIndex].hoverButton.Over = true;
    }

    public void Close()
    {
        isOpen = false;
        for (int i = 0; i < itemObjects.Count; i++)
            itemObjects[i].gameObject.SetActive(false);
    }

    void HandleItemSelected(plkUIDropDownItem entry)
    {
        if (isOpen)
            Close();
        SelectedIndex = entry.index;
    }

    void HandleButtonPressed()
    {
        if (isOpen)
            Close();
        else
            Open();
    }

    void HandleItemOverChanged(plkUIUpDownHoverButton button)
    {
        if (!button.Over)
            return;
        for (int i = 0; i < itemObjects.Count; i++)
        {
            plkUIUpDownHoverButton other = itemObjects[i].hoverButton;
            if (other != null && other != button)
                other.Over = false;
        }
    }
}
