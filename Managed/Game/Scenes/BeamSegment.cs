using Orvo;
using VornaEngine;

// One line of the beam weapon: the core or the hull, with its full start width, the top of its
// flicker and its end width as a fraction of the start width.
public class BeamSegment : OrvoGameObject
{
    public LineRenderer line;
    public float width;
    public float widthMax;
    public float endFactor;
    // What the line was last given: the engine's line renderer has no getters.
    public float shownStartWidth;
    public float shownEndWidth;
    public Vector3[] points = new Vector3[16];

    public void SetWidths(float start, float end)
    {
        shownStartWidth = start;
        shownEndWidth = end;
        line.SetWidth(start, end);
    }

    public void SetPoint(int index, Vector3 point)
    {
        points[index] = point;
        line.SetPosition(index, point);
    }
}
