using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The base of the toolkit's fixtures: a debug build with physics managers, a log recorder, and
// every object a test made destroyed when it ends.
public class SpriteFixture
{
    readonly List<Object> m_Made = new List<Object>();
    protected LogRecorder log;

    [SetUp]
    public void StartScene()
    {
        Native.SetDebugBuild(true);
        Native.RunDelayedCalls();
        Native.StartPhysics();
        log = new LogRecorder();
    }

    [TearDown]
    public void EndScene()
    {
        log.Dispose();
        for (int i = m_Made.Count - 1; i >= 0; i--)
        {
            if (m_Made[i] != null)
                Object.DestroyImmediate(m_Made[i], true);
        }
        m_Made.Clear();
        Native.StopPhysics();
    }

    protected T Keep<T>(T made)
        where T : Object
    {
        m_Made.Add(made);
        return made;
    }

    protected GameObject Make(string name)
    {
        return Keep(new GameObject(name));
    }

    // A collection on a game object of its own.
    protected plkSpriteCollectionData Collection(params plkSpriteDefinition[] definitions)
    {
        plkSpriteCollectionData collection = Make("Collection").AddComponent<plkSpriteCollectionData>();
        collection.displayName = "Test sprites";
        collection.definitions = definitions;
        return collection;
    }

    // n plain quads of 10 x 10 units at the origin's lower left, named S0, S1...
    protected plkSpriteCollectionData Quads(int n)
    {
        plkSpriteDefinition[] definitions = new plkSpriteDefinition[n];
        for (int i = 0; i < n; i++)
            definitions[i] = Defs.Quad("S" + i, 0f, 0f, 10f, 10f);
        return Collection(definitions);
    }

    protected T AddSprite<T>(plkSpriteCollectionData collection, int id)
        where T : plkBaseSprite
    {
        return plkBaseSprite.AddComponent<T>(Make(typeof(T).Name), collection, id);
    }
}
}
