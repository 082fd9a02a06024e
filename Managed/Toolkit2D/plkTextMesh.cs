using System;
using System.Text;
using VornaEngine;

// Shows a string on its object with a bitmap font. Setters only mark what changed and queue the
// text with the update manager, which commits it once a frame; buffers are sized for the
// capacity and reallocated only when it changes.
[RequireComponentTypes(typeof(MeshFilter), typeof(MeshRenderer))]
public class plkTextMesh : MonoBehaviour, plkSpriteCollectionUser
{
    public const int TextChanged = 1;
    public const int ColorsChanged = 2;
    public const int BuffersChanged = 4;

    [NonSerialized]
    public plkFontData activeFont;
    [NonSerialized]
    public string wrappedText = "";
    public plkFontData legacyFont;
    public string legacyText = "";
    public plkTextMeshData settings = new plkTextMeshData();
    [NonSerialized]
    public Vector3[] positions;
    [NonSerialized]
    public Vector2[] atlasUvs;
    [NonSerialized]
    public Vector2[] gradientUvs;
    [NonSerialized]
    public Color32[] vertexColors;
    [NonSerialized]
    public Color32[] rawColors;
    [NonSerialized]
    public Mesh ownedMesh;
    [NonSerialized]
    public MeshFilter cachedFilter;
    [NonSerialized]
    public Renderer cachedRenderer;
    public Color legacyColor = Color.White;
    public Color legacyColor2 = Color.White;
    public bool legacyTwoColorGradient;
    public int legacyGradientIndex;
    public int legacyPivot = (int)plkTextPivot.LowerLeft;
    public Vector3 legacyScale = Vector3.One;
    public bool legacyKerning;
    public int legacyCapacity = 16;
    public bool legacyParseCommands;
    public bool legacyWrapEnabled;
    public int legacyWrapWidth;
    public float legacyCharSpacing;
    public float legacyLineGap;
    [NonSerialized]
    public int pendingUpdates = BuffersChanged;
    // In the update manager's queue. A commit that finds no font leaves the flags pending but
    // takes the text out of the queue, so the next setter (the font's) queues it again.
    [NonSerialized]
    bool m_Queued;
    [NonSerialized]
    StringBuilder m_WrapBuffer;

    public plkFontData font
    {
        get {
            UpgradeData();
            return settings.font;
        }
        set {
            UpgradeData();
            activeFont = value != null ? value.EffectiveFont : null;
            settings.font = value;
            SetNeedUpdate(TextChanged);
            SyncMaterial();
        }
    }

    public string text
    {
        get {
            UpgradeData();
            return settings.text;
        }
        set {
            UpgradeData();
            settings.text = value ?? "";
            SetNeedUpdate(TextChanged);
        }
    }

    public Color color
    {
        get {
            UpgradeData();
            return settings.color;
        }
        set {
            UpgradeData();
            settings.color = value;
            SetNeedUpdate(ColorsChanged);
        }
    }

    public Color color2
    {
        get {
            UpgradeData();
            return settings.color2;
        }
        set {
            UpgradeData();
            settings.color2 = value;
            SetNeedUpdate(ColorsChanged);
        }
    }

    public bool twoColorGradient
    {
        get {
            UpgradeData();
            return settings.twoColorGradient;
        }
        set {
            UpgradeData();
            settings.twoColorGradient = value;
            SetNeedUpdate(ColorsChanged);
        }
    }

    public int pivot
    {
        get {
            UpgradeData();
            return settings.pivot;
        }
        set {
            UpgradeData();
            settings.pivot = value;
            SetNeedUpdate(TextChanged);
        }
    }

    public Vector3 scale
    {
        get {
            UpgradeData();
            return settings.scale;
        }
        set {
            UpgradeData();
            settings.scale = value;
            SetNeedUpdate(TextChanged);
        }
    }

    public bool applyKerning
    {
        get {
            UpgradeData();
            return settings.applyKerning;
        }
        set {
            UpgradeData();
            settings.applyKerning = value;
            SetNeedUpdate(TextChanged);
        }
    }

    public int capacity
    {
        get {
            UpgradeData();
            return settings.capacity;
        }
        set {
            UpgradeData();
            if (value < 0)
            {
                Debug.LogError("Text mesh '" + name + "': a capacity of " + value + " glyphs is taken as 0");
                value = 0;
            }
            settings.capacity = value;
            SetNeedUpdate(BuffersChanged);
        }
    }

