using System;
using System.Collections;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The scene node that carries components. The constructors create the native game object and
// bind this wrapper to it.
public partial class GameObject : Object
{
    public GameObject(string name)
    {
        Internal_CreateGameObject(this, name);
    }

    public GameObject()
    {
        Internal_CreateGameObject(this, null);
    }

    public GameObject(string name, params Type[] components)
    {
        Internal_CreateGameObject(this, name);
        foreach (Type type in components)
            AddComponent(type);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_CreateGameObject(GameObject mono, string name);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern GameObject CreatePrimitive(PrimitiveType type);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Component GetComponent(Type type);

    public T GetComponent<T>()
        where T : Component
    {
        return GetComponent(typeof(T)) as T;
    }

    public Component GetComponent(string type)
    {
        return GetComponentByName(type);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern Component GetComponentByName(string type);

    public Component GetComponentRecursive(Type type)
    {
        if (activeInHierarchy)
        {
            Component own = GetComponent(type);
            if (own != null)
                return own;
        }
        Transform t = transform;
        if (t == null)
            return null;
        IEnumerator children = t.GetEnumerator();
        try
        {
            while (children.MoveNext())
            {
                Transform child = (Transform)children.Current;
                Component found = child.gameObject.GetComponentRecursive(type);
                if (found != null)
                    return found;
            }
        }
        finally
        {
            IDisposable disposable = children as IDisposable;
            if (disposable != null)
                disposable.Dispose();
        }
        return null;
    }

    public T GetComponentRecursive<T>()
        where T : Component
    {
        return GetComponentRecursive(typeof(T)) as T;
    }

    public Component GetComponentUpwards(Type type)
    {
        if (activeInHierarchy)
        {
            Component own = GetComponent(type);
            if (own != null)
                return own;
        }
        Transform t = transform;
        if (t == null)
            return null;
        for (Transform parent = t.parent; parent != null; parent = parent.parent)
        {
            GameObject parentObject = parent.gameObject;
            if (parentObject.activeInHierarchy)
            {
                Component found = parentObject.GetComponent(type);
                if (found != null)
                    return found;
            }
        }
        return null;
    }

    public T GetComponentUpwards<T>()
        where T : Component
    {
        return GetComponentUpwards(typeof(T)) as T;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern Component[] GetComponentsInternal(Type type, bool useSearchTypeAsArrayReturnType, bool recursive,
                                             bool includeInactive, bool upwards);

    public Component[] GetComponents(Type type)
    {
        return GetComponentsInternal(type, false, false, true, false);
    }

    public T[] GetComponents<T>()
        where T : Component
    {
        return (T[])GetComponentsInternal(typeof(T), true, false, true, false);
    }

    public Component[] GetComponentsRecursive(Type type, bool includeInactive)
    {
        return GetComponentsInternal(type, false, true, includeInactive, false);
    }

    public Component[] GetComponentsRecursive(Type type)
    {
        return GetComponentsInternal(type, false, true, false, false);
    }

    public T[] GetComponentsRecursive<T>(bool includeInactive)
        where T : Component
    {
        return (T[])GetComponentsInternal(typeof(T), true, true, includeInactive, false);
    }

    public T[] GetComponentsRecursive<T>()
        where T : Component
    {
        return (T[])GetComponentsInternal(typeof(T), true, true, false, false);
    }

    public Component[] GetComponentsUpwards(Type type, bool includeInactive)
    {
        return GetComponentsInternal(type, false, true, includeInactive, true);
    }

    public Component[] GetComponentsUpwards(Type type)
    {
        return GetComponentsInternal(type, false, true, false, true);
    }

    public T[] GetComponentsUpwards<T>(bool includeInactive)
        where T : Component
    {
        return (T[])GetComponentsInternal(typeof(T), true, true, includeInactive, true);
    }

    public T[] GetComponentsUpwards<T>()
        where T : Component
    {
        return (T[])GetComponentsInternal(typeof(T), true, true, false, true);
    }

    public extern bool isStatic
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool isStaticBatchable
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern Transform transform
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern int layer
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // The older name: reads the hierarchy state, writes the own flag.
    public extern bool active
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetActive(bool value);

    public extern bool activeSelf
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern bool activeInHierarchy
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetActiveRecursively(bool state);

    public extern string tag
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern bool CompareTag(string tag);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern GameObject FindGameObjectWithTag(string tag);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern GameObject[] FindGameObjectsWithTag(string tag);

    public static GameObject FindByTag(string tag)
    {
        return FindGameObjectWithTag(tag);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Component AddComponent(string className);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern Component Internal_AddComponentWithType(Type componentType);

    public Component AddComponent(Type componentType)
    {
        return Internal_AddComponentWithType(componentType);
    }

    public T AddComponent<T>()
        where T : Component
    {
        return AddComponent(typeof(T)) as T;
    }

    // Poses the game object's hierarchy from the clip at the time, without playing it.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SampleAnimation(AnimationClip clip, float time);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void PlayAnimation(AnimationClip animation);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void StopAnimation();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern GameObject Find(string name);
}
}
