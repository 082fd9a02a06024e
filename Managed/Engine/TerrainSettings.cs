namespace VornaEngine
{
// A terrain's settings as its internal calls hand them to the engine; laid out as the native
// record (a flag word instead of three booleans).
internal struct TerrainSettings
{
    public const int kCastShadows = 1;
    public const int kDrawVegetation = 2;
    public const int kDetailWindowOnly = 4;

    public float pixelError;
    public int heightmapMaximumLOD;
    public float basemapDistance;
    public int lightmapIndex;
    public float treeDistance;
    public float treeBillboardDistance;
    public float treeCrossFadeLength;
    public int treeMaximumFullLODCount;
    public float detailObjectDistance;
    public float detailObjectDensity;
    public int flags;
    public int renderFlags;
}
}
