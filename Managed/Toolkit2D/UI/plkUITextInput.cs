using System;
using System.Collections;
using VornaEngine;

// A one-line text field: a click on its item starts editing, with a caret, the on-screen
// keyboard and the hardware keyboard's typed characters; a press elsewhere ends it.
public class plkUITextInput : MonoBehaviour
{
    // Backspace, as the hardware keyboard types it.
    public const char DeletionCharacter = '\b';
    const string DefaultMask = "*";
    const string ReturnText = "\r";
    const string NewlineText = "\n";
    const string TrailingSpace = " ";
    const float CaretGap = 0.002f;
    const float RightCaretGap = 0.012f;

    public plkUIItem fieldItem;
    public plkTextMesh textLabel;
    public plkTextMesh placeholderLabel;
    public GameObject idleStateObject;
    public GameObject editStateObject;
    public GameObject caretObject;
    public string placeholderText = "";
    public string maskCharacter = DefaultMask;
    public plkUIRegion fieldRegion;
    [NonSerialized]
    TouchScreenKeyboard onScreenKeyboard;
    public Action<plkUITextInput> TextEdited;
    public string editMessage = "";
    [NonSerialized]
    string currentText = "";
    public float visibleWidth = 1f;
    public int maxLength = 30;
    public bool masked;
    [NonSerialized]
    bool editing;
    [NonSerialized]
    bool startDone;
    [NonSerialized]
    bool anyPressHooked;
    [NonSerialized]
    bool typingHooked;
    [NonSerialized]
    bool placeholderShown;
    [NonSerialized]
    Action m_ReadTyped;
    [NonSerialized]
    Action m_AnyPress;
    [NonSerialized]
    Action<Vector3, Vector3> m_Reshaped;

    Action ReadTyped
    {
        get {
            return m_ReadTyped ?? (m_ReadTyped = ReadTypedInput);
        }
    }

    Action AnyPress
    {
        get {
            return m_AnyPress ?? (m_AnyPress = HandleAnyPress);
        }
    }

    Action<Vector3, Vector3> Reshaped
    {
        get {
            return m_Reshaped ?? (m_Reshaped = HandleRegionReshaped);
        }
    }

    public string Text
    {
        get {
            return currentText;
        }
        set {
            string text = value ?? "";
            if (text == currentText)
                return;
            currentText = text.Length > maxLength && maxLength >= 0? text.Substring(0, maxLength) : text;
            RenderText(currentText);
            if (editing)
                PlaceCaret();
        }
    }

    public bool Editing
    {
        get {
            return editing;
        }
    }

    public TouchScreenKeyboard OnScreenKeyboard
    {
        get {
            return onScreenKeyboard;
        }
    }

    public GameObject MessageTarget
    {
        get {
            return fieldItem != null ? fieldItem.messageTarget : null;
        }
        set {
            if (fieldItem != null && fieldItem.messageTarget != value)
                fieldItem.messageTarget = value;
        }
    }

    public plkUIRegion FieldRegion
    {
        get {
            return fieldRegion;
        }
        set {
            if (value == fieldRegion)
                return;
            if (fieldRegion != null)
                fieldRegion.Reshaped -= Reshaped;
            fieldRegion = value;
            if (fieldRegion != null)
                fieldRegion.Reshaped += Reshaped;
        }
    }

    public void SetEditing(bool value)
    {
        if (!editing && value)
            EnterEditing();
        else if (editing && !value)
            LeaveEditing();
    }

    public void BeginEditing()
    {
        SetEditing(true);
    }

    void Awake()
    {
        ApplyEditState();
        ShowPlaceholder();
    }

    void Start()
    {
        startDone = true;
        plkUIManager manager = plkUIManager.InstanceIfExists;
        if (manager != null)
            manager.AnyPressBegan += AnyPress;
        anyPressHooked = true;
    }

    void OnEnable()
    {
        plkUIManager manager = plkUIManager.InstanceIfExists;
        if (startDone && !anyPressHooked && manager != null)
            manager.AnyPressBegan += AnyPress;
        if (fieldRegion != null)
            fieldRegion.Reshaped += Reshaped;
        if (fieldItem != null)
            fieldItem.Clicked += EnterEditing;
    }

    void OnDisable()
    {
        plkUIManager manager = plkUIManager.InstanceIfExists;
        if (manager != null)
        {
            manager.AnyPressBegan -= AnyPress;
            if (typingHooked)
                manager.InputPolled -= ReadTyped;
        }
        anyPressHooked = false;
        if (fieldItem != null)
            fieldItem.Clicked -= EnterEditing;
        typingHooked = false;
        if (fieldRegion != null)
            fieldRegion.Reshaped -= Reshaped;
    }

    void RenderText(string text)
    {
        if (textLabel == null)
            return;
        string shown = text;
        if (masked)
        {
            char mask = string.IsNullOrEmpty(maskCharacter) ? '*' : maskCharacter[0];
            shown = new string(mask, text.Length);
        }
        textLabel.text = shown;
        textLabel.Commit();
        Renderer drawn = textLabel.GetComponent<Renderer>();
        while (drawn != null && drawn.bounds.extents.x * 2f > visibleWidth && shown.Length > 0)
        {
            shown = shown.Substring(1);
            textLabel.text = shown;
            textLabel.Commit();
        }
        if (shown.Length == 0 && !typingHooked)
            ShowPlaceholder();
        else
            HidePlaceholder();
    }

