using System.Collections.Generic;
using Orvo;
using VornaEngine;

// The framework object's set-up on small hierarchies built in code, one printed line per case
// ("OrvoProbe <case>: ..."): deferral to a baking ancestor, adoption, scale baking and its
// tolerance, the recorded shader properties, overlays on a one-sub-mesh object, alternate
// materials, the renderer switch over children, and a group's lists.
public class OrvoSetupProbe : MonoBehaviour
{
    Material withFade;
    Material withoutFade;

    void Start()
    {
        withFade = new Material(OrvoSmokeShaders.Base);
        withFade.name = "WithFade";
        withoutFade = new Material(OrvoSmokeShaders.Sprite);
        withoutFade.name = "WithoutFade";
        Deferral();
        Adoption();
        BakingTolerance();
        PlainChildrenTakeTheScale();
        BakedCapsuleAndMeshColliders();
        RecordedProperties();
        OverlayOnOneSubMesh();
        AlternateMaterials();
        RendererSwitchOverChildren();
        SameNames();
        GroupLists();
        UVSets();
        BoundsBoxAndClone();
    }

    static void Log(string name, string text)
    {
        Debug.Log("OrvoProbe " + name + ": " + text);
    }

    static GameObject Node(string name, Transform parent, Vector3 localPosition)
    {
        GameObject node = new GameObject(name);
        if (parent != null)
            node.transform.parent = parent;
        node.transform.localPosition = localPosition;
        return node;
    }

    static GameObject MeshNode(string name, Transform parent, Material material)
    {
        GameObject node = Node(name, parent, Vector3.Zero);
        node.AddComponent<MeshFilter>().sharedMesh = OrvoSmokeMeshes.Quad();
        node.AddComponent<MeshRenderer>().sharedMaterial = material;
        return node;
    }

    // A framework object added to an inactive node, so its settings can be made before Awake.
    static OrvoGameObject Pending(GameObject node)
    {
        node.SetActive(false);
        return node.AddComponent<OrvoGameObject>();
    }

    static string V(Vector3 v)
    {
        return v.x.ToString("0.####") + "," + v.y.ToString("0.####") + "," + v.z.ToString("0.####");
    }

    void Deferral()
    {
        GameObject parent = Node("BakingParent", null, Vector3.Zero);
        parent.transform.localScale = new Vector3(2f, 2f, 2f);
        OrvoGameObject baking = Pending(parent);
        baking.bakeScale = true;
        GameObject child = Node("DeferredChild", parent.transform, new Vector3(1f, 0f, 0f));
        OrvoGameObject deferred = child.AddComponent<OrvoGameObject>();
        deferred.startActive = true;
        bool early = deferred.Setup(child, false, false, true, true);
        parent.SetActive(true);
        Log("deferral", "child alone " + early + ", after the parent " + deferred.isSetUp + " at " +
                            V(child.transform.localPosition) + ", parent scale " +
                            V(parent.transform.localScale) + ", parent's child slot " +
                            (baking.children[0] == deferred));
    }

    void Adoption()
    {
        GameObject parent = Node("Adopter", null, Vector3.Zero);
        GameObject plain = Node("Plain", parent.transform, Vector3.Zero);
        GameObject grandchild = Node("Grandchild", plain.transform, Vector3.Zero);
        OrvoGameObject adopter = OrvoGameObject.Attach(parent, false, true, null, null);
        OrvoGameObject adopted = plain.GetComponent<OrvoGameObject>();
        OrvoGameObject second = grandchild.GetComponent<OrvoGameObject>();
        Log("adoption", "child " + (adopted != null && adopted.isSetUp) + ", grandchild " +
                            (second != null && second.isSetUp) + ", slots " + adopter.childCount + "/" +
                            (adopter.children[0] == adopted) + ", roots " + (adopted.root == adopter) +
                            (second.root == adopter));
    }

    void BakingTolerance()
    {
        GameObject barely = MeshNode("Barely", null, withFade);
        barely.transform.localScale = new Vector3(1f, 1.00005f, 1f);
        OrvoGameObject.Attach(barely, true, false, null, null);
        GameObject twice = MeshNode("Twice", null, withFade);
        twice.transform.localScale = new Vector3(2f, 1f, 1f);
        OrvoGameObject baked = OrvoGameObject.Attach(twice, true, false, null, null);
        Log("bake tolerance", "unbaked corner " + V(barely.GetComponent<MeshFilter>().mesh.vertices[0]) +
                                  " scale " + V(barely.transform.localScale) + "; baked corner " +
                                  V(baked.mesh.vertices[0]) + " scale " + V(twice.transform.localScale) +
                                  " recorded " + V(baked.recordedScale));
    }

