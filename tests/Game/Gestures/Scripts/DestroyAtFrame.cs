using VornaEngine;

namespace GesturesTests
{
// Destroys its game object at a frame of the current tracks: an object gone while a finger is on it.
public class DestroyAtFrame : MonoBehaviour
{
    public int frame;

    public void Update()
    {
        if (Time.frameCount - FingerTimeline.Current.Origin >= frame)
            Destroy(gameObject);
    }
}
}
