using System.Collections.Generic;
using VornaEngine;

// Draws every nation's info panel on the overlay camera over its nation. After the game camera
// has moved, each panel goes to its nation's screen point, upright and at one size whatever the
// zoom, so it reads at every distance and no hill of the globe cuts it; a panel whose nation lies
// near or past the globe's rim is shrunk away, as the globe hides that nation. While a radial menu
// is open the panels under its items (and their labels) give way to them; off the war's screen
// none shows. Where two nations lie so close that their panels would cover each other, the later
// panel moves the least way clear of those already placed. The panels stay their nations'
// children; only where they are drawn changes.
public class NationPanelOverlay : MonoBehaviour
{
    [Configured]
    public Camera gameCamera;
    [Configured]
    public Camera overlayCamera;
    // The radial menus of both layouts.
    [Configured]
    public RadialMenu[] menus = new RadialMenu[0];
    public int overlayLayer = 5;
    // Overlay units per panel unit; the panel's point that lies on its nation's (its middle, in
    // panel units); how far behind the overlay camera the panels lie, behind the screens.
    public float scale = 0.06f;
    public Vector2 anchor = new Vector2(2.25f, -1.6f);
    public float depth = 15f;
    // A nation turned further from the camera than this (the cosine between its up axis and the
    // way to the camera) shows no panel.
    public float rimCosine = 0.25f;
    // Half a menu item in the menu's own units, and a panel's reach from its nation's point in
    // overlay units: a panel nearer an item's place than both together gives way.
    public float itemReach = 13f;
    public float panelReach = 0.45f;
    // Half a panel's sprite in panel units, and the pixels kept between two panels.
    public float partHalf = 2f;
    public float panelGap = 2f;

    readonly List<TextPanel> m_Panels = new List<TextPanel>();
    readonly Vector3[] m_Items = new Vector3[4 * RadialMenu.ItemCount];
    readonly List<RingLabelLayout.Box> m_Placed = new List<RingLabelLayout.Box>();
    int m_ItemCount;
    float m_ItemRadius;

    void Start()
    {
        Collect();
    }

    // Every panel of the level, its sprites moved onto the overlay camera's layer.
    public void Collect()
    {
        m_Panels.Clear();
        VornaEngine.Object[] found = FindObjectsOfType(typeof(TextPanel));
        for (int i = 0; i < found.Length; i++)
        {
            var panel = (TextPanel)found[i];
            m_Panels.Add(panel);
            SetLayer(panel.transform, overlayLayer);
        }
    }

    static void SetLayer(Transform node, int layer)
    {
        node.gameObject.layer = layer;
        for (int i = 0; i < node.childCount; i++)
            SetLayer(node.GetChild(i), layer);
    }

    void LateUpdate()
    {
        Place();
    }

    public void Place()
    {
        if (gameCamera == null || overlayCamera == null)
            return;
        Vector3 eye = gameCamera.transform.position;
        Transform overlay = overlayCamera.transform;
        Vector3 shift = overlay.up * -(anchor.y * scale) - overlay.right * (anchor.x * scale);
        var size = new Vector3(scale, scale, scale);
        bool atWar = AtWar();
        GatherMenuItems();
        float pixels = PixelsPerOverlayUnit(overlay);
        if (m_ItemCount > 0)
            m_ItemRadius += panelReach * pixels;
        float perUnit = scale * pixels;
        m_Placed.Clear();
        for (int i = 0; i < m_Panels.Count; i++)
        {
            TextPanel panel = m_Panels[i];
            if (panel == null || panel.transform.parent == null)
                continue;
            Transform moved = panel.transform;
            Vector3 at = moved.parent.position;
            Vector3 screen = gameCamera.WorldToScreenPoint(at);
            if (!atWar || screen.z <= 0f || UnderMenuItem(screen) ||
                Vector3.Dot(at.normalized, (eye - at).normalized) < rimCosine)
            {
                moved.localScale = Vector3.Zero;
                continue;
            }
            RingLabelLayout.Box extent;
            if (Extent(panel, out extent))
                screen = Clear(screen, extent, perUnit);
            moved.position = overlayCamera.ScreenToWorldPoint(new Vector3(screen.x, screen.y, depth)) + shift;
            moved.rotation = overlay.rotation;
            moved.localScale = size;
        }
    }

    float PixelsPerOverlayUnit(Transform overlay)
    {
        Vector3 o = overlay.position + overlay.forward * depth;
        return Flat(overlayCamera.WorldToScreenPoint(o + overlay.right) - overlayCamera.WorldToScreenPoint(o))
            .magnitude;
    }

    // What the panel shows, in panel units from its anchor; false when it shows nothing.
    bool Extent(TextPanel panel, out RingLabelLayout.Box extent)
    {
        extent = new RingLabelLayout.Box(0f, 0f, -1f, -1f);
        bool any = Grow(panel.stateIcon, ref extent) | Grow(panel.stateBadge, ref extent) |
                   Grow(panel.progressBar, ref extent);
        if (panel.entries != null)
        {
            for (int k = 0; k < panel.entries.Length; k++)
                any |= Grow(panel.entries[k], ref extent);
        }
        return any;
    }

