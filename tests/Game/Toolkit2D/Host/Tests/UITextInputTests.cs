using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The text field on scripted taps and typed characters.
[TestFixture]
public class UITextInputTests : UIFixture
{
    plkUITextInput Field(bool masked, string mask)
    {
        return Field(masked, mask, null);
    }

    plkUITextInput Field(bool masked, string mask, plkTextMesh placeholder)
    {
        plkUpdateManager.FlushQueue();
        UICamera("UI", 0f);
        plkUIItem item = Item("Field", 480f, 320f, 300f, 50f);
        Item("Other", 480f, 100f, 100f, 50f);
        plkTextMesh label = Make("Label").AddComponent<plkTextMesh>();
        label.font = Fonts.Plain(Make("Font"));
        label.capacity = 40;
        GameObject holder = Make("Text field");
        holder.SetActive(false);
        plkUITextInput field = holder.AddComponent<plkUITextInput>();
        field.fieldItem = item;
        field.textLabel = label;
        field.caretObject = Make("Caret");
        field.visibleWidth = 10000f;
        field.masked = masked;
        field.maskCharacter = mask;
        if (placeholder != null)
        {
            field.placeholderLabel = placeholder;
            field.placeholderText = "Your name";
        }
        holder.SetActive(true);
        return field;
    }

    [Test]
    public void TypedTextEditsTheFieldAfterATapOnIt()
    {
        plkUITextInput field = Field(false, "*");
        int edited = 0;
        field.TextEdited += f => edited++;
        Timeline("1 touch-began 0 480 320\n2 touch-ended 0 480 320\n3 type abc\\b");
        Frames(3);
        Assert.IsTrue(field.Editing);
        Assert.IsTrue(field.caretObject.activeSelf);
        // The on-screen keyboard's loop runs after the pass and sets its own text last, so the
        // hardware keyboard's characters are looked at right after the pass.
        Pass(null);
        Assert.AreEqual("ab", field.Text);
        Assert.AreEqual("ab", field.textLabel.text);
        Assert.AreEqual(1, edited);
        Pass(() => Native.SetInputString("\t\u001b"));
        Assert.AreEqual("ab", field.Text, "tab and escape are not inserted");
        Assert.AreEqual(1, edited);
        Pass(() => Native.SetInputString(new string('x', 40)));
        Assert.AreEqual(30, field.Text.Length, "cut to the longest text");
        Assert.AreEqual(2, edited);
    }

    [Test]
    public void TheOnScreenKeyboardOpensWithTheTextAndItsTextReachesTheField()
    {
        plkUITextInput field = Field(false, "*");
        field.Text = "hi";
        int edited = 0;
        field.TextEdited += f => edited++;
        field.BeginEditing();
        TouchScreenKeyboard keyboard = field.OnScreenKeyboard;
        Assert.IsNotNull(keyboard, "the player reports the device platform");
        Assert.AreEqual("hi", keyboard.text);
        // The system's autocorrection type 1 is "off".
        Assert.AreEqual("text 'hi' type 0 autocorrection 1 appearance 0 multiline 0 secure 0 input hidden 1",
                        Native.KeyboardControls(),
                        "the field's text, the default type, its four flags off, no input line");
        Timeline("1 keyboard-type hello\n4 keyboard-done");
        Frames(2);
        Assert.AreEqual("hello", field.Text);
        Assert.AreEqual(0, edited, "keyboard text is not an edit");
        Frames(4);
        Assert.IsFalse(field.Editing, "the keyboard closing ends editing");
    }

    [Test]
    public void AMaskedFieldShowsOneMaskCharacterEach()
    {
        plkUITextInput field = Field(true, "");
        field.Text = "abc";
        Assert.AreEqual("***", field.textLabel.text);
        Assert.AreEqual("abc", field.Text);
    }

    [Test]
    public void APressElsewhereEndsEditingAndOneOnTheFieldDoesNot()
    {
        plkUITextInput field = Field(false, "*");
        field.BeginEditing();
        Timeline(
            "1 touch-began 0 480 320\n2 touch-ended 0 480 320\n4 touch-began 1 480 100\n5 touch-ended 1 480 100");
        Frames(3);
        Assert.IsTrue(field.Editing, "its own item");
        Frames(3);
        Assert.IsFalse(field.Editing);
        Assert.IsFalse(field.caretObject.activeSelf);
    }

    [Test]
    public void ALongTextShowsItsEnd()
    {
        plkUITextInput field = Field(false, "*");
        field.visibleWidth = 45f;
        field.Text = "abcdefgh";
        Assert.AreEqual("abcdefgh", field.Text);
        StringAssert.EndsWith("h", field.textLabel.text);
        Assert.Less(field.textLabel.text.Length, 8);
    }

    static plkTextMesh Label(GameObject holder)
    {
        plkTextMesh label = holder.AddComponent<plkTextMesh>();
        label.font = Fonts.Plain(holder);
        label.capacity = 40;
        return label;
    }

