using System;

namespace VornaEngine
{
// The editing state of one text control: the text, the cursor and selection anchor, a second
// cursor for dragged text, the scroll offset that keeps the cursor in view, one undo snapshot and
// the mouse's word and paragraph selection. Every change replaces the text as a whole.
public partial class TextEditor
{
    public TouchScreenKeyboard onScreenKeyboard;
    public GUIContent content = new GUIContent("");
    public GUIStyle style = GUIStyle.none;
    string undoText;
    public int cursorIndex;
    public int selectIndex;
    public int controlID;
    public Rect position;
    public bool multiline;
    // Passwords: no copying out.
    public bool copyDisabled;
    public bool hasFocus;
    public Vector2 scrollOffset = Vector2.Zero;
    bool scrollUpdatePending;
    public Vector2 cursorPixelPos;
    bool dragSelectsWholeWords;
    int dragAnchorIndex;
    DragSnapping dragSnapping;
    bool wordJustSelected;
    // The second cursor of dragged text; -1 for none.
    public int altCursorIndex = -1;
    int undoCursorIndex;
    int undoSelectIndex;

    string text
    {
        get {
            return content.text ?? string.Empty;
        }
        set {
            content.text = value;
        }
    }

    // ---- focus and clamping ----

    public void OnFocus()
    {
        GainFocus();
    }

    public void OnLostFocus()
    {
        LoseFocus();
    }

    public void GainFocus()
    {
        if (multiline)
            cursorIndex = selectIndex = 0;
        else
            SelectAll();
        hasFocus = true;
    }

    public void LoseFocus()
    {
        hasFocus = false;
        scrollOffset = Vector2.Zero;
    }

    public void ClampIndices()
    {
        if (hasFocus && controlID != GUIUtility.keyboardControl)
            LoseFocus();
        if (!hasFocus && controlID == GUIUtility.keyboardControl)
            GainFocus();
        int length = text.Length;
        cursorIndex = Math.Max(0, Math.Min(cursorIndex, length));
        selectIndex = Math.Max(0, Math.Min(selectIndex, length));
        if (altCursorIndex > length)
            altCursorIndex = length;
    }

    // ---- the selection ----

    public bool hasSelection
    {
        get {
            return cursorIndex != selectIndex;
        }
    }

    public bool HasSelection()
    {
        return cursorIndex != selectIndex;
    }

    public string SelectedText
    {
        get {
            int length = text.Length;
            if (cursorIndex > length)
                cursorIndex = length;
            if (selectIndex > length)
                selectIndex = length;
            if (cursorIndex == selectIndex)
                return string.Empty;
            return text.Substring(SelectionStart, SelectionEnd - SelectionStart);
        }
    }

    int SelectionStart
    {
        get {
            return Math.Min(cursorIndex, selectIndex);
        }
    }

    int SelectionEnd
    {
        get {
            return Math.Max(cursorIndex, selectIndex);
        }
    }

    void CollapseToStart()
    {
        cursorIndex = selectIndex = SelectionStart;
    }

    void CollapseToEnd()
    {
        cursorIndex = selectIndex = SelectionEnd;
    }

    public void ClearAltCursor()
    {
        altCursorIndex = -1;
    }

    public void SelectAll()
    {
        cursorIndex = 0;
        selectIndex = text.Length;
        ClearAltCursor();
    }

    public void SelectNone()
    {
        selectIndex = cursorIndex;
        ClearAltCursor();
    }

    // ---- changing the text ----

    public bool DeleteSelection()
    {
        int length = text.Length;
        if (cursorIndex > length)
            cursorIndex = length;
        if (selectIndex > length)
            selectIndex = length;
        if (cursorIndex == selectIndex)
            return false;
        int start = SelectionStart;
        text = text.Remove(start, SelectionEnd - start);
        cursorIndex = selectIndex = start;
        ClearAltCursor();
        return true;
    }

    public void ReplaceSelection(string replace)
    {
        DeleteSelection();
        text = text.Insert(cursorIndex, replace);
        cursorIndex = selectIndex = cursorIndex + replace.Length;
        ClearAltCursor();
        UpdateScrollOffset();
        scrollUpdatePending = true;
    }

    public void Insert(char c)
    {
        ReplaceSelection(c.ToString());
    }

    public bool CanPaste()
    {
        return !string.IsNullOrEmpty(GUIUtility.systemCopyBuffer);
    }

    public void MoveSelectionToAltCursor()
    {
        if (altCursorIndex == -1)
            return;
        int p = altCursorIndex;
        string moved = SelectedText;
        text = text.Insert(p, moved);
        if (p < cursorIndex)
        {
            cursorIndex += moved.Length;
            selectIndex += moved.Length;
        }
        DeleteSelection();
        cursorIndex = selectIndex = p;
        ClearAltCursor();
        UpdateScrollOffset();
    }