    // Reduced by the font's gradient bands; a negative index is taken as 0, as it would place
    // the gradient outside its texture.
    public int gradientIndex
    {
        get {
            UpgradeData();
            return settings.gradientIndex;
        }
        set {
            UpgradeData();
            plkFontData effective = activeFont != null
                                        ? activeFont
                                        : (settings.font != null ? settings.font.EffectiveFont : null);
            int bands = effective != null && effective.gradientBands > 0? effective.gradientBands : 1;
            settings.gradientIndex = Math.Max(0, value % bands);
            SetNeedUpdate(TextChanged);
        }
    }

    public bool parseCommands
    {
        get {
            UpgradeData();
            return settings.parseCommands;
        }
        set {
            UpgradeData();
            settings.parseCommands = value;
            SetNeedUpdate(TextChanged);
        }
    }

    public bool wrapEnabled
    {
        get {
            UpgradeData();
            return settings.wrapEnabled;
        }
        set {
            UpgradeData();
            if (settings.wrapEnabled == value)
                return;
            settings.wrapEnabled = value;
            SetNeedUpdate(TextChanged);
        }
    }

    public int wrapWidth
    {
        get {
            UpgradeData();
            return settings.wrapWidth;
        }
        set {
            UpgradeData();
            if (settings.wrapWidth == value)
                return;
            settings.wrapWidth = value;
            SetNeedUpdate(TextChanged);
        }
    }

    public float charSpacing
    {
        get {
            UpgradeData();
            return settings.charSpacing;
        }
        set {
            UpgradeData();
            if (settings.charSpacing == value)
                return;
            settings.charSpacing = value;
            SetNeedUpdate(TextChanged);
        }
    }

    public float lineGap
    {
        get {
            UpgradeData();
            return settings.lineGap;
        }
        set {
            UpgradeData();
            if (settings.lineGap == value)
                return;
            settings.lineGap = value;
            SetNeedUpdate(TextChanged);
        }
    }

    public int sortOrder
    {
        get {
            UpgradeData();
            Renderer found = Renderer;
            return found != null ? found.sortingOrder : settings.sortLayer;
        }
        set {
            UpgradeData();
            Renderer found = Renderer;
            if (found == null || found.sortingOrder == value)
                return;
            settings.sortLayer = value;
            found.sortingOrder = value;
        }
    }

    public bool commandsWithGradient
    {
        get {
            return settings.parseCommands && activeFont != null && activeFont.hasGradientTexture;
        }
    }

    Renderer Renderer
    {
        get {
            if (cachedRenderer == null)
                cachedRenderer = GetComponent<Renderer>();
            return cachedRenderer;
        }
    }

    MeshFilter Filter
    {
        get {
            if (cachedFilter == null)
                cachedFilter = GetComponent<MeshFilter>();
            return cachedFilter;
        }
    }

    public void SetNeedUpdate(int flags)
    {
        pendingUpdates |= flags;
        if (!m_Queued)
        {
            m_Queued = true;
            plkUpdateManager.QueueCommit(this);
        }
    }

    // Called by the update manager for an entry of its queue.
    internal void CommitFromQueue()
    {
        m_Queued = false;
        ApplyPendingUpdates();
    }

    public void UpgradeData()
    {
        if (settings == null)
            settings = new plkTextMeshData();
        if (settings.dataVersion == 1)
            return;
        settings.font = legacyFont;
        settings.text = legacyText ?? "";
        settings.color = legacyColor;
        settings.color2 = legacyColor2;
        settings.twoColorGradient = legacyTwoColorGradient;
        settings.gradientIndex = legacyGradientIndex;
        settings.pivot = legacyPivot;
        settings.scale = legacyScale;
        settings.applyKerning = legacyKerning;
        settings.capacity = legacyCapacity;
        settings.parseCommands = legacyParseCommands;
        settings.wrapEnabled = legacyWrapEnabled;
        settings.wrapWidth = legacyWrapWidth;
        settings.charSpacing = legacyCharSpacing;
        settings.lineGap = legacyLineGap;
        settings.dataVersion = 1;
    }

    // Commits every queued text, not only this one.
    public void Commit()
    {
        plkUpdateManager.FlushQueue();
    }

