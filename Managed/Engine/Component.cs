using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The base of everything attached to a game object.
public partial class Component : Object
{
    public Transform transform
    {
        get {
            return InternalGetTransform();
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern Transform InternalGetTransform();

    public GameObject gameObject
    {
        get {
            return InternalGetGameObject();
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern GameObject InternalGetGameObject();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Component GetComponent(Type type);

    public T GetComponent<T>()
        where T : Component
    {
        return GetComponent(typeof(T)) as T;
    }

    public Component GetComponentRecursive(Type type)
    {
        return gameObject.GetComponentRecursive(type);
    }

    public T GetComponentRecursive<T>()
        where T : Component
    {
        return (T)GetComponentRecursive(typeof(T));
    }

    public T[] GetComponentsRecursive<T>(bool includeInactive)
        where T : Component
    {
        return gameObject.GetComponentsRecursive<T>(includeInactive);
    }

    public T[] GetComponentsRecursive<T>()
        where T : Component
    {
        return GetComponentsRecursive<T>(false);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern Component[] GetComponentsWithCorrectReturnType(Type type);

    public T[] GetComponents<T>()
        where T : Component
    {
        return (T[])GetComponentsWithCorrectReturnType(typeof(T));
    }

    // The tag of the game object this component is attached to.
    public string tag
    {
        get {
            return gameObject.tag;
        }
        set {
            gameObject.tag = value;
        }
    }

    public bool CompareTag(string tag)
    {
        return gameObject.CompareTag(tag);
    }
}
}
