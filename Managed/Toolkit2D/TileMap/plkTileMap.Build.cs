using System.Collections.Generic;
using plkRuntime.TileMap;
using VornaEngine;

// The build: one object per layer under the chunk root and one per non-empty block under its
// layer, a render mesh per block, then colliders and prefab instances. A normal build touches
// only blocks whose cells or tints changed; a full one every block.
public partial class plkTileMap
{
    public const int RebuildEverything = 2;
    public const string ChunkRootSuffix = " Blocks";
    public const string BlockNamePrefix = "Block ";
    public const string BlockNameSeparator = "_";
    const double BlockDepthStep = 0.000001;

    void Awake()
    {
        plkSpriteCollectionData data = CollectionData;
        bool keyOk = data == null || (data.buildStamp == collectionKeySeen && !data.usesMaterialCopies);
        if (authoringMode)
        {
            Debug.LogError("Tile map '" + name + "' was saved in authoring mode; leaving it");
            LeaveAuthoringMode();
        }
        else if (!keyOk)
        {
            Rebuild(RebuildEverything);
        }
        else if (spriteCollection != null && settings != null && chunkRoot == null)
        {
            Rebuild(RebuildEverything);
        }
    }

    void OnDestroy()
    {
        if (layers != null)
        {
            foreach (Layer layer in layers)
            {
                if (layer != null)
                    layer.DestroySceneObjects(this);
            }
        }
        plkSceneOps.DestroyImmediate(chunkRoot);
    }

    public virtual bool DependsOnCollection(plkSpriteCollectionData data)
    {
        if (spriteCollection == null)
            return false;
        return data == spriteCollection || data == spriteCollection.EffectiveData;
    }

    public virtual void RebuildAll()
    {
        Rebuild(RebuildEverything);
    }

    public void Rebuild()
    {
        Rebuild(0);
    }

    public void Rebuild(int flags)
    {
        if (settings == null || spriteCollection == null)
            return;
        plkSpriteCollectionData data = CollectionData;
        SizePrefabTable(data != null ? data.Count : 0);
        SyncLayers();
        if (data != null)
            data.ResolveMaterialIndices();
        bool all = (flags & RebuildEverything) != 0 || (data != null && data.buildStamp != collectionKeySeen);

        Dictionary<Layer, bool> states = new Dictionary<Layer, bool>();
        foreach (Layer layer in layers)
        {
            if (layer.sceneObject != null)
                states[layer] = layer.sceneObject.activeSelf;
        }
        if (all)
            DestroyBlockChildren();
        BuildSceneObjects(authoringMode, states);
        BlockMeshBuilder.BuildAll(this, authoringMode, all);
        if (!authoringMode)
        {
            plkSpriteDefinition first = data != null ? data.FirstUsedDefinition : null;
            if (first != null && first.physicsKind == plkPhysicsKind.Physics2D)
                OutlineColliderBuilder.BuildAll(this, all);
            else
                VolumeColliderBuilder.BuildAll(this, all);
            SpawnPrefabs(all);
        }
        foreach (Layer layer in layers)
            layer.ClearChanged();
        if (tints != null)
            tints.ClearChanged();
        if (data != null)
            collectionKeySeen = data.buildStamp;
    }

    // The settings' table copied and sized to the collection; the settings stay as they are.
    void SizePrefabTable(int n)
    {
        GameObject[] source = settings.prefabByTile ?? new GameObject[0];
        if (prefabByTile == null || prefabByTile.Length != n)
            prefabByTile = new GameObject[n];
        for (int i = 0; i < n; i++)
            prefabByTile[i] = i < source.Length ? source[i] : null;
    }

    // The prefab of a tile id, or null.
    public GameObject PrefabOfTile(int id)
    {
        if (prefabByTile == null || id < 0 || id >= prefabByTile.Length)
            return null;
        return prefabByTile[id];
    }

