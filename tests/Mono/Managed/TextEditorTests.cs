using System;
using System.Collections;
using System.Reflection;
using NUnit.Framework;

namespace VornaEngine.Tests
{
// The text editor driven through key events and its operations, its word and paragraph searches,
// mouse and drag selection over the built-in font's layout, and both key-map families.
[TestFixture]
public class TextEditorTests
{
    static TextEditor Editor(string text, int cursor, int select, bool multiline = true)
    {
        TextEditor editor = new TextEditor();
        editor.content.text = text;
        editor.cursorIndex = cursor;
        editor.selectIndex = select;
        editor.multiline = multiline;
        editor.controlID = -12345;
        editor.position = new Rect(0, 0, 400, 100);
        return editor;
    }

    static string Show(TextEditor editor)
    {
        return editor.content.text + " " + editor.cursorIndex + "," + editor.selectIndex;
    }

    struct KeyCase
    {
        public string text;
        public int cursor, select;
        public string key;
        public string expected;

        public KeyCase(string text, int cursor, int select, string key, string expected)
        {
            this.text = text;
            this.cursor = cursor;
            this.select = select;
            this.key = key;
            this.expected = expected;
        }
    }

    [Test]
    public void KeysRunTheirOperations()
    {
        // Keys of the common bindings and of this system's family (platform code 8).
        KeyCase[] cases = {
            new KeyCase("abcd", 2, 2, "left", "abcd 1,1"),
            new KeyCase("abcd", 0, 0, "left", "abcd 0,0"),
            new KeyCase("abcd", 3, 1, "left", "abcd 1,1"),  // a selection collapses to its start
            new KeyCase("abcd", 1, 3, "right", "abcd 3,3"), // and to its end
            new KeyCase("abcd", 4, 4, "right", "abcd 4,4"),
            new KeyCase("abcd", 2, 2, "#left", "abcd 1,2"),
            new KeyCase("abcd", 2, 2, "#right", "abcd 3,2"),
            new KeyCase("abcd", 1, 1, "delete", "acd 1,1"),
            new KeyCase("abcd", 4, 4, "delete", "abcd 4,4"),
            new KeyCase("abcd", 2, 2, "backspace", "acd 1,1"),
            new KeyCase("abcd", 0, 0, "backspace", "abcd 0,0"),
            new KeyCase("abcd", 1, 3, "#backspace", "ad 1,1"),   // a selection goes, nothing more
            new KeyCase("ab  cd", 0, 0, "&right", "ab  cd 4,4"), // to the start of the next word
            new KeyCase("ab  cd", 6, 6, "&left", "ab  cd 4,4"),  // to the end of the previous one
            new KeyCase("ab cd ef", 4, 4, "%left", "ab cd ef 3,3"),
            new KeyCase("ab cd ef", 4, 4, "%right", "ab cd ef 5,5"),
            new KeyCase("ab\ncd\nef", 4, 4, "%down", "ab\ncd\nef 5,5"),
            new KeyCase("ab\ncd\nef", 4, 4, "%up", "ab\ncd\nef 3,3"),
            new KeyCase("ab cd ef", 3, 3, "^delete", "ab ef 3,3"),
            new KeyCase("ab cd ef", 8, 8, "^delete", "ab cd ef 8,8"),
            new KeyCase("ab cd ef", 5, 5, "^backspace", "ab  ef 3,3"),
            new KeyCase("ab\ncd ef", 8, 8, "%backspace", "ab\n 3,3"),
            new KeyCase("ab cd", 2, 2, "^a", "ab cd 0,5"),
        };
        foreach (KeyCase c in cases)
        {
            TextEditor editor = Editor(c.text, c.cursor, c.select);
            Event key = Event.KeyboardEvent(c.key);
            Assert.IsTrue(editor.HandleKey(key), c.key);
            Assert.AreEqual(c.expected, Show(editor), c.text + " " + c.key);
        }
    }

