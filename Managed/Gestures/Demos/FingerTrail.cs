using System.Collections.Generic;
using VornaEngine;

namespace Gestures.Demos
{
// One finger's line through the points it went over, and the markers where it went down, started
// and stopped moving, and lifted; numbered from 0 until the next Reset.
public class FingerTrail
{
    const string kMarkerOpen = " (";
    const string kMarkerClose = ")";

    public LineRenderer lineRenderer;
    public List<Vector3> points = new List<Vector3>();
    public List<GameObject> markers = new List<GameObject>();

    public FingerTrail(int index, LineRenderer template)
    {
        lineRenderer = (LineRenderer)Object.Instantiate(template);
        lineRenderer.name = template.name + index;
        lineRenderer.enabled = true;
        UpdateLines();
    }

    public void Reset()
    {
        points.Clear();
        UpdateLines();
        foreach (GameObject marker in markers)
            Object.Destroy(marker);
        markers.Clear();
    }

    public void AddPoint(Vector2 screenPos)
    {
        AddPoint(screenPos, null);
    }

    public void AddPoint(Vector2 screenPos, GameObject markerPrefab)
    {
        Vector3 p = DemoBase.GetWorldPos(screenPos);
        if (markerPrefab != null)
            AddMarker(new Vector2(p.x, p.y), markerPrefab);
        points.Add(p);
        UpdateLines();
    }

    public void AddMarker(Vector2 pos, GameObject prefab)
    {
        GameObject marker =
            (GameObject)Object.Instantiate(prefab, new Vector3(pos.x, pos.y, 0f), Quaternion.Identity);
        marker.name = prefab.name + kMarkerOpen + markers.Count + kMarkerClose;
        markers.Add(marker);
    }

    public void UpdateLines()
    {
        lineRenderer.SetVertexCount(points.Count);
        for (int i = 0; i < points.Count; ++i)
            lineRenderer.SetPosition(i, points[i]);
    }
}
}
