using System.Collections.Generic;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
// Game objects made by a test, destroyed after it so that their scripts leave later tests alone.
public static class TestScene
{
    static readonly List<int> s_GameObjects = new List<int>();

    public static int NewGameObject(string name)
    {
        int gameObject = Calls.NewGameObject(name, true);
        s_GameObjects.Add(gameObject);
        return gameObject;
    }

    public static void Clear()
    {
        foreach (int gameObject in s_GameObjects)
        {
            try
            {
                Calls.DestroyGameObject(gameObject);
            }
            catch (System.NullReferenceException)
            {
                // Already destroyed by the test, or with its parent.
            }
        }
        s_GameObjects.Clear();
    }
}
}
