namespace VornaEngine
{
// The movement, selection and deletion operations. Movements and selections end with a scroll
// update unless noted; deletions, copying and SelectAll do not.
public partial class TextEditor
{
    int TextLength
    {
        get {
            return text.Length;
        }
    }

    void SetBoth(int index)
    {
        cursorIndex = selectIndex = index;
    }

    public void MoveLeft()
    {
        if (cursorIndex == selectIndex)
        {
            cursorIndex = System.Math.Max(cursorIndex - 1, 0);
            selectIndex = cursorIndex;
        }
        else
            CollapseToStart();
        ClearAltCursor();
        UpdateScrollOffset();
    }

    public void MoveRight()
    {
        ClearAltCursor();
        if (cursorIndex == selectIndex)
        {
            cursorIndex++;
            ClampIndices();
            selectIndex = cursorIndex;
        }
        else
            CollapseToEnd();
        UpdateScrollOffset();
    }

    public void MoveUp()
    {
        CollapseToEnd();
        UpdatePixelPositions();
        cursorPixelPos.y -= 1f;
        SetBoth(IndexAt(cursorPixelPos));
        if (cursorIndex <= 0)
            ClearAltCursor();
        UpdateScrollOffset();
    }

    public void MoveDown()
    {
        CollapseToStart();
        UpdatePixelPositions();
        cursorPixelPos.y += style.lineHeight + 5f;
        SetBoth(IndexAt(cursorPixelPos));
        if (cursorIndex == TextLength)
            ClearAltCursor();
        UpdateScrollOffset();
    }

    public void MoveLineStart()
    {
        int found = FindLineFeedBackward(SelectionStart - 1);
        if (found != -1)
        {
            SetBoth(found + 1);
            return;
        }
        SetBoth(0);
        UpdateScrollOffset();
    }

    public void MoveLineEnd()
    {
        int found = FindLineFeedForward(SelectionEnd);
        if (found != -1)
        {
            SetBoth(found);
            return;
        }
        SetBoth(TextLength);
        UpdateScrollOffset();
    }

    public void MoveTextStart()
    {
        SetBoth(0);
        UpdateScrollOffset();
    }

    public void MoveTextEnd()
    {
        SetBoth(TextLength);
        UpdateScrollOffset();
    }

    public void MoveVisualLineStart()
    {
        SetBoth(GetVisualLineStart(SelectionStart));
        UpdateScrollOffset();
    }

    public void MoveVisualLineEnd()
    {
        SetBoth(GetVisualLineEnd(SelectionEnd));
        UpdateScrollOffset();
    }

    public void MoveWordLeft()
    {
        cursorIndex = SelectionStart;
        SetBoth(FindWordStartBefore(cursorIndex));
        UpdateScrollOffset();
    }

    public void MoveWordRight()
    {
        cursorIndex = SelectionEnd;
        SetBoth(FindWordEndAfter(cursorIndex));
        ClearAltCursor();
        UpdateScrollOffset();
    }

    // The next line feed at or after cursor + 1, or the end.
    int NextParagraphIndex(int from)
    {
        int found = FindLineFeedForward(from + 1);
        return found != -1 ? found : TextLength;
    }

    public void MoveParagraphForward()
    {
        cursorIndex = SelectionEnd;
        if (cursorIndex < TextLength)
            SetBoth(NextParagraphIndex(cursorIndex));
        UpdateScrollOffset();
    }

    public void MoveParagraphBackward()
    {
        cursorIndex = SelectionStart;
        if (cursorIndex > 1)
            SetBoth(FindLineFeedBackward(cursorIndex - 2) + 1);
        else
            SetBoth(0);
        UpdateScrollOffset();
    }

    public void MoveToStartOfNextWord()
    {
        ClearAltCursor();
        if (cursorIndex != selectIndex)
        {
            MoveRight();
            return;
        }
        SetBoth(FindStartOfNextWord(cursorIndex));
        UpdateScrollOffset();
    }

    public void MoveToEndOfPreviousWord()
    {
        ClearAltCursor();
        if (cursorIndex != selectIndex)
        {
            MoveLeft();
            return;
        }
        SetBoth(FindEndOfPreviousWord(cursorIndex));
        UpdateScrollOffset();
    }

    public void SelectLeft()
    {
        if (wordJustSelected && cursorIndex > selectIndex)
            SwapIndices();
        wordJustSelected = false;
        cursorIndex = System.Math.Max(cursorIndex - 1, 0);
        UpdateScrollOffset();
    }

    public void SelectRight()
    {
        if (wordJustSelected && cursorIndex < selectIndex)
            SwapIndices();
        wordJustSelected = false;
        cursorIndex = System.Math.Min(cursorIndex + 1, TextLength);
        UpdateScrollOffset();
    }

    void SwapIndices()
    {
        int kept = cursorIndex;
        cursorIndex = selectIndex;
        selectIndex = kept;
    }

    public void SelectUp()
    {
        UpdatePixelPositions();
        cursorPixelPos.y -= 1f;
        cursorIndex = IndexAt(cursorPixelPos);
        UpdateScrollOffset();
    }

    public void SelectDown()
    {
        UpdatePixelPositions();
        cursorPixelPos.y += style.lineHeight + 5f;
        cursorIndex = IndexAt(cursorPixelPos);
        UpdateScrollOffset();
    }

