using VornaEngine;

namespace Orvo
{
// Baking a scale into the mesh and collider, and objects made from this one.
public partial class OrvoGameObject
{
    // Moves the local scale into the mesh's vertices and the collider's shape; the scale becomes
    // (1, 1, 1). Nothing without a mesh.
    public void BakeScale()
    {
        CacheMesh();
        if (mesh == null)
            return;
        Transform own = transform;
        Vector3 s = own.localScale;
        Collider shape = collider;
        BoxCollider box = shape as BoxCollider;
        SphereCollider sphere = shape as SphereCollider;
        CapsuleCollider capsule = shape as CapsuleCollider;
        if (box != null)
        {
            box.size = Vector3.Scale(box.size, s);
            box.center = Vector3.Scale(box.center, s);
        }
        else if (sphere != null)
        {
            sphere.center = Vector3.Scale(sphere.center, s);
            if (s.x > s.y && s.x > s.z)
                sphere.radius *= s.x;
            else if (s.y > s.x && s.y > s.z)
                sphere.radius *= s.y;
            else
                sphere.radius *= s.z;
        }
        else if (capsule != null)
        {
            capsule.center = Vector3.Scale(capsule.center, s);
            switch (capsule.direction)
            {
            case 0:
                capsule.height *= s.x;
                capsule.radius *= Mathf.Max(s.y, s.z);
                break;
            case 1:
                capsule.height *= s.y;
                capsule.radius *= Mathf.Max(s.x, s.z);
                break;
            case 2:
                capsule.height *= s.z;
                capsule.radius *= Mathf.Max(s.x, s.y);
                break;
            }
        }
        Vector3[] vertices = mesh.vertices;
        for (int i = 0; i < vertices.Length; ++i)
            vertices[i] = Vector3.Scale(vertices[i], s);
        mesh.vertices = vertices;
        mesh.Optimize();
        mesh.RecalculateBounds();
        own.localScale = new Vector3(1f, 1f, 1f);
        MeshCollider meshShape = shape as MeshCollider;
        if (meshShape != null)
            meshShape.sharedMesh = mesh;
    }

    // A kinematic trigger sphere over the mesh's bounds, parented to this object, drawn with
    // material; null without a mesh.
    public OrvoGameObject CreateBoundsBox(Material material, float factor)
    {
        CacheMesh();
        if (mesh == null)
            return null;
        GameObject primitive = GameObject.CreatePrimitive((PrimitiveType)0);
        Vector3 extent = mesh.bounds.extents;
        Transform placed = primitive.transform;
        placed.localScale =
            new Vector3(Mathf.Abs(extent.x), Mathf.Abs(extent.y), Mathf.Abs(extent.z)) * factor;
        if (primitive.renderer != null)
            primitive.renderer.sharedMaterial = material;
        ++suppressAutoSetup;
        OrvoGameObject made = primitive.AddComponent<OrvoGameObject>();
        --suppressAutoSetup;
        made.Setup(primitive, false, false, true, true);
        made.BakeScale();
        placed.position = transform.position;
        placed.parent = cachedTransform != null ? cachedTransform : transform;
        Collider trigger = primitive.collider;
        if (trigger == null)
            trigger = primitive.AddComponent<BoxCollider>();
        trigger.isTrigger = true;
        Rigidbody body = primitive.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.isKinematic = true;
        return made;
    }

    // A copy of the game object on its layer with this object's material; the option does nothing.
    public GameObject CloneObject(bool option)
    {
        GameObject copy = (GameObject)Instantiate(gameObject);
        copy.layer = gameObject.layer;
        Renderer copied = copy.renderer;
        if (copied != null && objectRenderer != null)
            copied.sharedMaterial = objectRenderer.sharedMaterial;
        return copy;
    }
}
}
