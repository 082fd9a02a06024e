using VornaEngine;

// One line of a laser shot, on a game object of its own.
public class LaserTrail
{
    public LineRenderer line;
    public GameObject trailObject;
    public Transform trailTransform;
    public float startWidth;
    public float endWidth;
    public float vertexCount;
    // What the line was last given: the engine's line renderer has no getters.
    public float shownStartWidth;
    public float shownEndWidth;
    public Vector3[] points;

    public void SetWidths(float start, float end)
    {
        shownStartWidth = start;
        shownEndWidth = end;
        line.SetWidth(start, end);
    }
}