    public void SelectTextStart()
    {
        cursorIndex = 0;
        UpdateScrollOffset();
    }

    public void SelectTextEnd()
    {
        cursorIndex = TextLength;
        UpdateScrollOffset();
    }

    public void ExpandSelectionToVisualLineStart()
    {
        ClearAltCursor();
        if (cursorIndex < selectIndex)
            cursorIndex = GetVisualLineStart(cursorIndex);
        else
        {
            int former = cursorIndex;
            cursorIndex = GetVisualLineStart(selectIndex);
            selectIndex = former;
        }
        UpdateScrollOffset();
    }

    public void ExpandSelectionToVisualLineEnd()
    {
        ClearAltCursor();
        if (cursorIndex > selectIndex)
            cursorIndex = GetVisualLineEnd(cursorIndex);
        else
        {
            int former = cursorIndex;
            cursorIndex = GetVisualLineEnd(selectIndex);
            selectIndex = former;
        }
        UpdateScrollOffset();
    }

    public void SelectToVisualLineStart()
    {
        ClearAltCursor();
        cursorIndex = GetVisualLineStart(cursorIndex);
        UpdateScrollOffset();
    }

    public void SelectToVisualLineEnd()
    {
        ClearAltCursor();
        cursorIndex = GetVisualLineEnd(cursorIndex);
        UpdateScrollOffset();
    }

    public void SelectWordLeft()
    {
        ClearAltCursor();
        int kept = selectIndex;
        if (cursorIndex > selectIndex)
        {
            selectIndex = cursorIndex;
            MoveWordLeft();
            selectIndex = kept;
            cursorIndex = System.Math.Max(cursorIndex, selectIndex);
            return;
        }
        selectIndex = cursorIndex;
        MoveWordLeft();
        selectIndex = kept;
    }

    public void SelectWordRight()
    {
        ClearAltCursor();
        int kept = selectIndex;
        if (cursorIndex < selectIndex)
        {
            selectIndex = cursorIndex;
            MoveWordRight();
            selectIndex = kept;
            cursorIndex = System.Math.Min(cursorIndex, selectIndex);
            return;
        }
        selectIndex = cursorIndex;
        MoveWordRight();
        selectIndex = kept;
    }

    public void SelectToEndOfPreviousWord()
    {
        ClearAltCursor();
        cursorIndex = FindEndOfPreviousWord(cursorIndex);
        UpdateScrollOffset();
    }

    public void SelectToStartOfNextWord()
    {
        ClearAltCursor();
        cursorIndex = FindStartOfNextWord(cursorIndex);
        UpdateScrollOffset();
    }

    public void SelectParagraphBackward()
    {
        ClearAltCursor();
        bool wasAfter = cursorIndex > selectIndex;
        if (cursorIndex > 1)
        {
            cursorIndex = FindLineFeedBackward(cursorIndex - 2) + 1;
            if (wasAfter && cursorIndex < selectIndex)
                cursorIndex = selectIndex;
        }
        else
            SetBoth(0);
        UpdateScrollOffset();
    }

    public void SelectParagraphForward()
    {
        ClearAltCursor();
        bool wasBefore = cursorIndex < selectIndex;
        if (cursorIndex < TextLength)
        {
            cursorIndex = NextParagraphIndex(cursorIndex);
            if (wasBefore && cursorIndex > selectIndex)
                cursorIndex = selectIndex;
        }
        UpdateScrollOffset();
    }

    public bool Delete()
    {
        if (HasSelection())
            return DeleteSelection();
        if (cursorIndex < TextLength)
        {
            text = text.Remove(cursorIndex, 1);
            return true;
        }
        return false;
    }

    public bool Backspace()
    {
        if (HasSelection())
            return DeleteSelection();
        if (cursorIndex > 0)
        {
            text = text.Remove(cursorIndex - 1, 1);
            SetBoth(cursorIndex - 1);
            ClearAltCursor();
            return true;
        }
        return false;
    }

    public bool DeleteWordBack()
    {
        if (HasSelection())
            return DeleteSelection();
        int p = FindEndOfPreviousWord(cursorIndex);
        if (p == cursorIndex)
            return false;
        text = text.Remove(p, cursorIndex - p);
        SetBoth(p);
        return true;
    }

    public bool DeleteWordForward()
    {
        if (HasSelection())
            return DeleteSelection();
        int p = FindStartOfNextWord(cursorIndex);
        if (cursorIndex >= TextLength)
            return false;
        text = text.Remove(cursorIndex, p - cursorIndex);
        return true;
    }

    public bool DeleteLineBack()
    {
        if (HasSelection())
            return DeleteSelection();
        int p = FindLineFeedBackward(cursorIndex - 1) + 1;
        if (p == cursorIndex)
            return false;
        text = text.Remove(p, cursorIndex - p);
        SetBoth(p);
        return true;
    }

    public bool Cut()
    {
        if (copyDisabled)
            return false;
        Copy();
        return DeleteSelection();
    }

    public void Copy()
    {
        if (cursorIndex == selectIndex || copyDisabled)
            return;
        GUIUtility.systemCopyBuffer = text.Substring(SelectionStart, SelectionEnd - SelectionStart);
    }

    public bool Paste()
    {
        string pasted = GUIUtility.systemCopyBuffer;
        if (string.IsNullOrEmpty(pasted))
            return false;
        ReplaceSelection(pasted);
        return true;
    }
}
}
