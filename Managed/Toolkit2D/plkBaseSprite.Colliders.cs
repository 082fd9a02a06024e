using System.Collections.Generic;
using VornaEngine;

// The colliders a sprite's definition asks for: a 3D box or mesh collider, or 2D box, polygon and
// edge colliders. Components are fetched once and cached; 2D colliders are reused, enabled and
// disabled rather than added and removed as the definition changes.
public abstract partial class plkBaseSprite
{
    public BoxCollider boxCollider;
    public MeshCollider meshCollider;
    public BoxCollider2D boxCollider2D;
    // One per outline of the current definition; more may exist, disabled.
    public List<PolygonCollider2D> polygonColliders2D = new List<PolygonCollider2D>(1);
    public List<EdgeCollider2D> edgeColliders2D = new List<EdgeCollider2D>(1);
    // The definition's collider vertices times the scale, and the mesh the mesh collider uses.
    [System.NonSerialized]
    public Vector3[] meshColliderPositions;
    [System.NonSerialized]
    public Mesh meshColliderMesh;

    // Where a box collider that the definition no longer wants is kept out of the way.
    static readonly Vector3 s_ParkedCentre = new Vector3(0f, 0f, -100000f);

    public virtual void CreateCollider()
    {
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition == null || definition.colliderShape == plkColliderShape.KeepExisting)
            return;
        if (!IsKnownShape(definition.colliderShape))
        {
            Debug.LogError("Sprite '" + gameObject.name + "': its sprite asks for collider shape " +
                           (int)definition.colliderShape + ", which is none of box, mesh or no collider");
            UpdateCollider();
            return;
        }
        if (definition.physicsKind == plkPhysicsKind.Physics2D)
        {
            UpdateCollider();
            return;
        }
        if (definition.physicsKind != plkPhysicsKind.Physics3D)
            return;
        if (collider != null)
        {
            boxCollider = GetComponent<BoxCollider>();
            meshCollider = GetComponent<MeshCollider>();
        }
        plkColliderShape shape = definition.colliderShape;
        if ((NeedBoxCollider() || shape == plkColliderShape.Box) && meshCollider == null)
        {
            if (boxCollider == null)
                boxCollider = gameObject.AddComponent<BoxCollider>();
        }
        else if (shape == plkColliderShape.Mesh && boxCollider == null)
        {
            BuildMeshCollider(definition);
        }
        else if (shape != plkColliderShape.NoCollider && Application.isPlaying)
        {
            Debug.LogError("Sprite '" + gameObject.name +
                           "': its sprite asks for a collider that conflicts with the " + "one it has");
        }
        UpdateCollider();
    }

    static bool IsKnownShape(plkColliderShape shape)
    {
        return shape >= plkColliderShape.KeepExisting && shape <= plkColliderShape.Mesh;
    }

    void BuildMeshCollider(plkSpriteDefinition definition)
    {
        if (meshCollider == null)
            meshCollider = gameObject.AddComponent<MeshCollider>();
        if (meshColliderMesh == null)
        {
            meshColliderMesh = new Mesh();
            meshColliderMesh.hideFlags = HideFlags.DontSave;
        }
        meshColliderMesh.Clear();
        Vector3[] points = definition.colliderPoints ?? new Vector3[0];
        meshColliderPositions = new Vector3[points.Length];
        for (int i = 0; i < points.Length; i++)
            meshColliderPositions[i] = ScaledBy(points[i], m_Scale);
        meshColliderMesh.vertices = meshColliderPositions;
        bool mirrored = (double)m_Scale.x * m_Scale.y * m_Scale.z < 0.0;
        meshColliderMesh.triangles =
            (mirrored ? definition.colliderTrianglesMirrored : definition.colliderTriangles) ?? new int[0];
        meshCollider.sharedMesh = meshColliderMesh;
        meshCollider.convex = definition.convexCollider;
        meshCollider.smoothSphereCollisions = definition.smoothSphereCollisions;
        if (rigidbody != null)
            rigidbody.centerOfMass = Vector3.Zero;
    }

    static Vector3 ScaledBy(Vector3 v, Vector3 s)
    {
        return new Vector3((float)((double)v.x * s.x), (float)((double)v.y * s.y),
                           (float)((double)v.z * s.z));
    }

    // Sizes the colliders from collider point 0 (centre) and 1 (half extents) and the scale.
    public virtual void UpdateCollider()
    {
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition == null || definition.colliderShape == plkColliderShape.KeepExisting)
            return;
        if (definition.physicsKind == plkPhysicsKind.Physics3D)
            UpdateCollider3D(definition);
        else if (definition.physicsKind == plkPhysicsKind.Physics2D)
            UpdateCollider2D(definition);
    }

    void UpdateCollider3D(plkSpriteDefinition definition)
    {
        if (definition.colliderShape == plkColliderShape.Box)
        {
            if (boxCollider == null)
                boxCollider = GetComponent<BoxCollider>();
            if (boxCollider == null)
                boxCollider = gameObject.AddComponent<BoxCollider>();
            if (boxCollider == null || !HasBoxPoints(definition))
                return;
            Vector3 m = definition.colliderPoints[0], e = definition.colliderPoints[1];
            boxCollider.center = ScaledBy(m, m_Scale);
            boxCollider.size = new Vector3((float)(2.0 * e.x * m_Scale.x), (float)(2.0 * e.y * m_Scale.y),
                                           (float)(2.0 * e.z * m_Scale.z));
        }
        else if (boxCollider != null)
        {
            boxCollider.center = s_ParkedCentre;
            boxCollider.size = Vector3.Zero;
        }
    }

    static bool HasBoxPoints(plkSpriteDefinition definition)
    {
        return definition.colliderPoints != null && definition.colliderPoints.Length >= 2;
    }

    void UpdateCollider2D(plkSpriteDefinition definition)
    {
        switch (definition.colliderShape)
        {
        case plkColliderShape.Box:
            if (boxCollider2D == null)
                boxCollider2D = GetComponent<BoxCollider2D>();
            if (boxCollider2D == null)
                boxCollider2D = gameObject.AddComponent<BoxCollider2D>();
            DisableAll(polygonColliders2D);
            DisableAll(edgeColliders2D);
            if (boxCollider2D == null)
                return;
            if (!boxCollider2D.enabled)
                boxCollider2D.enabled = true;
            if (!HasBoxPoints(definition))
                return;
            Vector3 m = definition.colliderPoints[0], e = definition.colliderPoints[1];
            boxCollider2D.center =
                new Vector2((float)((double)m.x * m_Scale.x), (float)((double)m.y * m_Scale.y));
            boxCollider2D.size = new Vector2((float)System.Math.Abs(2.0 * e.x * m_Scale.x),
                                             (float)System.Math.Abs(2.0 * e.y * m_Scale.y));
            break;
        case plkColliderShape.Mesh:
            if (boxCollider2D != null && boxCollider2D.enabled)
                boxCollider2D.enabled = false;
            FitPaths(polygonColliders2D, definition.outlines2D);
            FitPaths(edgeColliders2D, definition.edgePaths2D);
            break;
        case plkColliderShape.NoCollider:
            if (boxCollider2D != null && boxCollider2D.enabled)
                boxCollider2D.enabled = false;
            DisableAll(polygonColliders2D);
            DisableAll(edgeColliders2D);
            break;
        }
    }

    static void DisableAll<T>(List<T> colliders)
        where T : Collider2D
    {
        foreach (T entry in colliders)
        {
            if (entry != null && entry.enabled)
                entry.enabled = false;
        }
    }

    // One enabled collider per outline, with the outline's points (scaled copies unless the
    // scale is 1); the rest are disabled.
    void FitPaths(List<PolygonCollider2D> colliders, plkColliderPath2D[] paths)
    {
        int n = paths == null ? 0 : paths.Length;
        for (int i = 0; i < colliders.Count; i++)
        {
            if (colliders[i] == null)
                colliders[i] = gameObject.AddComponent<PolygonCollider2D>();
        }
        while (colliders.Count < n)
            colliders.Add(gameObject.AddComponent<PolygonCollider2D>());
        for (int i = 0; i < colliders.Count; i++)
        {
            PolygonCollider2D entry = colliders[i];
            if (entry == null)
                continue;
            if (i >= n)
            {
                if (entry.enabled)
                    entry.enabled = false;
                continue;
            }
            if (!entry.enabled)
                entry.enabled = true;
            entry.points = PathPoints(paths[i]);
        }
    }

    void FitPaths(List<EdgeCollider2D> colliders, plkColliderPath2D[] paths)
    {
        int n = paths == null ? 0 : paths.Length;
        for (int i = 0; i < colliders.Count; i++)
        {
            if (colliders[i] == null)
                colliders[i] = gameObject.AddComponent<EdgeCollider2D>();
        }
        while (colliders.Count < n)
            colliders.Add(gameObject.AddComponent<EdgeCollider2D>());
        for (int i = 0; i < colliders.Count; i++)
        {
            EdgeCollider2D entry = colliders[i];
            if (entry == null)
                continue;
            if (i >= n)
            {
                if (entry.enabled)
                    entry.enabled = false;
                continue;
            }
            if (!entry.enabled)
                entry.enabled = true;
            entry.points = PathPoints(paths[i]);
        }
    }

    Vector2[] PathPoints(plkColliderPath2D path)
    {
        Vector2[] points = path != null && path.points != null ? path.points : new Vector2[0];
        if (m_Scale.x == 1f && m_Scale.y == 1f)
            return points;
        Vector2[] scaled = new Vector2[points.Length];
        for (int i = 0; i < points.Length; i++)
            scaled[i] = new Vector2((float)((double)points[i].x * m_Scale.x),
                                    (float)((double)points[i].y * m_Scale.y));
        return scaled;
    }

    // The sized kinds' box collider, 3D or 2D as the physics says, resized to their rectangle
    // when the object has one; they never add one.
    protected void FitBoxCollider(plkPhysicsKind physics, Vector3 centre, Vector3 extents)
    {
        if (physics == plkPhysicsKind.Physics3D && boxCollider != null)
        {
            boxCollider.size =
                new Vector3((float)(2.0 * extents.x), (float)(2.0 * extents.y), (float)(2.0 * extents.z));
            boxCollider.center = centre;
        }
        else if (physics == plkPhysicsKind.Physics2D && boxCollider2D != null)
        {
            boxCollider2D.size = new Vector2((float)(2.0 * extents.x), (float)(2.0 * extents.y));
            boxCollider2D.center = new Vector2(centre.x, centre.y);
        }
    }

    // Gives a clipped or dimensioned sprite the box collider it resizes: a 3D or 2D one as the
    // definition's physics says, removing one of the other kind.
    public void CreateSimpleBoxCollider()
    {
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition == null)
            return;
        if (definition.physicsKind == plkPhysicsKind.Physics3D)
        {
            BoxCollider2D other = GetComponent<BoxCollider2D>();
            if (other != null)
                DestroyImmediate(other, true);
            boxCollider = GetComponent<BoxCollider>();
            if (boxCollider == null)
                boxCollider = gameObject.AddComponent<BoxCollider>();
        }
        else if (definition.physicsKind == plkPhysicsKind.Physics2D)
        {
            BoxCollider other = GetComponent<BoxCollider>();
            if (other != null)
                DestroyImmediate(other, true);
            boxCollider2D = GetComponent<BoxCollider2D>();
            if (boxCollider2D == null)
                boxCollider2D = gameObject.AddComponent<BoxCollider2D>();
        }
    }
}
