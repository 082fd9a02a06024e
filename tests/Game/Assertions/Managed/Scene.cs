using System.Collections.Generic;
using VornaEngine;

namespace VornaTest.Tests
{
// The game objects a test made, destroyed when it ends; debug builds by default.
public class Scene
{
    readonly List<GameObject> m_Made = new List<GameObject>();

    // Delayed destruction needs its stage's manager before anything is destroyed.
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

    public GameObject Make(string name, GameObject parent)
    {
        GameObject gameObject = Make(name);
        gameObject.transform.parent = parent.transform;
        return gameObject;
    }

    public void Keep(GameObject gameObject)
    {
        m_Made.Add(gameObject);
    }

    public void DestroyAll()
    {
        for (int i = m_Made.Count - 1; i >= 0; i--)
        {
            if (m_Made[i] != null)
                Object.DestroyImmediate(m_Made[i]);
        }
        m_Made.Clear();
        Native.SetDebugBuild(true);
    }
}
}