    [Test]
    public void CapsLockNeverDecidesAMatchAndAnUnboundKeyChangesNothing()
    {
        TextEditor editor = Editor("abcd", 2, 2);
        Event key = Event.KeyboardEvent("left");
        key.modifiers |= EventModifiers.CapsLock;
        Assert.IsTrue(editor.HandleKey(key));
        Assert.AreEqual(EventModifiers.CapsLock | EventModifiers.FunctionKey, key.modifiers);
        Assert.AreEqual("abcd 1,1", Show(editor));
        Event unbound = Event.KeyboardEvent("#%^f5");
        Assert.IsFalse(editor.HandleKey(unbound));
        Assert.AreEqual("abcd 1,1", Show(editor));
    }

    [Test]
    public void OperationsWithoutKeysOnThisSystem()
    {
        object[,] cases = {
            { "ab\ncd", 1, TextEditor.TextEditOp.MoveLineStart, "ab\ncd 0,0" },
            { "ab\ncd", 4, TextEditor.TextEditOp.MoveLineStart, "ab\ncd 3,3" },
            { "ab\ncd", 0, TextEditor.TextEditOp.MoveLineEnd, "ab\ncd 2,2" }, // on the line feed
            { "ab\ncd", 3, TextEditor.TextEditOp.MoveLineEnd, "ab\ncd 5,5" },
            { "ab\ncd", 1, TextEditor.TextEditOp.MoveParagraphForward, "ab\ncd 2,2" },
            { "ab\ncd", 5, TextEditor.TextEditOp.MoveTextStart, "ab\ncd 0,0" },
            { "ab\ncd", 0, TextEditor.TextEditOp.MoveTextEnd, "ab\ncd 5,5" },
            { "ab cd", 3, TextEditor.TextEditOp.SelectWordRight, "ab cd 5,3" },
            { "ab cd", 3, TextEditor.TextEditOp.SelectWordLeft, "ab cd 0,3" },
        };
        for (int i = 0; i < cases.GetLength(0); i++)
        {
            TextEditor editor = Editor((string)cases[i, 0], (int)cases[i, 1], (int)cases[i, 1]);
            editor.Perform((TextEditor.TextEditOp)cases[i, 2]);
            Assert.AreEqual(cases[i, 3], Show(editor), cases[i, 2].ToString());
        }
        // At the text's end a paragraph move sets the cursor alone.
        TextEditor atEnd = Editor("ab\ncd", 5, 2);
        atEnd.Perform(TextEditor.TextEditOp.MoveParagraphForward);
        Assert.AreEqual("ab\ncd 5,2", Show(atEnd));
    }

    [Test]
    public void WordSearches()
    {
        TextEditor editor = Editor("ab  cd", 0, 0);
        Assert.AreEqual(4, editor.FindStartOfNextWord(0));
        Assert.AreEqual(4, editor.FindStartOfNextWord(2)); // from a space over all white space
        Assert.AreEqual(4, editor.FindEndOfPreviousWord(6));
        Assert.AreEqual(0, editor.FindEndOfPreviousWord(4));
        editor.content.text = "a\tb\nc \n d";
        Assert.AreEqual(2, editor.FindStartOfNextWord(1)); // after a tab
        Assert.AreEqual(4, editor.FindStartOfNextWord(3)); // after a line feed
        Assert.AreEqual(8, editor.FindStartOfNextWord(5)); // line feeds count as white space
        editor.content.text = "don't go";
        Assert.AreEqual(5, editor.FindWordEndAfter(0));
        Assert.AreEqual(0, editor.FindWordStartBefore(4));
        Assert.AreEqual(TextEditor.CharClass.Symbol, editor.ClassifyChar(','));
        Assert.AreEqual(TextEditor.CharClass.Space, editor.ClassifyChar('\u2029'));
        Assert.AreEqual(TextEditor.CharClass.WordChar, editor.ClassifyChar('\u00e9'));
    }

