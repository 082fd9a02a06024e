using Linarex;
using VornaEngine;

// A cross of two screen lines at a position measured from one corner of the screen.
public class ScreenCrosshair : MonoBehaviour
{
    [System.NonSerialized]
    public LinarexLine horizontalLine;
    [System.NonSerialized]
    public LinarexLine verticalLine;
    public Material material;
    [System.NonSerialized]
    public Vector2[] horizontalPoints;
    [System.NonSerialized]
    public Vector2[] verticalPoints;
    public ScreenAnchor anchor;
    public float width = 5f;
    public float halfLength = 10f;
    public Vector2 position;
    public bool textureFlag;
    public bool worldFlag;
    public float drawParameter = 10f;

    void Start()
    {
        Build();
    }

    void OnDestroy()
    {
        LinarexLine.Destroy(ref horizontalLine);
        LinarexLine.Destroy(ref verticalLine);
    }

    // The cross's centre in screen pixels.
    public Vector2 Centre()
    {
        float s = ScreenOverlay.HeightScale();
        float x = position.x * s;
        float y = position.y * s;
        float w = Screen.width;
        float h = Screen.height;
        switch (anchor)
        {
        case ScreenAnchor.BottomRight:
            return new Vector2(w - x, y);
        case ScreenAnchor.TopLeft:
            return new Vector2(x, h - y);
        case ScreenAnchor.TopRight:
            return new Vector2(w - x, h - y);
        default:
            return new Vector2(x, y);
        }
    }

    public void Build()
    {
        float s = ScreenOverlay.HeightScale();
        float l = halfLength * s;
        float w = width * s;
        Vector2 c = Centre();
        horizontalPoints = new[] { new Vector2(c.x - l, c.y), new Vector2(c.x + l, c.y) };
        verticalPoints = new[] { new Vector2(c.x, c.y - l), new Vector2(c.x, c.y + l) };
        horizontalLine =
            new LinarexLine(GameNames.CrosshairHorizontalLine, horizontalPoints, Color.White, material, w,
                            (int)LinarexLineKind.Pairs, (int)LinarexJoinMode.Unjoined);
        verticalLine = new LinarexLine(GameNames.CrosshairVerticalLine, verticalPoints, Color.White, material,
                                       w, (int)LinarexLineKind.Pairs, (int)LinarexJoinMode.Unjoined);
        ScreenOverlay.Show(horizontalLine, textureFlag, worldFlag, drawParameter);
        ScreenOverlay.Show(verticalLine, textureFlag, worldFlag, drawParameter);
    }
}
