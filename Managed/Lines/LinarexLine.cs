using VornaEngine;

namespace Linarex
{
// A drawable line: points on the screen or in the world, a width, one colour per segment, a
// material, and the game object, mesh filter and mesh that show it. Construction checks the input
// and lays out the mesh; vertex positions stay zero until Draw, DrawWorld or Draw3DAuto computes
// them; Destroy removes the engine objects. Main thread only.
//
// The geometry kernel (LinarexGeometry) holds the arrays and the drawing maths; this class owns
// the engine objects and gives the mesh what the kernel changed. Sections: construction and
// properties (this file), cameras and the updater (.Cameras), drawing and destruction (.Drawing),
// texture repeat and shapes (.Shapes).
public sealed partial class LinarexLine
{
    const string kObjectPrefix = "Linarex ";
    // Shows the mesh's vertex colours times the texture at its texture coordinates, blended by
    // alpha, on both sides; lines nearer to the camera hide farther ones.
    public const string FallbackShaderText = @"Shader ""Linarex/Line"" {
    Properties {
        _MainTex (""Texture"", 2D) = ""white"" {}
    }
    SubShader {
        Tags { ""Queue"" = ""Transparent"" ""IgnoreProjector"" = ""True"" ""RenderType"" = ""Transparent"" }
        Pass {
            Blend SrcAlpha OneMinusSrcAlpha
            Cull Off
            Lighting Off
            ZWrite On
            BindChannels {
                Bind ""Color"", color
                Bind ""Vertex"", vertex
                Bind ""TexCoord"", texcoord
            }
            SetTexture [_MainTex] { Combine texture * primary }
        }
    }
}";

    static Material fallbackMaterial;
    // The layer of every line object and the only one the overlay camera renders.
    public static int overlayLayer { get; private set; } = 31;
    static int worldLineLayer = 0;
    // Set by construction errors: no line draws again for the rest of the run.
    public static bool errorRaised { get; internal set; }

    static readonly ILinarexReport s_Report = new LinarexLogReport();

    readonly LinarexGeometry m_Geometry;
    GameObject m_LineObject;
    MeshRenderer m_Renderer;
    MeshFilter m_MeshFilter;
    Mesh m_Mesh;
    Material m_Material;
    Transform m_LastDrawTransform;
    bool m_IsShown = true;
    int m_ObjectLayer = -1;
    bool m_AutoDrawn;

    public int depthOrder;

    // Points taken in pairs, no joins.
    public LinarexLine(string name, Vector3[] points, Color color, Material material, float width)
        : this(name, points, color, material, width, (int)LinarexLineKind.Pairs,
               (int)LinarexJoinMode.Unjoined)
    {
    }

    public LinarexLine(string name, Vector3[] points, Color color, Material material, float width,
                       int lineKind, int joinMode)
    {
        m_Geometry = new LinarexGeometry(name, s_Report);
        m_Geometry.pointsXYZ = points;
        Color[] colors = LinarexGeometry.FillColorArray(color, lineKind, points != null ? points.Length : 0,
                                                        false, s_Report);
        InitLine(name, material, colors, width, lineKind, joinMode, false, false);
    }

    public LinarexLine(string name, Vector2[] points, Color color, Material material, float width,
                       int lineKind, int joinMode)
    {
        m_Geometry = new LinarexGeometry(name, s_Report);
        m_Geometry.pointsXY = points;
        Color[] colors = LinarexGeometry.FillColorArray(color, lineKind, points != null ? points.Length : 0,
                                                        false, s_Report);
        InitLine(name, material, colors, width, lineKind, joinMode, true, false);
    }

    LinarexLine(string name, Vector2[] flatPoints, Vector3[] points, Color color, Material material,
                float width)
    {
        m_Geometry = new LinarexGeometry(name, s_Report);
        m_Geometry.pointsXY = flatPoints;
        m_Geometry.pointsXYZ = points;
        int count = flatPoints != null ? flatPoints.Length : points != null ? points.Length : 0;
        Color[] colors =
            LinarexGeometry.FillColorArray(color, (int)LinarexLineKind.Strip, count, true, s_Report);
        InitLine(name, material, colors, width, (int)LinarexLineKind.Strip, (int)LinarexJoinMode.Unjoined,
                 points == null, true);
    }

