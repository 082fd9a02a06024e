using System;
using VornaEngine;

// One entry of a region: what reshapes with it, and which of its edges follow the region's.
[Serializable]
public class plkUIRegionEntry
{
    public plkBaseSprite sprite;
    public plkUIDepthQuad depthQuad;
    public plkUIRegion region;
    public GameObject target;
    public bool snapLeft;
    public bool snapRight;
    public bool snapTop;
    public bool snapBottom;
    public bool keepOwnSize;
    public float sharePercent = -1f;
    public float fillWeight = 1f;
    public int reservedA;
    public int reservedB;
    [NonSerialized]
    public Vector3 lastWorldPosition;

    public static plkUIRegionEntry CreateKeepingSize()
    {
        plkUIRegionEntry entry = new plkUIRegionEntry();
        entry.keepOwnSize = true;
        return entry;
    }
}
