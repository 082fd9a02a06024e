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
}
}