    public void ResolveActiveFont()
    {
        if (settings != null && settings.font != null)
        {
            activeFont = settings.font.EffectiveFont;
            activeFont.BuildGlyphMap();
        }
    }

    plkTextBuildParams Params()
    {
        return plkTextBuilder.Prepare(settings, activeFont, wrappedText);
    }

    public virtual void ApplyPendingUpdates()
    {
        UpgradeData();
        ResolveActiveFont();
        if (activeFont == null)
            return;
        activeFont.BuildGlyphMap();
        // A capacity written to the settings directly, not through its setter, needs new buffers too.
        if ((pendingUpdates & BuffersChanged) != 0 || ownedMesh == null || positions == null ||
            positions.Length != 4 * Math.Max(0, settings.capacity))
        {
            FullBuild();
            return;
        }
        if ((pendingUpdates & TextChanged) != 0)
        {
            WrapText();
            plkTextBuildParams p = Params();
            int n = plkTextBuilder.BuildGlyphQuads(positions, atlasUvs, gradientUvs, rawColors, 0, p);
            for (int v = 4 * n; v < positions.Length; v++)
                positions[v] = Vector3.Zero;
            ownedMesh.vertices = positions;
            ownedMesh.uv = atlasUvs;
            if (activeFont.hasGradientTexture && gradientUvs != null)
                ownedMesh.uv2 = gradientUvs;
            if (activeFont.channelPacked)
            {
                vertexColors = rawColors;
                ownedMesh.colors32 = vertexColors;
            }
            if (settings.parseCommands)
                pendingUpdates |= ColorsChanged;
            ownedMesh.RecalculateBounds();
            ownedMesh.bounds = plkBaseSprite.AdjustedMeshBounds(ownedMesh.bounds, settings.sortLayer);
        }
        if (!activeFont.channelPacked && (pendingUpdates & ColorsChanged) != 0)
        {
            Tint();
            ownedMesh.colors32 = vertexColors;
        }
        pendingUpdates = 0;
    }

    public void Rebuild(bool force)
    {
        if (force)
            SetNeedUpdate(BuffersChanged);
        Rebuild();
    }

    public virtual void Rebuild()
    {
        UpgradeData();
        if (activeFont == null && settings.font != null)
            activeFont = settings.font.EffectiveFont;
        if (activeFont == null || ((pendingUpdates & BuffersChanged) == 0 && ownedMesh != null))
            return;
        FullBuild();
    }

    void FullBuild()
    {
        activeFont.BuildGlyphMap();
        WrapText();
        plkTextBuildParams p = Params();
        int vertexCount, indexCount;
        plkTextBuilder.BufferSizesFor(out vertexCount, out indexCount, p);
        positions = new Vector3[vertexCount];
        atlasUvs = new Vector2[vertexCount];
        vertexColors = new Color32[vertexCount];
        rawColors = new Color32[vertexCount];
        gradientUvs = activeFont.hasGradientTexture ? new Vector2[vertexCount] : null;
        int[] indices = new int[indexCount];
        int n = plkTextBuilder.BuildGlyphQuads(positions, atlasUvs, gradientUvs, rawColors, 0, p);
        if (activeFont.channelPacked)
            vertexColors = rawColors;
        else
            Tint();
        plkTextBuilder.BuildQuadIndices(indices, 0, 0, p, n);
        if (ownedMesh == null)
        {
            ownedMesh = new Mesh();
            ownedMesh.hideFlags = HideFlags.DontSave;
            MeshFilter filter = Filter;
            if (filter != null)
                filter.mesh = ownedMesh;
        }
        else
        {
            ownedMesh.Clear();
        }
        ownedMesh.vertices = positions;
        ownedMesh.uv = atlasUvs;
        if (activeFont.hasGradientTexture)
            ownedMesh.uv2 = gradientUvs;
        ownedMesh.triangles = indices;
        ownedMesh.colors32 = vertexColors;
        ownedMesh.RecalculateBounds();
        ownedMesh.bounds = plkBaseSprite.AdjustedMeshBounds(ownedMesh.bounds, settings.sortLayer);
        pendingUpdates = 0;
    }

