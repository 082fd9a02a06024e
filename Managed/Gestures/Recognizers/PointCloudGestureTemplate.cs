using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
// One shape the point-cloud recognizer can recognise: points in order, each with the id of its
// stroke, normalised when finished into a box centred on the origin whose larger side is 1.
public class PointCloudGestureTemplate : ScriptableObject
{
    [SerializeField]
    List<int> strokeIds = new List<int>();
    [SerializeField]
    List<Vector2> positions = new List<Vector2>();
    [SerializeField]
    int strokeCount;
    [SerializeField]
    Vector2 size;

    public int PointCount
    {
        get {
            return positions != null ? positions.Count : 0;
        }
    }
    public int StrokeCount
    {
        get {
            return strokeCount;
        }
    }
    public Vector2 Size
    {
        get {
            return size;
        }
    }
    public float Width
    {
        get {
            return size.x;
        }
    }
    public float Height
    {
        get {
            return size.y;
        }
    }

    public void ClearPoints()
    {
        Lists();
        strokeIds.Clear();
        positions.Clear();
        strokeCount = 0;
        size = Vector2.Zero;
    }

    public void AddPoint(int strokeId, Vector2 position)
    {
        Lists();
        strokeIds.Add(strokeId);
        positions.Add(position);
    }

    public void AddPoint(int strokeId, float x, float y)
    {
        AddPoint(strokeId, new Vector2(x, y));
    }

    public void FinishPoints()
    {
        Normalize();
        List<int> seen = new List<int>();
        for (int i = 0; i < strokeIds.Count; i++)
        {
            if (!seen.Contains(strokeIds[i]))
                seen.Add(strokeIds[i]);
        }
        strokeCount = seen.Count;
    }

    public Vector2 GetPosition(int index)
    {
        return positions[index];
    }

    public int GetStrokeId(int index)
    {
        return strokeIds[index];
    }

    // Loaded data may lack a list, or carry lists of different lengths: the shorter one decides.
    void Lists()
    {
        if (strokeIds == null)
            strokeIds = new List<int>();
        if (positions == null)
            positions = new List<Vector2>();
        if (strokeIds.Count > positions.Count)
            strokeIds.RemoveRange(positions.Count, strokeIds.Count - positions.Count);
        else if (positions.Count > strokeIds.Count)
            positions.RemoveRange(strokeIds.Count, positions.Count - strokeIds.Count);
    }

    // A shape without points or without extent cannot be normalised: it keeps its points and size
    // (0, 0), with a warning, and the recognizer refuses it.
    void Normalize()
    {
        Lists();
        Vector2 min = new Vector2(float.PositiveInfinity, float.PositiveInfinity);
        Vector2 max = new Vector2(float.NegativeInfinity, float.NegativeInfinity);
        for (int i = 0; i < positions.Count; i++)
        {
            Vector2 p = positions[i];
            min = new Vector2(Mathf.Min(min.x, p.x), Mathf.Min(min.y, p.y));
            max = new Vector2(Mathf.Max(max.x, p.x), Mathf.Max(max.y, p.y));
        }
        float w = max.x - min.x;
        float h = max.y - min.y;
        float extent = Mathf.Max(w, h);
        if (positions.Count == 0 || !(extent > 0f) || float.IsInfinity(extent))
        {
            Debug.LogWarning("Point-cloud template '" + name +
                             "' has no points or no extent; it cannot be matched.");
            size = Vector2.Zero;
            return;
        }
        float k = 1f / extent;
        size = new Vector2(w * k, h * k);
        Vector2 half = size * 0.5f;
        for (int i = 0; i < positions.Count; i++)
            positions[i] = (positions[i] - min) * k - half;
    }
}
}
