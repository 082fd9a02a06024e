using VornaEngine;

namespace VornaTest
{
// The failure board's styles: copies of one skin style, made on first use (inside OnGUI, where
// the skin is set).
public static class RunnerStyles
{
    const string SkinStyle = "label";

    static GUIStyle s_Pass;
    static GUIStyle s_Failure;
    static GUIStyle s_Details;

    public static GUIStyle Pass
    {
        get
        {
            Fill();
            return s_Pass;
        }
    }

    public static GUIStyle Failure
    {
        get
        {
            Fill();
            return s_Failure;
        }
    }

    public static GUIStyle Details
    {
        get
        {
            Fill();
            return s_Details;
        }
    }

    // The headlines draw at sizes of their own, but a style without a font of its own is measured
    // at the font's default size: wrapped at that narrower width they would break inside words, so
    // they stay on one line.
    static void Fill()
    {
        if (s_Pass != null)
            return;
        s_Pass = new GUIStyle(GUIStyle.FromName(SkinStyle));
        s_Pass.normal.textColor = Color.Green;
        s_Pass.fontSize = 48;
        s_Pass.wordWrap = false;
        s_Failure = new GUIStyle(GUIStyle.FromName(SkinStyle));
        s_Failure.normal.textColor = Color.Red;
        s_Failure.fontSize = 32;
        s_Failure.wordWrap = false;
        s_Details = new GUIStyle(GUIStyle.FromName(SkinStyle));
        s_Details.wordWrap = false;
        s_Details.richText = true;
    }
}
}
