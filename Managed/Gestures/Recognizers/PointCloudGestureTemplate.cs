using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
// One shape the point-cloud recognizer can recognise: points in order, each with the id of its
// stroke, normalised when finished into a box centred on the origin whose larger side is 1.
public class PointCloudGestureTemplate : ScriptableObject
{
    [SerializeField]
    List<int> StrokeIds = new List<int>();
    [SerializeField]
    List<Vector2> Positions = new List<Vector2>();
    [SerializeField]
    int strokeCount;
    [SerializeField]
    Vector2 size;

    public int PointCount
    {
        get {
            return Positions != null ? Positions.Count : 0;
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
        StrokeIds.Clear();
        Positions.Clear();
        strokeCount = 0;
        size = Vector2.Zero;
    }

    public void AddPoint(int strokeId, Vector2 position)
    {
        Lists();
        StrokeIds.Add(strokeId);
        Positions.Add(position);
    }

    public void AddPoint(int strokeId, float x, float y)
    {
        AddPoint(strokeId, new Vector2(x, y));
    }

    public void FinishPoints()
    {
        Normalize();
        List<int> seen = new List<int>();
        for (int i = 0; i < StrokeIds.Count; i++)
        {
            if (!seen.Contains(StrokeIds[i]))
                seen.Add(StrokeIds[i]);
        }
        strokeCount = seen.Count;
    }

    public Vector2 GetPosition(int index)
    {
        return Positions[index];
    }

    public int GetStrokeId(int index)
    {
        return StrokeIds[index];
    }

    // Loaded data may lack a list, or carry lists of different lengths: the shorter one decides.
    void Lists()
    {
        if (StrokeIds == null)
            StrokeIds = new List<int>();
        if (Positions == null)
            Positions = new List<Vector2>();
        if (StrokeIds.Count > Positions.Count)
            StrokeIds.RemoveRange(Positions.Count, StrokeIds.Count - Positions.Count);
        else if (Positions.Count > StrokeIds.Count)
            Positions.RemoveRange(StrokeIds.Count, Positions.Count - StrokeIds.Count);
    }

    // A shape without points or without extent cannot be normalised: it keeps its points and size
    // (0, 0), with a warning, and the recognizer refuses it.
    void Normalize()
    {
        Lists();
        Vector2 min = new Vector2(float.PositiveInfinity, float.PositiveInfinity);
        Vector2 max = new Vector2(float.NegativeInfinity, float.NegativeInfinity);
        for (int i = 0; i < Positions.Count; i++)
        {
            Vector2 p = Positions[i];
            min = new Vector2(Mathf.Min(min.x, p.x), Mathf.Min(min.y, p.y));
            max = new Vector2(Mathf.Max(max.x, p.x), Mathf.Max(max.y, p.y));
        }
        float w = max.x - min.x;
        float h = max.y - min.y;
        float extent = Mathf.Max(w, h);
        if (Positions.Count == 0 || !(extent > 0f) || float.IsInfinity(extent))
        {
            Debug.LogWarning("Point-cloud template '" + name +
                             "' has no points or no extent; it cannot be matched.");
            size = Vector2.Zero;
            return;
        }
        float k = 1f / extent;
        size = new Vector2(w * k, h * k);
        Vector2 half = size * 0.5f;
        for (int i = 0; i < Positions.Count; i++)
            Positions[i] = (Positions[i] - min) * k - half;
    }
}
}
