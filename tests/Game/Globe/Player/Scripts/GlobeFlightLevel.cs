using AI;
using VornaEngine;

// The flying objects' player level: the launcher of one nation fires a missile of the crafts at a
// nation 60 to 110 units away and draws its trajectory; the flight is held once it is half way
// (time scale 0) for the first golden frame, the camera close beside the missile; then a heavy missile of
// the crafts strikes a third nation and the camera looks down on its craters and mark once the
// explosions are gone. The bomber's prefab reports its clips. First the nations' panels are filled
// as the game fills them at start and checked against their counts and capacities, and each site's
// marker against its site; last the camera looks down on two nations' panels (one building, one
// researching) and their sites' markers, one of them hit.
public class GlobeFlightLevel : MonoBehaviour
{
    public const int LaunchFrame = 3;
    public const int StrikeFrame = 100;
    public const int BomberFrame = 5;
    public const int PanelsFrame = 2;
    public const int PanelsViewFrame = 195;
    public GameObject heavyPrefab;
    public GameObject bomberPrefab;

    Missile m_Missile;
    HeavyMissile m_Heavy;
    Nation m_Struck;
    bool m_Held;

    void Update()
    {
        int frame = Time.frameCount;
        if (frame == PanelsFrame)
            CheckPanelsAndSites();
        if (frame == PanelsViewFrame)
            ViewPanels();
        if (frame == LaunchFrame)
            Launch();
        if (frame == BomberFrame)
            ReportBomber();
        if (m_Missile != null && !m_Held && m_Missile.progress >= 0.5f)
        {
            m_Held = true;
            Time.timeScale = 0f;
            // Close beside the missile, the arc running away on both sides, the globe behind.
            Vector3 at = m_Missile.transform.position;
            Vector3 across = Vector3.Cross(at.normalized, m_Missile.transform.forward).normalized;
            Look(at + across * 11f + at.normalized * 3f - m_Missile.transform.forward * 4f,
                 at - at.normalized * 1.5f);
            Debug.Log("GlobeFlight held at frame " + frame + " progress " +
                      m_Missile.progress.ToString("F3") + " stages left " + m_Missile.stagesLeft);
        }
        if (frame == StrikeFrame)
            PlaceHeavy();
        if (frame == StrikeFrame + 2)
            Strike();
    }

    static Nation Named(string name)
    {
        GameObject found = GameObject.Find(name);
        return found != null ? found.GetComponent<Nation>() : null;
    }

    // The first pair in name order 60 to 110 units apart whose launcher is there.
    void Launch()
    {
        Nation from = null, to = null;
        var all = (Nation[])FindObjectsOfType(typeof(Nation));
        System.Array.Sort(all, (a, b) => string.CompareOrdinal(a.name, b.name));
        for (int i = 0; i < all.Length && from == null; i++)
        {
            for (int k = 0; k < all.Length; k++)
            {
                float d = Vector3.Distance(all[i].transform.position, all[k].transform.position);
                if (all[i].launcher != null && d > 60f && d < 110f)
                {
                    from = all[i];
                    to = all[k];
                    break;
                }
            }
        }
        Vector3 aim = to.transform.position.normalized * 100f;
        GlobeObject flying = from.launcher.FireRocket(aim, false, 1, from, null, to);
        m_Missile = flying as Missile;
        m_Missile.DrawTrajectory();
        Vector3 middle = (from.transform.position + to.transform.position).normalized;
        Vector3 side =
            Vector3.Cross(middle, (to.transform.position - from.transform.position).normalized).normalized;
        Look((middle * 1.3f + side * 0.9f).normalized * 230f, middle * 115f);
        Debug.Log("GlobeFlight " + from.name + " fires at " + to.name + " " +
                  Mathf.RoundToInt(Vector3.Distance(from.transform.position, aim)) + " units away");
    }

    // Above the nation the missile was not fired at, looking down on it.
    void PlaceHeavy()
    {
        Time.timeScale = 1f;
        if (m_Missile != null)
            m_Missile.Discard();
        m_Struck = Named("N005");
        Vector3 up = m_Struck.transform.position.normalized;
        var carrier = new GameObject("HeavyCarrier");
        carrier.transform.position = up * 130f;
        carrier.transform.LookAt(Vector3.Zero);
        var made =
            (GameObject)Instantiate(heavyPrefab, carrier.transform.position, carrier.transform.rotation);
        made.transform.parent = carrier.transform;
        m_Heavy = made.GetComponent<HeavyMissile>();
        Look(up * 215f + Vector3.Cross(up, Vector3.Up).normalized * 25f, up * 100f);
    }

    void Strike()
    {
        int before = m_Struck.health;
        m_Heavy.Impact(m_Struck.transform.position.normalized * 100f, true);
        Debug.Log("GlobeFlight heavy strike on " + m_Struck.name + " strength " + before + " -> " +
                  m_Struck.health);
    }

    static readonly string[][] s_PlainLooks = { new[] { GameNames.SlotShort, GameNames.SlotShortUp },
                                                new[] { GameNames.SlotMedium, GameNames.SlotMediumUp },
                                                new[] { GameNames.SlotLong, GameNames.SlotLongUp } };

