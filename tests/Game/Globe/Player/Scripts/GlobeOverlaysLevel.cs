using VornaEngine;

// The globe overlays' player level: the screen overlays laid out for 960 x 640 on whatever screen
// the player has, the outline on the globe, and the radial menu opened round the outline with a
// world circle on each item, for the golden frames. It reports where the cross stands.
public class GlobeOverlaysLevel : MonoBehaviour
{
    void Start()
    {
        Vector3 nation = Centroid(OutlinePointsLine.Outline());
        Camera main = Camera.main;
        main.transform.position = nation.normalized * 160f;
        main.transform.LookAt(nation);

        ScreenCrosshair corner = Inactive<ScreenCrosshair>("CornerCross");
        corner.anchor = ScreenAnchor.BottomRight;
        corner.position = new Vector2(20f, 20f);
        Activate(corner);
        ScreenCrosshair top = Inactive<ScreenCrosshair>("TopCross");
        top.anchor = ScreenAnchor.TopLeft;
        top.position = new Vector2(40f, 40f);
        Activate(top);

        ScreenSegment segment = Inactive<ScreenSegment>("Diagonal");
        segment.secondX = 960f;
        segment.secondY = 640f;
        segment.width = 2f;
        Activate(segment);

        RadarSweepLine sweep = Inactive<RadarSweepLine>("Sweep");
        sweep.firstRadius = 200f;
        sweep.secondRadius = 280f;
        sweep.width = 3f;
        sweep.phase = 0.1f;
        Activate(sweep);

        SpinningScreenCircle ring = Inactive<SpinningScreenCircle>("Ring");
        ring.radius = 40f;
        ring.width = 3f;
        Activate(ring);

        new GameObject("Outline").AddComponent<OutlinePointsLine>();
        OpenMenu(nation, main.transform);
        Debug.Log("GlobeOverlays screen " + Screen.width + "x" + Screen.height + " corner cross at " +
                  corner.Centre().x + "," + corner.Centre().y);
    }

    static Vector3 Centroid(Vector3[] points)
    {
        Vector3 sum = Vector3.Zero;
        foreach (Vector3 p in points)
            sum += p;
        return sum / points.Length;
    }

    static T Inactive<T>(string name)
        where T : Component
    {
        GameObject holder = new GameObject(name);
        holder.SetActive(false);
        return holder.AddComponent<T>();
    }

    static void Activate(Component component)
    {
        component.gameObject.SetActive(true);
    }

    // Six main items and two options of item 4's group, each with a world circle.
    static void OpenMenu(Vector3 nation, Transform eye)
    {
        GameObject holder = new GameObject("RadialMenu");
        holder.SetActive(false);
        holder.transform.position = nation;
        holder.transform.LookAt(nation + (nation - eye.position));
        RadialMenu menu = holder.AddComponent<RadialMenu>();
        menu.items = new Transform[RadialMenu.ItemCount];
        menu.graphics = new Component[RadialMenu.ItemCount];
        menu.colliders = new Collider[RadialMenu.ItemCount];
        menu.backgrounds = new Transform[RadialMenu.ItemCount];
        menu.circles = new TransformCircle[RadialMenu.ItemCount];
        menu.distanceReference = eye;
        for (int i = 0; i < RadialMenu.ItemCount; i++)
        {
            GameObject item = new GameObject("Item" + i);
            item.transform.parent = holder.transform;
            item.transform.localPosition = Vector3.Zero;
            item.transform.localRotation = Quaternion.Identity;
            menu.items[i] = item.transform;
            menu.graphics[i] = item.AddComponent<MeshRenderer>();
            menu.colliders[i] = item.AddComponent<BoxCollider>();
            GameObject background = new GameObject("Background" + i);
            background.transform.parent = holder.transform;
            menu.backgrounds[i] = background.transform;
            TransformCircle circle = item.AddComponent<TransformCircle>();
            circle.radius = 2.5f;
            circle.width = 3f;
            menu.circles[i] = circle;
        }
        holder.SetActive(true);
        menu.Open(true, true, true, true, true, true, true, true, true, false, false, false, false);
    }
}
