using System;
using VornaEngine;

// One sprite of a collection: its mesh in local units, its texture coordinates and material, its
// bounds and its colliders. A quad has its corners in the order lower-left, lower-right,
// upper-left, upper-right, drawn as the triangles (0, 3, 1) and (2, 3, 0).
[Serializable]
public class plkSpriteDefinition
{
    // Empty marks an empty slot.
    public string name = "";
    // Centre, then size, of the drawn geometry and of the whole rectangle before trimming.
    public Vector3[] trimmedBounds = { Vector3.Zero, Vector3.Zero };
    public Vector3[] fullBounds = { Vector3.Zero, Vector3.Zero };
    public Vector3[] positions = new Vector3[0];
    public Vector3[] normals = new Vector3[0];
    public Vector4[] tangents = new Vector4[0];
    public Vector2[] uvs = new Vector2[0];
    public int[] indices = { 0, 3, 1, 2, 3, 0 };
    public Material material;
    // What sprites render with; the collection sets it when it prepares its materials.
    [NonSerialized]
    public Material activeMaterial;
    public plkSpriteShape[] shapes = new plkSpriteShape[0];
    // Box: centre, then half extents. Mesh: the collider's vertices.
    public Vector3[] colliderPoints = new Vector3[0];
    public int[] colliderTriangles = new int[0];
    // For a sprite whose scale mirrors it (a negative product of its components).
    public int[] colliderTrianglesMirrored = new int[0];
    public plkColliderPath2D[] outlines2D = new plkColliderPath2D[0];
    public plkColliderPath2D[] edgePaths2D = new plkColliderPath2D[0];
    public plkAttachPoint[] attachPoints = new plkAttachPoint[0];
    // Local units per texel.
    public Vector2 texelSize = new Vector2(1f, 1f);
    public int materialIndex;
    public plkAtlasTurn atlasTurn = plkAtlasTurn.Upright;
    public bool customGeometry;
    public plkPhysicsKind physicsKind = plkPhysicsKind.Physics3D;
    public plkColliderShape colliderShape = plkColliderShape.KeepExisting;
    public bool convexCollider;
    public bool smoothSphereCollisions;

    // Arrays a definition made in code may leave out become empty, and bounds shorter than a
    // centre and a size become zero, so that readers never meet a missing one.
    public void FillMissingArrays()
    {
        if (trimmedBounds == null || trimmedBounds.Length < 2)
            trimmedBounds = new[] { Vector3.Zero, Vector3.Zero };
        if (fullBounds == null || fullBounds.Length < 2)
            fullBounds = new[] { Vector3.Zero, Vector3.Zero };
        positions = positions ?? new Vector3[0];
        normals = normals ?? new Vector3[0];
        tangents = tangents ?? new Vector4[0];
        uvs = uvs ?? new Vector2[0];
        indices = indices ?? new int[0];
        shapes = shapes ?? new plkSpriteShape[0];
        colliderPoints = colliderPoints ?? new Vector3[0];
        colliderTriangles = colliderTriangles ?? new int[0];
        colliderTrianglesMirrored = colliderTrianglesMirrored ?? new int[0];
        outlines2D = outlines2D ?? new plkColliderPath2D[0];
        edgePaths2D = edgePaths2D ?? new plkColliderPath2D[0];
        attachPoints = attachPoints ?? new plkAttachPoint[0];
    }

    public bool InUse
    {
        get {
            return !string.IsNullOrEmpty(name);
        }
    }

    public Bounds GetTrimmedBounds()
    {
        return BoundsOf(trimmedBounds);
    }

    public Bounds GetFullBounds()
    {
        return BoundsOf(fullBounds);
    }

    static Bounds BoundsOf(Vector3[] centreAndSize)
    {
        if (centreAndSize == null || centreAndSize.Length < 2)
            return new Bounds(Vector3.Zero, Vector3.Zero);
        return new Bounds(centreAndSize[0], centreAndSize[1]);
    }
}