    bool Grow(plkBaseSprite part, ref RingLabelLayout.Box extent)
    {
        if (part == null || !part.gameObject.activeInHierarchy || part.renderer == null ||
            !part.renderer.enabled)
            return false;
        Vector3 p = part.transform.localPosition;
        float x = p.x - anchor.x, y = p.y - anchor.y;
        bool first = extent.maxX < extent.minX;
        extent.minX = first ? x - partHalf : System.Math.Min(extent.minX, x - partHalf);
        extent.maxX = first ? x + partHalf : System.Math.Max(extent.maxX, x + partHalf);
        extent.minY = first ? y - partHalf : System.Math.Min(extent.minY, y - partHalf);
        extent.maxY = first ? y + partHalf : System.Math.Max(extent.maxY, y + partHalf);
        return true;
    }

    // The screen point nearest the wanted one at which the panel covers no panel placed before
    // it and stays on the screen; it is then placed there.
    Vector3 Clear(Vector3 wanted, RingLabelLayout.Box extent, float perUnit)
    {
        Vector3 best = wanted;
        if (Covers(Box(wanted, extent, perUnit)))
        {
            float bestDistance = float.MaxValue;
            float lowest = float.MaxValue;
            for (int k = 0; k < m_Placed.Count; k++)
            {
                RingLabelLayout.Box b = m_Placed[k];
                lowest = System.Math.Min(lowest, b.minY);
                float left = b.minX - panelGap - extent.maxX * perUnit,
                      right = b.maxX + panelGap - extent.minX * perUnit;
                float down = b.minY - panelGap - extent.maxY * perUnit,
                      up = b.maxY + panelGap - extent.minY * perUnit;
                Vector3[] tries = { new Vector3(wanted.x, down, wanted.z),
                                    new Vector3(wanted.x, up, wanted.z),
                                    new Vector3(left, wanted.y, wanted.z),
                                    new Vector3(right, wanted.y, wanted.z) };
                for (int t = 0; t < tries.Length; t++)
                {
                    float distance = (Flat(tries[t]) - Flat(wanted)).magnitude;
                    if (distance < bestDistance && Free(Box(tries[t], extent, perUnit)))
                    {
                        bestDistance = distance;
                        best = tries[t];
                    }
                }
            }
            // Crowded on every side of every neighbour: under the lowest placed panel.
            if (bestDistance == float.MaxValue)
                best = new Vector3(wanted.x, lowest - panelGap - extent.maxY * perUnit, wanted.z);
        }
        m_Placed.Add(Box(best, extent, perUnit));
        return best;
    }

    static RingLabelLayout.Box Box(Vector3 screen, RingLabelLayout.Box extent, float perUnit)
    {
        var box = new RingLabelLayout.Box();
        box.minX = screen.x + extent.minX * perUnit;
        box.maxX = screen.x + extent.maxX * perUnit;
        box.minY = screen.y + extent.minY * perUnit;
        box.maxY = screen.y + extent.maxY * perUnit;
        return box;
    }

    // Clear of the panels placed and on the screen.
    bool Free(RingLabelLayout.Box box)
    {
        return !Covers(box) && box.minX >= 0f && box.minY >= 0f && box.maxX <= overlayCamera.pixelWidth &&
               box.maxY <= overlayCamera.pixelHeight;
    }

    bool Covers(RingLabelLayout.Box box)
    {
        for (int k = 0; k < m_Placed.Count; k++)
        {
            if (box.Overlap(m_Placed[k]) > 0f)
                return true;
        }
        return false;
    }

    // The panels belong to the war's screen: the menus, the results and the endings lie over the
    // globe without them. Without a controller (a level of the globe alone) they always show.
    static bool AtWar()
    {
        GameController controller =
            SceneBootstrap.Instance != null ? SceneBootstrap.Instance.GameController : null;
        return controller == null || controller.currentScreen == ScreenId.Game;
    }

    // The screen places of the open menus' items that stand out from their middles (none once
    // they have gathered back in) and of their labels, and the screen radius of an item.
    void GatherMenuItems()
    {
        m_ItemCount = 0;
        m_ItemRadius = 0f;
        for (int i = 0; i < menus.Length; i++)
        {
            RadialMenu menu = menus[i];
            if (menu == null || !menu.gameObject.activeInHierarchy || menu.items == null)
                continue;
            Vector3 across = gameCamera.transform.right * (itemReach * menu.transform.lossyScale.x);
            for (int k = 0; k < menu.items.Length; k++)
            {
                Transform item = menu.items[k];
                if (item == null || !item.gameObject.activeSelf || item.localPosition.magnitude < 1f ||
                    m_ItemCount == m_Items.Length)
                    continue;
                Vector3 centre = Flat(gameCamera.WorldToScreenPoint(item.position));
                m_Items[m_ItemCount++] = centre;
                m_ItemRadius =
                    (Flat(gameCamera.WorldToScreenPoint(item.position + across)) - centre).magnitude;
                // A label set beside its button keeps its panels away as the item does.
                Transform label = menu.labels != null && k < menu.labels.Length ? menu.labels[k] : null;
                if (label != null && m_ItemCount < m_Items.Length)
                    m_Items[m_ItemCount++] = Flat(gameCamera.WorldToScreenPoint(label.position));
            }
        }
    }

    bool UnderMenuItem(Vector3 screen)
    {
        for (int k = 0; k < m_ItemCount; k++)
        {
            if ((Flat(screen) - m_Items[k]).magnitude < m_ItemRadius)
                return true;
        }
        return false;
    }

    static Vector3 Flat(Vector3 screen)
    {
        return new Vector3(screen.x, screen.y, 0f);
    }
}
