using System;
using System.Collections.Generic;
using plkRuntime.TileMap;
using VornaEngine;

// A grid of sprites from one collection in stacked layers, stored per block of cells, with corner
// tints shared by all layers. This file holds the data and the tile operations; the build is in
// .Build, prefabs in .Prefabs, world queries in .Queries. Writes only change data and mark blocks
// changed; nothing is drawn anew until Rebuild.
public partial class plkTileMap : MonoBehaviour
{
    // Authoring notes; not used at run time.
    public string editorNote = "";
    public plkTileMapSettings settings;
    public GameObject chunkRoot;
    public plkSpriteCollectionData spriteCollection;
    public Layer[] layers;
    public TintGrid tints;
    public GameObject prefabHolder;
    public List<PlacedPrefab> placedPrefabs = new List<PlacedPrefab>();
    // An authoring reference; not used at run time.
    public VornaEngine.Object editorData;
    public int collectionKeySeen;
    public int mapWidth = 128;
    public int mapHeight = 128;
    public int blockWidth = 32;
    public int blockHeight = 32;
    public bool authoringMode;

    // The map's own prefab table, sized to its collection by every build, so maps that share one
    // settings asset never cut each other's tables.
    [NonSerialized]
    public GameObject[] prefabByTile = new GameObject[0];

    public plkSpriteCollectionData SpriteCollection
    {
        get {
            return spriteCollection;
        }
        set {
            spriteCollection = value;
        }
    }

    public plkSpriteCollectionData CollectionData
    {
        get {
            return spriteCollection != null ? spriteCollection.EffectiveData : null;
        }
    }

    public bool AuthoringMode
    {
        get {
            return authoringMode;
        }
    }

    public Layer[] Layers
    {
        get {
            return layers;
        }
        set {
            layers = value;
        }
    }

    public TintGrid Tints
    {
        get {
            return tints;
        }
        set {
            tints = value;
        }
    }

    public GameObject PrefabHolder
    {
        get {
            return prefabHolder;
        }
        set {
            prefabHolder = value;
        }
    }

    Layer LayerAt(int layer)
    {
        if (layers == null || layer < 0 || layer >= layers.Length)
            return null;
        return layers[layer];
    }

    public int TileAt(int x, int y, int layer)
    {
        Layer found = LayerAt(layer);
        return found != null ? found.TileAt(x, y) : TileOps.Empty;
    }

    public int TileFlagsAt(int x, int y, int layer)
    {
        Layer found = LayerAt(layer);
        return found != null ? found.TileFlagsAt(x, y) : 0;
    }

    public void PutTile(int x, int y, int layer, int id)
    {
        Layer found = LayerAt(layer);
        if (found != null)
            found.PutTile(x, y, id);
    }

    public void PutTileFlags(int x, int y, int layer, int flags)
    {
        Layer found = LayerAt(layer);
        if (found != null)
            found.PutTileFlags(x, y, flags);
    }

    public void EraseTile(int x, int y, int layer)
    {
        Layer found = LayerAt(layer);
        if (found != null)
            found.EraseTile(x, y);
    }

    // Run-time layers follow the settings' layers by id: matches are kept with their own size and
    // cells, new ids get new layers of the map's size, and layers without a setting are dropped
    // (their scene objects stay where they are).
    public void SyncLayers()
    {
        plkTileLayerSettings[] wanted = settings.Layers;
        Layer[] next = new Layer[wanted.Length];
        for (int i = 0; i < wanted.Length; i++)
        {
            Layer match = null;
            if (layers != null)
            {
                foreach (Layer existing in layers)
                {
                    if (existing != null && existing.id == wanted[i].id)
                    {
                        match = existing;
                        break;
                    }
                }
            }
            next[i] = match ?? new Layer(wanted[i].id, mapWidth, mapHeight, blockWidth, blockHeight);
        }
        layers = next;
        if (tints == null)
            tints = new TintGrid(mapWidth, mapHeight, blockWidth, blockHeight);
    }

    public void DestroyGenerated(VornaEngine.Object generated)
    {
        plkSceneOps.DestroyImmediate(generated);
    }
}
