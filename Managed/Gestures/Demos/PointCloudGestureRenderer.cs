using VornaEngine;

namespace Gestures.Demos
{
// Draws one point-cloud template's points as a line in the object's own space.
public class PointCloudGestureRenderer : MonoBehaviour
{
    public LineRenderer lineRenderer;
    public PointCloudGestureTemplate template;

    void Awake()
    {
        lineRenderer = GetComponent<LineRenderer>();
        if (lineRenderer != null)
            lineRenderer.useWorldSpace = false;
    }

    void Start()
    {
        if (template != null)
            Render(template);
    }

    // False, the line left as it was, for a template of fewer than two points.
    public bool Render(PointCloudGestureTemplate template)
    {
        int n = template.PointCount;
        if (n < 2)
            return false;
        lineRenderer.SetVertexCount(n);
        for (int i = 0; i < n; ++i)
        {
            Vector2 point = template.GetPosition(i);
            lineRenderer.SetPosition(i, new Vector3(point.x, point.y, 0f));
        }
        return true;
    }

    // Plays the object's default animation from its start.
    public void Blink()
    {
        Animation animation = GetComponent<Animation>();
        if (animation == null)
            return;
        animation.Stop();
        animation.Play();
    }
}
}
