using VornaEngine;

// Launches random event effects between nations behind the menus while spawnEnabled is set (the
// field the game controller switches; the behaviour's own enabled flag stays as it is). Only
// its switch and the removal of what it spawned are built yet; the launches wait for the nations
// (the README's Not yet).
public class RandomEventSpawner : MonoBehaviour
{
    public bool spawnEnabled;

    // Destroys the game object of every child that still exists.
    public void ClearChildren()
    {
        Transform holder = transform;
        for (int i = holder.childCount - 1; i >= 0; i--)
        {
            Transform child = holder.GetChild(i);
            if (child != null)
                Destroy(child.gameObject);
        }
    }
}
