using System.Collections.Generic;
using plkRuntime.TileMap;
using VornaEngine;

// Tile prefabs: a tile id with a prefab is shown by an instance of it under the block object of
// its cell. Instances are recorded, found again by their cell, and parked under a holder object
// through full builds so that they survive them.
public partial class plkTileMap
{
    public const string PrefabHolderName = "Preserved prefabs";
    public const string InstanceNameSeparator = " ";

    public int PlacedPrefabCount
    {
        get {
            return placedPrefabs != null ? placedPrefabs.Count : 0;
        }
    }

    public List<PlacedPrefab> PlacedPrefabs
    {
        get {
            return placedPrefabs;
        }
    }

    public void GetPlacedPrefab(int i, out int x, out int y, out int layer, out GameObject instance)
    {
        PlacedPrefab record = placedPrefabs[i];
        x = record.x;
        y = record.y;
        layer = record.layer;
        instance = record.instance;
    }

    public void SetPlacedPrefabs(List<int> xs, List<int> ys, List<int> layerIndices,
                                 List<GameObject> instances)
    {
        List<PlacedPrefab> records = new List<PlacedPrefab>(instances.Count);
        for (int k = 0; k < instances.Count; k++)
        {
            PlacedPrefab record = new PlacedPrefab();
            record.instance = instances[k];
            record.x = xs[k];
            record.y = ys[k];
            record.layer = layerIndices[k];
            records.Add(record);
        }
        placedPrefabs = records;
    }

    public GameObject FindPlacedPrefab(int x, int y, int layer)
    {
        if (placedPrefabs == null)
            return null;
        foreach (PlacedPrefab record in placedPrefabs)
        {
            if (record.x == x && record.y == y && record.layer == layer)
                return record.instance;
        }
        return null;
    }

    // A pass that is not a full one keeps the records of the blocks it did not visit, so a later
    // build of one of those finds their instances again instead of placing a second one.
    public void SpawnPrefabs(bool all)
    {
        TileOps.scratchX = new List<int>();
        TileOps.scratchY = new List<int>();
        TileOps.scratchLayer = new List<int>();
        TileOps.scratchInstances = new List<GameObject>();
        int[] counts = new int[prefabByTile != null ? prefabByTile.Length : 0];
        HashSet<long> visited = new HashSet<long>();
        plkTileLayerSettings[] layerSettings = settings.Layers;
        for (int i = 0; i < layers.Length && i < layerSettings.Length; i++)
        {
            Layer layer = layers[i];
            if (layer.IsEmpty || layerSettings[i].noRenderMesh)
                continue;
            for (int cy = 0; cy < layer.rows; cy++)
            {
                for (int cx = 0; cx < layer.columns; cx++)
                {
                    TileBlock block = layer.BlockAt(cx, cy);
                    if (!layer.HoldsCells(block) || (!all && !block.changed))
                        continue;
                    visited.Add(BlockKey(i, cx + cy * layer.columns));
                    SpawnBlockPrefabs(layer, block, cx * layer.blockWidth, cy * layer.blockHeight, i, counts);
                }
            }
        }
        if (!all && placedPrefabs != null)
        {
            foreach (PlacedPrefab record in placedPrefabs)
            {
                Layer layer = record.layer >= 0 && record.layer < layers.Length ? layers[record.layer] : null;
                if (layer == null || record.instance == null || record.x < 0 || record.y < 0)
                    continue;
                int block = record.x / layer.blockWidth + record.y / layer.blockHeight * layer.columns;
                if (visited.Contains(BlockKey(record.layer, block)))
                    continue;
                TileOps.scratchX.Add(record.x);
                TileOps.scratchY.Add(record.y);
                TileOps.scratchLayer.Add(record.layer);
                TileOps.scratchInstances.Add(record.instance);
            }
        }
        SetPlacedPrefabs(TileOps.scratchX, TileOps.scratchY, TileOps.scratchLayer, TileOps.scratchInstances);
    }

    static long BlockKey(int layer, int block)
    {
        return ((long)layer << 32) | (uint)block;
    }

