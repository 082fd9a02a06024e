using VornaEngine;

namespace Gestures.Demos
{
// The base of every demo script: hands the scene's overlay on the same object its help text.
public class DemoBase : MonoBehaviour
{
    protected DemoScreenUI ui;

    public DemoScreenUI UI
    {
        get {
            return ui;
        }
    }

    protected virtual void Start()
    {
        if (ui != null)
            ui.helpText = GetHelpText();
    }

    protected virtual void Awake()
    {
        ui = GetComponent<DemoScreenUI>();
    }

    protected virtual string GetHelpText()
    {
        return "";
    }

    // Where the main camera's ray through a screen point meets the plane z = 0.
    public static Vector3 GetWorldPos(Vector2 screenPos)
    {
        Ray ray = Camera.main.ScreenPointToRay(new Vector3(screenPos.x, screenPos.y, 0f));
        float t = -ray.origin.z / ray.direction.z;
        return ray.origin + t * ray.direction;
    }
}
}
