using VornaEngine;

namespace Linarex
{
// The vertex, weld and texture-coordinate kernel of one line: its points, its mesh arrays and the
// maths that fill them, with no engine object. LinarexLine owns one and hands the arrays to its
// mesh; 3D points reach the screen through an ILinarexProjection.
//
// Layout: quad s owns vertices 4s to 4s + 3; 4s and 4s + 1 are its start edge (u = 0), 4s + 2
// and 4s + 3 its end edge (u = 1). Neighbouring quads share no vertex.
//
// Sections: set-up and layout (this file), screen-space drawing (.Screen), joins and finishing
// (.Joins), world-space drawing (.World), texture repeat (.Texture), circles and ellipses (.Shapes).
public sealed partial class LinarexGeometry
{
    // More would not fit 16-bit indices with one to spare.
    public const int MaxVertices = 65534;
    // Texts of the shape operations, for capacity errors; index 5 is the ellipse's.
    public static readonly string[] operationTitles = { "a rectangle", "a rounded rectangle",
                                                        "a curve",     "a spline",
                                                        "a grid",      "an ellipse" };
    public const int EllipseOperation = 5;

    public Vector3[] vertices;
    public Vector2[] uvs;
    public Color[] vertexColors;
    public int[] triangles;
    public Vector2[] pointsXY;
    public Vector3[] pointsXYZ;
    // On-screen positions of a 3D line's vertices, from which world drawing projects them back.
    public Vector3[] worldVertices;
    // One half width for the whole line, or one per segment (per point for dots).
    public float[] halfWidths;
    // Length from the line's start to the end of each segment; made on demand.
    public float[] segmentDistances;
    public string lineName;
    public int pointCount;
    public bool hasPointsXY;
    public bool isStrip = true;
    public int joinMode = (int)LinarexJoinMode.Unjoined;
    public bool dotMode;
    public bool interpolateWidths;
    public float endExtension;
    public float weldThresholdSq;
    public int firstDrawnPoint;
    // 0 means the last point.
    public int lastDrawnPoint;
    public int lowDrawLimit;
    public int highDrawLimit;
    public int indexCount;
    public int meshVertexCount;
    public bool textureAlongLine;

    readonly ILinarexReport m_Report;
    // 1 while drawing a line of several half widths: how far the width index moves per segment.
    int widthStep;

    public LinarexGeometry(string name, ILinarexReport report)
    {
        lineName = name;
        m_Report = report;
    }

    bool IsFilled
    {
        get {
            return joinMode == (int)LinarexJoinMode.Filled;
        }
    }

    bool IsWelded
    {
        get {
            return joinMode == (int)LinarexJoinMode.Welded;
        }
    }

    string Named(string before, string after)
    {
        return before + "\"" + lineName + "\"" + after;
    }

    // The colour array a line of `count` points expects, filled with color: one per point, else
    // one per segment.
    public static Color[] FillColorArray(Color color, int lineKind, int count, bool perPoint,
                                         ILinarexReport report)
    {
        if (count == 0)
        {
            report.ConstructionError("Linarex: a line's colours need at least one point");
            return null;
        }
        int length = perPoint ? count : lineKind == (int)LinarexLineKind.Strip ? count - 1 : count / 2;
        if (length < 0)
            length = 0;
        Color[] colors = new Color[length];
        for (int i = 0; i < length; ++i)
            colors[i] = color;
        return colors;
    }

    // The checks of a line's construction, in the order callers rely on; the first that fails is
    // reported and ends it. Colours of the wrong count are replaced by white ones.
    public bool Setup(ref Color[] colors, float width, int lineKind, int joins, bool flatPoints, bool dots)
    {
        isStrip = lineKind == (int)LinarexLineKind.Strip;
        hasPointsXY = flatPoints;
        if (joins == (int)LinarexJoinMode.Filled && !isStrip)
        {
            m_Report.ConstructionError(Named("Linarex line ", ": filled joins need a strip line"));
            return false;
        }
        if (flatPoints ? pointsXY == null : pointsXYZ == null)
        {
            m_Report.ConstructionError(Named("Linarex line ", " has no point array"));
            return false;
        }
        if (colors == null)
        {
            m_Report.ConstructionError(Named("Linarex line ", " has no colour array"));
            return false;
        }
        pointCount = flatPoints ? pointsXY.Length : pointsXYZ.Length;
        if (!dots && pointCount < 2)
        {
            m_Report.ConstructionError("Linarex: a line needs at least two points");
            return false;
        }
        if (!isStrip && pointCount % 2 != 0)
        {
            m_Report.ConstructionError(
                Named("Linarex line ", ": a line of pairs needs an even number of points"));
            return false;
        }
        weldThresholdSq = (width * 2f) * (width * 2f);
        highDrawLimit = pointCount;
        halfWidths = new float[] { width * 0.5f };
        dotMode = dots;
        joinMode = joins;

        int expected = dots ? pointCount : isStrip ? pointCount - 1 : pointCount / 2;
        if (colors.Length != expected)
        {
            string per = dots      ? ": needs one colour per point"
                         : isStrip ? ": needs one colour per segment"
                                   : ": needs one colour per pair of points";
            m_Report.Warning(Named("Linarex line ", per + "; drawing it white"));
            colors = new Color[expected];
            for (int i = 0; i < expected; ++i)
                colors[i] = new Color(1f, 1f, 1f, 1f);
        }
        return true;
    }