    void PlainChildrenTakeTheScale()
    {
        GameObject parent = Node("Doubled", null, Vector3.Zero);
        GameObject plain = Node("PlainChild", parent.transform, new Vector3(1f, 0.5f, 0f));
        GameObject framed = Node("FramedChild", parent.transform, new Vector3(0f, 1f, 0f));
        framed.AddComponent<OrvoGameObject>();
        parent.transform.localScale = new Vector3(2f, 2f, 2f);
        OrvoGameObject.Attach(parent, false, false, null, null);
        Log("scale without baking",
            "plain " + V(plain.transform.localPosition) + " x" + V(plain.transform.localScale) + ", framed " +
                V(framed.transform.localPosition) + " x" + V(framed.transform.localScale));
    }

    void BakedCapsuleAndMeshColliders()
    {
        GameObject capsuleNode = MeshNode("Capsule", null, withFade);
        capsuleNode.transform.localScale = new Vector3(2f, 3f, 2f);
        CapsuleCollider capsule = capsuleNode.AddComponent<CapsuleCollider>();
        capsule.radius = 0.5f;
        capsule.height = 2f;
        OrvoGameObject.Attach(capsuleNode, true, false, null, null);
        GameObject meshNode = MeshNode("MeshShape", null, withFade);
        meshNode.transform.localScale = new Vector3(3f, 1f, 1f);
        MeshCollider shape = meshNode.AddComponent<MeshCollider>();
        OrvoGameObject baked = OrvoGameObject.Attach(meshNode, true, false, null, null);
        Log("baked colliders", "capsule direction " + capsule.direction + " height " +
                                   capsule.height.ToString("0.##") + " radius " +
                                   capsule.radius.ToString("0.##") + "; mesh collider on the baked mesh " +
                                   (shape.sharedMesh == baked.mesh));
    }

    void RecordedProperties()
    {
        GameObject node = MeshNode("TwoMaterials", null, withFade);
        node.SetActive(false);
        node.renderer.sharedMaterials = new[] { withFade, withoutFade };
        OrvoGameObject o = node.AddComponent<OrvoGameObject>();
        node.SetActive(true);
        List<string> names = new List<string>();
        foreach (OrvoShaderProperty p in o.shaderProperties)
            names.Add(p.name + (p.kind == OrvoShaderProperty.FloatKind ? "(f)" : "(v)"));
        Log("recorded properties", string.Join(" ", names.ToArray()) + "; fade " +
                                       (o.fadeProperty == null ? "null" : "set") + ", uv " +
                                       (o.uvTransformProperty == null ? "null" : "set") + ", tiling " +
                                       (o.tilingOffsetProperty == null ? "null" : "set"));
    }

    static string Queues(Renderer target)
    {
        List<string> queues = new List<string>();
        foreach (Material material in target.sharedMaterials)
            queues.Add(material == null ? "none" : material.renderQueue.ToString());
        return string.Join(",", queues.ToArray());
    }

    void OverlayOnOneSubMesh()
    {
        GameObject node = MeshNode("OneSubMesh", null, withFade);
        OrvoGameObject o =
            OrvoGameObject.Attach(node, false, false, new Material(OrvoSmokeShaders.OverlayGlaze), null);
        string before = node.renderer.sharedMaterials.Length + " materials";
        o.SetOverlay(true);
        string on = node.renderer.sharedMaterials.Length + " materials, queues " + Queues(node.renderer);
        o.SetOverlay(false);
        Log("overlay on one sub-mesh", "slots A=" + o.overlayIndexA + " B=" + o.overlayIndexB + ", child " +
                                           (o.overlayObject == null ? "none" : o.overlayObject.name) + "; " +
                                           before + "; on " + on + "; off " +
                                           node.renderer.sharedMaterials.Length + " material " +
                                           node.renderer.sharedMaterial.name);
    }

