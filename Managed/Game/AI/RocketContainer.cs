using System.Collections.Generic;
using VornaEngine;

// The scene object that parents the rockets' launch frames (found by its fixed name); clearing it
// destroys them all.
public class RocketContainer : MonoBehaviour
{
    // Destroys every child object (at the end of the frame).
    public void Clear()
    {
        var children = new List<Transform>();
        foreach (Transform child in transform)
            children.Add(child);
        for (int i = 0; i < children.Count; ++i)
            Destroy(children[i].gameObject);
    }

    // Clears the scene's container; nothing when the scene has none.
    public static void ClearInScene()
    {
        GameObject holder = GameObject.Find(GameNames.RocketContainerObject);
        if (holder == null)
            return;
        RocketContainer container = holder.GetComponent<RocketContainer>();
        if (container != null)
            container.Clear();
    }
}
