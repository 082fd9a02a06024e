using System.Collections.Generic;
using System.Text;
using VornaEngine;

namespace VornaTest
{
// The failed results of every level a run went through, shown on screen when the run ends: a
// headline and, per level, each failure's name, state and messages, with a button that quits.
// Kept for the whole run.
public class FailureBoard
{
    const string AllPassed = "All tests passed";
    const string FailuresHeadline = " tests failed";
    const string LevelOpener = "Level ";
    const string LevelCloser = ":\n";
    const string QuitCaption = "Quit";

    readonly Dictionary<string, List<TestResult>> m_ByLevel = new Dictionary<string, List<TestResult>>();
    readonly List<string> m_Levels = new List<string>();
    public bool visible;
    public Vector2 scrollPosition;

    public void Add(string levelName, TestResult result)
    {
        List<TestResult> results;
        if (!m_ByLevel.TryGetValue(levelName, out results))
        {
            results = new List<TestResult>();
            m_ByLevel.Add(levelName, results);
            m_Levels.Add(levelName);
        }
        results.Add(result);
    }

    public int Count
    {
        get
        {
            int count = 0;
            foreach (List<TestResult> results in m_ByLevel.Values)
                count += results.Count;
            return count;
        }
    }

    // The board's headline: the pass text, or the number of results recorded.
    public string GetHeadline()
    {
        return Count == 0 ? AllPassed : Count + FailuresHeadline;
    }

    // While visible: the headline, the details in a scroll view (a text field whose edits are
    // dropped), and a button that quits the application.
    public void Draw()
    {
        if (!visible)
            return;
        if (Count == 0)
            GUIAutoLayout.Label(GetHeadline(), RunnerStyles.Pass);
        else
        {
            GUIAutoLayout.Label(GetHeadline(), RunnerStyles.Failure);
            scrollPosition = GUIAutoLayout.BeginScrollView(scrollPosition, GUIAutoLayout.BoolOption6(true));
            GUIAutoLayout.TextField(GetDetails(), RunnerStyles.Details);
            GUIAutoLayout.EndScrollView();
        }
        if (GUIAutoLayout.Button(QuitCaption))
            Application.Quit();
    }

    // The board's details, level by level.
    public string GetDetails()
    {
        StringBuilder text = new StringBuilder();
        foreach (string level in m_Levels)
        {
            if (text.Length > 0)
                text.Append(AssertionTexts.MessageSeparator);
            text.Append(LevelOpener).Append(level).Append(LevelCloser);
            bool first = true;
            foreach (TestResult result in m_ByLevel[level])
            {
                if (result.IsSuccess)
                    continue;
                if (!first)
                    text.Append(AssertionTexts.MessageSeparator);
                first = false;
                text.Append(result.Name)
                    .Append(AssertionTexts.ValueSeparator)
                    .Append(result.ResultState)
                    .Append(AssertionTexts.MessageSeparator)
                    .Append(result.Message);
            }
        }
        return text.ToString();
    }
}
}