    // Ready nations' panels: the slots up to the capacity show the rockets class by class, then
    // empty slots; the rest are hidden. Other nations' panels hide every slot.
    void CheckPanelsAndSites()
    {
        var all = (Nation[])FindObjectsOfType(typeof(Nation));
        int linked = 0, right = 0, ready = 0;
        foreach (Nation nation in all)
        {
            nation.UpdateInfoPanel();
            TextPanel panel = nation.infoPanel;
            if (panel == null || panel.name != GameNames.NationPanelPrefix + nation.name)
                continue;
            linked++;
            TechTree tree = nation.GetStateRecord();
            bool[] upgraded = { tree.FeatureB0L2, tree.FeatureB0L5, tree.FeatureB0L4 };
            bool fits = panel.entries.Length == 5 &&
                        panel.entries[0].gameObject.activeSelf == tree.PanelEntriesVisible;
            int shown = nation.state == Nation.Ready ? nation.capacity : 0;
            int slot = 0;
            for (int c = 0; c < 3; c++)
            {
                for (int k = 0; k < nation.rocketCounts[c]; k++, slot++)
                    fits &= slot >= panel.entries.Length || SlotShows(panel.entries[slot], slot < shown,
                                                                      s_PlainLooks[c][upgraded[c] ? 1 : 0]);
            }
            for (; slot < panel.entries.Length; slot++)
                fits &= SlotShows(panel.entries[slot], slot < shown, GameNames.SlotEmpty);
            if (fits)
                right++;
            if (shown > 0)
                ready++;
        }
        Debug.Log("GlobeFlight panels " + linked + " of " + all.Length + " linked, " + right +
                  " show their nation, " + ready + " ready");

        SiteRegistry registry = FindRegistry();
        int bound = 0;
        foreach (Site site in registry.sites)
        {
            plkBaseSprite marker = site.marker;
            if (marker != null && marker.name == GameNames.SiteMarkerPrefix + site.name &&
                Vector3.Distance(marker.transform.position, site.transform.position) < 0.01f &&
                marker.CurrentSprite.name == GameNames.SiteSprite)
                bound++;
        }
        Debug.Log("GlobeFlight sites " + bound + " of " + registry.sites.Length + " bound to their markers");
    }

    static bool SlotShows(plkBaseSprite slot, bool shown, string look)
    {
        if (!shown)
            return !slot.renderer.enabled;
        return slot.renderer.enabled && slot.CurrentSprite.name == look;
    }

    static SiteRegistry FindRegistry()
    {
        return GameObject.FindGameObjectsWithTag(GameNames.SiteRegistryTag)[0].GetComponent<SiteRegistry>();
    }

    // N004 previews a short-range build half done, N000 researches; N000's site is struck. Both
    // show their slots as the player's own nations do; the camera looks down between them, N004
    // on the left.
    void ViewPanels()
    {
        Nation builder = Named("N004"), researcher = Named("N000");
        TechTree tree = builder.GetStateRecord();
        int[] counts = builder.rocketCounts;
        builder.infoPanel.ShowNationValues(counts[0] + 1, counts[1], counts[2], builder.capacity,
                                           tree.FeatureB0L2, tree.FeatureB0L5, tree.FeatureB0L4, true, false,
                                           0);
        builder.infoPanel.SetStateIcon(GameNames.BuildAction);
        builder.infoPanel.SetBarFraction(0.6f);
        researcher.infoPanel.SetStateIcon(GameNames.ResearchAction);
        researcher.infoPanel.SetBarFraction(0.3f);
        builder.infoPanel.SetEntriesActive(true);
        researcher.infoPanel.SetEntriesActive(true);
        SiteRegistry registry = FindRegistry();
        registry.HitAt(registry.sites[0].transform.position);
        Debug.Log("GlobeFlight " + registry.sites[0].name + " hit shows " +
                  registry.sites[0].marker.CurrentSprite.name + ", " + registry.sites[1].name + " shows " +
                  registry.sites[1].marker.CurrentSprite.name);
        Vector3 middle = (builder.transform.position + researcher.transform.position).normalized;
        Vector3 along = (builder.transform.position - researcher.transform.position).normalized;
        Transform view = Camera.main.transform;
        view.position = middle * 165f;
        view.LookAt(middle * 100f, Vector3.Cross(middle, along));
    }

    // The bomber as its prefab holds it: its model's animation with the three clips of its text.
    void ReportBomber()
    {
        var made = (GameObject)Instantiate(bomberPrefab, Vector3.Zero, Quaternion.Identity);
        Bomber bomber = made.GetComponent<Bomber>();
        Debug.Log("GlobeFlight bomber clips " + bomber.animation.GetClipCount() + ": attack " +
                  bomber.clips[0].length.ToString("F2") + " s, take-off " +
                  bomber.clips[1].length.ToString("F2") + " s, landing " +
                  bomber.clips[2].length.ToString("F2") + " s; model at " +
                  bomber.model.localPosition.z.ToString("F1"));
        Destroy(made);
    }

    static void Look(Vector3 eye, Vector3 at)
    {
        Transform view = Camera.main.transform;
        view.position = eye;
        view.LookAt(at, Vector3.Up);
    }
}