    void AlternateMaterials()
    {
        GameObject node = MeshNode("Alternating", null, withFade);
        OrvoGameObject o = Pending(node);
        o.alternateMaterials = new[] { withoutFade };
        node.SetActive(true);
        List<string> shown = new List<string>();
        for (int i = 0; i < 3; ++i)
        {
            o.ToggleAlternateMaterials();
            shown.Add(node.renderer.sharedMaterial.name + "/" + o.alternateOn);
        }
        Log("alternate materials", string.Join(" ", shown.ToArray()));
    }

    void RendererSwitchOverChildren()
    {
        GameObject parent = MeshNode("Switched", null, withFade);
        GameObject plain = MeshNode("SwitchedPlain", parent.transform, withFade);
        GameObject framed = MeshNode("SwitchedFramed", parent.transform, withFade);
        framed.AddComponent<OrvoGameObject>();
        OrvoGameObject o = OrvoGameObject.Attach(parent, false, false, null, null);
        o.SetRendererEnabled(false, true);
        Log("renderer switch", "own " + parent.renderer.enabled + ", plain child " + plain.renderer.enabled +
                                   ", framed child " + framed.renderer.enabled + ", empty slot " +
                                   (o.children[0] == null));
    }

    void SameNames()
    {
        OrvoGameObject first = Node("Twin", null, Vector3.Zero).AddComponent<OrvoGameObject>();
        OrvoGameObject second = Node("Twin", null, Vector3.Zero).AddComponent<OrvoGameObject>();
        OrvoGameObject found = OrvoGameObject.FindByName("Twin");
        Log("same names", "first set up found " + (found == first) + ", second live " + second.isSetUp +
                              ", nothing named so " + (OrvoGameObject.FindByName("Nobody") == null));
    }

    void GroupLists()
    {
        GameObject prefab = MeshNode("Member", null, withFade);
        prefab.SetActive(false);
        prefab.AddComponent<OrvoGameObject>();
        GameObject holder = new GameObject("Group");
        holder.SetActive(false);
        OrvoGroupFiller filler = holder.AddComponent<OrvoGroupFiller>();
        filler.prefab = prefab;
        holder.SetActive(true);
        OrvoGroup group = filler.group;
        OrvoGameObject a = group.Take();
        OrvoGameObject b = group.Take();
        string third = group.Take() == null ? "null" : "an object";
        // Taken but never activated: deactivating it changes nothing.
        a.SetActive(false);
        string stillUsed = a.inUse + " " + (group.Take() == null);
        b.SetActive(true);
        b.SetActive(false);
        b.SetActive(false);
        OrvoGameObject again = group.Take();
        Log("group lists", "third take " + third + "; taken, never shown, deactivated: in use " + stillUsed +
                               "; shown and hidden twice then taken: same " + (again == b) + ", next " +
                               (group.Take() == null ? "null" : "an object"));
    }

    void UVSets()
    {
        GameObject node = MeshNode("Cells", null, withFade);
        OrvoGameObject o = OrvoGameObject.Attach(node, false, false, null, null);
        o.AddUVCells(0.5f, 0.5f, 2, 4);
        o.AddUVStripU(1f, 4);
        o.SetUVSet(3);
        string cell = V(o.mesh.uv[2]);
        o.SetUVSet(5);
        string strip = V(o.mesh.uv[2]);
        o.SetUVSet(8);
        o.SetUVSet(-1);
        Log("uv sets", o.uvSetCount + " sets of " + o.vertexCount + " vertices; cell 3 corner " + cell +
                           ", strip 1 corner " + strip + ", past the end " + V(o.mesh.uv[2]));
    }

    void BoundsBoxAndClone()
    {
        GameObject node = MeshNode("Boxed", null, withFade);
        node.transform.position = new Vector3(5f, 0f, 0f);
        OrvoGameObject o = OrvoGameObject.Attach(node, false, false, null, null);
        OrvoGameObject box = o.CreateBoundsBox(withoutFade, 4f);
        Transform placed = box.cachedTransform;
        GameObject copy = o.CloneObject(false);
        Log("bounds box and clone",
            "box at " + V(placed.position) + " under " + placed.parent.name + ", scale " +
                V(placed.localScale) + ", trigger " + box.collider.isTrigger + ", kinematic " +
                box.rigidbody.isKinematic + " gravity " + box.rigidbody.useGravity + ", live " + box.isSetUp +
                "; clone material " + copy.renderer.sharedMaterial.name + " layer " + copy.layer);
    }
}
