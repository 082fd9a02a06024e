using VornaEngine;

// Checks strikes against the sites: one that lands within 5 units of an unhit site marks it hit
// (its marker's hit look, an event of kind 4 with its name and value) and the totals follow.
public class SiteRegistry : MonoBehaviour
{
    public const float DefaultHitRadius = 5f;
    public const int SiteEventKind = 4;

    public Site[] sites = new Site[0];
    public Vector3[] positions = new Vector3[0];
    public bool[] hitFlags = new bool[0];
    public int total;
    public int hitTotal;
    public float hitRadius = DefaultHitRadius;

    void Start()
    {
        Init();
    }

    public void Init()
    {
        positions = new Vector3[sites.Length];
        hitFlags = new bool[sites.Length];
        for (int i = 0; i < sites.Length; i++)
        {
            if (sites[i] != null)
                positions[i] = sites[i].transform.position;
        }
        Recount();
    }

    public void Recount()
    {
        total = 0;
        hitTotal = 0;
        for (int i = 0; i < sites.Length; i++)
        {
            if (sites[i] == null)
                continue;
            total += sites[i].value;
            if (i < hitFlags.Length && hitFlags[i])
                hitTotal += sites[i].value;
        }
    }

    public void HitAt(Vector3 point)
    {
        for (int i = 0; i < sites.Length && i < hitFlags.Length; i++)
        {
            Site site = sites[i];
            if (site == null || hitFlags[i] || Vector3.Distance(positions[i], point) >= hitRadius)
                continue;
            GameController controller =
                SceneBootstrap.Instance != null ? SceneBootstrap.Instance.GameController : null;
            if (controller != null)
                controller.EnqueueEvent(
                    site.gameObject.name.ToLowerInvariant(),
                    site.value.ToString(System.Globalization.CultureInfo.InvariantCulture), SiteEventKind);
            ShowLook(site, GameNames.SiteHitSprite);
            site.hit = true;
            hitFlags[i] = true;
            Recount();
        }
    }

    // Re-arms every site: the normal look and unhit; the inactive form also empties the arrays
    // and restores the hit radius before both end in Init.
    public void Reset(bool active)
    {
        if (!active)
        {
            for (int i = 0; i < sites.Length; i++)
            {
                if (sites[i] == null)
                    continue;
                ShowLook(sites[i], GameNames.SiteSprite);
                sites[i].hit = false;
            }
            positions = new Vector3[0];
            hitFlags = new bool[0];
            total = 0;
            hitTotal = 0;
            hitRadius = DefaultHitRadius;
        }
        else
        {
            positions = new Vector3[sites.Length];
            hitFlags = new bool[sites.Length];
            for (int i = 0; i < sites.Length; i++)
            {
                if (sites[i] == null)
                    continue;
                ShowLook(sites[i], GameNames.SiteSprite);
                positions[i] = sites[i].transform.position;
                sites[i].hit = false;
            }
            Recount();
        }
        Init();
    }

    static void ShowLook(Site site, string look)
    {
        if (site.marker != null)
            site.marker.SetSprite(site.marker.GetSpriteIdByName(look));
    }
}
