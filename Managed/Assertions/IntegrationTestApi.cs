using VornaEngine;

namespace VornaTest
{
// What test scripts call to report their test's outcome. The verdict travels through the log:
// the test runner recognises the pass and fail prefixes at the start of logged messages.
public static class IntegrationTestApi
{
    // The verdict is the test root's, and so is the log entry's context.
    public static void Pass(GameObject gameObject)
    {
        LogResult(FindTestRoot(gameObject), AssertionTexts.PassPrefix);
    }

    public static void Fail(GameObject gameObject)
    {
        LogResult(FindTestRoot(gameObject), AssertionTexts.FailPrefix);
    }

    // The reason follows as an ordinary log entry.
    public static void Fail(GameObject gameObject, string reason)
    {
        Fail(gameObject);
        Debug.Log(reason);
    }

    public static void LogResult(GameObject gameObject, string resultText)
    {
        Debug.Log(resultText + AssertionTexts.NameOpener + FindTestRoot(gameObject).name +
                      AssertionTexts.NameCloser,
                  gameObject);
    }

    // The topmost object above the game object.
    public static GameObject FindTestRoot(GameObject gameObject)
    {
        Transform at = gameObject.transform;
        while (at.parent != null)
            at = at.parent;
        return at.gameObject;
    }
}
}
