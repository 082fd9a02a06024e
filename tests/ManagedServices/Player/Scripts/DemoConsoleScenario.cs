using Tavrix;
using VornaEngine;

// A demo screen's console fed far more log lines than it keeps: it holds the newest ones only.
public class DemoConsoleScenario : ScenarioScript
{
    DemoScreenBase screen;
    int frames;

    void Start()
    {
        timeLimit = 5f;
        screen = gameObject.AddComponent<DemoScreenBase>();
    }

    void Update()
    {
        // The screen registers its log callback in its first update.
        if (++frames != 3)
            return;
        for (int i = 0; i < 500; i++)
            Debug.Log("console line " + i);
        string text = screen.LogText;
        int count = screen.ConsoleLineCount;
        string first = text.Substring(0, text.IndexOf('\n'));
        string[] lines = text.TrimEnd('\n').Split('\n');
        Finish("console " + count + " lines of " + lines.Length + ", first [" + first + "], last [" +
               lines[lines.Length - 1] + "]");
    }
}
