using System;
using System.Reflection;

namespace VornaEngine
{
// Calls by name that the host makes through reflection: public and non-public methods of the
// target's class and its bases are eligible.
public static class SetupCoroutine
{
    const BindingFlags InstanceMethodFlags =
        BindingFlags.InvokeMethod | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance;
    const BindingFlags StaticMethodFlags =
        BindingFlags.InvokeMethod | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static;

    public static object InvokeMember(object target, string name, object value)
    {
        object[] arguments = null;
        if (value != null)
            arguments = new object[] { value };
        return target.GetType().InvokeMember(name, InstanceMethodFlags, null, target, arguments, null, null,
                                             null);
    }

    public static object InvokeStatic(Type klass, string name, object value)
    {
        object[] arguments = null;
        if (value != null)
            arguments = new object[] { value };
        return klass.InvokeMember(name, StaticMethodFlags, null, null, arguments, null, null, null);
    }
}
}