    // Allocates the mesh arrays once, with their texture coordinates, colours and triangles.
    // False, with nothing allocated, when the line needs more vertices than a mesh holds.
    public bool BuildMeshArrays(Color[] colors)
    {
        meshVertexCount = dotMode ? pointCount * 4 : isStrip ? (pointCount - 1) * 4 : pointCount * 2;
        if (meshVertexCount > MaxVertices)
        {
            m_Report.ConstructionError(Named("Linarex line ", ": too many points for one mesh (more than " +
                                                                  MaxVertices + " vertices)"));
            return false;
        }
        vertices = new Vector3[meshVertexCount];
        uvs = new Vector2[meshVertexCount];
        vertexColors = new Color[meshVertexCount];
        int quads = meshVertexCount / 4;
        for (int s = 0; s < quads; ++s)
        {
            int v = s * 4;
            uvs[v] = new Vector2(0f, 1f);
            uvs[v + 1] = new Vector2(0f, 0f);
            uvs[v + 2] = new Vector2(1f, 1f);
            uvs[v + 3] = new Vector2(1f, 0f);
            Color color = colors[s];
            vertexColors[v] = color;
            vertexColors[v + 1] = color;
            vertexColors[v + 2] = color;
            vertexColors[v + 3] = color;
        }
        BuildTriangles();
        if (!hasPointsXY)
            worldVertices = new Vector3[meshVertexCount];
        return true;
    }

    // A filled strip whose first and last points coincide closes with a last join quad.
    bool EndsMeet()
    {
        if (pointCount < 1)
            return false;
        if (hasPointsXY)
            return pointsXY[0] == pointsXY[pointCount - 1];
        return pointsXYZ[0] == pointsXYZ[pointCount - 1];
    }

    public void BuildTriangles()
    {
        bool closed = false;
        bool filled = IsFilled && !dotMode;
        if (isStrip)
        {
            indexCount = 6 * (dotMode ? pointCount : pointCount - 1);
            if (filled)
            {
                indexCount += 6 * (pointCount - 2);
                if (EndsMeet())
                {
                    indexCount += 6;
                    closed = true;
                }
            }
        }
        else
            indexCount = 6 * (pointCount / 2);

        int[] indices = new int[indexCount];
        int at = 0;
        for (int v = 0; v < meshVertexCount; v += 4)
            at = WriteQuad(indices, at, v);
        if (filled)
        {
            int v = 2;
            for (; v < meshVertexCount - 2; v += 4)
                at = WriteQuad(indices, at, v);
            if (closed)
            {
                indices[at++] = v;
                indices[at++] = 0;
                indices[at++] = v + 1;
                indices[at++] = 0;
                indices[at++] = 1;
                indices[at++] = v + 1;
            }
        }
        triangles = indices;
    }

    static int WriteQuad(int[] indices, int at, int v)
    {
        indices[at++] = v;
        indices[at++] = v + 2;
        indices[at++] = v + 1;
        indices[at++] = v + 2;
        indices[at++] = v + 3;
        indices[at++] = v + 1;
        return at;
    }

    // The point count, while the point array still has that length; else 0, reported.
    public int ValidPointCount()
    {
        int length = hasPointsXY ? (pointsXY != null ? pointsXY.Length : -1)
                                 : (pointsXYZ != null ? pointsXYZ.Length : -1);
        if (length == pointCount)
            return pointCount;
        m_Report.Error(Named("Linarex line ", ": its point array was replaced by one of another length"));
        return 0;
    }

    // Colours quads first..last, clamped to the line.
    public void PaintSegments(Color color, int first, int last)
    {
        int valid = ValidPointCount();
        int limit = dotMode ? valid : isStrip ? valid - 1 : valid / 2;
        if (limit <= 0)
            return;
        int from = Clamp(first, 0, limit) * 4;
        int to = Clamp(last + 1, 1, limit) * 4;
        for (int v = from; v < to; ++v)
            vertexColors[v] = color;
    }

    static int Clamp(int value, int min, int max)
    {
        return value<min ? min : value> max ? max : value;
    }

    // Whether `segments` more segments of a shape fit from point `start`.
    public bool CheckPointCapacity(int operation, int segments, int start)
    {
        string title = operationTitles[operation];
        if (segments < 1)
        {
            m_Report.Error("Linarex: " + title + " needs at least one segment");
            return false;
        }
        int needed = dotMode ? start + segments : isStrip ? start + segments + 1 : start + segments * 2;
        if (needed <= pointCount)
            return true;
        string kind = dotMode   ? " points of the dot line "
                      : isStrip ? " points of the strip line "
                                : " points of the line of pairs ";
        if (start == 0)
            m_Report.Error("Linarex: " + title + " of " + segments + " segments needs more" + kind + "\"" +
                           lineName + "\" than it has");
        else
            m_Report.Error("Linarex: " + title + " of " + segments + " segments from point " + start +
                           " needs more" + kind + "\"" + lineName + "\" than it has");
        return false;
    }

    // Every quad's u back to 0, 0, 1, 1; v stays.
    public void ResetAlongLineU()
    {
        for (int v = 0; v + 3 < uvs.Length; v += 4)
        {
            uvs[v].x = 0f;
            uvs[v + 1].x = 0f;
            uvs[v + 2].x = 1f;
            uvs[v + 3].x = 1f;
        }
    }
}
}
