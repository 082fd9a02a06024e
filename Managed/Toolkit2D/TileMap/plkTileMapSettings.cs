using System.Collections.Generic;
using VornaEngine;

// What tile maps share: the layers, the cell geometry and shape, the draw order, prefabs and
// properties per tile id.
public class plkTileMapSettings : ScriptableObject
{
    public const int DefaultLayerId = 0x70D32B98;
    public const string DefaultLayerName = "Layer 0";

    public GameObject[] prefabByTile = new GameObject[0];
    public plkTileProperties[] tileProperties = new plkTileProperties[0];
    public List<plkTileLayerSettings> layerSettings = new List<plkTileLayerSettings>();
    public Vector3 cellSize = new Vector3(1f, 1f, 1f);
    // The lower-left corner of cell (0, 0) from where its sprite is anchored.
    public Vector3 cellOrigin = Vector3.Zero;
    public plkTileShape shape = plkTileShape.Rectangular;
    public plkTileDrawOrder drawOrder = plkTileDrawOrder.BottomUpLeftRight;
    public bool absoluteLayerDepth;
    public bool applySortingLayers;

    public int LayerCount
    {
        get {
            if (layerSettings == null || layerSettings.Count == 0)
                CreateDefaultLayers();
            return layerSettings.Count;
        }
    }

    // A fresh copy.
    public plkTileLayerSettings[] Layers
    {
        get {
            if (layerSettings == null || layerSettings.Count == 0)
                CreateDefaultLayers();
            return layerSettings.ToArray();
        }
    }

    void CreateDefaultLayers()
    {
        plkTileLayerSettings layer = new plkTileLayerSettings();
        layer.name = DefaultLayerName;
        layer.id = DefaultLayerId;
        layer.depthStep = 0f;
        layerSettings = new List<plkTileLayerSettings> { layer };
    }

    public plkTileProperties PropertiesOfTile(int id)
    {
        if (tileProperties == null || id < 0 || id >= tileProperties.Length)
            return null;
        return tileProperties[id];
    }

    public plkTileProperties[] ResizeTileProperties(int n)
    {
        bool changed = false;
        if (tileProperties == null)
        {
            tileProperties = new plkTileProperties[n];
            changed = true;
        }
        else if (tileProperties.Length != n)
        {
            System.Array.Resize(ref tileProperties, n);
            changed = true;
        }
        if (changed)
        {
            for (int i = 0; i < n; i++)
            {
                if (tileProperties[i] == null)
                    tileProperties[i] = new plkTileProperties();
            }
        }
        return tileProperties;
    }

    // In cells: odd rows of the staggered shape sit half a cell to the right.
    public void GetStaggerOffset(out float dx, out float dy)
    {
        dx = shape == plkTileShape.StaggeredIsometric ? 0.5f : 0f;
        dy = 0f;
    }
}