    public void SaveUndoState()
    {
        undoText = text;
        undoCursorIndex = cursorIndex;
        undoSelectIndex = selectIndex;
    }

    public void RestoreUndoState()
    {
        text = undoText;
        cursorIndex = undoCursorIndex;
        selectIndex = undoSelectIndex;
        UpdateScrollOffset();
    }

    // ---- character classes and boundaries ----

    static bool IsLetterOrDigit(char c)
    {
        switch (char.GetUnicodeCategory(c))
        {
        case System.Globalization.UnicodeCategory.UppercaseLetter:
        case System.Globalization.UnicodeCategory.LowercaseLetter:
        case System.Globalization.UnicodeCategory.TitlecaseLetter:
        case System.Globalization.UnicodeCategory.ModifierLetter:
        case System.Globalization.UnicodeCategory.OtherLetter:
        case System.Globalization.UnicodeCategory.DecimalDigitNumber:
            return true;
        }
        return false;
    }

    static bool IsWhiteSpace(char c)
    {
        switch (char.GetUnicodeCategory(c))
        {
        case System.Globalization.UnicodeCategory.SpaceSeparator:
        case System.Globalization.UnicodeCategory.LineSeparator:
        case System.Globalization.UnicodeCategory.ParagraphSeparator:
            return true;
        }
        return (c >= '\u0009' && c <= '\u000D') || c == '\u0085' || c == '\u205F';
    }

    public bool IsWordCharacter(char c)
    {
        return IsLetterOrDigit(c) || c == '\'';
    }

    public CharClass ClassifyChar(char c)
    {
        if (IsWhiteSpace(c))
            return CharClass.Space;
        if (IsWordCharacter(c))
            return CharClass.WordChar;
        return CharClass.Symbol;
    }

    public int FindWordEndAfter(int p)
    {
        string t = text;
        while (p < t.Length && !IsWordCharacter(t[p]))
            p++;
        while (p < t.Length && IsWordCharacter(t[p]))
            p++;
        return p;
    }

    public int FindWordStartBefore(int p)
    {
        if (p <= 0)
            return 0;
        string t = text;
        int q = p - 1;
        while (q > 0 && !IsWordCharacter(t[q]))
            q--;
        while (q >= 0 && IsWordCharacter(t[q]))
            q--;
        return q + 1;
    }

    public int FindStartOfNextWord(int p)
    {
        string t = text;
        int length = t.Length;
        if (p >= length)
            return length;
        char c = t[p];
        CharClass kind = ClassifyChar(c);
        if (kind != CharClass.Space)
        {
            p++;
            while (p < length && ClassifyChar(t[p]) == kind)
                p++;
        }
        else if (c == '\t' || c == '\n')
            return p + 1;
        if (p == length)
            return p;
        c = t[p];
        if (c == ' ')
        {
            while (p < length && IsWhiteSpace(t[p]))
                p++;
        }
        return p;
    }

    public int FindEndOfPreviousWord(int p)
    {
        if (p <= 0)
            return 0;
        string t = text;
        p--;
        while (p > 0 && t[p] == ' ')
            p--;
        CharClass kind = ClassifyChar(t[p]);
        if (kind != CharClass.Space)
        {
            while (p > 0 && ClassifyChar(t[p - 1]) == kind)
                p--;
        }
        return p;
    }

    public int FindClassBoundary(int p, int direction)
    {
        string t = text;
        int length = t.Length;
        if (p < 0)
            return 0;
        if (p >= length)
            return length;
        CharClass kind = ClassifyChar(t[p]);
        while (true)
        {
            p += direction;
            if (p < 0)
                return 0;
            if (p >= length)
                return length;
            if (ClassifyChar(t[p]) != kind)
                break;
        }
        return direction == 1 ? p : p + 1;
    }

    // The last line feed at or before the index, or -1.
    int FindLineFeedBackward(int index)
    {
        string t = text;
        if (index < 0 || t.Length == 0)
            return -1;
        if (index >= t.Length)
            index = t.Length - 1;
        return t.LastIndexOf('\n', index);
    }

    // The first line feed at or after the index, or -1.
    int FindLineFeedForward(int index)
    {
        string t = text;
        if (index < 0)
            index = 0;
        if (index >= t.Length)
            return -1;
        return t.IndexOf('\n', index);
    }

    Vector2 PixelPosition(int index)
    {
        return style.GetCursorPixelPosition(position, content, index);
    }

    int IndexAt(Vector2 point)
    {
        return style.GetCursorStringIndex(position, content, point);
    }

    public int GetVisualLineStart(int index)
    {
        Vector2 point = PixelPosition(index);
        point.x = 0f;
        return IndexAt(point);
    }

    public int GetVisualLineEnd(int index)
    {
        Vector2 point = PixelPosition(index);
        point.x += 5000f;
        return IndexAt(point);
    }

    public void UpdatePixelPositions()
    {
        cursorPixelPos = PixelPosition(cursorIndex);
    }
}
}