    [Test]
    public void ThePlaceholderShowsWhileTheTextIsEmptyAndTheFieldIdle()
    {
        plkTextMesh placeholder = Label(Make("Placeholder"));
        plkUITextInput field = Field(false, "*", placeholder);
        GameObject text = field.textLabel.gameObject;
        Assert.IsTrue(placeholder.gameObject.activeSelf, "at the start");
        Assert.IsFalse(text.activeSelf);
        Assert.AreEqual("Your name", placeholder.text);
        field.BeginEditing();
        Assert.IsFalse(placeholder.gameObject.activeSelf, "editing an empty field");
        Assert.IsTrue(text.activeSelf);
        Pass(() => Native.SetInputString("a"));
        Pass(() => Native.SetInputString("\b"));
        Assert.AreEqual("", field.Text);
        Assert.IsFalse(placeholder.gameObject.activeSelf, "emptied while editing");
        field.SetEditing(false);
        Assert.IsFalse(field.Editing);
        Assert.IsTrue(placeholder.gameObject.activeSelf, "left empty");
        Assert.IsFalse(text.activeSelf);
        field.Text = "x";
        Assert.IsFalse(placeholder.gameObject.activeSelf, "a text set from code");
        Assert.IsTrue(text.activeSelf);
        field.Text = "";
        Assert.IsTrue(placeholder.gameObject.activeSelf);
    }

    // The caret follows the label's x extent on the side its pivot leaves open, a little further
    // after a trailing space (half its advance).
    [TestCase(3, "ab", 2f, 0.002f)]
    [TestCase(4, "ab", 1f, 0.002f)]
    [TestCase(5, "ab", -2f, 0.012f)]
    [TestCase(3, "ab ", 2f, 5.002f)]
    public void TheCaretSitsAfterTheTextBySide(int pivot, string text, float side, float gap)
    {
        plkUITextInput field = Field(false, "*");
        field.textLabel.pivot = pivot;
        field.textLabel.transform.localPosition = new Vector3(7f, 0f, 0f);
        field.caretObject.transform.localPosition = new Vector3(0f, 3f, 4f);
        field.Text = text;
        field.BeginEditing();
        float extent = field.textLabel.GetComponent<Renderer>().bounds.extents.x;
        Assert.Greater(extent, 8f);
        Assert.AreEqual(7f + (extent + gap) * side, field.caretObject.transform.localPosition.x, 1e-4f);
        Assert.AreEqual(3f, field.caretObject.transform.localPosition.y, "its own y and z");
        Assert.AreEqual(4f, field.caretObject.transform.localPosition.z);
    }

    [Test]
    public void ItsRegionWidensTheFieldAndShowsMoreOfTheText()
    {
        plkUITextInput field = Field(false, "*");
        field.visibleWidth = 45f;
        field.Text = "abcdefgh";
        string cut = field.textLabel.text;
        plkUIRegion region = Make("Region").AddComponent<plkUIRegion>();
        field.FieldRegion = region;
        region.Reshape(new Vector3(-5f, 0f, 0f), new Vector3(100f, 0f, 0f), true);
        Assert.AreEqual(150f, field.visibleWidth, 1e-4f, "by the change of its width");
        Assert.AreEqual("abcdefgh", field.textLabel.text, "shown again");
        Assert.Less(cut.Length, 8);
        field.FieldRegion = null;
        region.Reshape(Vector3.Zero, new Vector3(100f, 0f, 0f), true);
        Assert.AreEqual(150f, field.visibleWidth, 1e-4f, "no longer followed");
    }

    [Test]
    public void EachTypedChangeCallsBackAndSendsItsMessageAlsoWhenCut()
    {
        plkUITextInput field = Field(false, "*");
        UIMessageRecorder recorder = Make("Recorder").AddComponent<UIMessageRecorder>();
        field.MessageTarget = recorder.gameObject;
        Assert.AreSame(recorder.gameObject, field.fieldItem.messageTarget);
        field.editMessage = "OnFieldEdited";
        int edited = 0;
        field.TextEdited += f => edited++;
        field.Text = new string('a', 30);
        Assert.AreEqual(0, edited, "a text set from code is no edit");
        field.BeginEditing();
        Pass(() => Native.SetInputString("b"));
        Assert.AreEqual(new string('a', 30), field.Text, "the 31st character is cut");
        Assert.AreEqual(1, edited);
        Assert.AreEqual(new[] { "edited " + new string('a', 30) }, recorder.received.ToArray());
        field.editMessage = "";
        Pass(() => Native.SetInputString("\b"));
        Assert.AreEqual(2, edited);
        Assert.AreEqual(1, recorder.received.Count, "no message without a name");
    }

    [Test]
    public void DisablingTheFieldStopsTypingButKeepsItEditing()
    {
        plkUITextInput field = Field(false, "*");
        field.BeginEditing();
        TouchScreenKeyboard keyboard = field.OnScreenKeyboard;
        field.enabled = false;
        Pass(() => Native.SetInputString("z"));
        Assert.AreEqual("", field.Text, "typing is unhooked");
        Assert.IsTrue(field.Editing);
        Assert.IsTrue(keyboard.active, "the keyboard stays open");
        field.enabled = true;
        field.SetEditing(false);
        Assert.IsFalse(keyboard.active, "closed on leaving");
        Assert.IsNull(field.OnScreenKeyboard);
    }
}
}