    [Test]
    public void FocusSelectsAllOfOneLineOrPutsTheCursorFirst()
    {
        TextEditor single = Editor("abc", 2, 2, false);
        single.GainFocus();
        Assert.AreEqual("abc 0,3", Show(single));
        Assert.IsTrue(single.hasFocus);
        TextEditor multi = Editor("abc", 2, 2, true);
        multi.GainFocus();
        Assert.AreEqual("abc 0,0", Show(multi));
        // Losing the keyboard control loses the focus and the scroll offset.
        multi.scrollOffset = new Vector2(3, 4);
        multi.ClampIndices();
        Assert.IsFalse(multi.hasFocus);
        Assert.AreEqual(Vector2.Zero, multi.scrollOffset);
        TextEditor outside = Editor("abc", 9, -2);
        outside.ClampIndices();
        Assert.AreEqual("abc 3,0", Show(outside));
    }

    [Test]
    public void CopyCutAndPaste()
    {
        string kept = GUIUtility.systemCopyBuffer;
        try
        {
            TextEditor editor = Editor("secret", 0, 6);
            editor.copyDisabled = true;
            GUIUtility.systemCopyBuffer = "before";
            editor.Copy();
            Assert.IsFalse(editor.Cut());
            Assert.AreEqual("before", GUIUtility.systemCopyBuffer);
            Assert.AreEqual("secret 0,6", Show(editor));

            editor.copyDisabled = false;
            Assert.IsTrue(editor.Perform(TextEditor.TextEditOp.Cut));
            Assert.AreEqual("secret", GUIUtility.systemCopyBuffer);
            Assert.AreEqual(" 0,0", Show(editor));
            Assert.IsTrue(editor.Paste());
            Assert.AreEqual("secret 6,6", Show(editor));

            GUIUtility.systemCopyBuffer = "";
            editor.selectIndex = 2;
            Assert.IsFalse(editor.CanPaste());
            Assert.IsFalse(editor.Paste());
            Assert.AreEqual("secret 6,2", Show(editor));
        }
        finally
        {
            GUIUtility.systemCopyBuffer = kept;
        }
    }

    [Test]
    public void UndoRestoresTheSnapshot()
    {
        TextEditor editor = Editor("abc", 1, 2);
        editor.SaveUndoState();
        editor.ReplaceSelection("XYZ");
        Assert.AreEqual("aXYZc 4,4", Show(editor));
        editor.RestoreUndoState();
        Assert.AreEqual("abc 1,2", Show(editor));
    }

    [Test]
    public void SelectingTheCurrentWord()
    {
        TextEditor empty = Editor("", 0, 3);
        empty.SelectCurrentWord();
        Assert.AreEqual(" 0,0", Show(empty));
        TextEditor word = Editor("ab, cd", 1, 1);
        word.SelectCurrentWord();
        Assert.AreEqual("ab, cd 2,0", Show(word));
        // Right after, SelectLeft turns the selection round first.
        word.SelectLeft();
        Assert.AreEqual("ab, cd 0,2", Show(word));
        TextEditor comma = Editor("ab, cd", 2, 2);
        comma.SelectCurrentWord();
        Assert.AreEqual("ab, cd 3,2", Show(comma));
        TextEditor paragraph = Editor("ab\ncd\nef", 4, 4);
        paragraph.SelectCurrentParagraph();
        Assert.AreEqual("ab\ncd\nef 6,3", Show(paragraph));
    }

    [Test]
    public void AnOperationValueWithoutAnOperationLogsOnce()
    {
        TextEditor editor = Editor("abc", 1, 1);
        EngineState.StartLogCapture();
        bool changed = editor.Perform((TextEditor.TextEditOp)8);
        string[] logged = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        Assert.IsFalse(changed);
        Assert.AreEqual(1, logged.Length);
        Assert.AreEqual("abc 1,1", Show(editor));
    }

    // ---- over the layout of the built-in font ----

    static Font s_Font;

    static Font TestFont()
    {
        if (s_Font == null)
            s_Font = GUITestCalls.CreateTestFont(16);
        return s_Font;
    }

    static TextEditor LaidOut(string text)
    {
        TextEditor editor = Editor(text, 0, 0);
        editor.style = new GUIStyle();
        editor.style.font = TestFont();
        editor.style.fontSize = 16;
        return editor;
    }

