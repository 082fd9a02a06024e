using AI;
using VornaEngine;

// Turns a point on the globe into a nation by colour: the globe's texture paints each nation's
// land in a colour of its own; at start the colour under every nation's marker goes into a table
// indexed like the nation list, and a pick reads the texel under its ray hit and takes the first
// nation of that colour. A blended border texel matches none.
public class NationPicker : MonoBehaviour
{
    public const float ScreenPickDistance = 514f;
    public const float WorldPickDistance = 512f;
    const float kProbeHeight = 100f;
    // Color.Equal's bound on the squared distance.
    const float kEqualColours = 9.999999e-11f;

    public Camera mainCamera;
    public VornaEngine.Object spare;
    public Nation[] nations = new Nation[0];
    public Nation pickedNation;
    // One entry per nation, sized in the scene; overwritten entry by entry at start.
    public Color32[] nationColours = new Color32[0];
    public Texture2D mapTexture;

    void Start()
    {
        BuildColourTable();
    }

    public void BuildColourTable()
    {
        m_ColourIndex.Forget();
        mainCamera = Camera.main;
        nations = RegistryNations();
        if (nations.Length == 0)
            return;
        if (nationColours.Length < nations.Length)
        {
            // The table grows to the list; entries found by no probe stay clear.
            var grown = new Color32[nations.Length];
            System.Array.Copy(nationColours, grown, nationColours.Length);
            nationColours = grown;
        }
        RaycastHit hit;
        if (Probe(nations[0], out hit))
            mapTexture = MainTextureOf(hit.collider.renderer, true);
        for (int i = 0; i < nations.Length; i++)
        {
            if (nations[i] == null || !Probe(nations[i], out hit) || mapTexture == null)
                continue;
            Vector2 uv = hit.textureCoord;
            int x = Mathf.RoundToInt(uv.x * mapTexture.width);
            int y = Mathf.RoundToInt(uv.y * mapTexture.height);
            nationColours[i] = Color32.FromColor(mapTexture.GetPixel(x, y));
        }
    }

    // The registry's nations, or those set in the scene without a registry.
    Nation[] RegistryNations()
    {
        AIManager registry = AIManager.Instance;
        if (registry == null)
            return nations;
        var list = registry.GetNations();
        if (list == null || list.Count == 0)
            return nations;
        var found = new Nation[list.Count];
        for (int i = 0; i < list.Count; i++)
            found[i] = list[i] as Nation;
        return found;
    }

    // Down onto the globe from 100 units above the nation.
    static bool Probe(Nation nation, out RaycastHit hit)
    {
        Vector3 up = nation.transform.up;
        if (!Physics.Raycast(nation.transform.position + up * kProbeHeight, -up, out hit))
            return false;
        return hit.collider.gameObject.tag == GameNames.GlobeTag;
    }

    static Texture2D MainTextureOf(Renderer shown, bool instance)
    {
        if (shown == null)
            return null;
        Material material = instance ? shown.material : shown.sharedMaterial;
        return material != null ? material.GetMainTexture() as Texture2D : null;
    }

    public Nation PickAtScreen(Vector2 screenPosition)
    {
        if (mainCamera == null)
            return null;
        Ray ray = mainCamera.ScreenPointToRay(new Vector3(screenPosition.x, screenPosition.y, 0f));
        RaycastHit hit;
        if (!Physics.Raycast(ray, out hit, ScreenPickDistance))
            return null;
        return PickFromHit(hit);
    }

    // Toward the globe's centre at the world origin.
    public Nation PickAtRay(Vector3 point)
    {
        RaycastHit hit;
        if (!Physics.Raycast(point, -point, out hit, WorldPickDistance))
            return null;
        return PickFromHit(hit);
    }

    // Each engine call here costs a share of the ray worth saving: the texel under the hit is read
    // in one call, not a texture coordinate and then a pixel. The globe's tag, renderer,
    // materials and texture are set in the scene and kept, so they are read on the first pick on
    // a collider and again only when a pick hits another collider or one of them is gone.
    Nation PickFromHit(RaycastHit hit)
    {
        Collider collider = hit.collider;
        if (collider == m_GlobeCollider && GlobeObjectsLive())
        {
            pickedNation = null;
            mapTexture = m_GlobeTexture;
        }
        else if (!LookUpGlobe(collider))
        {
            return null;
        }
        ResolveColour(hit.TexelUnder(mapTexture, m_GlobeWidth, m_GlobeHeight));
        return pickedNation;
    }

