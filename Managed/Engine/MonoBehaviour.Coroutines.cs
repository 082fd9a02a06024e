using System.Collections;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
public partial class MonoBehaviour
{
    public Coroutine StartCoroutine(IEnumerator routine)
    {
        return StartCoroutine_Auto(routine);
    }

    public Coroutine StartCoroutine(string methodName)
    {
        return StartCoroutine(methodName, null);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Coroutine StartCoroutine_Auto(IEnumerator routine);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Coroutine StartCoroutine(string methodName, object value);
}
}
