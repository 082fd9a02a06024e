using VornaEngine;

// Buttons build sprite collections from a texture while the game runs and show sprites of them.
public class plkUIDemoRuntimeCollections : MonoBehaviour
{
    public static readonly Rect RegionRect = new Rect(79f, 243f, 215f, 200f);
    public static readonly Vector2 RegionAnchor = new Vector2(107.5f, 100f);
    public static readonly Rect CornerRect = new Rect(256f, 0f, 64f, 64f);
    public static readonly string[] RegionNames = { "Region", "Corner", "Whole" };
    public const float GroupWidth = 220f;
    public static readonly string[] SheetSprites = { "First", "Second", "Third", "Fourth" };

    public Texture regionTexture;
    public Texture sheetTexture;
    public TextAsset sheetText;
    public GameObject destroyWith;
    public plkBaseSprite lastSprite;
    public plkSpriteCollectionData lastCollection;
    plkSpriteSizeSettings m_Size;

    plkSpriteSizeSettings Size
    {
        get {
            return m_Size ?? (m_Size = plkSpriteSizeSettings.ForOrthoSize(5f, 640f));
        }
    }

    // One laid-out column of two boxed groups, each a label over its buttons.
    void OnGUI()
    {
        m_Size = plkSpriteSizeSettings.ForOrthoSize(5f, 640f);
        GUIStyle box = GUI.skin != null ? GUI.skin.box : GUIStyle.none;
        GUIAutoLayout.BeginGroupB(GUIAutoLayout.FloatOption0(GroupWidth));
        GUIAutoLayout.BeginGroupB(box);
        GUIAutoLayout.Label("From texture regions");
        if (GUIAutoLayout.Button("Whole texture"))
            MakeWholeTexture();
        if (GUIAutoLayout.Button("One region"))
            MakeRegion();
        if (GUIAutoLayout.Button("Three regions"))
            MakeThreeRegions();
        GUIAutoLayout.EndGroupB();
        GUIAutoLayout.BeginGroupB(box);
        GUIAutoLayout.Label("From sprite sheet text");
        if (GUIAutoLayout.Button("Sheet"))
            MakeFromSheet();
        GUIAutoLayout.EndGroupB();
        GUIAutoLayout.EndGroupB();
    }

    void RemoveLast()
    {
        if (lastSprite != null)
            Destroy(lastSprite.gameObject);
        if (lastCollection != null)
            Destroy(lastCollection.gameObject);
        lastSprite = null;
        lastCollection = null;
    }

    void FromTexture(Rect region, Vector2 anchor)
    {
        RemoveLast();
        if (regionTexture == null)
        {
            Debug.LogError("plkUIDemoRuntimeCollections: no region texture set");
            return;
        }
        GameObject made = plkSprite.CreateFromTexture(regionTexture, Size, region, anchor);
        lastSprite = made != null ? made.GetComponent<plkSprite>() : null;
        lastCollection = lastSprite != null ? lastSprite.Collection : null;
        if (lastSprite != null)
            Report(lastSprite, region);
    }

    public void MakeWholeTexture()
    {
        float w = regionTexture != null ? regionTexture.width : 0f;
        float h = regionTexture != null ? regionTexture.height : 0f;
        FromTexture(new Rect(0f, 0f, w, h), new Vector2(w / 2f, h / 2f));
    }

    public void MakeRegion()
    {
        FromTexture(RegionRect, RegionAnchor);
    }

    public void MakeThreeRegions()
    {
        RemoveLast();
        if (regionTexture == null)
        {
            Debug.LogError("plkUIDemoRuntimeCollections: no region texture set");
            return;
        }
        Rect whole = new Rect(0f, 0f, regionTexture.width, regionTexture.height);
        Rect[] rects = { RegionRect, CornerRect, whole };
        lastCollection = plkSpriteCollectionData.BuildFromTexture(
            regionTexture, Size, RegionNames, rects,
            new[] { RegionAnchor, new Vector2(0f, 64f), new Vector2(0f, 64f) });
        if (lastCollection == null)
            return;
        GameObject first = new GameObject("Runtime sprite 0");
        first.transform.position = new Vector3(-1f, 0f, 0f);
        plkSprite sprite = first.AddComponent<plkSprite>();
        sprite.SetSprite(lastCollection, 0);
        lastSprite = sprite;
        Report(sprite, rects[0]);
        GameObject second = new GameObject("Runtime sprite 1");
        second.transform.parent = first.transform;
        second.transform.localPosition = new Vector3(2f, 0f, 0f);
        plkSprite child = second.AddComponent<plkSprite>();
        child.SetSprite(lastCollection, RegionNames[1]);
        Report(child, rects[1]);
    }

    public void MakeFromSheet()
    {
        RemoveLast();
        if (sheetText == null || sheetTexture == null)
        {
            Debug.LogError("plkUIDemoRuntimeCollections: no sheet text or sheet texture set");
            return;
        }
        lastCollection = plkSpriteCollectionData.BuildFromSheetText(Size, sheetText.text, sheetTexture);
        if (lastCollection == null)
            return;
        Vector3[] places = { new Vector3(-1f, 0f, 0f), new Vector3(2f, 0f, 0f), new Vector3(1f, 1f, 0f),
                             new Vector3(1f, -1f, 0f) };
        Transform parent = null;
        for (int i = 0; i < places.Length; i++)
        {
            GameObject holder = new GameObject("Sheet sprite " + i);
            if (parent != null)
            {
                holder.transform.parent = parent;
                holder.transform.localPosition = places[i];
            }
            else
            {
                holder.transform.position = places[i];
            }
            plkSprite sprite = holder.AddComponent<plkSprite>();
            sprite.SetSprite(lastCollection, SheetSprites[i]);
            if (parent == null)
            {
                lastSprite = sprite;
                parent = holder.transform;
            }
            Debug.Log("plkUIDemoRuntimeCollections: made sheet sprite " + SheetSprites[i]);
        }
    }

    static void Report(plkBaseSprite sprite, Rect region)
    {
        Debug.Log("plkUIDemoRuntimeCollections: made sprite " + sprite.CurrentSprite.name + " from (" +
                  region.x + "," + region.y + "," + region.width + "," + region.height + ")");
    }

    void OnDestroy()
    {
        if (destroyWith != null)
            Destroy(destroyWith);
    }
}
