namespace VornaEngine
{
// Text fields, text areas and password fields. There is no hardware keyboard path: a touch opens
// the on-screen keyboard, and while it is open the field shows and returns the keyboard's text.
// Each field keeps a TextEditor under its control ID with the keyboard it opened.
public partial class GUI
{
    public static string TextField(Rect position, string text)
    {
        return DoTextFieldForm(position, text, -1, SkinStyle(s => s.textField), false);
    }

    public static string TextField(Rect position, string text, int maxLength)
    {
        return DoTextFieldForm(position, text, maxLength, SkinStyle(s => s.textField), false);
    }

    public static string TextField(Rect position, string text, GUIStyle style)
    {
        return DoTextFieldForm(position, text, -1, style, false);
    }

    // This form alone is multi-line.
    public static string TextField(Rect position, string text, int maxLength, GUIStyle style)
    {
        return DoTextFieldForm(position, text, maxLength, style, true);
    }

    public static string TextArea(Rect position, string text)
    {
        return DoTextFieldForm(position, text, -1, SkinStyle(s => s.textArea), true);
    }

    public static string TextArea(Rect position, string text, int maxLength)
    {
        return DoTextFieldForm(position, text, maxLength, SkinStyle(s => s.textArea), true);
    }

    public static string TextArea(Rect position, string text, GUIStyle style)
    {
        return DoTextFieldForm(position, text, -1, style, true);
    }

    // The forms with a maximum length and a style are single-line.
    public static string TextArea(Rect position, string text, int maxLength, GUIStyle style)
    {
        return DoTextFieldForm(position, text, maxLength, style, false);
    }

    public static string TextArea(Rect position, GUIContent content, int maxLength, GUIStyle style)
    {
        GUIContent shared = GUIContent.Temp(content.text, content.image);
        return DoTextFieldForm(position, shared, maxLength, style, false);
    }

    static string DoTextFieldForm(Rect position, string text, int maxLength, GUIStyle style, bool multiline)
    {
        return DoTextFieldForm(position, GUIContent.Temp(text), maxLength, style, multiline);
    }

    static string DoTextFieldForm(Rect position, GUIContent content, int maxLength, GUIStyle style,
                                  bool multiline)
    {
        GUIUtility.CheckOnGUI();
        int id = GUIUtility.GetControlID(0, FocusType.Keyboard, position);
        DoTextField(position, id, content, multiline, maxLength, style, null, '\0');
        return content.text;
    }

    public static string PasswordField(Rect position, string password, char maskChar)
    {
        return PasswordField(position, password, maskChar, -1, SkinStyle(s => s.textField));
    }

    public static string PasswordField(Rect position, string password, char maskChar, int maxLength)
    {
        return PasswordField(position, password, maskChar, maxLength, SkinStyle(s => s.textField));
    }

    public static string PasswordField(Rect position, string password, char maskChar, GUIStyle style)
    {
        return PasswordField(position, password, maskChar, -1, style);
    }

    public static string PasswordField(Rect position, string password, char maskChar, int maxLength,
                                       GUIStyle style)
    {
        GUIUtility.CheckOnGUI();
        GUIContent shown = GUIContent.Temp(MaskPasswordText(password, maskChar));
        bool wasChanged = changed;
        changed = false;
        int id = GUIUtility.GetControlID(0, FocusType.Keyboard);
        DoTextField(position, id, shown, false, maxLength, style, password, maskChar);
        string result = changed ? shown.text : password;
        changed = changed || wasChanged;
        return result;
    }

    // As many mask characters as the text has, while the field is drawn or touched.
    internal static string MaskPasswordText(string password, char maskChar)
    {
        EventType type = Event.current.type;
        if (type != EventType.Repaint && type != EventType.MouseDown)
            return password;
        return new string(maskChar, password != null ? password.Length : 0);
    }

    // The first maxLength characters, never ending inside a surrogate pair.
    static string CutToMaxLength(string text, int maxLength)
    {
        if (maxLength < 0 || text == null || text.Length <= maxLength)
            return text;
        int length = maxLength;
        if (length > 0 && char.IsHighSurrogate(text[length - 1]) && char.IsLowSurrogate(text[length]))
            length--;
        return text.Substring(0, length);
    }

    internal static void DoTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength,
                                     GUIStyle style, string secureText, char maskChar)
    {
        content.text = CutToMaxLength(content.text, maxLength);
        GUIUtility.CheckOnGUI();
        TextEditor editor = (TextEditor)GUIUtility.GetStateObject(typeof(TextEditor), id);
        editor.content.text = content.text;
        editor.SaveUndoState();
        editor.position = position;
        editor.style = style;
        editor.multiline = multiline;
        editor.controlID = id;
        editor.ClampIndices();
        Event evt = Event.current;
        if (GUIUtility.keyboardControl == id && evt.type != EventType.Layout)
            editor.UpdateScrollOffsetIfPending();
        switch (evt.type)
        {
        case EventType.MouseDown:
            if (!position.Contains(evt.mousePosition))
                break;
            GUIUtility.hotControl = id;
            if (s_KeyboardTextField != -1 && s_KeyboardTextField != id)
            {
                TextEditor other =
                    (TextEditor)GUIUtility.GetStateObject(typeof(TextEditor), s_KeyboardTextField);
                other.onScreenKeyboard = null;
            }
            s_KeyboardTextField = id;
            if (GUIUtility.keyboardControl != id)
                GUIUtility.keyboardControl = id;
            editor.onScreenKeyboard =
                TouchScreenKeyboard.Open(secureText ?? content.text, TouchScreenKeyboardType.Default, true,
                                         multiline, secureText != null);
            evt.Use();
            break;
        // The field keeps the hot control it took and handles no other event but the repaint.
        case EventType.Repaint:
            if (editor.onScreenKeyboard != null)
            {
                content.text = CutToMaxLength(editor.onScreenKeyboard.text, maxLength);
                if (editor.onScreenKeyboard.done)
                {
                    editor.onScreenKeyboard = null;
                    changed = true;
                }
            }
            string kept = content.text;
            if (secureText != null)
                content.text = MaskPasswordText(kept, maskChar);
            style.Draw(position, content, id, false);
            content.text = kept;
            break;
        }
    }
}
}