    // A dot line: one square of the width per point, one colour per point.
    public static LinarexLine MakeDots(string name, Vector2[] points, Color color, Material material,
                                       float width)
    {
        return new LinarexLine(name, points, null, color, material, width);
    }

    public static LinarexLine MakeDots(string name, Vector3[] points, Color color, Material material,
                                       float width)
    {
        return new LinarexLine(name, null, points, color, material, width);
    }

    // The checks come first (the first failure ends construction, leaving no engine objects);
    // then the game object, its renderer and mesh, and the mesh arrays.
    void InitLine(string name, Material material, Color[] colors, float width, int lineKind, int joinMode,
                  bool flatPoints, bool dotMode)
    {
        if (!m_Geometry.Setup(ref colors, width, lineKind, joinMode, flatPoints, dotMode))
            return;
        m_Material = material != null ? material : FallbackMaterial;
        m_LineObject = new GameObject(kObjectPrefix + name, typeof(MeshRenderer));
        m_LineObject.layer = overlayLayer;
        m_Renderer = m_LineObject.GetComponent<MeshRenderer>();
        m_Renderer.material = m_Material;
        m_Mesh = new Mesh();
        m_Mesh.name = name;
        m_MeshFilter = m_LineObject.AddComponent<MeshFilter>();
        m_MeshFilter.mesh = m_Mesh;
        lineName = name;
        if (!m_Geometry.BuildMeshArrays(colors))
            return;
        m_Mesh.vertices = m_Geometry.vertices;
        m_Mesh.uv = m_Geometry.uvs;
        m_Mesh.colors = m_Geometry.vertexColors;
        m_Mesh.triangles = m_Geometry.triangles;
    }

    // Made on first need from the built-in shader text; shared by every line made without one.
    public static Material FallbackMaterial
    {
        get {
            if (fallbackMaterial == null)
                fallbackMaterial = new Material(FallbackShaderText);
            return fallbackMaterial;
        }
    }

    // Logs a construction error and stops all further drawing.
    public static void ReportLineError(string message)
    {
        Debug.LogError(message);
        errorRaised = true;
    }

    // Logs an error that refuses one operation; the other lines go on drawing.
    public static void LogLineError(string message)
    {
        Debug.LogError(message);
    }

    public LinarexGeometry geometry
    {
        get {
            return m_Geometry;
        }
    }

    public string lineName
    {
        get {
            return m_Geometry.lineName;
        }
        set {
            m_Geometry.lineName = value;
            if (m_LineObject != null)
                m_LineObject.name = kObjectPrefix + value;
            if (m_Mesh != null)
                m_Mesh.name = value;
        }
    }

    public bool isShown
    {
        get {
            return m_IsShown;
        }
        set {
            m_IsShown = value;
            if (m_LineObject != null)
                m_Renderer.enabled = value;
        }
    }

    // -1 until set: the object is on overlayLayer.
    public int objectLayer
    {
        get {
            return m_ObjectLayer;
        }
        set {
            m_ObjectLayer = value<0? 0 : value> 31 ? 31 : value;
            if (m_LineObject != null)
                m_LineObject.layer = m_ObjectLayer;
        }
    }

    public bool autoDrawn
    {
        get {
            return m_AutoDrawn;
        }
    }

    // Switching it off puts every quad's u back to 0, 0, 1, 1.
    public bool textureAlongLine
    {
        get {
            return m_Geometry.textureAlongLine;
        }
        set {
            m_Geometry.textureAlongLine = value;
            if (!value)
                ResetAlongLineU();
        }
    }

    // The line's object; a missing one is reported.
    public GameObject lineObject
    {
        get {
            if (m_LineObject != null)
                return m_LineObject;
            LogLineError("Linarex line \"" + lineName + "\" has no object: it was destroyed or never made");
            return null;
        }
    }

    // The name its bounds mesh is shared under: its object's name (a missing object is reported,
    // and the name it had stands in).
    internal string BoundsKey()
    {
        GameObject named = lineObject;
        return named != null ? named.name : kObjectPrefix + lineName;
    }

    // Whether the line's object is still there, asked without a report.
    public bool hasLineObject
    {
        get {
            return Object.Exists(m_LineObject);
        }
    }

