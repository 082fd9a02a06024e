using System;
using VornaEngine;

namespace Tavrix
{
// The behaviour static code starts its coroutines on. Raises ApplicationPaused with the engine's
// pause notification; handlers may be added and removed from any thread.
public class CoroutineHost : MonoBehaviour
{
    public event Action<bool> ApplicationPaused;

    void OnApplicationPause(bool paused)
    {
        Action<bool> handlers = ApplicationPaused;
        if (handlers != null)
            handlers(paused);
    }
}
}
