using System.Collections;
using System.Collections.Generic;
using VornaEngine;

// The hidden singleton that commits every queued text mesh once a frame, after the scripts'
// updates, so any number of changes to a text in one frame cost one rebuild.
public class plkUpdateManager : MonoBehaviour
{
    public List<plkTextMesh> pending = new List<plkTextMesh>(64);

    static plkUpdateManager s_Instance;

    public static plkUpdateManager Instance
    {
        get {
            if (s_Instance == null)
            {
                s_Instance = FindObjectOfType(typeof(plkUpdateManager)) as plkUpdateManager;
                if (s_Instance == null)
                {
                    GameObject holder = new GameObject(GameNames.ToolkitUpdateManagerObject);
                    holder.hideFlags = HideFlags.HideInHierarchy | HideFlags.HideInInspector;
                    s_Instance = holder.AddComponent<plkUpdateManager>();
                    DontDestroyOnLoad(holder);
                }
            }
            return s_Instance;
        }
    }

    public static void QueueCommit(plkTextMesh textMesh)
    {
        Instance.AppendToQueue(textMesh);
    }

    public static void FlushQueue()
    {
        Instance.CommitQueued();
    }

    void AppendToQueue(plkTextMesh textMesh)
    {
        pending.Add(textMesh);
    }

    // Meshes queued while committing wait for the next flush.
    void CommitQueued()
    {
        int count = pending.Count;
        for (int i = 0; i < count; i++)
        {
            plkTextMesh entry = pending[i];
            if (entry != null)
                entry.CommitFromQueue();
        }
        pending.RemoveRange(0, count);
    }

    void OnEnable()
    {
        StartCoroutine(FlushOnceRoutine());
    }

    IEnumerator FlushOnceRoutine()
    {
        CommitQueued();
        yield break;
    }

    void LateUpdate()
    {
        CommitQueued();
    }
}
