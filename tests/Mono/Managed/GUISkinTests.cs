using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class GUISkinTests
{
    static GUISkin NewSkin()
    {
        GUISkin skin = ScriptableObject.CreateInstance<GUISkin>();
        skin.BuildStyleTable();
        return skin;
    }

    static List<GUIStyle> Styles(GUISkin skin)
    {
        List<GUIStyle> styles = new List<GUIStyle>();
        foreach (GUIStyle style in skin)
            styles.Add(style);
        return styles;
    }

    [Test]
    public void ANewSkinHasTheDefaultSettingsAndTheTwentyFixedStyles()
    {
        GUISkin skin = NewSkin();
        Assert.AreEqual(new Color(1, 1, 1, 1), skin.settings.cursorColor);
        Assert.AreEqual(new Color(0.5f, 0.5f, 1, 1), skin.settings.selectionColor);
        Assert.AreEqual(2f, skin.settings.cursorFlashSpeed);
        skin.settings.cursorFlashSpeed = 0f;
        Assert.AreEqual(0f, skin.settings.cursorFlashSpeed);
        Assert.AreEqual(1, skin.customStyles.Length);
        Assert.IsNull(skin.customStyles[0]);
        List<GUIStyle> styles = Styles(skin);
        Assert.AreEqual(20, styles.Count);
        Assert.AreEqual("box", styles[0].name);
        Assert.AreEqual("scrollview", styles[19].name);
    }

    [Test]
    public void StylesAreFoundIgnoringCaseAndCustomStylesWin()
    {
        GUISkin skin = NewSkin();
        Assert.AreSame(skin.button, skin.FindStyle("BUTTON"));
        GUIStyle custom = new GUIStyle();
        custom.name = "Button";
        GUIStyle first = new GUIStyle();
        first.name = "panel";
        GUIStyle second = new GUIStyle();
        second.name = "PANEL";
        skin.customStyles = new[] { custom, null, first, second };
        Assert.AreSame(custom, skin.FindStyle("button"));
        Assert.AreNotSame(custom, skin.button);
        Assert.AreSame(second, skin.FindStyle("panel"));
    }

    [Test]
    public void AFixedStyleCarriesItsKeyAfterARebuild()
    {
        GUISkin skin = NewSkin();
        GUIStyle style = new GUIStyle();
        style.name = "anything";
        skin.label = style;
        Assert.AreEqual("label", style.name);
    }

    [Test]
    public void UnknownNamesGiveTheRedErrorStyle()
    {
        GUISkin skin = NewSkin();
        Assert.IsNull(skin.FindStyle("missing"));
        EngineState.StartLogCapture();
        GUIStyle error = skin.GetStyle("missing");
        string[] logged = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        StringAssert.Contains("missing", string.Join("\n", logged));
        Assert.IsTrue(error.stretchHeight);
        Assert.AreEqual(new Color(1, 0, 0, 1), error.normal.textColor);
        Assert.AreSame(error, skin.GetStyle("other"));
    }
}
}
