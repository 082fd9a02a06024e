using System.Collections.Generic;
using Linarex;
using VornaEngine;

// A cyan world-space line through the points a scene message hands it, taken in pairs.
public class PointsLine : MonoBehaviour
{
    [System.NonSerialized]
    public LinarexLine line;
    public Material material;
    public Vector3[] points = new Vector3[2];
    public float width = 5f;

    // A second call replaces the first call's line rather than leaving it in the scene.
    public void DrawPoints(IList<Vector3> drawn)
    {
        points = new Vector3[drawn.Count];
        drawn.CopyTo(points, 0);
        LinarexLine.Destroy(ref line);
        line = new LinarexLine(GameNames.PointsLineName, points, Color.Cyan, material, width);
        line.Draw3DAuto();
    }

    void OnDestroy()
    {
        LinarexLine.Destroy(ref line);
    }
}
