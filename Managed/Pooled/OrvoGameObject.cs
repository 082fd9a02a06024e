using System;
using System.Collections.Generic;
using VornaEngine;

namespace Orvo
{
// The framework object: a uniform handle on one game object of the scene (an effect, marker or
// overlay). Its one-time set-up records the transform, renderer, mesh and materials, builds a tree
// of framework objects over the children and puts the object in the live registry, searchable by
// name; the appearance layer (the other files of this class) is what effect jobs animate.
//
// The live registry is a list in set-up order between two hidden sentinels; an object leaves it
// when it is destroyed. Main thread only. The framework reports nothing: operations answer null
// or false, or leave out what a missing part (renderer, mesh, material) would need.
public partial class OrvoGameObject : MonoBehaviour, IOrvoEffectTarget
{
    const float kBakeTolerance = 0.0001f;
    const int kShaderPropertyCapacity = 32;

    // --- Run-time state (never serialized: a copy of a set-up object sets itself up again) ---

    [NonSerialized]
    public List<OrvoShaderProperty> shaderProperties;
    [NonSerialized]
    public OrvoShaderProperty tintProperty;
    [NonSerialized]
    public OrvoShaderProperty secondTintProperty;
    [NonSerialized]
    public OrvoShaderProperty colorProperty;
    [NonSerialized]
    public OrvoShaderProperty fadeProperty;
    [NonSerialized]
    public OrvoShaderProperty pulseProperty;
    [NonSerialized]
    public OrvoShaderProperty[] floatSlots = new OrvoShaderProperty[4];
    [NonSerialized]
    public OrvoShaderProperty uvTransformProperty;
    [NonSerialized]
    public OrvoShaderProperty[] vectorSlots = new OrvoShaderProperty[4];
    [NonSerialized]
    public OrvoShaderProperty tilingOffsetProperty;
    [NonSerialized]
    public OrvoGameObject nextLive;
    [NonSerialized]
    public OrvoGameObject previousLive;
    [NonSerialized]
    public List<Vector2[]> uvSets;
    [NonSerialized]
    public OrvoGameObject nextDirty;
    [NonSerialized]
    public OrvoGameObject[] children;
    [NonSerialized]
    public Mesh overlayMesh;
    [NonSerialized]
    public OrvoGameObject root;
    [NonSerialized]
    public Material[] baseMaterials;
    [NonSerialized]
    public Material[] overlayMaterials;
    [NonSerialized]
    public Component renderSource;
    [NonSerialized]
    public Renderer objectRenderer;
    [NonSerialized]
    public GameObject overlayObject;
    [NonSerialized]
    public OrvoGameObject nextInGroup;
    [NonSerialized]
    public OrvoGameObject previousInGroup;
    [NonSerialized]
    public OrvoGroup group;
    [NonSerialized]
    public Transform cachedTransform;
    [NonSerialized]
    public MeshFilter meshFilter;
    [NonSerialized]
    public Mesh mesh;
    [NonSerialized]
    public Material[] setupMaterials;
    [NonSerialized]
    public bool isSetUp;
    [NonSerialized]
    public Vector3 recordedScale;
    [NonSerialized]
    public bool hasOverlay;
    [NonSerialized]
    public bool inUse;
    [NonSerialized]
    public bool isDirty;
    [NonSerialized]
    public int childCount;
    [NonSerialized]
    public int uvSetCount;
    [NonSerialized]
    public int overlayIndexA = -1;
    [NonSerialized]
    public int overlayIndexB = -1;
    [NonSerialized]
    public int baseRenderQueue;
    [NonSerialized]
    public int vertexCount;
    [NonSerialized]
    public int alternateOn;

    // --- Settings of the scene or prefab ---

    public Material[] alternateMaterials;
    public Material overlayMaterialA;
    public Material overlayMaterialB;

    public bool startActive;
    public bool rendererEnabledAtStart;
    public bool bakeScale;
    public bool adoptChildren;
    public Color overlayColorA;
    public Color overlayColorB;
    public bool overlayToChildren;
    public bool overlayAtStart;

    // --- Class-wide ---

    static OrvoGameObject liveHead;
    static OrvoGameObject liveTail;
    // While above 0, Awake leaves the set-up to whoever added the component.
    static int suppressAutoSetup;
    static bool frameworkReady;
    static MaterialPropertyBlock sharedPropertyBlock;

    public OrvoGameObject()
    {
        uvSets = new List<Vector2[]>();
        startActive = true;
        rendererEnabledAtStart = true;
        overlayColorA = new Color(1f, 1f, 1f, 1f);
        overlayColorB = new Color(1f, 1f, 1f, 1f);
    }

