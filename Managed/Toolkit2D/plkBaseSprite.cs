using System;
using System.Collections.Generic;
using VornaEngine;

// The base of every sprite kind: binds its game object to one definition of a collection and
// keeps the colour, scale, render layer and sprite id. Every setter rebuilds what it changes
// before it returns, through six operations each kind implements:
//
//   colour                   UpdateColors
//   scale, flips             UpdateVertices, UpdateCollider, SpriteChanged
//   sprite id, same layout   UpdateVertices, UpdateMaterial, UpdateCollider, SpriteChanged
//   sprite id, other layout  UpdateGeometry, UpdateMaterial, UpdateCollider, SpriteChanged
//   ForceBuild               Build, SpriteChanged
//
// The colliders a definition asks for are made and sized in .Colliders. Nothing here throws:
// misuse is logged and the sprite stays as it was.
[RequireComponentTypes(typeof(MeshFilter), typeof(MeshRenderer))]
public abstract partial class plkBaseSprite : MonoBehaviour, plkSpriteCollectionUser
{
    // Points of a rectangle, row by row from the lower left; the column is the value mod 3, the
    // row the value div 3, y up.
    public enum Anchor
    {
        LowerLeft = 0,
        LowerCenter = 1,
        LowerRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        UpperLeft = 6,
        UpperCenter = 7,
        UpperRight = 8,
    }

    public plkSpriteCollectionData collection;
    // The collection's effective data, resolved on first need.
    [NonSerialized]
    public plkSpriteCollectionData collectionInst;
    [SerializeField]
    protected Color m_Color = Color.White;
    [SerializeField]
    protected Vector3 m_Scale = Vector3.One;
    [SerializeField]
    protected int m_SpriteId;
    // The renderer's sorting order, and the depth bias of the mesh bounds.
    public int renderLayer;

    [NonSerialized]
    Renderer m_CachedRenderer;

    public event Action<plkBaseSprite> SpriteChanged;

    protected virtual void Awake()
    {
        if (collection != null)
            collectionInst = collection.EffectiveData;
        Renderer found = CachedRenderer;
        if (found != null)
            found.sortingOrder = renderLayer;
    }

    public virtual bool UsesSpriteCollection(plkSpriteCollectionData other)
    {
        return collection == other;
    }

    // Stores the collection without rebuilding; the sprite id is brought inside its definitions
    // so that later changes never read past them.
    public plkSpriteCollectionData Collection
    {
        get {
            return collection;
        }
        set {
            if (value == null)
            {
                Debug.LogError("Sprite '" + name + "': a sprite's collection cannot be set to none");
                return;
            }
            collection = value;
            collectionInst = value.EffectiveData;
            m_SpriteId = Mathf.Clamp(m_SpriteId, 0, Math.Max(0, DefinitionCount - 1));
        }
    }

    // The resolved data is a managed cache: a destroyed collection's data stays readable, so a
    // reference alone says it is there (this runs on every frame change).
    public void InitCollectionData()
    {
        if (ReferenceEquals(collectionInst, null) && collection != null)
            collectionInst = collection.EffectiveData;
    }

    // Collection data is read through the managed reference alone: its fields stay readable even
    // after its object is destroyed, and these run on every frame change.
    protected int DefinitionCount
    {
        get {
            plkSpriteDefinition[] found =
                ReferenceEquals(collectionInst, null) ? null : collectionInst.definitions;
            return found == null ? 0 : found.Length;
        }
    }

    public Color color
    {
        get {
            return m_Color;
        }
        set {
            if (!Color.NotEqual(m_Color, value))
                return;
            m_Color = value;
            InitCollectionData();
            UpdateColors();
        }
    }

    public Vector3 scale
    {
        get {
            return m_Scale;
        }
        set {
            if (!Vector3.NotEqual(m_Scale, value))
                return;
            m_Scale = value;
            InitCollectionData();
            UpdateVertices();
            UpdateCollider();
            RaiseSpriteChanged();
        }
    }

