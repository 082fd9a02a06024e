using System.Collections.Generic;
using VornaEngine;

namespace Gestures.Demos
{
// One drawing per template of the point-cloud recognizer on this object, laid out in a grid
// centred on it; a recognised shape is reported with its score and its drawing blinks.
public class TemplateShapesDemo : DemoBase
{
    const string kRootName = "Templates";

    public PointCloudGestureRenderer rendererPrefab;
    public float templateScale = 8f;
    public Vector2 spacing = new Vector2(1.25f, 1f);
    public int columns = 2;

    List<PointCloudGestureRenderer> renderers;

    public List<PointCloudGestureRenderer> Renderers
    {
        get {
            return renderers;
        }
    }

    protected override void Start()
    {
        base.Start();
        RenderTemplates();
    }

    void RenderTemplates()
    {
        renderers = new List<PointCloudGestureRenderer>();
        Transform root = new GameObject(kRootName).transform;
        root.parent = transform;
        root.localScale = templateScale * Vector3.One;
        PointCloudRegognizer recognizer = GetComponent<PointCloudRegognizer>();
        if (recognizer == null || rendererPrefab == null)
            return;
        Vector3 pos = Vector3.Zero;
        int col = 0;
        int rows = 0;
        float maxX = 0f;
        foreach (PointCloudGestureTemplate template in recognizer.Templates)
        {
            PointCloudGestureRenderer r =
                (PointCloudGestureRenderer)Instantiate(rendererPrefab, root.position, root.rotation);
            r.template = template;
            r.name = template != null ? template.name : "";
            r.transform.parent = root;
            r.transform.localPosition = pos;
            r.transform.localScale = Vector3.One;
            pos.x += spacing.x;
            maxX = Mathf.Max(maxX, pos.x);
            col += 1;
            if (col >= columns)
            {
                pos.y += spacing.y;
                pos.x = 0f;
                col = 0;
                rows += 1;
            }
            renderers.Add(r);
        }
        float y = rows > 0 ? -0.5f * templateScale * (pos.y - spacing.y) : 0f;
        root.localPosition = new Vector3(-0.5f * templateScale * (maxX - spacing.x), y, 0f);
    }

    void OnCustomGesture(PointCloudGesture gesture)
    {
        PointCloudGestureTemplate template = gesture.RecognizedTemplate;
        string status = "Recognised " + (template != null ? template.name : "nothing") + ": score " +
                        (100f * gesture.MatchScore).ToString("N1") + "%, distance " +
                        gesture.MatchDistance.ToString("N1");
        if (ui != null)
            ui.StatusText = status;
        Debug.Log(status);
        PointCloudGestureRenderer found = FindTemplateRenderer(template);
        if (found != null)
            found.Blink();
    }

    void OnFingerDown(FingerDownEvent e)
    {
        if (ui != null)
            ui.StatusText = "";
    }

    public PointCloudGestureRenderer FindTemplateRenderer(PointCloudGestureTemplate template)
    {
        if (renderers == null)
            return null;
        foreach (PointCloudGestureRenderer r in renderers)
            if (r.template == template)
                return r;
        return null;
    }

    protected override string GetHelpText()
    {
        return "Draw one of the shapes shown with a finger: the recognised shape blinks, and the status " +
               "line gives its score.";
    }
}
}
