using VornaEngine;

namespace Linarex
{
// What a world-space draw was made from: the points, widths and draw range of the line, the
// transform it was placed with and the pose, projection and pixel rectangle of the camera it
// faces. A draw whose inputs all match the last one's would write the same vertices again, so it
// is skipped; that makes an unchanged automatically drawn line cost a comparison per frame
// instead of three camera calls per segment. Values compare exactly (a NaN never matches).
public sealed class LinarexDrawStamp
{
    bool m_Valid;
    bool m_Dots;
    Vector3[] m_Points = new Vector3[0];
    float[] m_HalfWidths = new float[0];
    int m_Start, m_End, m_FirstDrawn, m_LastDrawn;
    bool m_InterpolateWidths;
    float m_WeldThresholdSq;
    bool m_UseTransform;
    Matrix4x4 m_Transform;
    Camera m_Camera;
    Matrix4x4 m_WorldToCamera, m_Projection;
    Rect m_PixelRect;
    bool m_Orthographic;
    Vector3[] m_Vertices;
    Mesh m_Mesh;

    // The camera's side of a draw, read once per draw.
    public struct CameraPose
    {
        public Camera camera;
        public Matrix4x4 worldToCamera, projection;
        public Rect pixelRect;
        public bool orthographic;

        public static CameraPose Of(Camera camera)
        {
            return new CameraPose { camera = camera, worldToCamera = camera.worldToCameraMatrix,
                                    projection = camera.projectionMatrix, pixelRect = camera.pixelRect,
                                    orthographic = camera.orthographic };
        }
    }

    public bool IsValid
    {
        get {
            return m_Valid;
        }
    }

    // Another kind of draw wrote the vertices: the next world draw builds them again.
    public void Clear()
    {
        m_Valid = false;
        m_Camera = null;
        m_Mesh = null;
        m_Vertices = null;
    }

    public bool Matches(LinarexGeometry geometry, Mesh mesh, bool dots, int start, int end, bool useTransform,
                        Matrix4x4 transform, ref CameraPose pose)
    {
        if (!m_Valid || dots != m_Dots || start != m_Start || end != m_End ||
            useTransform != m_UseTransform || !ReferenceEquals(mesh, m_Mesh) ||
            !ReferenceEquals(geometry.vertices, m_Vertices) || !ReferenceEquals(pose.camera, m_Camera) ||
            pose.orthographic != m_Orthographic)
            return false;
        if (geometry.firstDrawnPoint != m_FirstDrawn || geometry.lastDrawnPoint != m_LastDrawn ||
            geometry.interpolateWidths != m_InterpolateWidths ||
            geometry.weldThresholdSq != m_WeldThresholdSq)
            return false;
        if (!SameRect(pose.pixelRect, m_PixelRect) || !SameMatrix(pose.worldToCamera, m_WorldToCamera) ||
            !SameMatrix(pose.projection, m_Projection) ||
            (useTransform && !SameMatrix(transform, m_Transform)))
            return false;
        return SameWidths(geometry.halfWidths) && SamePoints(geometry.pointsXYZ);
    }

    public void Record(LinarexGeometry geometry, Mesh mesh, bool dots, int start, int end, bool useTransform,
                       Matrix4x4 transform, ref CameraPose pose)
    {
        Vector3[] points = geometry.pointsXYZ;
        float[] widths = geometry.halfWidths;
        if (points == null || widths == null)
        {
            Clear();
            return;
        }
        if (m_Points.Length != points.Length)
            m_Points = new Vector3[points.Length];
        System.Array.Copy(points, m_Points, points.Length);
        if (m_HalfWidths.Length != widths.Length)
            m_HalfWidths = new float[widths.Length];
        System.Array.Copy(widths, m_HalfWidths, widths.Length);
        m_Dots = dots;
        m_Start = start;
        m_End = end;
        m_FirstDrawn = geometry.firstDrawnPoint;
        m_LastDrawn = geometry.lastDrawnPoint;
        m_InterpolateWidths = geometry.interpolateWidths;
        m_WeldThresholdSq = geometry.weldThresholdSq;
        m_UseTransform = useTransform;
        m_Transform = transform;
        m_Camera = pose.camera;
        m_WorldToCamera = pose.worldToCamera;
        m_Projection = pose.projection;
        m_PixelRect = pose.pixelRect;
        m_Orthographic = pose.orthographic;
        m_Vertices = geometry.vertices;
        m_Mesh = mesh;
        m_Valid = true;
    }

    bool SamePoints(Vector3[] points)
    {
        if (points == null || points.Length != m_Points.Length)
            return false;
        for (int i = 0; i < points.Length; ++i)
        {
            Vector3 a = points[i], b = m_Points[i];
            if (a.x != b.x || a.y != b.y || a.z != b.z)
                return false;
        }
        return true;
    }

    bool SameWidths(float[] widths)
    {
        if (widths == null || widths.Length != m_HalfWidths.Length)
            return false;
        for (int i = 0; i < widths.Length; ++i)
        {
            if (widths[i] != m_HalfWidths[i])
                return false;
        }
        return true;
    }

    static bool SameRect(Rect a, Rect b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }

    static bool SameMatrix(Matrix4x4 a, Matrix4x4 b)
    {
        return a.m00 == b.m00 && a.m10 == b.m10 && a.m20 == b.m20 && a.m30 == b.m30 && a.m01 == b.m01 &&
               a.m11 == b.m11 && a.m21 == b.m21 && a.m31 == b.m31 && a.m02 == b.m02 && a.m12 == b.m12 &&
               a.m22 == b.m22 && a.m32 == b.m32 && a.m03 == b.m03 && a.m13 == b.m13 && a.m23 == b.m23 &&
               a.m33 == b.m33;
    }
}
}