    public void LeaveAuthoringMode()
    {
        authoringMode = false;
        if (prefabHolder != null)
            plkSceneOps.SetActive(prefabHolder, true);
        Rebuild(RebuildEverything);
        if (prefabHolder != null)
            plkSceneOps.DestroyImmediate(prefabHolder);
        prefabHolder = null;
    }

    public void SetPrefabHolderActive(bool active)
    {
        if (prefabHolder != null)
            plkSceneOps.SetActive(prefabHolder, active);
    }

    void BuildSceneObjects(bool authoring, Dictionary<Layer, bool> states)
    {
        if (chunkRoot == null)
            chunkRoot = plkSceneOps.CreateGameObject(name + ChunkRootSuffix);
        chunkRoot.transform.position = transform.position;
        plkTileLayerSettings[] layerSettings = settings.Layers;
        float running = 0f;
        for (int i = 0; i < layers.Length; i++)
        {
            Layer layer = layers[i];
            plkTileLayerSettings s = layerSettings[i];
            if (i > 0)
                running = (float)((double)running - s.depthStep);
            if (layer.IsEmpty && layer.sceneObject != null)
            {
                plkSceneOps.DestroyImmediate(layer.sceneObject);
                layer.sceneObject = null;
            }
            else if (!layer.IsEmpty && layer.sceneObject == null)
            {
                layer.sceneObject = plkSceneOps.CreateGameObject("");
                plkSceneOps.SetTransformParent(layer.sceneObject.transform, chunkRoot.transform);
            }
            if (layer.sceneObject == null)
                continue;
            bool state;
            if (!authoring && states.TryGetValue(layer, out state) && state != layer.sceneObject.activeSelf)
                plkSceneOps.SetActive(layer.sceneObject, state);
            layer.sceneObject.name = s.name ?? "";
            Transform t = layer.sceneObject.transform;
            t.localPosition = new Vector3(0f, 0f, settings.absoluteLayerDepth ? -s.depthStep : running);
            t.localRotation = Quaternion.Identity;
            t.localScale = Vector3.One;
            layer.sceneObject.layer = s.engineLayer;
            BuildBlockObjects(layer, s, authoring);
        }
    }

    void BuildBlockObjects(Layer layer, plkTileLayerSettings s, bool authoring)
    {
        int x0, x1, dx, y0, y1, dy;
        TileOps.GetDrawOrderLoop(settings.drawOrder, layer.columns, layer.rows, out x0, out x1, out dx,
                                 out y0, out y1, out dy);
        double blockDepth = 0.0;
        for (int cy = y0; cy != y1; cy += dy)
        {
            for (int cx = x0; cx != x1; cx += dx)
            {
                TileBlock block = layer.BlockAt(cx, cy);
                if (block == null)
                {
                    blockDepth -= BlockDepthStep;
                    continue;
                }
                bool gone = !authoring && block.IsEmpty;
                if (gone && block.HasSceneObjects())
                {
                    block.DestroySceneObjects(this);
                }
                else if (!gone && block.sceneObject == null)
                {
                    block.sceneObject =
                        plkSceneOps.CreateGameObject(BlockNamePrefix + cy + BlockNameSeparator + cx);
                    plkSceneOps.SetTransformParent(block.sceneObject.transform, layer.sceneObject.transform);
                    MeshFilter filter = plkSceneOps.AddComponent<MeshFilter>(block.sceneObject);
                    plkSceneOps.AddComponent<MeshRenderer>(block.sceneObject);
                    block.renderMesh = plkSceneOps.CreateMesh();
                    filter.mesh = block.renderMesh;
                }
                if (block.sceneObject != null)
                {
                    Transform t = block.sceneObject.transform;
                    t.localPosition = new Vector3(
                        (float)((double)settings.cellSize.x * cx * layer.blockWidth),
                        (float)((double)settings.cellSize.y * cy * layer.blockHeight), (float)blockDepth);
                    t.localRotation = Quaternion.Identity;
                    t.localScale = Vector3.One;
                    block.sceneObject.layer = s.engineLayer;
                    if (authoring)
                        block.DestroyColliders(this);
                }
                blockDepth -= BlockDepthStep;
            }
        }
    }
}