    static Vector2 PixelOf(TextEditor editor, int index)
    {
        Vector2 pixel = editor.style.GetCursorPixelPosition(editor.position, editor.content, index);
        return pixel + new Vector2(1, 2);
    }

    void InPass(Action body)
    {
        GUITestCalls.StartGUI();
        CoroutineScripts.OnGUIProbe probe = (CoroutineScripts.OnGUIProbe)ScriptComponentCalls.AddScript(
            TestScene.NewGameObject("editor"), "CoroutineScripts", "OnGUIProbe");
        probe.mode = "call";
        bool ran = false;
        probe.body = () =>
        {
            if (Event.current.type != EventType.Layout && !ran)
            {
                ran = true;
                body();
            }
        };
        try
        {
            GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
        }
        finally
        {
            TestScene.Clear();
            GUITestCalls.StopGUI();
        }
        Assert.IsTrue(ran);
    }

    [Test]
    public void IndexAndPixelRoundTripInTheFontsLayout()
    {
        TextEditor editor = LaidOut("ab cd\nef gh");
        Assert.IsTrue(TestFont().dynamic);
        Assert.Greater(editor.style.GetCursorPixelPosition(editor.position, editor.content, 2).x, 0f,
                       "no font layout");
        for (int i = 0; i <= editor.content.text.Length; i++)
            Assert.AreEqual(
                i, editor.style.GetCursorStringIndex(editor.position, editor.content, PixelOf(editor, i)),
                "index " + i);
    }

    [Test]
    public void MouseAndDragSelection()
    {
        InPass(() =>
               {
                   TextEditor editor = LaidOut("ab cd ef");
                   editor.MoveCursorToPosition(PixelOf(editor, 4));
                   Assert.AreEqual(4, editor.cursorIndex);
                   Assert.AreEqual(4, editor.selectIndex);
                   editor.SelectToPosition(PixelOf(editor, 7));
                   Assert.AreEqual("ab cd ef 7,4", Show(editor));
                   Assert.IsTrue(editor.IsOverSelection(PixelOf(editor, 5)));
                   Assert.IsFalse(editor.IsOverSelection(PixelOf(editor, 4)));

                   // Whole words: the run under the pointer joins the one the drag began in.
                   editor.cursorIndex = editor.selectIndex = 4;
                   editor.SetWholeWordDrag(true);
                   editor.SelectToPosition(PixelOf(editor, 7));
                   Assert.AreEqual("ab cd ef 8,3", Show(editor));
                   editor.SelectToPosition(PixelOf(editor, 1));
                   Assert.AreEqual("ab cd ef 0,5", Show(editor));

                   // A whole-word drag from index 0 or over no text stays within the text.
                   editor.cursorIndex = editor.selectIndex = 0;
                   editor.SetWholeWordDrag(true);
                   editor.SelectToPosition(PixelOf(editor, 0));
                   Assert.GreaterOrEqual(editor.selectIndex, 0);
                   TextEditor empty = LaidOut("");
                   empty.SetWholeWordDrag(true);
                   empty.SelectToPosition(new Vector2(5, 5));
                   empty.SetDragSnapping(TextEditor.DragSnapping.Paragraphs);
                   empty.SelectToPosition(new Vector2(5, 5));
                   Assert.AreEqual(" 0,0", Show(empty));

                   // The alt cursor moves dragged text.
                   editor.cursorIndex = 0;
                   editor.selectIndex = 3;
                   editor.MoveAltCursorToPosition(PixelOf(editor, 8));
                   editor.MoveSelectionToAltCursor();
                   Assert.AreEqual("cd efab  8,8", Show(editor));
               });
    }

    [Test]
    public void TheScrollOffsetFollowsTheCursorAndNeverShowsSpaceBelowTheText()
    {
        TextEditor editor = LaidOut("short");
        editor.position = new Rect(0, 0, 200, 20);
        editor.cursorIndex = 5;
        editor.UpdateScrollOffset();
        Assert.AreEqual(Vector2.Zero, editor.scrollOffset);

        string lines = "1\n2\n3\n4\n5\n6\n7\n8";
        editor.content.text = lines;
        editor.cursorIndex = lines.Length;
        editor.UpdateScrollOffset();
        Assert.Greater(editor.scrollOffset.y, 0f);
        editor.content.text = "1";
        editor.cursorIndex = 1;
        editor.UpdateScrollOffset();
        Assert.AreEqual(0f, editor.scrollOffset.y);
    }

