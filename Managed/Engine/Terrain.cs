using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The scene's terrain: while it is enabled the engine's terrain manager culls and draws its
// terrain data with these settings, its borders matched to its neighbours'. The engine keeps the
// terrain itself; this behaviour makes it, hands it the settings and passes the data's change
// notifications on.
public sealed class Terrain : MonoBehaviour
{
    // Lightmap indices are bytes; 254 and 255 mean none.
    const int kMaxLightmaps = 254;

    [SerializeField]
    Object m_TerrainData;
    [SerializeField]
    float m_TreeDistance = 5000f;
    [SerializeField]
    float m_TreeBillboardDistance = 50f;
    [SerializeField]
    float m_TreeCrossFadeLength = 5f;
    [SerializeField]
    int m_TreeMaximumFullLODCount = 50;
    [SerializeField]
    float m_DetailObjectDistance = 80f;
    [SerializeField]
    float m_DetailObjectDensity = 1f;
    [SerializeField]
    float m_HeightmapPixelError = 5f;
    [SerializeField]
    float m_SplatMapDistance = 1000f;
    [SerializeField]
    int m_HeightmapMaximumLOD;
    [SerializeField]
    bool m_CastShadows = true;
    [SerializeField]
    bool m_DrawTreesAndFoliage = true;
    [SerializeField]
    bool m_DetailWindowOnly;
    [SerializeField]
    int m_LightmapIndex = -1;
    [SerializeField]
    Material m_MaterialTemplate;
    // Bit 0 the heightmap, bit 1 trees, bit 2 details.
    [SerializeField]
    int m_RenderFlags = 7;
    [SerializeField]
    Terrain m_LeftNeighbor;
    [SerializeField]
    Terrain m_TopNeighbor;
    [SerializeField]
    Terrain m_RightNeighbor;
    [SerializeField]
    Terrain m_BottomNeighbor;

    void OnEnable()
    {
        Internal_Create();
        ApplySettings();
        Internal_SetRegistered(true);
    }

    void OnDisable()
    {
        Internal_SetRegistered(false);
    }

    void OnDestroy()
    {
        Internal_Destroy();
    }

    // Sent by the terrain data to its users; applied when the terrain is next culled.
    void OnTerrainChanged(int flags)
    {
        Internal_AddPendingChanges(flags);
    }

    // Sent when lightmaps of another level join this one's.
    void ShiftLightmapIndex(int shift)
    {
        if (m_LightmapIndex < 0 || m_LightmapIndex >= kMaxLightmaps || shift == 0)
            return;
        int shifted = m_LightmapIndex + shift;
        m_LightmapIndex = shifted < kMaxLightmaps ? shifted : -1;
        ApplySettings();
    }

    void ApplySettings()
    {
        TerrainSettings settings;
        settings.pixelError = m_HeightmapPixelError;
        settings.heightmapMaximumLOD = m_HeightmapMaximumLOD;
        settings.basemapDistance = m_SplatMapDistance;
        settings.lightmapIndex = m_LightmapIndex;
        settings.treeDistance = m_TreeDistance;
        settings.treeBillboardDistance = m_TreeBillboardDistance;
        settings.treeCrossFadeLength = m_TreeCrossFadeLength;
        settings.treeMaximumFullLODCount = m_TreeMaximumFullLODCount;
        settings.detailObjectDistance = m_DetailObjectDistance;
        settings.detailObjectDensity = m_DetailObjectDensity;
        settings.flags = (m_CastShadows ? TerrainSettings.kCastShadows : 0) |
                         (m_DrawTreesAndFoliage ? TerrainSettings.kDrawVegetation : 0) |
                         (m_DetailWindowOnly ? TerrainSettings.kDetailWindowOnly : 0);
        settings.renderFlags = m_RenderFlags;
        Internal_Apply(ref settings, m_TerrainData, m_MaterialTemplate, m_LeftNeighbor, m_TopNeighbor,
                       m_RightNeighbor, m_BottomNeighbor);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Internal_Create();

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Internal_Apply(ref TerrainSettings settings, Object terrainData, Material materialTemplate,
                               Terrain left, Terrain top, Terrain right, Terrain bottom);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Internal_SetRegistered(bool registered);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Internal_AddPendingChanges(int flags);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Internal_Destroy();
}
}
