using VornaEngine;

// The scene changes the tile map makes, each a thin wrapper over one engine operation: objects
// already gone are not destroyed again, and objects already in the wanted state are not switched.
// A change group is only a label the caller brackets a series of changes with.
public static class plkSceneOps
{
    static string s_GroupLabel = "";
    static bool s_Recording;

    public static bool Recording
    {
        get {
            return s_Recording;
        }
        set {
            s_Recording = value;
        }
    }

    public static string GroupLabel
    {
        get {
            return s_GroupLabel;
        }
    }

    public static void BeginGroup(string label)
    {
        s_Recording = true;
        s_GroupLabel = label ?? "";
    }

    // The recording flag stays as it is.
    public static void EndGroup()
    {
        s_GroupLabel = "";
    }

    public static void DestroyImmediate(Object target)
    {
        if (target != null)
            Object.DestroyImmediate(target);
    }

    public static GameObject CreateGameObject(string name)
    {
        return new GameObject(name);
    }

    public static Mesh CreateMesh()
    {
        return new Mesh();
    }

    public static T AddComponent<T>(GameObject target)
        where T : Component
    {
        return target.AddComponent<T>();
    }

    public static void SetActive(GameObject target, bool active)
    {
        if (target.activeSelf != active)
            target.SetActive(active);
    }

    public static void SetTransformParent(Transform child, Transform parent)
    {
        child.parent = parent;
    }
}