    // Top colour on the two upper vertices of each quad, bottom colour on the two lower ones.
    void Tint()
    {
        Color32 top = settings.color;
        Color32 bottom = settings.twoColorGradient ? (Color32)settings.color2 : top;
        bool premultiply = activeFont != null && activeFont.premultiplyColors;
        if (vertexColors == null || vertexColors == rawColors || vertexColors.Length != rawColors.Length)
            vertexColors = new Color32[rawColors.Length];
        for (int i = 0; i < rawColors.Length; i++)
        {
            Color32 tint = (i & 3) < 2 ? top : bottom;
            Color32 raw = rawColors[i];
            int r = raw.r * tint.r / 255, g = raw.g * tint.g / 255, b = raw.b * tint.b / 255,
                a = raw.a * tint.a / 255;
            if (premultiply)
            {
                r = r * a / 255;
                g = g * a / 255;
                b = b * a / 255;
            }
            vertexColors[i] = new Color32((byte)r, (byte)g, (byte)b, (byte)a);
        }
    }

    public void WrapText()
    {
        wrappedText = WrapText(settings.text);
    }

    public string WrapText(string source)
    {
        string wrapped;
        WrapText(out wrapped, source);
        return wrapped;
    }

    // Breaks lines at their last space before the glyph that would end beyond the width, or
    // before that glyph when the line has no space; the spaces stay at the line ends.
    public void WrapText(out string destination, string source)
    {
        ResolveActiveFont();
        source = source ?? "";
        if (activeFont == null || !settings.wrapEnabled || settings.wrapWidth == 0 ||
            (activeFont.texelSize.x == 0f && activeFont.texelSize.y == 0f))
        {
            destination = source;
            return;
        }
        double sx = settings.scale.x;
        // The width is in font texels and the pen moves in scaled units, so the limit is scaled
        // too; otherwise a text sized to its pixels would never wrap.
        double limit = (double)activeFont.texelSize.x * settings.wrapWidth * Math.Abs(sx);
        if (m_WrapBuffer == null)
            m_WrapBuffer = new StringBuilder(source.Length + 8);
        StringBuilder output = m_WrapBuffer;
        output.Length = 0;
        double x = 0, lastSpaceX = 0;
        int lastSpaceLength = -1, lastSpaceIndex = -1;
        bool skip = false;
        for (int i = 0; i < source.Length; i++)
        {
            char c = source[i];
            plkFontChar glyph = activeFont.GlyphFor(c) ?? activeFont.GlyphFor(0);
            if (skip)
            {
                skip = false;
                continue;
            }
            if (settings.parseCommands && c == '^' && i < source.Length - 1)
            {
                if (source[i + 1] == '^')
                {
                    output.Append('^');
                    skip = true;
                }
                else
                {
                    int end = Math.Min(source.Length, i + 1 + plkTextBuilder.CommandLength(source[i + 1]));
                    output.Append(source, i, end - i);
                    i = end - 1;
                    continue;
                }
            }
            double advance = glyph == null ? 0 : ((double)glyph.penAdvance + settings.charSpacing) * sx;
            if (c == '\n')
            {
                x = 0;
                lastSpaceX = 0;
                lastSpaceLength = output.Length;
                lastSpaceIndex = i;
                output.Append(c);
            }
            else if (c == ' ')
            {
                x += advance;
                lastSpaceX = x;
                lastSpaceLength = output.Length;
                lastSpaceIndex = i;
                output.Append(c);
            }
            else if (glyph == null || x + (double)glyph.corner1.x * sx <= limit)
            {
                x += advance;
                output.Append(c);
            }
            else if (lastSpaceX > 0)
            {
                output.Length = lastSpaceLength + 1;
                output.Append('\n');
                x = 0;
                lastSpaceX = 0;
                skip = false;
                i = lastSpaceIndex;
            }
            else
            {
                output.Append('\n');
                x = advance;
                output.Append(c);
            }
        }
        destination = output.ToString();
    }

    public Vector2 MeasureString(string source)
    {
        ResolveActiveFont();
        if (activeFont == null)
            return Vector2.Zero;
        return plkTextBuilder.MeasureString(source ?? "", Params());
    }