    // --- Engine messages and hooks ---

    // Called by a group filler right after a copy has joined its group.
    public virtual void OnGroupCreated()
    {
    }

    public virtual void Awake()
    {
        if (suppressAutoSetup == 0 && !isSetUp)
            Setup(gameObject, bakeScale, adoptChildren, startActive, rendererEnabledAtStart);
    }

    // Overrides call this, so that a deactivated object still goes back to its group.
    public virtual void OnDisable()
    {
        if (group != null)
            group.Return(this);
    }

    public virtual void OnDestroy()
    {
        if (isSetUp)
            UnlinkLive();
        // A destroyed object must not be handed out again by its group.
        if (group != null)
            group.Remove(this);
    }

    // --- Set-up ---

    public static void InitFramework()
    {
        frameworkReady = true;
        suppressAutoSetup = 1;
        liveHead = MakeSentinel(OrvoNames.LiveHead);
        liveTail = MakeSentinel(OrvoNames.LiveTail);
        suppressAutoSetup = 0;
        liveHead.nextLive = liveTail;
        liveHead.previousLive = null;
        liveTail.nextLive = null;
        liveTail.previousLive = liveHead;
        sharedPropertyBlock = new MaterialPropertyBlock();
    }

    // Until the next InitFramework, the registry counts as not made (a scene that owned it ends).
    public static void ForgetFramework()
    {
        frameworkReady = false;
    }

    static OrvoGameObject MakeSentinel(string name)
    {
        GameObject holder = new GameObject(name);
        OrvoGameObject sentinel = holder.AddComponent<OrvoGameObject>();
        sentinel.SetActive(false);
        holder.hideFlags = HideFlags.HideInHierarchy | HideFlags.HideInInspector;
        return sentinel;
    }

    // Adds a framework object to target with the given overlay materials and sets it up.
    public static OrvoGameObject Attach(GameObject target, bool bake, bool adopt, Material overlayA,
                                        Material overlayB)
    {
        if (target == null)
            return null;
        suppressAutoSetup = 1;
        OrvoGameObject attached = target.AddComponent<OrvoGameObject>();
        suppressAutoSetup = 0;
        if (attached != null)
        {
            attached.overlayMaterialA = overlayA;
            attached.overlayMaterialB = overlayB;
            attached.Setup(target, bake, adopt, true, true);
        }
        return attached;
    }

    // The one-time set-up; false when target is null, the object is set up already, or a
    // not yet set-up ancestor that bakes its scale will set it up from its own set-up.
    public bool Setup(GameObject target, bool bake, bool adopt, bool active, bool rendererEnabled)
    {
        if (!frameworkReady)
            InitFramework();
        if (target == null || isSetUp)
            return false;
        for (Transform above = target.transform.parent; above != null; above = above.parent)
        {
            OrvoGameObject ancestor = above.GetComponent<OrvoGameObject>();
            if (ancestor != null && ancestor.bakeScale && !ancestor.isSetUp)
                return false;
        }
        isSetUp = true;
        LinkLive();

        cachedTransform = transform;
        renderSource = GetComponentRecursive<SkinnedMeshRenderer>();
        objectRenderer = renderSource != null ? (Renderer)renderSource : renderer;
        hasOverlay = overlayMaterialA != null || overlayMaterialB != null;
        bool hasRenderer = objectRenderer != null;
        if (hasRenderer)
        {
            shaderProperties = new List<OrvoShaderProperty>(kShaderPropertyCapacity);
            setupMaterials = objectRenderer.sharedMaterials;
            RecordShaderProperties(setupMaterials);
            RecordShaderProperties(alternateMaterials);
            if (hasOverlay)
                baseMaterials = objectRenderer.sharedMaterials;
            Material shared = objectRenderer.sharedMaterial;
            if (shared != null)
                baseRenderQueue = shared.renderQueue;
        }

        gameObject.SetActive(active);
        nextDirty = null;
        isDirty = false;
        if (hasRenderer)
            objectRenderer.enabled = rendererEnabled;

        childCount = 0;
        recordedScale = cachedTransform.localScale;
        if (bake)
        {
            if (Mathf.Abs(recordedScale.x - 1f) > kBakeTolerance ||
                Mathf.Abs(recordedScale.y - 1f) > kBakeTolerance ||
                Mathf.Abs(recordedScale.z - 1f) > kBakeTolerance)
                BakeScale();
            cachedTransform.localScale = new Vector3(1f, 1f, 1f);
        }

        ++suppressAutoSetup;
        int count = cachedTransform.childCount;
        children = new OrvoGameObject[count];
        for (int i = 0; i < count; ++i)
            children[childCount++] =
                SetupChild(cachedTransform.GetChild(i), bake, adopt, active, rendererEnabled);
        --suppressAutoSetup;
        if (childCount < 1)
            overlayToChildren = false;

        if (hasOverlay)
        {
            PrepareOverlay();
            SetOverlayColorA(overlayColorA);
            SetOverlayColorB(overlayColorB);
        }
        if (renderSource != null)
            root = this;
        else
        {
            OrvoGameObject top = cachedTransform.root.GetComponent<OrvoGameObject>();
            root = top != null ? top : this;
        }
        if (overlayAtStart)
            SetOverlay(true);
        return true;
    }

