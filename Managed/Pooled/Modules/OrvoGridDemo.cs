using VornaEngine;

// Lays 12 x 8 copies of a prefab out in a grid beside it, then hides the prefab.
public class OrvoGridDemo : MonoBehaviour
{
    public GameObject prefab;

    // The grid is laid out once; nothing happens per frame.
    public virtual void Update()
    {
    }

    public virtual void Start()
    {
        if (prefab == null)
            return;
        prefab.SetActive(true);
        Transform source = prefab.transform;
        Renderer sourceRenderer = prefab.renderer;
        float z = source.localPosition.z;
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 12; ++i)
            {
                GameObject copy = (GameObject)Instantiate(prefab);
                if (copy.renderer != null && sourceRenderer != null)
                    copy.renderer.sharedMaterial = sourceRenderer.sharedMaterial;
                Transform t = copy.transform;
                t.parent = source.parent;
                t.localPosition = new Vector3((i - 5.5f) * 70f, (j - 3.5f) * 64f, z);
            }
        prefab.SetActive(false);
    }
}
