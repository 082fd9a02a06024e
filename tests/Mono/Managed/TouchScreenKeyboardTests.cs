using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class TouchScreenKeyboardTests
{
    [Test]
    public void OpenShowsTheSystemKeyboardWithItsText()
    {
        TouchScreenKeyboard keyboard =
            TouchScreenKeyboard.Open("hello", TouchScreenKeyboardType.URL, true, false, false);
        Assert.AreEqual("hello", keyboard.text);
        Assert.IsTrue(keyboard.active);
        Assert.IsFalse(keyboard.done);
        keyboard.active = false;
        Assert.IsFalse(keyboard.active);
        keyboard.active = true;
        Assert.IsTrue(keyboard.active);
        Assert.AreEqual("hello", keyboard.text);
        keyboard.Destroy();
    }

    [Test]
    public void AllKeyboardsShareTheOneSystemKeyboard()
    {
        TouchScreenKeyboard first =
            TouchScreenKeyboard.Open("first", TouchScreenKeyboardType.Default, false, false, false, false);
        TouchScreenKeyboard second = TouchScreenKeyboard.Open("second", TouchScreenKeyboardType.NumberPad,
                                                              false, true, true, true, "pin");
        Assert.AreEqual("second", first.text);
        first.active = false;
        Assert.IsFalse(second.active);
        first.Destroy();
        second.Destroy();
    }

    [Test]
    public void ADestroyedKeyboardAnswersEmptyAndInactive()
    {
        TouchScreenKeyboard keyboard =
            TouchScreenKeyboard.Open("text", TouchScreenKeyboardType.Default, false, false, false);
        keyboard.Destroy();
        Assert.AreEqual("", keyboard.text);
        Assert.IsFalse(keyboard.active);
        Assert.IsFalse(keyboard.done);
        Assert.DoesNotThrow(() => keyboard.active = true);
        Assert.DoesNotThrow(() => keyboard.Destroy());
        TouchScreenKeyboard.hideInput = true;
        TouchScreenKeyboard.hideInput = false;

        iPhoneKeyboard older = new iPhoneKeyboard();
        Assert.DoesNotThrow(() => older.Destroy());
        Assert.DoesNotThrow(() => older.Destroy());
    }

    [Test]
    public void ANullTextOpensAnEmptyKeyboard()
    {
        TouchScreenKeyboard keyboard =
            TouchScreenKeyboard.Open(null, TouchScreenKeyboardType.Default, false, false, false, false, null);
        Assert.AreEqual("", keyboard.text);
        keyboard.Destroy();
    }
}
}
