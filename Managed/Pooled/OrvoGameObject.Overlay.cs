using VornaEngine;

namespace Orvo
{
// Highlight overlays and the alternate material set. An overlay is drawn with extra materials:
// appended to the object's own when its mesh has one sub-mesh, else on a hidden child that holds
// the object's meshes combined. While an overlay shows, the object draws at queue 2449, the first
// overlay material just before it and the second just after.
public partial class OrvoGameObject
{
    public const int OverlayRenderQueue = 2449;

    // Copies of the overlay materials, in slots of their own (overlayIndexA and B; -1 when unset).
    public void PrepareOverlay()
    {
        CacheMesh();
        int overlays = (overlayMaterialA != null ? 1 : 0) + (overlayMaterialB != null ? 1 : 0);
        bool separateObject = (mesh != null && mesh.subMeshCount > 1) || gameObject.isStatic;
        if (separateObject)
        {
            if (overlays >= 1)
            {
                overlayMaterials = new Material[overlays];
                AddOverlayCopies(0);
                BuildOverlayObject();
            }
        }
        else if (baseMaterials != null)
        {
            int count = baseMaterials.Length;
            overlayMaterials = new Material[count + overlays];
            baseMaterials.CopyTo(overlayMaterials, 0);
            AddOverlayCopies(count);
        }
        if (overlayMaterials == null)
            return;
        if (overlayIndexA >= 0)
            overlayMaterials[overlayIndexA].SetColor(OrvoNames.OverlayColor, overlayColorA);
        if (overlayIndexB >= 0)
            overlayMaterials[overlayIndexB].SetColor(OrvoNames.OverlayColor, overlayColorB);
    }

    void AddOverlayCopies(int first)
    {
        int slot = first;
        if (overlayMaterialA != null)
        {
            overlayIndexA = slot;
            overlayMaterials[slot++] = new Material(overlayMaterialA);
        }
        if (overlayMaterialB != null)
        {
            overlayIndexB = slot;
            overlayMaterials[slot] = new Material(overlayMaterialB);
        }
    }

    // A hidden, inactive child drawing the meshes of the object and its children as one mesh.
    public void BuildOverlayObject()
    {
        // The meshes go in in the object's own space, so the child can sit at the identity.
        Matrix4x4 toLocal = cachedTransform.worldToLocalMatrix;
        MeshFilter[] filters = GetComponentsRecursive<MeshFilter>(true);
        int count = 0;
        foreach (MeshFilter filter in filters)
            if (IsOverlaySource(filter))
                ++count;
        CombineInstance[] entries = new CombineInstance[count];
        count = 0;
        foreach (MeshFilter filter in filters)
        {
            if (!IsOverlaySource(filter))
                continue;
            entries[count].mesh = filter.sharedMesh;
            entries[count].transform = toLocal * filter.transform.localToWorldMatrix;
            ++count;
        }
        overlayMesh = new Mesh();
        overlayMesh.CombineMeshes(entries);
        overlayMesh.Optimize();
        overlayMesh.RecalculateBounds();

        GameObject child = new GameObject(OrvoNames.OverlayObject);
        MeshFilter childFilter = child.AddComponent<MeshFilter>();
        MeshRenderer childRenderer = child.AddComponent<MeshRenderer>();
        childFilter.sharedMesh = overlayMesh;
        Transform childTransform = child.transform;
        childTransform.parent = cachedTransform;
        childTransform.localPosition = new Vector3(0f, 0f, 0f);
        childTransform.localRotation = Quaternion.Identity;
        childTransform.localScale = new Vector3(1f, 1f, 1f);
        child.SetActive(false);
        childRenderer.sharedMaterials = overlayMaterials;
        overlayObject = child;
    }

    // The overlay children of framework objects below are not drawn into this one's.
    static bool IsOverlaySource(MeshFilter filter)
    {
        return filter.sharedMesh != null && filter.gameObject.name != OrvoNames.OverlayObject;
    }

    public void SetOverlay(bool on)
    {
        if (overlayMesh != null)
        {
            if (on)
            {
                overlayObject.SetActive(true);
                Renderer overlayRenderer = overlayObject.renderer;
                overlayRenderer.sharedMaterials = overlayMaterials;
                SetRenderQueues(overlayRenderer.materials, OverlayRenderQueue);
                if (objectRenderer != null)
                    SetAllRenderQueues(objectRenderer.materials, OverlayRenderQueue);
            }
            else
            {
                if (objectRenderer != null)
                    objectRenderer.sharedMaterials = baseMaterials;
                overlayObject.SetActive(false);
            }
            return;
        }
        ShowOverlayOn(objectRenderer, on);
        if (!overlayToChildren || root == null || root.children == null)
            return;
        for (int i = 0; i < root.childCount; ++i)
        {
            OrvoGameObject child = root.children[i];
            if (!ReferenceEquals(child, null) && child.objectRenderer != null)
                ShowOverlayOn(child.objectRenderer, on);
        }
    }

    void ShowOverlayOn(Renderer target, bool on)
    {
        if (target == null || (on ? overlayMaterials : baseMaterials) == null)
            return;
        if (on)
        {
            target.sharedMaterials = overlayMaterials;
            SetRenderQueues(target.materials, OverlayRenderQueue);
        }
        else
            target.sharedMaterials = baseMaterials;
    }

    public void SetRenderQueues(Material[] materials, int queue)
    {
        if (materials == null)
            return;
        for (int i = 0; i < materials.Length; ++i)
        {
            if (materials[i] == null)
                continue;
            if (i == overlayIndexA)
                materials[i].renderQueue = queue - 1;
            else if (i == overlayIndexB)
                materials[i].renderQueue = queue + 1;
            else
                materials[i].renderQueue = queue;
        }
    }

    public void SetAllRenderQueues(Material[] materials, int queue)
    {
        if (materials == null)
            return;
        foreach (Material material in materials)
            if (material != null)
                material.renderQueue = queue;
    }

    public void ToggleAlternateMaterials()
    {
        if (alternateMaterials == null || alternateMaterials.Length == 0 || objectRenderer == null)
            return;
        ApplyPropertyBlock();
        if (alternateOn == 0)
        {
            alternateOn = 1;
            objectRenderer.sharedMaterials = alternateMaterials;
        }
        else
        {
            alternateOn = 0;
            objectRenderer.sharedMaterials = setupMaterials;
        }
    }
}
}
