using System;
using VornaEngine;

// One layer of a tile map as its settings asset keeps it; run-time layers find theirs by id.
[Serializable]
public class plkTileLayerSettings
{
    public string name;
    public string sortingLayerName = "";
    public PhysicMaterial collisionMaterial;
    public PhysicsMaterial2D collisionMaterial2D;
    public int id;
    public bool tinted = true;
    public bool solid = true;
    public float depthStep = 0.1f;
    public int engineLayer;
    public int sortingOrder;
    // Outside authoring no render meshes and no prefab instances.
    public bool noRenderMesh;
}
