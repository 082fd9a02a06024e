using System;
using System.Reflection;
using System.Runtime.CompilerServices;

namespace VornaEngine.BindingTests
{
// The native immediate-mode GUI state the Event, GUIClip and GUIContent tests run over, and the
// engine's internal members they reach.
static class IMGUINative
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartGUI();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopGUI();
    // One OnGUI pass of an event at the mouse position, written into the current event's record.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void BeginOnGUI(EventType type, float x, float y);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void EndOnGUI();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetEnabled(bool enabled);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetHotControl(int id);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetKeyboardControl(int id);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void QueueEvent(EventType type, float x, float y, KeyCode key);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int QueuedEventCount();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern IntPtr NewRecord(EventType type);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern EventType RecordType(IntPtr record);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void FreeRecord(IntPtr record);
    // "text|tooltip|image" as the GUI's internal calls read the content (image: 1 with a texture).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string ContentOf(GUIContent content);

    const BindingFlags kAny =
        BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static | BindingFlags.Instance;

    public static object CallStatic(Type type, string name, params object[] arguments)
    {
        Type[] types = new Type[arguments.Length];
        for (int i = 0; i < arguments.Length; ++i)
            types[i] = arguments[i].GetType();
        MethodInfo method = type.GetMethod(name, kAny, null, types, null);
        try
        {
            return method.Invoke(null, arguments);
        }
        catch (TargetInvocationException e)
        {
            throw e.InnerException;
        }
    }

    public static object Property(object target, string name)
    {
        return target.GetType().GetProperty(name, kAny).GetValue(target, null);
    }

    public static void MakeMasterEventCurrent()
    {
        typeof(Event).GetMethod("Internal_MakeMasterEventCurrent", kAny).Invoke(null, null);
    }

    public static Event EventOnRecord(IntPtr record)
    {
        ConstructorInfo constructor =
            typeof(Event).GetConstructor(kAny, null, new Type[] { typeof(IntPtr) }, null);
        return (Event)constructor.Invoke(new object[] { record });
    }
}
}