    public bool FlipX
    {
        get {
            return m_Scale.x < 0f;
        }
        set {
            scale = new Vector3(Math.Abs(m_Scale.x) * (value ? -1f : 1f), m_Scale.y, m_Scale.z);
        }
    }

    public bool FlipY
    {
        get {
            return m_Scale.y < 0f;
        }
        set {
            scale = new Vector3(m_Scale.x, Math.Abs(m_Scale.y) * (value ? -1f : 1f), m_Scale.z);
        }
    }

    public int spriteId
    {
        get {
            return m_SpriteId;
        }
        set {
            if (value == m_SpriteId)
                return;
            InitCollectionData();
            int count = DefinitionCount;
            if (count == 0)
            {
                Debug.LogError("Sprite '" + name + "': its collection holds no sprites");
                return;
            }
            value = Mathf.Clamp(value, 0, count - 1);
            plkSpriteDefinition[] found = collectionInst.definitions;
            plkSpriteDefinition next = found[value];
            plkSpriteDefinition current = m_SpriteId >= 0 && m_SpriteId < count ? found[m_SpriteId] : null;
            bool sameLayout = current != null && next != null &&
                              GetCurrentVertexCount() == next.positions.Length &&
                              current.customGeometry == next.customGeometry;
            m_SpriteId = value;
            if (sameLayout)
                UpdateVertices();
            else
                UpdateGeometry();
            UpdateMaterial();
            UpdateCollider();
            RaiseSpriteChanged();
        }
    }

    public void SetSprite(int newSpriteId)
    {
        spriteId = newSpriteId;
    }

    public bool SetSprite(string spriteName)
    {
        int id = collection != null ? collection.FindSpriteId(spriteName, -1) : -1;
        if (id < 0)
        {
            Debug.LogError("Sprite '" + name + "': no sprite named '" + spriteName + "'");
            return false;
        }
        SetSprite(id);
        return true;
    }

    public void SetSprite(plkSpriteCollectionData newCollection, int newSpriteId)
    {
        if (!ReferenceEquals(newCollection, collection) && newCollection == null)
        {
            Debug.LogError("Sprite '" + name + "': a sprite's collection cannot be set to none");
            return;
        }
        bool changed = false;
        // The same reference is the same collection, without asking the engine.
        if (!ReferenceEquals(newCollection, collection) && newCollection != collection)
        {
            collection = newCollection;
            collectionInst = newCollection.EffectiveData;
            m_SpriteId = -1;
            changed = true;
        }
        spriteId = newSpriteId;
        if (changed)
            UpdateMaterial();
    }

    public bool SetSprite(plkSpriteCollectionData newCollection, string spriteName)
    {
        int id = newCollection != null ? newCollection.FindSpriteId(spriteName, -1) : -1;
        if (id < 0)
        {
            Debug.LogError("Sprite '" + name + "': no sprite named '" + spriteName + "'");
            return false;
        }
        SetSprite(newCollection, id);
        return true;
    }

    // A missing name answers 0, as callers rely on; debug builds say so once per name.
    public int GetSpriteIdByName(string spriteName)
    {
        InitCollectionData();
        if (collectionInst == null)
            return 0;
        int id = collectionInst.FindSpriteId(spriteName, -1);
        if (id >= 0)
            return id;
        if (Debug.isDebugBuild)
            collectionInst.WarnMissingName(spriteName);
        return 0;
    }

    // The definition at the sprite id, or null without collection data or outside it.
    public plkSpriteDefinition GetCurrentSpriteDef()
    {
        InitCollectionData();
        return CurrentDefinition;
    }

    public plkSpriteDefinition CurrentSprite
    {
        get {
            return GetCurrentSpriteDef();
        }
    }

    // The current definition as the kinds read it, without resolving the collection data.
    protected plkSpriteDefinition CurrentDefinition
    {
        get {
            if (ReferenceEquals(collectionInst, null))
                return null;
            plkSpriteDefinition[] found = collectionInst.definitions;
            return found != null && m_SpriteId >= 0 && m_SpriteId < found.Length ? found[m_SpriteId] : null;
        }
    }

