using VornaEngine;

// Pairs the tagged marker objects with the registry's sites at start, in order: each marker
// moves to its site, is named after it and becomes the site's marker sprite. Extra markers have
// no site.
public class SiteMarkerBinder : MonoBehaviour
{
    public Site[] sites = new Site[0];
    public SiteRegistry registry;

    void Start()
    {
        Bind();
    }

    public void Bind()
    {
        Site[] registered = registry != null ? registry.sites : new Site[0];
        Debug.Log("SiteMarkerBinder: " + registered.Length + " sites");
        sites = (Site[])registered.Clone();
        GameObject[] markers = GameObject.FindGameObjectsWithTag(GameNames.SiteMarkerTag);
        for (int i = 0; i < markers.Length && i < sites.Length; i++)
        {
            if (sites[i] == null)
                continue;
            sites[i].marker = markers[i].GetComponent<plkBaseSprite>();
            markers[i].transform.position = sites[i].transform.position;
            markers[i].transform.rotation = sites[i].transform.rotation;
            markers[i].name = GameNames.SiteMarkerPrefix + sites[i].gameObject.name;
        }
    }
}
