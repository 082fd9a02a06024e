using VornaEngine;

namespace GesturesTests
{
// A frame on every display refresh: at 64 Hz a frame is then exactly 1/64 s.
public class EveryRefresh : MonoBehaviour
{
    public void Awake()
    {
        Application.targetFrameRate = 64;
    }
}
}
