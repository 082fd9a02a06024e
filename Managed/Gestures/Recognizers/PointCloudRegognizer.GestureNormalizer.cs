using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
public partial class PointCloudRegognizer
{
    // Resamples a path into n points evenly spaced along its strokes, scales it into the unit box
    // and moves its centroid to the origin. Its result and its flat arrays are reused by the next
    // call; callers copy what they keep.
    public class GestureNormalizer
    {
        readonly List<Point> m_Result = new List<Point>();
        float[] m_InX = new float[0], m_InY = new float[0];
        int[] m_InStroke = new int[0];
        float[] m_X = new float[0], m_Y = new float[0];
        int[] m_Stroke = new int[0];
        int m_Count;
        bool m_Padded;
        bool m_Usable;

        // The last result's flat positions (ResultCount of them).
        internal float[] ResultX
        {
            get {
                return m_X;
            }
        }
        internal float[] ResultY
        {
            get {
                return m_Y;
            }
        }
        public int ResultCount
        {
            get {
                return m_Count;
            }
        }
        // The last resampling fell short of n and was completed with copies of its last point.
        public bool Padded
        {
            get {
                return m_Padded;
            }
        }
        // The last result holds exactly n finite points with an extent: it can be matched.
        public bool IsUsable
        {
            get {
                return m_Usable;
            }
        }

        public List<Point> Apply(List<Point> points, int n)
        {
            ResampleFlat(points, n);
            m_Usable = m_Count == n && n > 0 && PointCloudKernel.Scale(m_X, m_Y, m_Count);
            if (m_Usable)
            {
                PointCloudKernel.TranslateToOrigin(m_X, m_Y, m_Count);
                m_Usable = PointCloudKernel.AllFinite(m_X, m_Y, m_Count);
            }
            FillResult();
            return m_Result;
        }

        public List<Point> Resample(List<Point> points, int n)
        {
            ResampleFlat(points, n);
            FillResult();
            return m_Result;
        }

        void ResampleFlat(List<Point> points, int n)
        {
            int count = points != null ? points.Count : 0;
            Grow(ref m_InX, ref m_InY, ref m_InStroke, count);
            Grow(ref m_X, ref m_Y, ref m_Stroke, n);
            for (int i = 0; i < count; i++)
            {
                Point p = points[i];
                m_InX[i] = p.Position.x;
                m_InY[i] = p.Position.y;
                m_InStroke[i] = p.StrokeId;
            }
            m_Count = PointCloudKernel.Resample(m_InX, m_InY, m_InStroke, count, n, m_X, m_Y, m_Stroke);
            m_Padded = false;
            // Short walks (single-point strokes, rounding) are completed with the last point, so that
            // every cloud has n points.
            while (m_Count > 0 && m_Count < n)
            {
                m_X[m_Count] = m_X[m_Count - 1];
                m_Y[m_Count] = m_Y[m_Count - 1];
                m_Stroke[m_Count] = m_Stroke[m_Count - 1];
                m_Count++;
                m_Padded = true;
            }
        }

        void FillResult()
        {
            m_Result.Clear();
            for (int i = 0; i < m_Count; i++)
                m_Result.Add(new Point(m_Stroke[i], m_X[i], m_Y[i]));
        }

        static void Grow(ref float[] x, ref float[] y, ref int[] stroke, int count)
        {
            if (x.Length >= count)
                return;
            x = new float[count];
            y = new float[count];
            stroke = new int[count];
        }

        static readonly GestureNormalizer s_Shared = new GestureNormalizer();

        static void ToFlat(List<Point> points)
        {
            s_Shared.m_Count = points.Count;
            Grow(ref s_Shared.m_X, ref s_Shared.m_Y, ref s_Shared.m_Stroke, points.Count);
            for (int i = 0; i < points.Count; i++)
            {
                s_Shared.m_X[i] = points[i].Position.x;
                s_Shared.m_Y[i] = points[i].Position.y;
                s_Shared.m_Stroke[i] = points[i].StrokeId;
            }
        }

        static void FromFlat(List<Point> points)
        {
            for (int i = 0; i < points.Count; i++)
                points[i] = new Point(points[i].StrokeId, s_Shared.m_X[i], s_Shared.m_Y[i]);
        }

        public static float PathLength(List<Point> points)
        {
            ToFlat(points);
            return PointCloudKernel.PathLength(s_Shared.m_X, s_Shared.m_Y, s_Shared.m_Stroke, points.Count);
        }

        // False, and the points unchanged, when they have no extent.
        public static bool Scale(List<Point> points)
        {
            ToFlat(points);
            if (!PointCloudKernel.Scale(s_Shared.m_X, s_Shared.m_Y, points.Count))
                return false;
            FromFlat(points);
            return true;
        }

        public static void TranslateToOrigin(List<Point> points)
        {
            ToFlat(points);
            PointCloudKernel.TranslateToOrigin(s_Shared.m_X, s_Shared.m_Y, points.Count);
            FromFlat(points);
        }

        public static Vector2 Centroid(List<Point> points)
        {
            ToFlat(points);
            float cx, cy;
            PointCloudKernel.Centroid(s_Shared.m_X, s_Shared.m_Y, points.Count, out cx, out cy);
            return new Vector2(cx, cy);
        }
    }
}
}
