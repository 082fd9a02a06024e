using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
// Shapes drawn with the fingers: the path of their mean position is recorded while they are down
// and, when they lift, normalised and matched against every template as unordered point clouds,
// so the direction and order of drawing do not matter. Every cloud matched has exactly
// SampleCount finite points: templates that do not normalise so are refused with a warning, and
// short recordings are completed with their last point.
public partial class PointCloudRegognizer : OneShotGestureRecognizer<PointCloudGesture>
{
    public const int SampleCount = 32;

    public List<PointCloudGestureTemplate> Templates = new List<PointCloudGestureTemplate>();
    // Scaled pixels the mean position must move from the last recorded point to record another.
    public float SampleSpacing = 5f;
    // Cloud distance at which the score reaches 0.
    public float MaxMatchDistance = 3.5f;

    GestureNormalizer m_Normalizer;
    List<NormalizedTemplate> m_NormalizedTemplates;
    PointCloudGesture m_LastMatchedGesture;
    NormalizedTemplate m_LastBestTemplate;

    // Shared by every recognizer: matching is not re-entrant.
    static bool[] s_MatchFlags = new bool[SampleCount];
    static float[] s_AX = new float[SampleCount], s_AY = new float[SampleCount];
    static float[] s_BX = new float[SampleCount], s_BY = new float[SampleCount];

    public List<NormalizedTemplate> NormalizedTemplates
    {
        get {
            return m_NormalizedTemplates;
        }
    }

    public override void Awake()
    {
        base.Awake();
        m_Normalizer = new GestureNormalizer();
        m_NormalizedTemplates = new List<NormalizedTemplate>();
        if (Templates == null)
            return;
        for (int i = 0; i < Templates.Count; i++)
        {
            if (Templates[i] != null)
                AddTemplate(Templates[i]);
        }
    }

    public override string GetDefaultEventMessageName()
    {
        return GestureMessages.CustomGesture;
    }

    void EnsureAwake()
    {
        if (m_Normalizer == null)
            m_Normalizer = new GestureNormalizer();
        if (m_NormalizedTemplates == null)
            m_NormalizedTemplates = new List<NormalizedTemplate>();
    }

    public bool AddTemplate(PointCloudGestureTemplate template)
    {
        EnsureAwake();
        if (template == null)
        {
            Debug.LogWarning("Point-cloud recognizer: a missing template cannot be added.");
            return false;
        }
        if (FindNormalizedTemplate(template) != null)
        {
            Debug.LogWarning("Point-cloud recognizer: the template '" + template.name +
                             "' is already added; the second copy is ignored.");
            return false;
        }
        List<Point> points = new List<Point>(template.PointCount);
        for (int i = 0; i < template.PointCount; i++)
            points.Add(new Point(template.GetStrokeId(i), template.GetPosition(i)));
        List<Point> normalized = m_Normalizer.Apply(points, SampleCount);
        if (!m_Normalizer.IsUsable || m_Normalizer.Padded)
        {
            Debug.LogWarning("Point-cloud recognizer: the template '" + template.name + "' does not give " +
                             SampleCount + " distinct finite points along its strokes; it is not added.");
            return false;
        }
        NormalizedTemplate entry = new NormalizedTemplate();
        entry.Source = template;
        entry.Points = new List<Point>(normalized);
        entry.X = (float[])m_Normalizer.ResultX.Clone();
        entry.Y = (float[])m_Normalizer.ResultY.Clone();
        m_NormalizedTemplates.Add(entry);
        return true;
    }

    public NormalizedTemplate FindNormalizedTemplate(PointCloudGestureTemplate template)
    {
        EnsureAwake();
        for (int i = 0; i < m_NormalizedTemplates.Count; i++)
        {
            if (m_NormalizedTemplates[i].Source == template)
                return m_NormalizedTemplates[i];
        }
        return null;
    }

    // A copy of the normalised points: exactly SampleCount of them when the path can be matched.
    public List<Point> Normalize(List<Point> points)
    {
        EnsureAwake();
        return new List<Point>(m_Normalizer.Apply(points, SampleCount));
    }

    protected override void OnBegin(PointCloudGesture gesture, IFingerCollection touches)
    {
        gesture.StartPosition = touches.AverageStartPosition;
        gesture.Position = touches.AveragePosition;
        gesture.RawPoints.Clear();
        gesture.RawPoints.Add(new Point(0, gesture.Position));
    }

