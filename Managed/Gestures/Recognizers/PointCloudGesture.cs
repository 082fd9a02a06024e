using System.Collections.Generic;

namespace Gestures
{
// A shape drawn with the fingers: reported once, at lift, with the best template, its cloud
// distance and a score from 1 (perfect) down to 0.
public class PointCloudGesture : OneShotGesture
{
    readonly List<PointCloudRegognizer.Point> m_RawPoints = new List<PointCloudRegognizer.Point>(64);
    readonly List<PointCloudRegognizer.Point> m_NormalizedPoints = new List<PointCloudRegognizer.Point>(64);
    PointCloudGestureTemplate m_RecognizedTemplate;
    float m_MatchDistance;
    float m_MatchScore;

    public List<PointCloudRegognizer.Point> RawPoints
    {
        get {
            return m_RawPoints;
        }
    }
    public List<PointCloudRegognizer.Point> NormalizedPoints
    {
        get {
            return m_NormalizedPoints;
        }
    }
    public PointCloudGestureTemplate RecognizedTemplate
    {
        get {
            return m_RecognizedTemplate;
        }
        set {
            m_RecognizedTemplate = value;
        }
    }
    public float MatchDistance
    {
        get {
            return m_MatchDistance;
        }
        set {
            m_MatchDistance = value;
        }
    }
    public float MatchScore
    {
        get {
            return m_MatchScore;
        }
        set {
            m_MatchScore = value;
        }
    }
}
}