    public Color lineColor
    {
        get {
            return m_Geometry.vertexColors != null &&
                   m_Geometry.vertexColors.Length > 0? m_Geometry.vertexColors[0] : new Color(0f, 0f, 0f, 0f);
        }
    }

    public Mesh mesh
    {
        get {
            return m_Mesh;
        }
    }

    public MeshFilter meshFilter
    {
        get {
            return m_MeshFilter;
        }
    }

    public Material material
    {
        get {
            return m_Material;
        }
    }

    public Transform lastDrawTransform
    {
        get {
            return m_LastDrawTransform;
        }
    }

    public Vector3[] vertices
    {
        get {
            return m_Geometry.vertices;
        }
    }

    public Vector2[] uvs
    {
        get {
            return m_Geometry.uvs;
        }
    }

    public Color[] vertexColors
    {
        get {
            return m_Geometry.vertexColors;
        }
    }

    public Vector3[] worldVertices
    {
        get {
            return m_Geometry.worldVertices;
        }
    }

    // Replacing the array with one of another length leaves the line undrawable until it is
    // put back: the mesh keeps its size.
    public Vector2[] pointsXY
    {
        get {
            return m_Geometry.pointsXY;
        }
        set {
            m_Geometry.pointsXY = value;
        }
    }

    public Vector3[] pointsXYZ
    {
        get {
            return m_Geometry.pointsXYZ;
        }
        set {
            m_Geometry.pointsXYZ = value;
        }
    }

    public float[] halfWidths
    {
        get {
            return m_Geometry.halfWidths;
        }
        set {
            m_Geometry.halfWidths = value;
        }
    }

    public float[] segmentDistances
    {
        get {
            return m_Geometry.segmentDistances;
        }
    }

    public int pointCount
    {
        get {
            return m_Geometry.pointCount;
        }
    }

    public bool hasPointsXY
    {
        get {
            return m_Geometry.hasPointsXY;
        }
    }

    public bool isStrip
    {
        get {
            return m_Geometry.isStrip;
        }
    }

    public int joinMode
    {
        get {
            return m_Geometry.joinMode;
        }
    }

    public bool dotMode
    {
        get {
            return m_Geometry.dotMode;
        }
    }

    public float weldThresholdSq
    {
        get {
            return m_Geometry.weldThresholdSq;
        }
        set {
            m_Geometry.weldThresholdSq = value;
        }
    }

    public float endExtension
    {
        get {
            return m_Geometry.endExtension;
        }
        set {
            m_Geometry.endExtension = value;
        }
    }

    public bool interpolateWidths
    {
        get {
            return m_Geometry.interpolateWidths;
        }
        set {
            m_Geometry.interpolateWidths = value;
        }
    }

    public int firstDrawnPoint
    {
        get {
            return m_Geometry.firstDrawnPoint;
        }
        set {
            m_Geometry.firstDrawnPoint = value;
        }
    }

    public int lastDrawnPoint
    {
        get {
            return m_Geometry.lastDrawnPoint;
        }
        set {
            m_Geometry.lastDrawnPoint = value;
        }
    }

    public int lowDrawLimit
    {
        get {
            return m_Geometry.lowDrawLimit;
        }
        set {
            m_Geometry.lowDrawLimit = value;
        }
    }

    public int highDrawLimit
    {
        get {
            return m_Geometry.highDrawLimit;
        }
        set {
            m_Geometry.highDrawLimit = value;
        }
    }

    public int indexCount
    {
        get {
            return m_Geometry.indexCount;
        }
    }

    public int meshVertexCount
    {
        get {
            return m_Geometry.meshVertexCount;
        }
    }

    public int ValidPointCount()
    {
        return m_Geometry.ValidPointCount();
    }

    public void PaintSegments(Color color)
    {
        PaintSegments(color, 0, pointCount);
    }

    public void PaintSegments(Color color, int first, int last)
    {
        if (m_Geometry.vertexColors == null)
            return;
        m_Geometry.PaintSegments(color, first, last);
        if (m_Mesh != null)
            m_Mesh.colors = m_Geometry.vertexColors;
    }

    public bool CheckPointCapacity(int operation, int segments, int start)
    {
        return m_Geometry.CheckPointCapacity(operation, segments, start);
    }
}
}
