using VornaEngine;

// Places the selected prefab where the mouse ray meets the scene while the first button is held;
// the up and down keys change the selection, which a caption names.
public class PrefabPlacer : MonoBehaviour
{
    // Every layer but 2 (ignore ray casts).
    const int kPlaceMask = ~(1 << 2);

    public GameObject marker;
    public RaycastHit lastHit;
    public GameObject[] prefabs;
    public GUIText caption;
    public GameObject lastPlaced;
    public float placeCooldown;
    public float keyCooldown;
    public int selection;

    public virtual void Start()
    {
        selection = prefabs.Length - 1;
        ShowCaption();
    }

    public virtual void Update()
    {
        float dt = Time.deltaTime;
        if (placeCooldown > 0f)
            placeCooldown -= dt;
        if (keyCooldown > 0f)
            keyCooldown -= dt;

        Ray ray = Camera.main.ScreenPointToRay(Input.mousePosition);
        if (Physics.Raycast(ray, out lastHit, float.PositiveInfinity, kPlaceMask))
        {
            marker.transform.position = lastHit.point;
            if (Input.GetMouseButton(0) && placeCooldown <= 0f)
                Place();
        }
        if (Input.GetKeyDown(KeyCode.UpArrow) && keyCooldown <= 0f)
        {
            selection += 1;
            if (selection >= prefabs.Length)
                selection = 0;
            ShowCaption();
            keyCooldown = 0.1f;
        }
        if (Input.GetKeyDown(KeyCode.DownArrow) && keyCooldown <= 0f)
        {
            selection -= 1;
            if (selection < 0)
                selection = prefabs.Length - 1;
            ShowCaption();
            keyCooldown = 0.1f;
        }
    }

    void Place()
    {
        Transform at = marker.transform;
        lastPlaced = (GameObject)Instantiate(prefabs[selection], at.position, at.rotation);
        string tag = lastPlaced.tag;
        if (System.Array.IndexOf(ModuleNames.HighTags, tag) >= 0)
            Raise(1.5f);
        if (tag == ModuleNames.LowTag)
            Raise(0.5f);
        placeCooldown = 0.15f;
    }

    void Raise(float height)
    {
        Transform t = lastPlaced.transform;
        Vector3 p = t.position;
        p.y += height;
        t.position = p;
    }

    void ShowCaption()
    {
        caption.text = selection.ToString(System.Globalization.CultureInfo.InvariantCulture) +
                       ModuleNames.CaptionSeparator + prefabs[selection].name;
    }
}
