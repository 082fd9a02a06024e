using System.Collections.Generic;
using VornaEngine;

namespace Game.FlowTests
{
// The game objects a test made, destroyed when it ends.
public class Scene
{
    readonly List<GameObject> m_Made = new List<GameObject>();

    public Scene()
    {
        Native.SetDebugBuild(true);
        Native.RunDelayedCalls();
    }

    public GameObject Make(string name)
    {
        GameObject gameObject = new GameObject(name);
        m_Made.Add(gameObject);
        return gameObject;
    }

    public void DestroyAll()
    {
        for (int i = m_Made.Count - 1; i >= 0; i--)
        {
            if (m_Made[i] != null)
                Object.DestroyImmediate(m_Made[i]);
        }
        m_Made.Clear();
    }
}
}
