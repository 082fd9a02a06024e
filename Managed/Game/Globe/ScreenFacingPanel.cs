using VornaEngine;

// A world-space panel laid out for the screen, every frame after the camera has moved: turned as
// the main camera is turned, so that it lies flat and upright on the screen wherever its parent
// stands on the globe (near the rim, where the globe's own tangent plane is seen edge-on, and
// beyond the pole too), and moved from its parent's place toward the screen so that what it
// reaches (reach units round its centre, scaled with it) stays on the screen, by at most
// maxShift units: the parent's place stays in the ring's empty middle. A radial menu on the panel
// then sets its labels for where the screen's edges now lie.
public class ScreenFacingPanel : MonoBehaviour
{
    // The radial menu's rings: the main ring's labels and the dismantle ring's farthest option.
    public float reach = 40f;
    // The main ring's radius (23) less what its items reach (10): a ring moved no farther has no
    // item over its nation, so the tap that opened it, or a tap that closes it, hits none.
    public float maxShift = 13f;
    // Kept clear at each edge, as a share of the screen's height.
    public float margin = 0.02f;

    RadialMenu m_Menu;
    bool m_Looked;

    void OnEnable()
    {
        Place();
    }

    void LateUpdate()
    {
        Place();
    }

    public void Place()
    {
        Camera main = Camera.main;
        if (main == null)
            return;
        Transform view = main.transform;
        transform.rotation = view.rotation;
        Vector3 anchor = transform.parent != null ? transform.parent.position : transform.position;
        float depth = Vector3.Dot(anchor - view.position, view.forward);
        float height = main.pixelHeight, width = main.pixelWidth;
        if (depth <= main.nearClipPlane || height <= 0f)
            return;
        double halfView = System.Math.Tan(main.fieldOfView * System.Math.PI / 360.0) * depth;
        float radius = (float)(reach * transform.lossyScale.y / halfView * height / 2.0 + margin * height);
        Vector3 screen = main.WorldToScreenPoint(anchor);
        screen.x = Keep(screen.x, radius, width);
        screen.y = Keep(screen.y, radius, height);
        screen.z = depth;
        Vector3 shift = main.ScreenToWorldPoint(screen) - anchor;
        float most = maxShift * transform.lossyScale.y;
        if (shift.magnitude > most)
            shift = shift.normalized * most;
        transform.position = anchor + shift;
        if (!m_Looked)
        {
            m_Menu = GetComponent<RadialMenu>();
            m_Looked = true;
        }
        if (m_Menu != null)
            m_Menu.PlaceLabels();
    }

    // Within [radius, size - radius], or the middle when the reach is wider than the screen.
    static float Keep(float at, float radius, float size)
    {
        if (2f * radius >= size)
            return size / 2f;
        return System.Math.Min(System.Math.Max(at, radius), size - radius);
    }
}
