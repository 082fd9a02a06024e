using System.Collections.Generic;
using System.Text;
using VornaEngine;

namespace Tavrix
{
// The base of the plug-in demo screens: buttons sized to the screen in a left and an optional
// right column, corner buttons, remembered two-label toggles, and a full-screen console of the
// engine log that a double tap switches on and off.
//
// The console keeps only its last MaxConsoleLines lines: the whole text is laid out every GUI
// pass, so an unbounded log would make every frame slower for as long as the screen runs.
public class DemoScreenBase : MonoBehaviour
{
    public const int MaxConsoleLines = 200;
    public const float LargeScreenSide = 960f;
    const string LargePlatformText = "pad";
    const string ConsoleTitle = "Log console";
    const string ClearLabel = "Clear the log";
    const string LogLineFormat = "{0}\n";

    readonly Dictionary<string, bool> toggleStates = new Dictionary<string, bool>();
    readonly StringBuilder logText = new StringBuilder();
    protected float buttonWidth;
    protected float buttonHeight;
    bool logCallbackRegistered;
    Vector2 consoleScroll;
    bool consoleShown;
    readonly float doubleTapInterval = 0.15f;
    float lastTapTime;
    // Kept for derived screens; the base reads it nowhere.
    protected float spareValue = -1f;
    bool largePlatform;
    // The length of each console line in logText, oldest first.
    readonly Queue<int> lineLengths = new Queue<int>();

    public bool ConsoleShown
    {
        get {
            return consoleShown;
        }
    }

    public string LogText
    {
        get {
            return logText.ToString();
        }
    }

    public int ConsoleLineCount
    {
        get {
            return lineLengths.Count;
        }
    }

    // How many lines the console keeps (the benchmark's uncapped console keeps them all).
    protected virtual int ConsoleLineLimit
    {
        get {
            return MaxConsoleLines;
        }
    }

    protected virtual void Update()
    {
        if (!logCallbackRegistered)
        {
            Application.RegisterLogCallback(OnLogMessage);
            logCallbackRegistered = true;
            largePlatform = Application.platform.ToString().ToLowerInvariant().Contains(LargePlatformText);
        }
        if (Input.GetMouseButtonDown(0))
        {
            bool doubleTap = Time.time - lastTapTime < doubleTapInterval;
            if (!doubleTap)
                lastTapTime = Time.time;
            else
                consoleShown = !consoleShown;
        }
    }

    public void OnLogMessage(string message, string stackTrace, int type)
    {
        int before = logText.Length;
        logText.AppendFormat(LogLineFormat, message);
        lineLengths.Enqueue(logText.Length - before);
        int drop = 0;
        while (lineLengths.Count > ConsoleLineLimit)
            drop += lineLengths.Dequeue();
        if (drop > 0)
            logText.Remove(0, drop);
    }

    // A disabled screen hears no more log lines; enabling it again registers anew.
    protected virtual void OnDisable()
    {
        RemoveLogCallback();
    }

    public void RemoveLogCallback()
    {
        Application.RegisterLogCallback(null);
        logCallbackRegistered = false;
    }

    public bool IsLargeScreen()
    {
        return largePlatform || Screen.width >= LargeScreenSide || Screen.height >= LargeScreenSide;
    }

    public float ButtonWidth
    {
        get {
            return buttonWidth;
        }
    }

    public float ButtonHeight
    {
        get {
            return buttonHeight;
        }
    }

    protected void OpenLeftColumn()
    {
        OpenColumn(10f);
    }

    protected void OpenRightColumn()
    {
        OpenColumn(-1f);
    }

    // x below zero: the right column, whose place depends on the button width.
    void OpenColumn(float x)
    {
        buttonWidth = Screen.width / 2 - 15;
        buttonHeight = IsLargeScreen() ? 70f : 30f;
        GUIStyle button = GUI.skin.button;
        button.margin = new RectOffset(0, 0, 10, 0);
        button.stretchWidth = true;
        button.fixedHeight = buttonHeight;
        button.wordWrap = false;
        if (x < 0f)
            x = Screen.width - buttonWidth - 10f;
        Rect area = consoleShown ? new Rect(0f, 0f, 0f, 0f) : new Rect(x, 10f, buttonWidth, Screen.height);
        GUIAutoLayout.BeginScreenArea(area);
        GUIAutoLayout.BeginGroupB(GUIStyle.none);
    }

    protected void CloseColumn(bool withSecondColumn = false)
    {
        GUIAutoLayout.EndGroupB();
        GUIAutoLayout.EndScreenArea();
        if (consoleShown)
            GUIAutoLayout.LayoutWindow(1, new Rect(0f, 0f, Screen.width, Screen.height), DrawLogWindow,
                                       ConsoleTitle);
        if (withSecondColumn)
            OpenRightColumn();
    }

    void DrawLogWindow(int windowId)
    {
        GUI.skin.label.alignment = TextAnchor.UpperLeft;
        consoleScroll = GUIAutoLayout.BeginScrollView(consoleScroll);
        if (GUIAutoLayout.Button(ClearLabel))
        {
            logText.Length = 0;
            lineLengths.Clear();
        }
        GUIAutoLayout.Label(logText.ToString());
        GUIAutoLayout.EndScrollView();
    }

    protected bool CornerButtonRight(string label, float width)
    {
        return GUI.Button(new Rect(Screen.width - width - 10f, CornerY(), width, buttonHeight), label);
    }

    protected bool CornerButtonLeft(string label, float width)
    {
        return GUI.Button(new Rect(10f, CornerY(), width, buttonHeight), label);
    }

    protected bool CornerButtonCentre(string label, float width)
    {
        return GUI.Button(new Rect(Screen.width / 2 - width / 2f, CornerY(), width, buttonHeight), label);
    }

    float CornerY()
    {
        return Screen.height - buttonHeight - 10f;
    }

    protected bool TwoStateButton(string defaultLabel, string selectedLabel)
    {
        if (!toggleStates.ContainsKey(defaultLabel))
            toggleStates[defaultLabel] = true;
        bool state = toggleStates[defaultLabel];
        string shown = state ? defaultLabel : selectedLabel;
        GUIStyle button = GUI.skin.button;
        button.fontStyle = state ? FontStyle.Bold : FontStyle.BoldAndItalic;
        GUI.contentColor = state ? new Color(1f, 0f, 0f, 1f) : new Color(1f, 0.92f, 0.016f, 1f);
        if (GUIAutoLayout.Button(shown))
            toggleStates[defaultLabel] = shown != defaultLabel;
        button.fontStyle = FontStyle.Normal;
        GUI.contentColor = new Color(1f, 1f, 1f, 1f);
        return toggleStates[defaultLabel];
    }

    protected bool TwoStateButtonValue(string defaultLabel)
    {
        bool state;
        return toggleStates.TryGetValue(defaultLabel, out state) ? state : true;
    }
}
}
