using VornaEngine;

namespace Gestures
{
// Finds the scene object under a screen point: a ray, or a swept sphere, from each camera in turn
// into the physics scene; the first camera that hits decides.
public class ScreenPicker : MonoBehaviour
{
    public Camera[] cameras;
    public LayerMask ignoreLayers;
    // 0 or less: an infinitely thin ray; else a sphere of half this radius swept along it.
    public float rayThickness;

    public void Start()
    {
        if (cameras == null || cameras.Length == 0)
            cameras = new Camera[] { Camera.MainCamera };
    }

    // Unlimited length, every layer but the ignored ones, nearest hit per camera. Cameras destroyed
    // since (a picker kept across a level load) are dropped first; when none is left the main
    // camera of the scene takes their place.
    public bool Raycast(Vector2 screenPosition, out RaycastHit hit)
    {
        hit = new RaycastHit();
        DropDeadCameras();
        if (cameras == null)
            return false;
        int mask = ~ignoreLayers.value;
        for (int i = 0; i < cameras.Length; i++)
        {
            Ray ray = cameras[i].ScreenPointToRay(new Vector3(screenPosition.x, screenPosition.y, 0f));
            bool found = rayThickness > 0f
                             ? Physics.SphereCast(ray.origin, 0.5f * rayThickness, ray.direction, out hit,
                                                  float.PositiveInfinity, mask)
                             : Physics.Raycast(ray, out hit, float.PositiveInfinity, mask);
            if (found)
                return true;
        }
        hit = new RaycastHit();
        return false;
    }

    void DropDeadCameras()
    {
        if (cameras == null)
            return;
        int alive = 0;
        for (int i = 0; i < cameras.Length; i++)
        {
            if (cameras[i] != null)
                alive++;
        }
        if (alive == cameras.Length && alive > 0)
            return;
        if (alive == 0)
        {
            Camera main = Camera.MainCamera;
            if (main != null)
                cameras = new Camera[] { main };
            else if (cameras.Length > 0)
                cameras = new Camera[0];
            return;
        }
        Camera[] kept = new Camera[alive];
        int k = 0;
        for (int i = 0; i < cameras.Length; i++)
        {
            if (cameras[i] != null)
                kept[k++] = cameras[i];
        }
        cameras = kept;
    }
}
}