    // The globe a pick last read its texture from, with what the pick reads of it.
    Collider m_GlobeCollider;
    Renderer m_GlobeRenderer;
    Material m_GlobeMaterial;
    Texture2D m_GlobeTexture;
    int m_GlobeWidth, m_GlobeHeight;

    // A bound engine object answers without an engine call.
    bool GlobeObjectsLive()
    {
        return VornaEngine.Object.Exists(m_GlobeRenderer) && VornaEngine.Object.Exists(m_GlobeMaterial) &&
               VornaEngine.Object.Exists(m_GlobeTexture);
    }

    // False when the collider is no globe or its texture cannot be read; the shared material's
    // texture serves again when the renderer's own material is that same one.
    bool LookUpGlobe(Collider collider)
    {
        if (!IsGlobe(collider.gameObject))
            return false;
        pickedNation = null;
        m_GlobeCollider = null;
        Renderer shown = collider.renderer;
        if (ReferenceEquals(shown, null) || !(collider is MeshCollider))
            return false;
        Material shared = shown.sharedMaterial;
        if (ReferenceEquals(shared, null))
            return false;
        Texture sharedTexture = shared.GetMainTexture();
        if (ReferenceEquals(sharedTexture, null))
            return false;
        Material own = shown.material;
        if (ReferenceEquals(own, null))
            mapTexture = null;
        else
            mapTexture = (ReferenceEquals(own, shared) ? sharedTexture : own.GetMainTexture())as Texture2D;
        if (ReferenceEquals(mapTexture, null))
            return false;
        m_GlobeCollider = collider;
        m_GlobeRenderer = shown;
        m_GlobeMaterial = own;
        m_GlobeTexture = mapTexture;
        m_GlobeWidth = mapTexture.width;
        m_GlobeHeight = mapTexture.height;
        return true;
    }

    // Set once the engine refused the globe tag as undefined: from then on every object's tag is
    // read as a string and compared instead.
    static bool s_GlobeTagUndefined;

    static bool IsGlobe(GameObject shown)
    {
        if (!s_GlobeTagUndefined)
        {
            try
            {
                return shown.CompareTag(GameNames.GlobeTag);
            }
            catch (VornaException)
            {
                s_GlobeTagUndefined = true;
            }
        }
        return shown.tag == GameNames.GlobeTag;
    }

    // The first nation whose table colour equals the colour; ties go to the lowest index. The
    // comparison is Color.Equal of the entry as floats, written out; a colour of byte steps looks
    // its entry up by its bytes instead of passing over the table on every tap. Alpha is left
    // out: craters burn into the map's alpha, and a nation under its own craters must still be
    // picked and take damage.
    public void ResolveColour(Color colour)
    {
        int count = System.Math.Min(nations.Length, nationColours.Length);
        byte r8, g8, b8;
        if (ByteChannel(colour.r, out r8) && ByteChannel(colour.g, out g8) && ByteChannel(colour.b, out b8))
        {
            // A colour of whole byte steps (every texel of a byte texture) equals an entry exactly
            // when its bytes do: distinct bytes lie 1/255 apart, far beyond the bound.
            Color32[] table = nationColours;
            if (!m_ColourIndex.Covers(table, count))
                m_ColourIndex.Build(table, count);
            int found = m_ColourIndex.Find(r8, g8, b8);
            if (found >= 0 && (table[found].r != r8 || table[found].g != g8 || table[found].b != b8))
            {
                // The entry changed in place since the index was made.
                m_ColourIndex.Build(table, count);
                found = m_ColourIndex.Find(r8, g8, b8);
            }
            if (found >= 0)
                pickedNation = nations[found];
            return;
        }
        for (int i = 0; i < count; i++)
        {
            Color32 entry = nationColours[i];
            float r = entry.r / 255f - colour.r, g = entry.g / 255f - colour.g;
            float b = entry.b / 255f - colour.b;
            if (r * r + g * g + b * b < kEqualColours)
            {
                pickedNation = nations[i];
                return;
            }
        }
    }

    // Made again after BuildColourTable or when a script sets another table.
    readonly NationColourIndex m_ColourIndex = new NationColourIndex();

    // The byte whose channel value is exactly this one, as an entry's bytes become floats.
    static bool ByteChannel(float channel, out byte value)
    {
        value = 0;
        if (!(channel >= 0f && channel <= 1f))
            return false;
        int k = (int)(channel * 255f + 0.5f);
        value = (byte)k;
        return (float)(k / 255f) == channel;
    }
}
