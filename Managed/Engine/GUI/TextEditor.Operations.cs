namespace VornaEngine
{
public partial class TextEditor
{
    // The editing operations keys and scripts perform; 8, 9, 24, 25 and 46 on have none.
    public enum TextEditOp
    {
        MoveLeft = 0,
        MoveRight = 1,
        MoveUp = 2,
        MoveDown = 3,
        MoveLineStart = 4,
        MoveLineEnd = 5,
        MoveTextStart = 6,
        MoveTextEnd = 7,
        MoveVisualLineStart = 10,
        MoveVisualLineEnd = 11,
        MoveWordLeft = 12,
        MoveWordRight = 13,
        MoveParagraphForward = 14,
        MoveParagraphBackward = 15,
        MoveToStartOfNextWord = 16,
        MoveToEndOfPreviousWord = 17,
        SelectLeft = 18,
        SelectRight = 19,
        SelectUp = 20,
        SelectDown = 21,
        SelectTextStart = 22,
        SelectTextEnd = 23,
        ExpandSelectionToVisualLineStart = 26,
        ExpandSelectionToVisualLineEnd = 27,
        SelectToVisualLineStart = 28,
        SelectToVisualLineEnd = 29,
        SelectWordLeft = 30,
        SelectWordRight = 31,
        SelectToEndOfPreviousWord = 32,
        SelectToStartOfNextWord = 33,
        SelectParagraphBackward = 34,
        SelectParagraphForward = 35,
        Delete = 36,
        Backspace = 37,
        DeleteWordBack = 38,
        DeleteWordForward = 39,
        DeleteLineBack = 40,
        Cut = 41,
        Copy = 42,
        Paste = 43,
        SelectAll = 44,
        SelectNone = 45,
    }

    public enum DragSnapping : byte
    {
        Words = 0,
        Paragraphs = 1,
    }

    public enum CharClass
    {
        WordChar = 0,
        Symbol = 1,
        Space = 2,
    }

    // Runs the operation; true when one of the text-changing operations changed the text.
    public bool Perform(TextEditOp operation)
    {
        switch (operation)
        {
        case TextEditOp.MoveLeft:
            MoveLeft();
            break;
        case TextEditOp.MoveRight:
            MoveRight();
            break;
        case TextEditOp.MoveUp:
            MoveUp();
            break;
        case TextEditOp.MoveDown:
            MoveDown();
            break;
        case TextEditOp.MoveLineStart:
            MoveLineStart();
            break;
        case TextEditOp.MoveLineEnd:
            MoveLineEnd();
            break;
        case TextEditOp.MoveTextStart:
            MoveTextStart();
            break;
        case TextEditOp.MoveTextEnd:
            MoveTextEnd();
            break;
        case TextEditOp.MoveVisualLineStart:
            MoveVisualLineStart();
            break;
        case TextEditOp.MoveVisualLineEnd:
            MoveVisualLineEnd();
            break;
        case TextEditOp.MoveWordLeft:
            MoveWordLeft();
            break;
        case TextEditOp.MoveWordRight:
            MoveWordRight();
            break;
        case TextEditOp.MoveParagraphForward:
            MoveParagraphForward();
            break;
        case TextEditOp.MoveParagraphBackward:
            MoveParagraphBackward();
            break;
        case TextEditOp.MoveToStartOfNextWord:
            MoveToStartOfNextWord();
            break;
        case TextEditOp.MoveToEndOfPreviousWord:
            MoveToEndOfPreviousWord();
            break;
        case TextEditOp.SelectLeft:
            SelectLeft();
            break;
        case TextEditOp.SelectRight:
            SelectRight();
            break;
        case TextEditOp.SelectUp:
            SelectUp();
            break;
        case TextEditOp.SelectDown:
            SelectDown();
            break;
        case TextEditOp.SelectTextStart:
            SelectTextStart();
            break;
        case TextEditOp.SelectTextEnd:
            SelectTextEnd();
            break;
        case TextEditOp.ExpandSelectionToVisualLineStart:
            ExpandSelectionToVisualLineStart();
            break;
        case TextEditOp.ExpandSelectionToVisualLineEnd:
            ExpandSelectionToVisualLineEnd();
            break;
        case TextEditOp.SelectToVisualLineStart:
            SelectToVisualLineStart();
            break;
        case TextEditOp.SelectToVisualLineEnd:
            SelectToVisualLineEnd();
            break;
        case TextEditOp.SelectWordLeft:
            SelectWordLeft();
            break;
        case TextEditOp.SelectWordRight:
            SelectWordRight();
            break;
        case TextEditOp.SelectToEndOfPreviousWord:
            SelectToEndOfPreviousWord();
            break;
        case TextEditOp.SelectToStartOfNextWord:
            SelectToStartOfNextWord();
            break;
        case TextEditOp.SelectParagraphBackward:
            SelectParagraphBackward();
            break;
        case TextEditOp.SelectParagraphForward:
            SelectParagraphForward();
            break;
        case TextEditOp.Delete:
            return Delete();
        case TextEditOp.Backspace:
            return Backspace();
        case TextEditOp.DeleteWordBack:
            return DeleteWordBack();
        case TextEditOp.DeleteWordForward:
            return DeleteWordForward();
        case TextEditOp.DeleteLineBack:
            return DeleteLineBack();
        case TextEditOp.Cut:
            return Cut();
        case TextEditOp.Copy:
            Copy();
            break;
        case TextEditOp.Paste:
            return Paste();
        case TextEditOp.SelectAll:
            SelectAll();
            break;
        case TextEditOp.SelectNone:
            SelectNone();
            break;
        default:
            Debug.Log(GUINames.NoTextEditOperation + operation);
            break;
        }
        return false;
    }
}
}
