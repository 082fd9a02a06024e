using System;
using System.Collections.Generic;
using VornaEngine;

namespace plkRuntime.TileMap
{
// One block of a layer: its raw cells (empty until the first write), its scene object, render
// mesh and colliders, and whether its cells changed since the last build.
[Serializable]
public class TileBlock
{
    public int[] cells = new int[0];
    public GameObject sceneObject;
    public Mesh renderMesh;
    public MeshCollider volumeCollider;
    public Mesh colliderMesh;
    public List<EdgeCollider2D> outlineColliders = new List<EdgeCollider2D>();
    public bool changed;

    public bool Changed
    {
        get {
            return changed;
        }
        set {
            changed = value;
        }
    }

    public bool IsEmpty
    {
        get {
            return cells == null || cells.Length == 0;
        }
    }

    public bool HasSceneObjects()
    {
        return sceneObject != null || renderMesh != null || volumeCollider != null || colliderMesh != null ||
               (outlineColliders != null && outlineColliders.Count > 0);
    }

    public void DestroySceneObjects(plkTileMap map)
    {
        if (renderMesh != null)
            map.DestroyGenerated(renderMesh);
        plkSceneOps.DestroyImmediate(sceneObject);
        renderMesh = null;
        sceneObject = null;
        DestroyColliders(map);
    }

    public void DestroyColliders(plkTileMap map)
    {
        if (colliderMesh != null)
            map.DestroyGenerated(colliderMesh);
        if (volumeCollider != null)
        {
            Mesh shared = volumeCollider.sharedMesh;
            if (shared != null && shared != colliderMesh)
                map.DestroyGenerated(shared);
            map.DestroyGenerated(volumeCollider);
        }
        colliderMesh = null;
        volumeCollider = null;
        DestroyOutlineColliders(map);
    }

    public void DestroyOutlineColliders(plkTileMap map)
    {
        if (outlineColliders == null)
        {
            outlineColliders = new List<EdgeCollider2D>();
            return;
        }
        foreach (EdgeCollider2D edge in outlineColliders)
        {
            if (edge != null)
                map.DestroyGenerated(edge);
        }
        outlineColliders.Clear();
    }
}
}
