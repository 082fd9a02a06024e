using System;
using System.Collections.Generic;
using VornaEngine;

namespace Orvo
{
// A ring of randomly placed, turned and scaled copies of one or two prefabs, merged into one mesh
// under a holder object that ends up parented to the field. Game code derives from it and calls
// Build.
public class OrvoScatterField : OrvoGameObject
{
    public const string HolderName = "OrvoScatterHolder";
    const float kTwoPi = 6.2831855f;

    public GameObject prefabA;
    public GameObject prefabB;
    public float maxScale;
    public int count;
    public float innerRadius;
    public float ringWidth;

    // Null: the engine's shared generator.
    [NonSerialized]
    public IOrvoRandom random;

    // The holder made by the last Build.
    public static GameObject holder { get; private set; }

    public OrvoScatterField()
    {
        maxScale = 1f;
        count = 128;
        innerRadius = 32f;
        ringWidth = 8f;
    }

    public virtual void Build()
    {
        IOrvoRandom draw = random != null ? random : OrvoEngineRandom.Shared;
        if (maxScale < 1f)
            maxScale = 1f;
        holder = new GameObject(HolderName, typeof(MeshFilter), typeof(MeshRenderer));
        Renderer holderRenderer = holder.renderer;
        if (holderRenderer != null && prefabA != null && prefabA.renderer != null)
            holderRenderer.sharedMaterial = prefabA.renderer.sharedMaterial;
        holder.SetActive(true);
        Transform holderTransform = holder.transform;

        for (int i = 0; i < count; ++i)
        {
            float angle = (float)i / count * kTwoPi;
            float x = Mathf.Sin(angle) * draw.Range(innerRadius, innerRadius + ringWidth);
            float z = Mathf.Cos(angle) * draw.Range(innerRadius, innerRadius + ringWidth);
            GameObject chosen = draw.Range(0, 100) < 70 || prefabB == null ? prefabA : prefabB;
            if (chosen == null)
                continue;
            GameObject copy = (GameObject)Instantiate(chosen);
            if (copy.renderer != null && chosen.renderer != null)
                copy.renderer.sharedMaterial = chosen.renderer.sharedMaterial;
            Transform t = copy.transform;
            t.parent = holderTransform;
            t.localPosition = new Vector3(x, 0f, z);
            t.localRotation = RandomRotation(draw);
            float scale = draw.Range(0, 100) > 74 ? 1f : draw.Range(1f, maxScale);
            t.localScale = new Vector3(scale, scale, scale);
            copy.SetActive(true);
        }

        MeshFilter[] filters = holder.GetComponentsRecursive<MeshFilter>(true);
        List<CombineInstance> entries = new List<CombineInstance>(filters.Length);
        for (int i = 0; i < filters.Length; ++i)
        {
            Mesh shared = filters[i].sharedMesh;
            if (shared == null)
                continue;
            CombineInstance entry = new CombineInstance();
            entry.mesh = shared;
            entry.transform = filters[i].transform.localToWorldMatrix;
            entries.Add(entry);
            GameObject owner = filters[i].gameObject;
            // The holder's own filter never has a mesh yet, so it never gets here.
            if (owner != holder)
                Destroy(owner);
        }

        MeshFilter holderFilter = holder.GetComponent<MeshFilter>();
        if (holderFilter != null)
        {
            Mesh merged = new Mesh();
            holderFilter.mesh = merged;
            merged.CombineMeshes(entries.ToArray());
            merged.Optimize();
            merged.RecalculateBounds();
        }

        holderTransform.parent = transform;
        holderTransform.localPosition = Vector3.Zero;
        holderTransform.localRotation = Quaternion.Identity;
        holderTransform.localScale = Vector3.One;
    }

    // A uniform rotation from three draws of the field's generator.
    static Quaternion RandomRotation(IOrvoRandom draw)
    {
        float u1 = draw.Value;
        float u2 = draw.Value * kTwoPi;
        float u3 = draw.Value * kTwoPi;
        float a = Mathf.Sqrt(1f - u1);
        float b = Mathf.Sqrt(u1);
        return new Quaternion(a * Mathf.Sin(u2), a * Mathf.Cos(u2), b * Mathf.Sin(u3), b * Mathf.Cos(u3));
    }
}
}
