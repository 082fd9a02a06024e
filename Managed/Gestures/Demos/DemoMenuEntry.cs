using VornaEngine;

namespace Gestures.Demos
{
// Marks a menu item that loads a scene.
public class DemoMenuEntry : MonoBehaviour
{
    public string sceneName;
}
}
