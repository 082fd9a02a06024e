using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// Managed side of an engine object. The native host reads and writes both fields at offsets it
// asks the runtime for: the instance ID and the engine object's address while it lives.
//
// Equality follows the engine object, not the reference: a destroyed object equals null and every
// other destroyed object, while its hash stays its own instance ID. Do not keep destroyed objects
// as keys of dictionaries or sets.
[StructLayout(LayoutKind.Sequential)]
public class Object
{
#pragma warning disable 649, 169
    int m_InstanceID;
    IntPtr m_CachedPtr;
#pragma warning restore 649, 169

    const string InstantiateAtNullMessage = "The object you want to instantiate at a position is null.";
    const string InstantiateNullMessage = "The object you want to instantiate is null.";

    public override bool Equals(object o)
    {
        return CompareObjects(this, o as Object);
    }

    public override int GetHashCode()
    {
        return m_InstanceID;
    }

    public int GetObjectInstanceID()
    {
        return m_InstanceID;
    }

    static bool CompareObjects(Object lhs, Object rhs)
    {
        // One reference (both null included) is equal whether or not it lives: scripts test
        // unset fields against null often enough that the engine call is worth sparing.
        if (ReferenceEquals(lhs, rhs))
            return true;
        // The engine keeps the address of a bound object here and clears it when the object goes,
        // and it counts a wrapper with an address as alive: those cases need no engine call (sprites
        // and scripts test their cached components against null every frame). Without an address
        // the engine decides (an object it can still find by instance ID lives too).
        bool lhsBound = !ReferenceEquals(lhs, null) && lhs.m_CachedPtr != IntPtr.Zero;
        bool rhsBound = !ReferenceEquals(rhs, null) && rhs.m_CachedPtr != IntPtr.Zero;
        if (lhsBound && rhsBound)
            return lhs.m_InstanceID == rhs.m_InstanceID;
        if ((lhsBound && ReferenceEquals(rhs, null)) || (rhsBound && ReferenceEquals(lhs, null)))
            return false;
        return CompareBaseObjectsInternal(lhs, rhs);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool CompareBaseObjectsInternal(Object lhs, Object rhs);

    public static implicit operator bool(Object exists)
    {
        return !CompareObjects(exists, null);
    }

    // False for null and for a destroyed object.
    public static bool Exists(Object obj)
    {
        // A bound wrapper lives (as CompareObjects counts it) without the full comparison.
        if (!ReferenceEquals(obj, null) && obj.m_CachedPtr != IntPtr.Zero)
            return true;
        return !CompareObjects(obj, null);
    }

    public static bool operator ==(Object x, Object y)
    {
        return CompareObjects(x, y);
    }

    public static bool operator !=(Object x, Object y)
    {
        return !CompareObjects(x, y);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Object Internal_CloneSingle(Object data);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Object INTERNAL_CALL_Internal_InstantiateSingle(Object data, ref Vector3 pos,
                                                                  ref Quaternion rot);

    static Object Internal_InstantiateSingle(Object data, Vector3 pos, Quaternion rot)
    {
        return INTERNAL_CALL_Internal_InstantiateSingle(data, ref pos, ref rot);
    }

    static void CheckNullArgument(object arg, string message)
    {
        if (arg == null)
            throw new ArgumentException(message);
    }

    public static Object Instantiate(Object original, Vector3 position, Quaternion rotation)
    {
        CheckNullArgument(original, InstantiateAtNullMessage);
        return Internal_InstantiateSingle(original, position, rotation);
    }

    public static Object Instantiate(Object original)
    {
        CheckNullArgument(original, InstantiateNullMessage);
        return Internal_CloneSingle(original);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Destroy(Object obj, float t);

    public static void Destroy(Object obj)
    {
        Destroy(obj, 0.0f);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DestroyImmediate(Object obj, bool allowDestroyingAssets);

    public static void DestroyImmediate(Object obj)
    {
        DestroyImmediate(obj, false);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DestroyObject(Object obj, float t);

    public static void DestroyObject(Object obj)
    {
        DestroyObject(obj, 0.0f);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Object[] FindObjectsOfType(Type type);

    public static Object FindObjectOfType(Type type)
    {
        Object[] objects = FindObjectsOfType(type);
        if (objects != null && objects.Length > 0)
            return objects[0];
        return null;
    }

    public static T FindObjectOfType<T>()
        where T : Object
    {
        return (T)FindObjectOfType(typeof(T));
    }

    public extern string name
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DontDestroyOnLoad(Object target);

    public extern HideFlags hideFlags
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public override extern string ToString();
}
}
