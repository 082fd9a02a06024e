using System.Collections.Generic;
using VornaEngine;

namespace Toolkit2DTests
{
// Reports the run-time collections demo (Level/runtime.json) under runtime.txt's taps on its
// buttons: after each button, the sprite objects in the scene (sorted by name) with the sprite
// each shows, so a button that left the last one's objects behind shows.
public class RuntimeShowcase : MonoBehaviour
{
    plkUIDemoRuntimeCollections m_Demo;
    plkSpriteCollectionData m_Reported;

    void Start()
    {
        m_Demo = GameObject.Find("Runtime collections demo").GetComponent<plkUIDemoRuntimeCollections>();
    }

    void LateUpdate()
    {
        if (m_Demo.lastCollection == m_Reported)
            return;
        m_Reported = m_Demo.lastCollection;
        List<string> shown = new List<string>();
        foreach (Object found in FindObjectsOfType(typeof(plkSprite)))
        {
            plkSprite sprite = (plkSprite)found;
            shown.Add(sprite.name + "=" + (sprite.CurrentSprite != null ? sprite.CurrentSprite.name : "-"));
        }
        shown.Sort(System.StringComparer.Ordinal);
        Debug.Log("Runtime sprites: " + string.Join(" ", shown.ToArray()));
    }
}
}
