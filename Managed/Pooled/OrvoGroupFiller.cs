using VornaEngine;

namespace Orvo
{
// Builds a group of count copies of a prefab (which carries a framework object) when its scene
// starts; each copy waits inactive in the group's free list.
public class OrvoGroupFiller : MonoBehaviour
{
    const HideFlags kCopyHideFlags = HideFlags.HideInHierarchy | HideFlags.HideInInspector;

    [System.NonSerialized]
    public OrvoGroup group;
    public GameObject prefab;
    public int count;

    public OrvoGroupFiller()
    {
        count = 2;
    }

    public virtual void Awake()
    {
        group = new OrvoGroup();
        if (prefab == null)
            return;
        Renderer prefabRenderer = prefab.renderer;
        for (int i = 0; i < count; ++i)
        {
            GameObject copy = (GameObject)Instantiate(prefab);
            copy.hideFlags = kCopyHideFlags;
            copy.SetActive(true);
            foreach (Transform child in copy.transform)
                child.gameObject.SetActive(true);
            Renderer copyRenderer = copy.renderer;
            if (copyRenderer != null && prefabRenderer != null)
                copyRenderer.sharedMaterial = prefabRenderer.sharedMaterial;
            OrvoGameObject member = copy.GetComponent<OrvoGameObject>();
            if (member == null)
                continue;
            member.SetGroup(group);
            member.OnGroupCreated();
        }
    }
}
}