    // A child that carries a framework object sets itself up with its own settings; an adopting
    // parent gives the others one with its own; plain children take the recorded scale and their
    // descendants are searched. Answers the child's framework object, or null.
    OrvoGameObject SetupChild(Transform child, bool bake, bool adopt, bool active, bool rendererEnabled)
    {
        OrvoGameObject c = child.GetComponent<OrvoGameObject>();
        if (c != null)
        {
            if (bake)
                ScaleChild(child);
            c.Setup(c.gameObject, c.bakeScale, c.adoptChildren, c.startActive, c.rendererEnabledAtStart);
            return c;
        }
        if (adopt)
        {
            if (bake)
                ScaleChild(child);
            c = child.gameObject.AddComponent<OrvoGameObject>();
            if (c != null)
                c.Setup(child.gameObject, bake, true, active, rendererEnabled);
            return c;
        }
        ScaleChild(child);
        SetupDescendants(child.gameObject);
        return null;
    }

    void ScaleChild(Transform child)
    {
        child.localPosition = Vector3.Scale(child.localPosition, recordedScale);
        child.localScale = Vector3.Scale(child.localScale, recordedScale);
    }

    // Sets up the framework objects below node that no framework object above them reaches;
    // answers the number of direct children visited.
    public int SetupDescendants(GameObject node)
    {
        Transform parent = node.transform;
        int count = parent.childCount;
        for (int i = 0; i < count; ++i)
        {
            Transform child = parent.GetChild(i);
            OrvoGameObject c = child.GetComponent<OrvoGameObject>();
            if (c != null)
                c.Setup(c.gameObject, c.bakeScale, c.adoptChildren, c.startActive, c.rendererEnabledAtStart);
            else
                SetupDescendants(child.gameObject);
        }
        return count;
    }

    // --- Registry, activation, groups ---

    public void SetActive(bool active)
    {
        gameObject.SetActive(active);
    }

    // The first live object of that name, in set-up order; null when none has it.
    public static OrvoGameObject FindByName(string name)
    {
        if (!frameworkReady)
            return null;
        for (OrvoGameObject o = liveHead.nextLive; !ReferenceEquals(o, liveTail); o = o.nextLive)
            if (string.Equals(o.name, name, StringComparison.Ordinal))
                return o;
        return null;
    }

    public void LinkLive()
    {
        nextLive = liveTail;
        previousLive = liveTail.previousLive;
        liveTail.previousLive.nextLive = this;
        liveTail.previousLive = this;
    }

    public void UnlinkLive()
    {
        previousLive.nextLive = nextLive;
        nextLive.previousLive = previousLive;
    }

    public void SetRendererEnabled(bool enabled, bool recursive)
    {
        if (objectRenderer != null)
            objectRenderer.enabled = enabled;
        if (!recursive || children == null)
            return;
        for (int i = 0; i < childCount; ++i)
            if (!ReferenceEquals(children[i], null))
                children[i].SetRendererEnabled(enabled, true);
    }

    // Joins the group's free list, deactivated.
    public void SetGroup(OrvoGroup owner)
    {
        group = owner;
        if (owner == null)
            return;
        SetActive(false);
        owner.AddFree(this);
    }

    // --- The effect driver's dirty list ---

    bool IOrvoEffectTarget.IsDirty
    {
        get {
            return isDirty;
        }
        set {
            isDirty = value;
        }
    }

    // A framework object is only ever linked to framework objects.
    IOrvoEffectTarget IOrvoEffectTarget.NextDirty
    {
        get {
            return nextDirty;
        }
        set {
            nextDirty = (OrvoGameObject)value;
        }
    }
}
}
