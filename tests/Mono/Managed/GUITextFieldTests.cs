using NUnit.Framework;
using CoroutineScripts;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
// Text fields over the on-screen keyboard: a touch opens it with the field's text, repaints take
// its typed text, done and cancel end it with changed set; the cut to a maximum length.
[TestFixture]
public class GUITextFieldTests
{
    OnGUIProbe m_Probe;
    string m_Text;
    bool m_Changed;

    [SetUp]
    public void StartGUI()
    {
        GUITestCalls.StartGUI();
        m_Probe =
            (OnGUIProbe)Calls.AddScript(TestScene.NewGameObject("fields"), "CoroutineScripts", "OnGUIProbe");
        m_Probe.mode = "call";
    }

    [TearDown]
    public void StopGUI()
    {
        TestScene.Clear();
        GUITestCalls.StopGUI();
    }

    static readonly Rect kField = new Rect(10, 10, 200, 30);

    void Field(System.Func<string, string> field)
    {
        m_Probe.body = () =>
        {
            m_Text = field(m_Text);
            if (Event.current.type == EventType.Repaint)
                m_Changed = GUI.changed;
        };
    }

    static void Touch(float x, float y)
    {
        GUITestCalls.Dispatch(EventType.MouseDown, x, y);
        GUITestCalls.Dispatch(EventType.MouseUp, x, y);
    }

    static void Repaint()
    {
        GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
    }

    [Test]
    public void TypedTextIsReturnedAndDoneSetsChanged()
    {
        m_Text = "old";
        Field(t => GUI.TextField(kField, t));
        Touch(20, 20);
        Assert.AreNotEqual(0, GUIUtility.hotControl, "the field keeps the touch after the release");
        GUITestCalls.KeyboardType("hel");
        Repaint();
        Assert.AreEqual("hel", m_Text);
        Assert.IsFalse(m_Changed);
        GUITestCalls.KeyboardType("hello");
        GUITestCalls.KeyboardDone();
        Repaint();
        Assert.AreEqual("hello", m_Text);
        Assert.IsTrue(m_Changed);
        // The field has forgotten the keyboard.
        m_Text = "set by the script";
        Repaint();
        Assert.AreEqual("set by the script", m_Text);
        Assert.IsFalse(m_Changed);
    }

    [Test]
    public void CancelRestoresTheOpeningTextAndStillSetsChanged()
    {
        m_Text = "before";
        Field(t => GUI.TextField(kField, t));
        Touch(20, 20);
        GUITestCalls.KeyboardType("typed");
        Repaint();
        Assert.AreEqual("typed", m_Text);
        GUITestCalls.KeyboardCancel();
        Repaint();
        Assert.AreEqual("before", m_Text);
        Assert.IsTrue(m_Changed);
    }

    [Test]
    public void ATouchOnASecondFieldMovesTheKeyboard()
    {
        string first = "one", second = "two";
        m_Probe.body = () =>
        {
            first = GUI.TextField(new Rect(0, 0, 100, 20), first);
            second = GUI.TextField(new Rect(0, 50, 100, 20), second);
        };
        Touch(5, 5);
        Touch(5, 55);
        GUITestCalls.KeyboardType("typed");
        Repaint();
        Assert.AreEqual("one", first);
        Assert.AreEqual("typed", second);
        // A touch outside every field leaves the keyboard where it was.
        Touch(300, 300);
        GUITestCalls.KeyboardType("more");
        Repaint();
        Assert.AreEqual("more", second);
    }

    [Test]
    public void APasswordKeepsItsOldValueUntilDone()
    {
        m_Text = "abc";
        Field(t => GUI.PasswordField(kField, t, '*'));
        Touch(20, 20);
        GUITestCalls.KeyboardType("secret");
        Repaint();
        Assert.AreEqual("abc", m_Text);
        GUITestCalls.KeyboardDone();
        Repaint();
        Assert.AreEqual("secret", m_Text);
        Assert.IsTrue(m_Changed);
    }

    [Test]
    public void TextIsCutToTheMaximumLengthWithoutSplittingASurrogatePair()
    {
        string[,] cases = {
            { "abcdefghij", "abcd" },
            { "abc\U0001F600", "abc" }, // the pair would be split at 4
            { "ab\U0001F600", "ab\U0001F600" },
            { "ab", "ab" },
        };
        for (int i = 0; i < cases.GetLength(0); i++)
        {
            m_Text = cases[i, 0];
            Field(t => GUI.TextField(kField, t, 4));
            Repaint();
            Assert.AreEqual(cases[i, 1], m_Text, "case " + i);
        }
    }

    [Test]
    public void TheFourArgumentFormsSwapTheirLines()
    {
        GUIStyle style = new GUIStyle();
        System.Func<string, string>[] singleLine = {
            t => GUI.TextField(kField, t),
            t => GUI.TextField(kField, t, 10),
            t => GUI.TextField(kField, t, style),
            t => GUI.TextArea(kField, t, 10, style),
            t => GUI.TextArea(kField, new GUIContent(t), 10, style),
        };
        System.Func<string, string>[] multiLine = {
            t => GUI.TextArea(kField, t),
            t => GUI.TextArea(kField, t, 10),
            t => GUI.TextArea(kField, t, style),
            t => GUI.TextField(kField, t, 10, style),
        };
        foreach (var form in singleLine)
            Assert.IsFalse(OpensMultiLine(form));
        foreach (var form in multiLine)
            Assert.IsTrue(OpensMultiLine(form));
    }

    bool OpensMultiLine(System.Func<string, string> form)
    {
        m_Text = "x";
        Field(form);
        Touch(20, 20);
        GUITestCalls.KeyboardDone();
        Repaint();
        return GUITestCalls.KeyboardIsMultiLine();
    }
}
}