    public Bounds BoundsForString(string source)
    {
        ResolveActiveFont();
        if (activeFont == null)
            return new Bounds(Vector3.Zero, Vector3.Zero);
        string wrapped = WrapText(source);
        plkTextBuildParams p = plkTextBuilder.Prepare(settings, activeFont, wrapped);
        Vector2 size = plkTextBuilder.MeasureString(wrapped, p);
        double xPivot = plkTextBuilder.HorizontalPivotOffset(size.x, p);
        double yPivot = plkTextBuilder.VerticalPivotOffset(size.y, p);
        double lineAdvance = plkTextBuilder.LineAdvance(p);
        Vector3 centre =
            new Vector3((float)(xPivot + size.x * 0.5), (float)(yPivot + size.y * 0.5 + lineAdvance), 0f);
        return new Bounds(centre, new Vector3(size.x, -size.y, 0f));
    }

    public int GlyphCountOfText()
    {
        ResolveActiveFont();
        if ((pendingUpdates & (TextChanged | BuffersChanged)) != 0)
            WrapText();
        string s = wrappedText ?? "";
        int count = 0;
        for (int i = 0; i < s.Length; i++)
        {
            char c = s[i];
            if (c == '\n')
                continue;
            if (settings.parseCommands && c == '^' && i < s.Length - 1)
            {
                if (s[i + 1] == '^')
                {
                    count++;
                    i++;
                }
                else
                {
                    i += plkTextBuilder.CommandLength(s[i + 1]);
                }
                continue;
            }
            count++;
        }
        return count;
    }

    public int VisibleGlyphCount
    {
        get {
            return Math.Min(GlyphCountOfText(), settings.capacity);
        }
    }

    public static int CommandLength(char command)
    {
        return plkTextBuilder.CommandLength(command);
    }

    // Scales the text so that one font texel covers one design pixel (or one screen pixel under
    // a plain camera), keeping the signs of the scale.
    public void FitToPixels()
    {
        UpgradeData();
        ResolveActiveFont();
        double s = 1;
        plkCamera toolkit = plkCamera.ForLayer(gameObject.layer);
        if (toolkit != null)
        {
            if (activeFont != null && activeFont.dataVersion < 1)
                Debug.LogError("Text mesh '" + name + "': its font '" + activeFont.name +
                               "' is of an old data version; rebake it for pixel-exact text");
            float d = transform.position.z - toolkit.transform.position.z;
            s = toolkit.PixelSizeAt(d);
            if (activeFont != null)
                s = s * activeFont.pixelScale * activeFont.cameraPixelScale;
        }
        else
        {
            Camera main = Camera.main;
            if (main != null)
            {
                if (main.orthographic)
                {
                    s = main.orthographicSize;
                }
                else
                {
                    float d = transform.position.z - main.transform.position.z;
                    s = plkPixelScaler.CalculateScaleForPerspectiveCamera(main.fieldOfView, d);
                }
                if (activeFont != null)
                    s *= activeFont.pixelScale;
            }
        }
        Vector3 current = settings.scale;
        // A zero component counts as positive, so a flattened text gets its size back.
        scale = new Vector3((float)(Mathf.Sign(current.x) * s), (float)(Mathf.Sign(current.y) * s),
                            (float)(Mathf.Sign(current.z) * s));
    }

    public bool UsesSpriteCollection(plkSpriteCollectionData collection)
    {
        if (settings.font == null || settings.font.materialSource == null)
            return true;
        return settings.font.materialSource == collection;
    }

    public void ForceBuild()
    {
        UpgradeData();
        if (settings.font != null)
        {
            activeFont = settings.font.EffectiveFont;
            SyncMaterial();
        }
        Rebuild(true);
    }

    public void SyncMaterial()
    {
        Renderer found = Renderer;
        if (found == null || activeFont == null)
            return;
        if (found.sharedMaterial != activeFont.activeMaterial)
            found.material = activeFont.activeMaterial;
    }

    protected virtual void Awake()
    {
        UpgradeData();
        if (settings.font != null)
            activeFont = settings.font.EffectiveFont;
        pendingUpdates = BuffersChanged;
        if (settings.font != null)
        {
            Rebuild();
            SyncMaterial();
        }
        pendingUpdates = 0;
    }

    protected virtual void OnDestroy()
    {
        MeshFilter filter = Filter;
        if (filter != null && filter.sharedMesh != null)
        {
            DestroyImmediate(filter.sharedMesh, true);
            filter.mesh = null;
        }
        else if (ownedMesh != null)
        {
            DestroyImmediate(ownedMesh, true);
        }
        ownedMesh = null;
    }
}