    protected override GestureState OnRecognize(PointCloudGesture gesture, IFingerCollection touches)
    {
        if (touches.Count != RequiredFingerCount)
        {
            if (touches.Count < RequiredFingerCount)
                return RecognizePointCloud(gesture) ? GestureState.Completed : GestureState.Failed;
            return GestureState.Failed;
        }
        gesture.Position = touches.AveragePosition;
        float spacing = SampleSpacing * Touchwise.PixelDistanceScale;
        List<Point> raw = gesture.RawPoints;
        if ((gesture.Position - raw[raw.Count - 1].Position).sqrMagnitude > spacing * spacing)
            raw.Add(new Point(0, gesture.Position));
        return GestureState.Active;
    }

    public bool RecognizePointCloud(PointCloudGesture gesture)
    {
        EnsureAwake();
        m_LastMatchedGesture = gesture;
        gesture.MatchDistance = 0f;
        gesture.MatchScore = 0f;
        gesture.RecognizedTemplate = null;
        gesture.NormalizedPoints.Clear();
        if (gesture.RawPoints.Count < 2)
            return false;
        gesture.NormalizedPoints.AddRange(m_Normalizer.Apply(gesture.RawPoints, SampleCount));
        if (!m_Normalizer.IsUsable)
            return false;
        float[] x = m_Normalizer.ResultX;
        float[] y = m_Normalizer.ResultY;
        float best = float.PositiveInfinity;
        for (int i = 0; i < m_NormalizedTemplates.Count; i++)
        {
            NormalizedTemplate entry = m_NormalizedTemplates[i];
            ResetMatchFlags(SampleCount);
            float d = PointCloudKernel.GreedyCloudMatch(x, y, entry.X, entry.Y, SampleCount, s_MatchFlags);
            if (d < best)
            {
                best = d;
                gesture.RecognizedTemplate = entry.Source;
                m_LastBestTemplate = entry;
            }
        }
        if (gesture.RecognizedTemplate != null)
        {
            gesture.MatchDistance = best;
            gesture.MatchScore = PointCloudKernel.Score(best, MaxMatchDistance);
        }
        return gesture.MatchScore > 0f;
    }

    // Two clouds of the same number of points; +infinity for clouds that differ in size or are
    // empty, which match nothing.
    public static float GreedyCloudMatch(List<Point> points, List<Point> template)
    {
        int n = points != null ? points.Count : 0;
        if (n == 0 || template == null || template.Count != n)
            return float.PositiveInfinity;
        Flat(points, ref s_AX, ref s_AY);
        Flat(template, ref s_BX, ref s_BY);
        ResetMatchFlags(n);
        return PointCloudKernel.GreedyCloudMatch(s_AX, s_AY, s_BX, s_BY, n, s_MatchFlags);
    }

    public static float CloudDistance(List<Point> a, List<Point> b, int start)
    {
        int n = a != null ? a.Count : 0;
        if (n == 0 || b == null || b.Count != n || start < 0 || start >= n)
            return float.PositiveInfinity;
        Flat(a, ref s_AX, ref s_AY);
        Flat(b, ref s_BX, ref s_BY);
        ResetMatchFlags(n);
        return PointCloudKernel.CloudDistance(s_AX, s_AY, s_BX, s_BY, n, start, s_MatchFlags,
                                              float.PositiveInfinity);
    }

    public static void ResetMatchFlags(int n)
    {
        if (s_MatchFlags.Length < n)
            s_MatchFlags = new bool[n];
        System.Array.Clear(s_MatchFlags, 0, n);
    }

    static void Flat(List<Point> points, ref float[] x, ref float[] y)
    {
        if (x.Length < points.Count)
        {
            x = new float[points.Count];
            y = new float[points.Count];
        }
        for (int i = 0; i < points.Count; i++)
        {
            x[i] = points[i].Position.x;
            y[i] = points[i].Position.y;
        }
    }

    public void OnDrawGizmos()
    {
        if (m_LastBestTemplate != null)
        {
            Gizmos.color = Color.Yellow;
            DrawPoints(m_LastBestTemplate.Points);
        }
        if (m_LastMatchedGesture != null)
        {
            Gizmos.color = Color.Green;
            DrawPoints(m_LastMatchedGesture.NormalizedPoints);
        }
    }

    static void DrawPoints(List<Point> points)
    {
        const float scale = 15f;
        const float radius = 0.01f;
        for (int i = 0; i < points.Count; i++)
        {
            Vector2 p = points[i].Position * scale;
            Vector3 at = new Vector3(p.x, p.y, 0f);
            if (i > 0)
            {
                Vector2 q = points[i - 1].Position * scale;
                Gizmos.DrawLine(new Vector3(q.x, q.y, 0f), at);
            }
            Gizmos.DrawWireSphere(at, radius);
        }
    }
}
}
