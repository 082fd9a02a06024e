using System.Runtime.CompilerServices;

namespace VornaEngine
{
public partial class MonoBehaviour
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Invoke(string methodName, float time);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void InvokeRepeating(string methodName, float time, float repeatRate);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void CancelInvoke(string methodName);
}
}
