using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A script-defined asset: an instance of a script class hosted by an engine object without a game
// object. Made with CreateInstance; made with new it still gets its host, with a warning.
public class ScriptableObject : Object
{
    public ScriptableObject()
    {
        Internal_CreateScriptableObject(this);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_CreateScriptableObject(ScriptableObject self);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern ScriptableObject CreateInstanceFromType(Type type);

    public static ScriptableObject CreateInstance(Type type)
    {
        return CreateInstanceFromType(type);
    }

    public static T CreateInstance<T>()
        where T : ScriptableObject
    {
        return (T)CreateInstance(typeof(T));
    }
}
}