    public int GetSpriteVertexCount()
    {
        InitCollectionData();
        plkSpriteDefinition definition = CurrentDefinition;
        return definition == null ? 0 : definition.positions.Length;
    }

    public int GetSpriteIndexCount()
    {
        InitCollectionData();
        plkSpriteDefinition definition = CurrentDefinition;
        return definition == null ? 0 : definition.indices.Length;
    }

    // The renderer is a component the sprite requires, so it lives as long as the sprite: once
    // found, the reference stands.
    public Renderer CachedRenderer
    {
        get {
            if (ReferenceEquals(m_CachedRenderer, null))
                m_CachedRenderer = renderer;
            return m_CachedRenderer;
        }
    }

    // An equal order leaves renderLayer as it is.
    public int SortingOrder
    {
        get {
            Renderer found = CachedRenderer;
            return found != null ? found.sortingOrder : renderLayer;
        }
        set {
            Renderer found = CachedRenderer;
            if (found == null || found.sortingOrder == value)
                return;
            renderLayer = value;
            found.sortingOrder = value;
        }
    }

    public Bounds GetTrimmedBounds()
    {
        plkSpriteDefinition definition = CurrentDefinition;
        return definition == null ? new Bounds(Vector3.Zero, Vector3.Zero)
                                  : ScaledBounds(definition.trimmedBounds);
    }

    public Bounds GetFullBounds()
    {
        plkSpriteDefinition definition = CurrentDefinition;
        return definition == null ? new Bounds(Vector3.Zero, Vector3.Zero)
                                  : ScaledBounds(definition.fullBounds);
    }

    Bounds ScaledBounds(Vector3[] centreAndSize)
    {
        if (centreAndSize == null || centreAndSize.Length < 2)
            return new Bounds(Vector3.Zero, Vector3.Zero);
        Vector3 c = centreAndSize[0], s = centreAndSize[1];
        Vector3 centre = new Vector3((float)((double)c.x * m_Scale.x), (float)((double)c.y * m_Scale.y),
                                     (float)((double)c.z * m_Scale.z));
        Vector3 size = new Vector3((float)((double)s.x * Math.Abs(m_Scale.x)),
                                   (float)((double)s.y * Math.Abs(m_Scale.y)),
                                   (float)((double)s.z * Math.Abs(m_Scale.z)));
        return new Bounds(centre, size);
    }

    // Later render layers sit nearer the camera.
    public static Bounds AdjustedMeshBounds(Bounds bounds, int layer)
    {
        Vector3 centre = bounds.center;
        centre.z = (float)(-layer * 0.01);
        bounds.center = centre;
        return bounds;
    }

