using VornaEngine;

// The sample names and fill of the list demos' rows.
public static class plkUIDemoNames
{
    public static readonly string[] First = { "Ada",  "Bram",  "Cora", "Dario", "Elin",
                                              "Femi", "Greta", "Hugo", "Ines",  "Jonas" };
    public static readonly string[] Last = { "Abbot",    "Barlow",   "Castell", "Dunmore", "Ellery",
                                             "Fenwick",  "Galloway", "Hartley", "Ivers",   "Jessop",
                                             "Kendrick", "Lowell",   "Merrin",  "Norwood", "Oakes",
                                             "Pendle",   "Quarry",   "Radley",  "Sorrel",  "Thorne",
                                             "Upton",    "Varga",    "Winslow", "Yardley", "Zeller",
                                             "Ashby",    "Brecken",  "Corwin" };
    public const string Separator = " ";
    public const string FirstPrefix = "Level ";
    public const string SecondPrefix = "Score ";
    public const string NameChild = "Name";
    public const string FirstChild = "First";
    public const string SecondChild = "Second";
    public const string SpriteChild = "Back";

    public static string RandomName()
    {
        return First[Random.Range(0, First.Length)] + Separator + Last[Random.Range(0, Last.Length)];
    }

    public static Color RandomLightColor()
    {
        return new Color(Random.Range(192, 255) / 255f, Random.Range(192, 255) / 255f,
                         Random.Range(192, 255) / 255f, 1f);
    }

    public static void Fill(GameObject row, string name, int first, int second, Color color)
    {
        SetText(row, NameChild, name);
        SetText(row, FirstChild, FirstPrefix + first);
        SetText(row, SecondChild, SecondPrefix + second);
        Transform back = row.transform.Find(SpriteChild);
        plkBaseSprite sprite = back != null ? back.GetComponent<plkBaseSprite>() : null;
        if (sprite != null)
            sprite.color = color;
    }

    static void SetText(GameObject row, string child, string text)
    {
        Transform holder = row.transform.Find(child);
        plkTextMesh label = holder != null ? holder.GetComponent<plkTextMesh>() : null;
        if (label != null)
            label.text = text;
    }

    public static float Width(plkUIRegion region)
    {
        return region.GetWorldMaxCorner().x - region.GetWorldMinCorner().x;
    }
}