    public void SpawnBlockPrefabs(Layer layer, TileBlock block, int baseX, int baseY, int layerIndex,
                                  int[] counts)
    {
        if (block.sceneObject == null)
            return;
        Transform parent = block.sceneObject.transform;
        float sx, sy;
        settings.GetStaggerOffset(out sx, out sy);
        int bw = layer.blockWidth, bh = layer.blockHeight;
        for (int y = 0; y < bh; y++)
        {
            for (int x = 0; x < bw; x++)
            {
                int id = TileOps.TileId(block.cells[y * bw + x]);
                GameObject prefab = PrefabOfTile(id);
                if (prefab == null)
                    continue;
                counts[id]++;
                GameObject instance = FindPlacedPrefab(baseX + x, baseY + y, layerIndex);
                bool reused = instance != null;
                if (!reused)
                    instance = Instantiate(prefab, Vector3.Zero, Quaternion.Identity) as GameObject;
                if (instance == null)
                    continue;
                Vector3 position = TileOps.CellPosition(settings, x, y, baseY + y, sx);
                plkTileProperties properties = settings.PropertiesOfTile(id);
                if (properties != null && properties.keepPrefabOffset)
                    position += prefab.transform.position;
                if (!reused)
                    instance.name = prefab.name + InstanceNameSeparator + counts[id];
                plkSceneOps.SetTransformParent(instance.transform, parent);
                instance.transform.localPosition = position;
                TileOps.scratchX.Add(baseX + x);
                TileOps.scratchY.Add(baseY + y);
                TileOps.scratchLayer.Add(layerIndex);
                TileOps.scratchInstances.Add(instance);
            }
        }
    }

    // Parks under the holder every recorded instance that is still a child of a block object or
    // whose cell still has a prefab, and forgets the other records.
    public void PreservePrefabs()
    {
        if (chunkRoot == null || layers == null)
            return;
        if (prefabHolder == null)
        {
            prefabHolder = plkSceneOps.CreateGameObject(PrefabHolderName);
            plkSceneOps.SetTransformParent(prefabHolder.transform, chunkRoot.transform);
            prefabHolder.transform.localPosition = Vector3.Zero;
            prefabHolder.transform.localRotation = Quaternion.Identity;
            prefabHolder.transform.localScale = Vector3.One;
        }
        List<PlacedPrefab> records = placedPrefabs ?? new List<PlacedPrefab>();
        bool[] keep = new bool[records.Count];
        foreach (Layer layer in layers)
        {
            foreach (TileBlock block in layer.Blocks)
            {
                if (block == null || block.sceneObject == null)
                    continue;
                Transform t = block.sceneObject.transform;
                for (int c = 0; c < t.childCount; c++)
                {
                    GameObject child = t.GetChild(c).gameObject;
                    for (int k = 0; k < records.Count; k++)
                    {
                        if (records[k].instance == child)
                        {
                            keep[k] = true;
                            break;
                        }
                    }
                }
            }
        }
        List<int> xs = new List<int>(), ys = new List<int>(), ls = new List<int>();
        List<GameObject> instances = new List<GameObject>();
        for (int k = 0; k < records.Count; k++)
        {
            PlacedPrefab record = records[k];
            if (!keep[k] && record.x >= 0 && record.x < mapWidth && record.y >= 0 && record.y < mapHeight)
                keep[k] = PrefabOfTile(TileAt(record.x, record.y, record.layer)) != null;
            if (!keep[k] || record.instance == null)
                continue;
            xs.Add(record.x);
            ys.Add(record.y);
            ls.Add(record.layer);
            instances.Add(record.instance);
            plkSceneOps.SetTransformParent(record.instance.transform, prefabHolder.transform);
        }
        SetPlacedPrefabs(xs, ys, ls, instances);
    }

    public void DestroyBlockChildren()
    {
        if (layers == null)
            return;
        PreservePrefabs();
        foreach (Layer layer in layers)
        {
            foreach (TileBlock block in layer.Blocks)
            {
                if (block == null || block.sceneObject == null)
                    continue;
                Transform t = block.sceneObject.transform;
                List<GameObject> children = new List<GameObject>();
                for (int c = 0; c < t.childCount; c++)
                    children.Add(t.GetChild(c).gameObject);
                foreach (GameObject child in children)
                    plkSceneOps.DestroyImmediate(child);
            }
        }
    }
}
