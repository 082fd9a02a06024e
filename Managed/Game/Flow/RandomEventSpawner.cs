using System.Collections.Generic;
using AI;
using VornaEngine;

// Launches a random event effect between two random nations every 3 to 6 seconds while
// spawnEnabled is set (the field the game controller switches; the behaviour's own enabled flag
// stays as it is), from the second nation's launcher to the first's position.
public class RandomEventSpawner : MonoBehaviour
{
    public const string SpawnLine = "RandomEventSpawner: event launched";

    // The object holding the nations (the AI manager's); the manager's instance without one.
    [Configured]
    public GameObject nationHolder;
    public bool spawnEnabled;
    public float intervalSpread = 3f;
    public float intervalBase = 3f;
    public float timer;

    void Update()
    {
        if (!spawnEnabled)
            return;
        timer -= Time.deltaTime;
        if (timer > 0f)
            return;
        timer = intervalBase + Random.value * intervalSpread;
        Debug.Log(SpawnLine);
        AIManager holder = nationHolder != null ? nationHolder.GetComponent<AIManager>() : AIManager.Instance;
        IReadOnlyList<INation> nations = holder != null ? holder.GetNations() : null;
        if (nations == null || nations.Count == 0)
            return;
        INation a = nations[PickIndex(Random.value, nations.Count)];
        var b = nations[PickIndex(Random.value, nations.Count)] as Nation;
        if (b != null && b.launcher != null)
            b.launcher.LaunchEventEffect(a.Position, PickIndex(Random.value, 3));
    }

    // floor(value × count), with a draw of exactly 1.0 kept on the last index.
    public static int PickIndex(float value, int count)
    {
        int index = (int)System.Math.Floor(value * count);
        return index >= count ? count - 1 : index;
    }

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
