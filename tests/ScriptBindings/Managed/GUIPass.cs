using System;
using System.Reflection;

namespace VornaEngine.BindingTests
{
// One GUI pass of a script as the native GUI runs it: the event, GUIUtility.BeginGUI with the
// automatic layout, the body, GUIUtility.EndGUI (or EndGUIFromException after a throw).
static class GUIPass
{
    const BindingFlags kAny = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static;

    static object Call(string name, params object[] arguments)
    {
        try
        {
            return typeof(GUIUtility).GetMethod(name, kAny).Invoke(null, arguments);
        }
        catch (TargetInvocationException e)
        {
            throw e.InnerException;
        }
    }

    public static void Run(EventType type, float x, float y, Action body, int instanceID = 1)
    {
        IMGUINative.BeginOnGUI(type, x, y);
        try
        {
            Call("BeginGUI", 0, instanceID, 1);
            try
            {
                body();
            }
            catch (Exception e)
            {
                if (!(bool)Call("EndGUIFromException", e))
                    throw;
                return;
            }
            Call("EndGUI", 1);
        }
        finally
        {
            IMGUINative.EndOnGUI();
        }
    }

    // Layout first, then the event, as the native GUI delivers it.
    public static void Event(EventType type, float x, float y, Action body, int instanceID = 1)
    {
        Run(EventType.Layout, x, y, body, instanceID);
        Run(type, x, y, body, instanceID);
    }

    public static bool EndGUIFromException(Exception e)
    {
        return (bool)Call("EndGUIFromException", e);
    }
}
}
