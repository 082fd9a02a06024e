using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// Internal calls of the test host that build scenes with script components and run frames.
public static class ScriptComponentCalls
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int NewGameObject(string name, bool active);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetGameObjectActive(int gameObject, bool active);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetParent(int child, int parent);

    // The new component's managed instance, or null.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern MonoBehaviour AddScript(int gameObject, string nameSpace, string className);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetExecutionOrder(string nameSpace, string className, int order);

    // A component whose script asset names the class, found or not; its instance ID.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int AddScriptNamingClass(int gameObject, string nameSpace, string className);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern MonoBehaviour ScriptInstanceOf(int instanceID);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int NativeInstanceID(Object target);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DestroyImmediately(Object target);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DestroyGameObject(int gameObject);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RunFrame();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void BeginLogCapture();

    // "<message>|<file>|<line>|<instance ID>" per entry since BeginLogCapture.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string[] EndLogCapture();

    // The instance IDs that the walk over live managed objects marks from its roots and from
    // the behaviour's instance.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int[] MarkedByManagedWalk(MonoBehaviour behaviour);

    // A script component without game object hosting the class (a script asset or a
    // scriptable object); its instance.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Object NewScriptObject(string nameSpace, string className, string name);

    // A fresh script component read from the bytes the given one writes and finished as
    // loaded from a file; its instance or null.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Object CopyThroughSerializedBytes(Object source);

    // The named engine message to the game object's components, with the value as its datum.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SendEngineMessage(int gameObject, string message, float value);
}
}