    // The current definition's positions times the scale, and its normals and tangents as they
    // are, into arrays of the kind's own. Answers whether a position differs from what the array
    // held, so that a frame change of the same size need not give the mesh its vertices again.
    protected bool SetPositions(Vector3[] positions, Vector3[] normals, Vector4[] tangents)
    {
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition == null)
            return false;
        int count = Math.Min(definition.positions.Length, positions.Length);
        Vector3[] own = definition.positions;
        double sx = m_Scale.x, sy = m_Scale.y, sz = m_Scale.z;
        bool moved = false;
        for (int i = 0; i < count; i++)
        {
            Vector3 p = own[i];
            float x = (float)(p.x * sx), y = (float)(p.y * sy), z = (float)(p.z * sz);
            Vector3 was = positions[i];
            if (x != was.x || y != was.y || z != was.z)
            {
                positions[i] = new Vector3(x, y, z);
                moved = true;
            }
        }
        if (normals != null && normals.Length > 0 && definition.normals != null)
        {
            int n = Math.Min(count, Math.Min(normals.Length, definition.normals.Length));
            Array.Copy(definition.normals, normals, n);
        }
        if (tangents != null && tangents.Length > 0 && definition.tangents != null)
        {
            int n = Math.Min(count, Math.Min(tangents.Length, definition.tangents.Length));
            Array.Copy(definition.tangents, tangents, n);
        }
        return moved;
    }

    protected virtual void SetColors(Color32[] dest)
    {
        int count = Math.Min(GetSpriteVertexCount(), dest.Length);
        plkSpriteGeomBuilder.FillColors(dest, 0, count, m_Color,
                                        collectionInst != null && collectionInst.premultiplyColors);
    }

    public virtual void ForceBuild()
    {
        if (collection == null)
            return;
        collectionInst = collection.EffectiveData;
        if (m_SpriteId < 0 || m_SpriteId >= DefinitionCount)
            spriteId = 0;
        Build();
        RaiseSpriteChanged();
    }

    protected void RaiseSpriteChanged()
    {
        Action<plkBaseSprite> handlers = SpriteChanged;
        if (handlers != null)
            handlers(this);
    }

    // An id outside the definitions becomes 0, as the kinds' wake-up and ForceBuild do.
    protected void ClampStoredSpriteId()
    {
        if (collection != null && (m_SpriteId < 0 || m_SpriteId >= collection.Count))
            m_SpriteId = 0;
    }

    public virtual bool NeedBoxCollider()
    {
        return false;
    }

    // Kinds that can be resized move their rectangle's corners by these (local units).
    public virtual void ReshapeBounds(Vector3 dMin, Vector3 dMax)
    {
    }

    // Moves the corners of the untrimmed rectangle by dMin (lower left) and dMax (upper right) in
    // local units by changing the scale and moving the transform; an axis would shrink below a
    // tenth of a texel keeps its scale.
    protected void ReshapeByScale(Vector3 dMin, Vector3 dMax)
    {
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition == null || !plkSpriteGeomBuilder.HasBounds(definition.fullBounds))
            return;
        Vector3 fullCentre = definition.fullBounds[0], fullSize = definition.fullBounds[1];
        double ax = Math.Abs((double)m_Scale.x), ay = Math.Abs((double)m_Scale.y);
        double oldMinX = (double)fullCentre.x * m_Scale.x - 0.5 * fullSize.x * ax;
        double oldMinY = (double)fullCentre.y * m_Scale.y - 0.5 * fullSize.y * ay;
        double wantedX = (fullSize.x * ax + dMax.x - dMin.x) / fullSize.x;
        double wantedY = (fullSize.y * ay + dMax.y - dMin.y) / fullSize.y;
        double minX = dMin.x, minY = dMin.y;
        // A rectangle without extent on an axis cannot be scaled to a size there: that axis keeps
        // its scale too (the quotient above is not a number).
        if (fullSize.x == 0f || (fullSize.x * wantedX < definition.texelSize.x * 0.1 && wantedX < ax))
        {
            minX = 0.0;
            wantedX = ax;
        }
        if (fullSize.y == 0f || (fullSize.y * wantedY < definition.texelSize.y * 0.1 && wantedY < ay))
        {
            minY = 0.0;
            wantedY = ay;
        }
        double fx = Mathf.NearlyEqual((float)ax, 0f) ? 0.0 : wantedX / ax;
        double fy = Mathf.NearlyEqual((float)ay, 0f) ? 0.0 : wantedY / ay;
        Vector3 offset =
            new Vector3((float)(minX + oldMinX - oldMinX * fx), (float)(minY + oldMinY - oldMinY * fy), 0f);
        transform.position = transform.TransformPoint(offset);
        scale = new Vector3((float)(m_Scale.x * fx), (float)(m_Scale.y * fy), m_Scale.z);
    }

    // Where an anchor lies in a rectangle, as fractions of its size from the lower left.
    public static Vector2 AnchorFraction(Anchor value)
    {
        int index = (int)value;
        if (index < 0 || index > 8)
            return Vector2.Zero;
        return new Vector2(0.5f * (index % 3), 0.5f * (index / 3));
    }

    // The sized kinds' resize: the rectangle of dimensions texels, placed by its anchor, gets its
    // corners moved by dMin and dMax (local units) through new dimensions, which this returns,
    // and a moved transform; the scale stays. An axis would shrink below a tenth of a texel keeps
    // its size and that corner stays.
    protected Vector2 ReshapedDimensions(Vector3 dMin, Vector3 dMax, Vector2 dimensions, Anchor anchor)
    {
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition == null)
            return dimensions;
        Vector2 texel = definition.texelSize;
        double px = (double)dimensions.x * texel.x, py = (double)dimensions.y * texel.y;
        double sizeX = px * m_Scale.x, sizeY = py * m_Scale.y;
        Vector2 k = AnchorFraction(anchor);
        double oldMinX = -(k.x * sizeX), oldMinY = -(k.y * sizeY);
        double wantedX = (sizeX + dMax.x - dMin.x) / px, wantedY = (sizeY + dMax.y - dMin.y) / py;
        double minX = dMin.x, minY = dMin.y;
        if (Math.Abs(px * wantedX) < texel.x * 0.1 && Math.Abs(wantedX) < Math.Abs(m_Scale.x))
        {
            minX = 0.0;
            wantedX = m_Scale.x;
        }
        if (Math.Abs(py * wantedY) < texel.y * 0.1 && Math.Abs(wantedY) < Math.Abs(m_Scale.y))
        {
            minY = 0.0;
            wantedY = m_Scale.y;
        }
        double fx = Mathf.NearlyEqual(m_Scale.x, 0f) ? 0.0 : wantedX / m_Scale.x;
        double fy = Mathf.NearlyEqual(m_Scale.y, 0f) ? 0.0 : wantedY / m_Scale.y;
        Vector3 offset =
            new Vector3((float)(minX + oldMinX - oldMinX * fx), (float)(minY + oldMinY - oldMinY * fy), 0f);
        transform.position = transform.TransformPoint(offset);
        return new Vector2((float)(dimensions.x * fx), (float)(dimensions.y * fy));
    }

    // Generated meshes are not saved with the scene.
    protected static Mesh NewGeneratedMesh()
    {
        Mesh made = new Mesh();
        made.hideFlags = HideFlags.DontSave;
        return made;
    }

    public abstract void Build();
    public abstract int GetCurrentVertexCount();
    protected abstract void UpdateGeometry();
    protected abstract void UpdateVertices();
    protected abstract void UpdateColors();

    // The renderer draws the current definition's material.
    protected virtual void UpdateMaterial()
    {
        plkSpriteDefinition definition = CurrentDefinition;
        Renderer target = CachedRenderer;
        if (definition == null || target == null)
            return;
        Material current = target.sharedMaterial;
        // The same wrapper is the same material, without asking the engine.
        if (!ReferenceEquals(current, definition.activeMaterial) && current != definition.activeMaterial)
            target.material = definition.activeMaterial;
    }

    // A sprite of kind T added to the game object showing that sprite of the collection.
    public static T AddComponent<T>(GameObject gameObject, plkSpriteCollectionData spriteCollection, int id)
        where T : plkBaseSprite
    {
        T sprite = gameObject.AddComponent<T>();
        if (sprite == null)
            return null;
        sprite.m_SpriteId = -1;
        sprite.SetSprite(spriteCollection, id);
        sprite.Build();
        return sprite;
    }

    public static T AddComponent<T>(GameObject gameObject, plkSpriteCollectionData spriteCollection,
                                    string spriteName)
        where T : plkBaseSprite
    {
        int id = spriteCollection != null ? spriteCollection.FindSpriteId(spriteName, -1) : -1;
        if (id < 0)
        {
            Debug.LogError("No sprite named '" + spriteName + "' in the collection '" +
                           (spriteCollection != null ? spriteCollection.CollectionName : "(none)") + "'");
            return null;
        }
        return AddComponent<T>(gameObject, spriteCollection, id);
    }
}
