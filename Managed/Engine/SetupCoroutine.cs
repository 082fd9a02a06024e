using System;
using System.Reflection;

namespace VornaEngine
{
// Calls by name that the host makes through reflection: public and non-public methods of the
// target's class and its bases are eligible.
public static class SetupCoroutine
{
    public static object InvokeMember(object target, string name, object value)
    {
        object[] arguments = null;
        if (value != null)
            arguments = new object[] {value};
        return target.GetType().InvokeMember(name, (BindingFlags)0x134, null, target, arguments, null, null, null);
    }

    public static object InvokeStatic(Type klass, string name, object value)
    {
        object[] arguments = null;
        if (value != null)
            arguments = new object[] {value};
        return klass.InvokeMember(name, (BindingFlags)0x138, null, null, arguments, null, null, null);
    }
}
}
