namespace VornaEngine
{
// Mouse selection, the scroll offset and drawing with the cursor. Points are in GUI coordinates;
// the index under a point counts the scroll offset.
public partial class TextEditor
{
    int IndexUnder(Vector2 point)
    {
        return IndexAt(point + scrollOffset);
    }

    public void MoveCursorToPosition(Vector2 cursorPosition)
    {
        selectIndex = IndexUnder(cursorPosition);
        // A shift-click keeps the cursor and moves the anchor.
        if (!Event.current.shift)
            cursorIndex = selectIndex;
        ClampIndices();
        UpdateScrollOffset();
    }

    public void MoveAltCursorToPosition(Vector2 cursorPosition)
    {
        altCursorIndex = IndexUnder(cursorPosition);
        ClampIndices();
        UpdateScrollOffset();
    }

    public bool IsOverSelection(Vector2 cursorPosition)
    {
        int index = IndexUnder(cursorPosition);
        return index > SelectionStart && index < SelectionEnd;
    }

    public void SetWholeWordDrag(bool on)
    {
        dragSelectsWholeWords = on;
        dragAnchorIndex = cursorIndex;
    }

    public void SetDragSnapping(DragSnapping snapping)
    {
        dragSnapping = snapping;
    }

    public void SelectCurrentWord()
    {
        ClearAltCursor();
        selectIndex = cursorIndex;
        int length = TextLength;
        if (length == 0)
            return;
        if (cursorIndex >= length)
            cursorIndex = length - 1;
        if (selectIndex >= length)
            selectIndex--;
        if (cursorIndex < selectIndex)
        {
            cursorIndex = FindClassBoundary(cursorIndex, -1);
            selectIndex = FindClassBoundary(selectIndex, 1);
        }
        else
        {
            cursorIndex = FindClassBoundary(cursorIndex, 1);
            selectIndex = FindClassBoundary(selectIndex, -1);
        }
        wordJustSelected = true;
        UpdateScrollOffset();
    }

    public void SelectCurrentParagraph()
    {
        ClearAltCursor();
        int length = TextLength;
        if (cursorIndex < length)
        {
            int found = FindLineFeedForward(cursorIndex);
            cursorIndex = found != -1 ? found + 1 : length;
        }
        if (selectIndex != 0)
            selectIndex = FindLineFeedBackward(selectIndex - 1) + 1;
        UpdateScrollOffset();
    }

    // The drag extension: by characters, or by whole class runs or paragraphs.
    public void SelectToPosition(Vector2 cursorPosition)
    {
        int index = IndexUnder(cursorPosition);
        int length = TextLength;
        if (!dragSelectsWholeWords)
            cursorIndex = index;
        else if (dragSnapping == DragSnapping.Words)
        {
            if (index < dragAnchorIndex)
            {
                cursorIndex = FindClassBoundary(index, -1);
                selectIndex = FindClassBoundary(dragAnchorIndex, 1);
            }
            else
            {
                if (index >= length)
                    index = length - 1;
                cursorIndex = FindClassBoundary(index, 1);
                selectIndex = FindClassBoundary(dragAnchorIndex - 1, -1);
            }
        }
        else if (index < dragAnchorIndex)
        {
            cursorIndex = index > 0 ? FindLineFeedBackward(index - 2) + 1 : 0;
            // From the text's end the search starts at its last character.
            selectIndex = System.Math.Max(FindLineFeedBackward(dragAnchorIndex), 0);
        }
        else
        {
            if (index < length)
            {
                int next = FindLineFeedForward(index + 1) + 1;
                cursorIndex = next <= 0 ? length : next;
            }
            else
                cursorIndex = length;
            selectIndex = FindLineFeedBackward(dragAnchorIndex - 2) + 1;
        }
        UpdateScrollOffset();
    }

    // ---- the scroll offset ----

    public void UpdateScrollOffsetIfPending()
    {
        if (!scrollUpdatePending)
            return;
        scrollUpdatePending = false;
        UpdateScrollOffset();
    }

    // Keeps the cursor inside the visible part of the control.
    public void UpdateScrollOffset()
    {
        Rect local = new Rect(0f, 0f, position.width, position.height);
        cursorPixelPos = style.GetCursorPixelPosition(local, content, cursorIndex);
        RectOffset padding = style.padding;
        float left = padding.left, right = padding.right, top = padding.top, bottom = padding.bottom;
        Rect view = new Rect(position.x + left, position.y + top, position.width - left - right,
                             position.height - top - bottom);
        Vector2 contentSize =
            new Vector2(style.CalcSize(content).x, style.CalcHeight(content, position.width));
        float lineHeight = style.lineHeight;

        if (contentSize.x < position.width)
            scrollOffset.x = 0f;
        else
        {
            if (cursorPixelPos.x + 1f > scrollOffset.x + view.width)
                scrollOffset.x = cursorPixelPos.x - view.width;
            if (cursorPixelPos.x < scrollOffset.x + left)
                scrollOffset.x = cursorPixelPos.x - left;
        }
        if (contentSize.y < view.height)
            scrollOffset.y = 0f;
        else
        {
            if (cursorPixelPos.y + lineHeight > scrollOffset.y + view.height + top)
                scrollOffset.y = cursorPixelPos.y - view.height - top + lineHeight;
            if (cursorPixelPos.y < scrollOffset.y + top)
                scrollOffset.y = cursorPixelPos.y - top;
        }
        // Text removed at the bottom: no empty space below the last line.
        if (scrollOffset.y > 0f && contentSize.y - scrollOffset.y < view.height)
            scrollOffset.y = contentSize.y - view.height - top - bottom;
        if (scrollOffset.y < 0f)
            scrollOffset.y = 0f;
    }

    // ---- drawing ----

    public void DrawWithCursor(string shown)
    {
        string kept = content.text;
        int index = cursorIndex;
        string composition = Input.compositionString;
        if (!string.IsNullOrEmpty(composition))
        {
            int from = System.Math.Min(selectIndex, shown.Length);
            int upTo = System.Math.Min(cursorIndex, shown.Length);
            content.text = shown.Substring(0, upTo) + composition + shown.Substring(from);
            index += composition.Length;
        }
        else
            content.text = shown;
        cursorPixelPos =
            style.GetCursorPixelPosition(new Rect(0f, 0f, position.width, position.height), content, index);
        Vector2 contentOffset = style.contentOffset;
        style.contentOffset = contentOffset - scrollOffset;
        style.Internal_clipOffset = scrollOffset;
        Input.compositionCursorPos =
            cursorPixelPos + new Vector2(position.x, position.y + style.lineHeight) - scrollOffset;
        if (!string.IsNullOrEmpty(composition))
            style.DrawWithTextSelection(position, content, controlID, cursorIndex,
                                        cursorIndex + composition.Length, true);
        else
            style.DrawWithTextSelection(position, content, controlID, cursorIndex, selectIndex);
        if (altCursorIndex != -1)
            style.DrawCursor(position, content, controlID, altCursorIndex);
        style.contentOffset = contentOffset;
        style.Internal_clipOffset = Vector2.Zero;
        content.text = kept;
    }
}
}
