using System.Collections.Generic;
using VornaEngine;

// The generated globe's player level: once the picker has built its colour table, every nation's
// marker is picked from 100 units above it and reported with its colour, and so is each nation's
// screen point on the side facing the camera; the set-up's neighbour lists are reported and
// checked against the pairwise compare of the shapes; then one crater is burnt in above one
// nation and one patch revealed above another (the overlay's veil shown round it), and each tap
// reports what it picked.
public class GlobeNationsLevel : MonoBehaviour
{
    const string kCratered = "N044";
    const string kRevealed = "N036";

    NationPicker m_Picker;
    bool m_Reported;

    void Start()
    {
        m_Picker = GameObject.Find("NationPicker").GetComponent<NationPicker>();
    }

    void Update()
    {
        if (!m_Reported && Time.frameCount >= 2)
        {
            m_Reported = true;
            Report();
        }
        for (int i = 0; i < Input.touchCount; i++)
        {
            Touch touch = Input.GetTouch(i);
            if (touch.phase != TouchPhase.Began)
                continue;
            Nation picked = m_Picker.PickAtScreen(touch.position);
            Debug.Log("GlobeNations tap at " + Mathf.RoundToInt(touch.position.x) + "," +
                      Mathf.RoundToInt(touch.position.y) + " picks " +
                      (picked != null ? picked.name : "nothing"));
        }
    }

    void Report()
    {
        Camera main = Camera.main;
        Vector3 eye = main.transform.position;
        for (int i = 0; i < m_Picker.nations.Length; i++)
        {
            Nation nation = m_Picker.nations[i];
            Color32 colour = m_Picker.nationColours[i];
            Vector3 above = nation.transform.position + nation.transform.up * 100f;
            Nation picked = m_Picker.PickAtRay(above);
            Debug.Log("GlobeNations marker " + nation.name + " colour " + colour.r + "," + colour.g + "," +
                      colour.b + "," + colour.a + " picks " + (picked != null ? picked.name : "nothing"));
            if (Vector3.Dot(nation.transform.position, eye - nation.transform.position) > 0f)
            {
                Vector3 screen = main.WorldToScreenPoint(nation.transform.position);
                Debug.Log("GlobeNations " + nation.name + " on screen at " + Mathf.RoundToInt(screen.x) +
                          "," + Mathf.RoundToInt(screen.y));
            }
        }
        m_Picker.pickedNation = null;
        CheckNeighbours();

        GameObject globe = GameObject.Find(GameNames.GlobeObject);
        bool crater = GameObject.Find("NationPicker").GetComponent<CraterPainter>().Paint(Above(kCratered));
        RevealOverlay overlay = globe.GetComponent<RevealOverlay>();
        bool reveal = overlay.Paint(Above(kRevealed));
        // Shown as a war's intro leaves it: the veil over all but the revealed patch.
        overlay.overlayRenderer.enabled = true;
        Color shown = overlay.overlayRenderer.sharedMaterial.color;
        overlay.overlayRenderer.sharedMaterial.color = new Color(shown.r, shown.g, shown.b, 1f);
        Debug.Log("GlobeNations crater above " + kCratered + " " + crater + ", patch revealed above " +
                  kRevealed + " " + reveal);
    }

    // Every vertex pair of every two shapes, in the order of the tagged nations.
    static void CheckNeighbours()
    {
        GameObject[] tagged = GameObject.FindGameObjectsWithTag(GameNames.NationTag);
        var shapes = new Vector3[tagged.Length][];
        for (int i = 0; i < tagged.Length; i++)
            shapes[i] = GameObject.Find(tagged[i].name + GameNames.NationShapeSuffix)
                            .GetComponent<MeshFilter>()
                            .sharedMesh.vertices;
        int matching = 0, links = 0, fewest = int.MaxValue;
        for (int a = 0; a < tagged.Length; a++)
        {
            var expected = new List<string>();
            for (int b = 0; b < tagged.Length; b++)
            {
                if (b != a && NationSetup.ShareVertex(shapes[a], shapes[b]))
                    expected.Add(tagged[b].name);
            }
            var found = new List<string>();
            foreach (Nation neighbour in tagged[a].GetComponent<Nation>().neighbours)
                found.Add(neighbour != null ? neighbour.name : "null");
            Debug.Log("GlobeNations " + tagged[a].name + " neighbours " + string.Join(",", found.ToArray()));
            if (string.Join(",", found.ToArray()) == string.Join(",", expected.ToArray()))
                matching++;
            links += expected.Count;
            fewest = System.Math.Min(fewest, expected.Count);
        }
        Debug.Log("GlobeNations neighbours of " + matching + " of " + tagged.Length +
                  " nations as the pairwise compare finds them, " + links + " links, at least " + fewest +
                  " each");
    }

    Vector3 Above(string name)
    {
        foreach (Nation nation in m_Picker.nations)
        {
            if (nation.name == name)
                return nation.transform.position + nation.transform.up * 100f;
        }
        return Vector3.Zero;
    }
}
