using AI;
using VornaEngine;

// The flying objects' player level: the launcher of one nation fires a missile of the crafts at a
// nation 60 to 110 units away and draws its trajectory; the flight is held once it is half way
// (time scale 0) for the first golden frame, the camera close beside the missile; then a heavy missile of
// the crafts strikes a third nation and the camera looks down on its craters and mark once the
// explosions are gone. The bomber's prefab reports its clips.
public class GlobeFlightLevel : MonoBehaviour
{
    public const int LaunchFrame = 3;
    public const int StrikeFrame = 100;
    public const int BomberFrame = 5;
    public GameObject heavyPrefab;
    public GameObject bomberPrefab;

    Missile m_Missile;
    HeavyMissile m_Heavy;
    Nation m_Struck;
    bool m_Held;

    void Update()
    {
        int frame = Time.frameCount;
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
            Look(at + across * 11f + at.normalized * 3f - m_Missile.transform.forward * 4f, at - at.normalized * 1.5f);
            Debug.Log("GlobeFlight held at frame " + frame + " progress " + m_Missile.progress.ToString("F3") + " stages left " + m_Missile.stagesLeft);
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
        Vector3 side = Vector3.Cross(middle, (to.transform.position - from.transform.position).normalized).normalized;
        Look((middle * 1.3f + side * 0.9f).normalized * 230f, middle * 115f);
        Debug.Log("GlobeFlight " + from.name + " fires at " + to.name + " " + Mathf.RoundToInt(Vector3.Distance(from.transform.position, aim)) +
                  " units away");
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
        var made = (GameObject)Instantiate(heavyPrefab, carrier.transform.position, carrier.transform.rotation);
        made.transform.parent = carrier.transform;
        m_Heavy = made.GetComponent<HeavyMissile>();
        Look(up * 215f + Vector3.Cross(up, Vector3.Up).normalized * 25f, up * 100f);
    }

    void Strike()
    {
        int before = m_Struck.health;
        m_Heavy.Impact(m_Struck.transform.position.normalized * 100f, true);
        Debug.Log("GlobeFlight heavy strike on " + m_Struck.name + " strength " + before + " -> " + m_Struck.health);
    }

    // The bomber as its prefab holds it: its model's animation with the three clips of its text.
    void ReportBomber()
    {
        var made = (GameObject)Instantiate(bomberPrefab, Vector3.Zero, Quaternion.Identity);
        Bomber bomber = made.GetComponent<Bomber>();
        Debug.Log("GlobeFlight bomber clips " + bomber.animation.GetClipCount() + ": attack " + bomber.clips[0].length.ToString("F2") + " s, take-off " +
                  bomber.clips[1].length.ToString("F2") + " s, landing " + bomber.clips[2].length.ToString("F2") + " s; model at " +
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
