using System;
using System.Reflection;
using VornaEngine;

namespace Tavrix
{
// How managers raise their events: each handler in order; one whose engine object is gone is
// skipped with an error line, and one that throws is logged without keeping the others from
// their call.
public static class DelegateInvoker
{
    public static void Fire(Delegate handlers)
    {
        if (handlers == null)
            return;
        foreach (Delegate handler in handlers.GetInvocationList())
            SafeInvoke(handler, null);
    }

    public static void FireWith<T>(Delegate handlers, T argument)
    {
        if (handlers == null)
            return;
        object[] arguments = { argument };
        foreach (Delegate handler in handlers.GetInvocationList())
            SafeInvoke(handler, arguments);
    }

    public static void SafeInvoke(Delegate handler, object[] arguments)
    {
        MethodInfo method = handler.Method;
        if (!method.IsStatic)
        {
            object target = handler.Target;
            VornaEngine.Object engineObject = target as VornaEngine.Object;
            if (target == null || ((object)engineObject != null && engineObject == null))
            {
                Debug.LogError("The event handler " + method.Name +
                               " belongs to an object that no longer exists; it is not called.");
                return;
            }
        }
        try
        {
            handler.DynamicInvoke(arguments);
        }
        catch (TargetInvocationException exception)
        {
            Debug.LogException(exception.InnerException ?? exception);
        }
    }
}
}
