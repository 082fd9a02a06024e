using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The base class of script components. The engine makes them (never `new`): it creates the
// instance, runs its constructor and calls its message methods.
public partial class MonoBehaviour : Behaviour
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern MonoBehaviour();

    // Whether OnGUI gets a Layout pass before every GUI event (on by default); a script that
    // does not use the automatic layout may turn it off.
    public extern bool useGUILayout
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Debug.Log for scripts that write from a static method of their behaviour.
    public static void LogObject(object message)
    {
        Debug.Log(message);
    }
}
}
