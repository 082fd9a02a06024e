using System;

// What a tile id carries beside its sprite.
[Serializable]
public class plkTileProperties
{
    public string tag = "";
    // Stored with the tile; no run-time code reads them.
    public int userValue;
    public int userFlags;
    // A prefab for this id sits at its cell plus the prefab's own position.
    public bool keepPrefabOffset;
}
