using VornaEngine;

namespace Gestures
{
// Finds the scene object under a screen point: a ray, or a swept sphere, from each camera in turn
// into the physics scene; the first camera that hits decides.
public class ScreenPicker : MonoBehaviour
{
    public Camera[] Cameras;
    public LayerMask IgnoreLayers;
    // 0 or less: an infinitely thin ray; else a sphere of half this radius swept along it.
    public float RayThickness;
    Collider m_LastCollider;
    GameObject m_LastObject;

    public void Start()
    {
        if (Cameras == null || Cameras.Length == 0)
            Cameras = new Camera[] { Camera.MainCamera };
    }

    // Unlimited length, every layer but the ignored ones, nearest hit per camera. Cameras destroyed
    // since (a picker kept across a level load) are dropped first; when none is left the main
    // camera of the scene takes their place.
    public bool Raycast(Vector2 screenPosition, out RaycastHit hit)
    {
        hit = new RaycastHit();
        DropDeadCameras();
        if (Cameras == null)
            return false;
        int mask = ~IgnoreLayers.value;
        for (int i = 0; i < Cameras.Length; i++)
        {
            Ray ray = Cameras[i].ScreenPointToRay(new Vector3(screenPosition.x, screenPosition.y, 0f));
            bool found = RayThickness > 0f
                             ? Physics.SphereCast(ray.origin, 0.5f * RayThickness, ray.direction, out hit,
                                                  float.PositiveInfinity, mask)
                             : Physics.Raycast(ray, out hit, float.PositiveInfinity, mask);
            if (found)
                return true;
        }
        hit = new RaycastHit();
        return false;
    }

    // The game object of a collider this picker hit. A collider stays on its game object for
    // life, so the last one's object is kept: a finger mostly stays over the collider it was on.
    internal GameObject ObjectOf(Collider collider)
    {
        if (!ReferenceEquals(collider, m_LastCollider))
        {
            m_LastObject = collider.gameObject;
            m_LastCollider = collider;
        }
        return m_LastObject;
    }

    void DropDeadCameras()
    {
        if (Cameras == null)
            return;
        int alive = 0;
        for (int i = 0; i < Cameras.Length; i++)
        {
            if (Cameras[i] != null)
                alive++;
        }
        if (alive == Cameras.Length && alive > 0)
            return;
        if (alive == 0)
        {
            Camera main = Camera.MainCamera;
            if (main != null)
                Cameras = new Camera[] { main };
            else if (Cameras.Length > 0)
                Cameras = new Camera[0];
            return;
        }
        Camera[] kept = new Camera[alive];
        int k = 0;
        for (int i = 0; i < Cameras.Length; i++)
        {
            if (Cameras[i] != null)
                kept[k++] = Cameras[i];
        }
        Cameras = kept;
    }
}
}