    void ReadTypedInput()
    {
        string n = currentText;
        bool changed = false;
        string typed = Input.inputString;
        for (int i = 0; i < typed.Length; i++)
        {
            char c = typed[i];
            if (c == DeletionCharacter)
            {
                if (n.Length > 0)
                {
                    n = n.Substring(0, n.Length - 1);
                    changed = true;
                }
            }
            else if (c == ReturnText[0] || c == NewlineText[0] || c == '\t' || c == (char)27)
            {
                continue;
            }
            else
            {
                n += c;
                changed = true;
            }
        }
        if (!changed)
            return;
        Text = n;
        Action<plkUITextInput> edited = TextEdited;
        if (edited != null)
            edited(this);
        GameObject target = MessageTarget;
        if (target != null && !string.IsNullOrEmpty(editMessage))
            target.SendMessage(editMessage, this, SendMessageOptions.RequireReceiver);
    }

    void EnterEditing()
    {
        if (currentText.Length == 0)
            HidePlaceholder();
        editing = true;
        if (!typingHooked)
            plkUIManager.Instance.InputPolled += ReadTyped;
        typingHooked = true;
        ApplyEditState();
        PlaceCaret();
        RuntimePlatform platform = Application.platform;
        if ((int)platform != 7 && (int)platform != 0)
        {
            TouchScreenKeyboard.hideInput = true;
            onScreenKeyboard =
                TouchScreenKeyboard.Open(currentText, (TouchScreenKeyboardType)0, false, false, false, false);
            StartCoroutine(KeyboardLoop());
        }
    }

    void LeaveEditing()
    {
        if (currentText.Length == 0)
            ShowPlaceholder();
        editing = false;
        if (typingHooked)
        {
            plkUIManager manager = plkUIManager.InstanceIfExists;
            if (manager != null)
                manager.InputPolled -= ReadTyped;
        }
        typingHooked = false;
        ApplyEditState();
        if (onScreenKeyboard != null && !onScreenKeyboard.done)
            onScreenKeyboard.active = false;
        onScreenKeyboard = null;
    }

    IEnumerator KeyboardLoop()
    {
        while (onScreenKeyboard != null && !onScreenKeyboard.done && onScreenKeyboard.active)
        {
            Text = onScreenKeyboard.text;
            yield return null;
        }
        if (onScreenKeyboard != null)
            Text = onScreenKeyboard.text;
        if (editing)
            LeaveEditing();
    }

    void HandleAnyPress()
    {
        plkUIManager manager = plkUIManager.InstanceIfExists;
        if (editing && manager != null && manager.PressedItem != fieldItem)
            LeaveEditing();
    }

    void PlaceCaret()
    {
        if (caretObject == null || textLabel == null)
            return;
        float side = 1f, gap = CaretGap;
        int pivot = textLabel.pivot;
        if (pivot % 3 == 0)
        {
            side = 2f;
        }
        else if (pivot % 3 == 2)
        {
            side = -2f;
            gap = RightCaretGap;
        }
        if (currentText.EndsWith(TrailingSpace) && textLabel.font != null)
        {
            plkFontChar space = textLabel.font.GlyphFor(32);
            if (space != null)
                gap += space.penAdvance * textLabel.scale.x * 0.5f;
        }
        Renderer drawn = textLabel.GetComponent<Renderer>();
        float extent = drawn != null ? drawn.bounds.extents.x : 0f;
        Vector3 local = caretObject.transform.localPosition;
        local.x = textLabel.transform.localPosition.x + (extent + gap) * side;
        caretObject.transform.localPosition = local;
    }

    void HandleRegionReshaped(Vector3 dMin, Vector3 dMax)
    {
        visibleWidth += dMax.x - dMin.x;
        string old = currentText;
        currentText = "";
        Text = old;
    }

    void ApplyEditState()
    {
        plkUIControl.SetObjectActiveIfPresent(idleStateObject, !editing);
        plkUIControl.SetObjectActiveIfPresent(editStateObject, editing);
        plkUIControl.SetObjectActiveIfPresent(caretObject, editing);
    }

    void ShowPlaceholder()
    {
        if (placeholderShown)
            return;
        placeholderShown = true;
        if (placeholderLabel != null)
        {
            placeholderLabel.text = placeholderText;
            placeholderLabel.Commit();
            placeholderLabel.gameObject.SetActive(true);
        }
        if (textLabel != null)
            textLabel.gameObject.SetActive(false);
    }

    void HidePlaceholder()
    {
        if (!placeholderShown)
            return;
        placeholderShown = false;
        if (placeholderLabel != null)
            placeholderLabel.gameObject.SetActive(false);
        if (textLabel != null)
            textLabel.gameObject.SetActive(true);
    }
}
