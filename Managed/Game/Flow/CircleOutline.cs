using System;
using System.Collections;
using VornaEngine;

// Traces a circle around its object with a line renderer when it starts, one point after
// another at the same real-time pace at any game speed, starting at the top and running
// clockwise.
public class CircleOutline : MonoBehaviour
{
    public Color32 startColor = new Color32(255, 255, 0, 255);
    public Color32 endColor = new Color32(255, 0, 0, 255);
    public Vector3 center;
    public float radius = 50f;
    public float angleStep = 0.1f;
    public float segmentDelay = 0.01f;

    // The line's vertex count and the points written so far.
    public int VertexCount { get; private set; }
    public int PointsWritten { get; private set; }

    void Awake()
    {
        center = transform.localPosition;
    }

    IEnumerator Start()
    {
        int count = Mathf.RoundToInt((float)(2.0 * Math.PI / angleStep));
        LineRenderer line = gameObject.AddComponent<LineRenderer>();
        line.SetColors(Color32.ToColor(startColor), Color32.ToColor(endColor));
        line.SetWidth(0.3f, 0.3f);
        VertexCount = count + 3;
        line.SetVertexCount(VertexCount);
        int i = 0;
        float angle = 0f;
        while (angle < (2.0 + angleStep) * Math.PI)
        {
            Vector3 point = new Vector3((float)(radius * Math.Sin(angle) + center.x),
                                        (float)(radius * Math.Cos(angle) + center.y), center.z);
            line.SetPosition(i, transform.TransformPoint(point));
            i++;
            PointsWritten = i;
            yield return new WaitForSeconds(segmentDelay * Time.timeScale);
            angle += angleStep;
        }
    }
}
