using VornaEngine;

namespace Gestures.Demos
{
// Sets the application's target frame rate once, then switches itself off.
public class FrameRateLimiter : MonoBehaviour
{
    public int targetFrameRate = 60;

    void Start()
    {
        Application.targetFrameRate = targetFrameRate;
        enabled = false;
    }
}
}