    [Test]
    public void DrawingWithACompositionKeepsTheStoredText()
    {
        InPass(() =>
               {
                   TextEditor editor = LaidOut("abcd");
                   editor.cursorIndex = 2;
                   editor.selectIndex = 3;
                   GUITestCalls.SetCompositionString("XY");
                   try
                   {
                       Assert.DoesNotThrow(() => editor.DrawWithCursor("abcd"));
                   }
                   finally
                   {
                       GUITestCalls.SetCompositionString("");
                   }
                   Assert.AreEqual("abcd 2,3", Show(editor));
               });
    }

    // ---- the key map ----

    static IDictionary KeyMap(int platform)
    {
        MethodInfo create =
            typeof(TextEditor).GetMethod("CreateKeyMap", BindingFlags.NonPublic | BindingFlags.Static);
        return (IDictionary)create.Invoke(null, new object[] { platform });
    }

    static object Binding(string description)
    {
        Type binding = typeof(TextEditor).GetNestedType("KeyBinding", BindingFlags.NonPublic);
        return Activator.CreateInstance(binding, BindingFlags.NonPublic | BindingFlags.Instance, null,
                                        new object[] { Event.KeyboardEvent(description) }, null);
    }

    [Test]
    public void BothKeyMapFamilies()
    {
        IDictionary first = KeyMap(0);
        IDictionary second = KeyMap(8);
        // 11 common bindings and 37 or 26 of the family; the second binds cut, copy and paste twice
        // each under distinct keys.
        Assert.AreEqual(11 + 37, first.Count);
        Assert.AreEqual(11 + 26, second.Count);
        foreach (int platform in new[] { 1, 3, 4 })
            Assert.AreEqual(first.Count, KeyMap(platform).Count);
        object[,] telling = {
            { "&left", TextEditor.TextEditOp.MoveVisualLineStart,
              TextEditor.TextEditOp.MoveToEndOfPreviousWord },
            { "%left", TextEditor.TextEditOp.MoveVisualLineStart, TextEditor.TextEditOp.MoveWordLeft },
            { "%up", TextEditor.TextEditOp.MoveTextStart, TextEditor.TextEditOp.MoveParagraphBackward },
            { "#home", TextEditor.TextEditOp.SelectTextStart, TextEditor.TextEditOp.SelectToVisualLineStart },
            { "^a", TextEditor.TextEditOp.MoveLineStart, TextEditor.TextEditOp.SelectAll },
            { "left", TextEditor.TextEditOp.MoveLeft, TextEditor.TextEditOp.MoveLeft },
        };
        for (int i = 0; i < telling.GetLength(0); i++)
        {
            object key = Binding((string)telling[i, 0]);
            Assert.AreEqual(telling[i, 1], first[key], (string)telling[i, 0]);
            Assert.AreEqual(telling[i, 2], second[key], (string)telling[i, 0]);
        }
        Assert.AreEqual(TextEditor.TextEditOp.MoveVisualLineStart, second[Binding("home")]);
        Assert.IsFalse(second.Contains(Binding("%a")));
        CollectionAssert.DoesNotContain(second.Values, TextEditor.TextEditOp.MoveTextStart);
        CollectionAssert.DoesNotContain(second.Values, TextEditor.TextEditOp.MoveTextEnd);
    }

    [Test]
    public void AMapBuiltWhileTheGUIIsDisabledStillMatches()
    {
        IDictionary map = null;
        InPass(() =>
               {
                   GUI.enabled = false;
                   map = KeyMap(8);
                   GUI.enabled = true;
               });
        Assert.AreEqual(TextEditor.TextEditOp.MoveLeft, map[Binding("left")]);
    }
}
}
