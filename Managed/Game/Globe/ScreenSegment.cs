using Linarex;
using VornaEngine;

// A fixed screen line between two reference points, x scaled by the width and y by the height,
// so it keeps its place on any screen; its width is in pixels.
public class ScreenSegment : MonoBehaviour
{
    public Material material;
    [System.NonSerialized]
    public Vector2[] points;
    [System.NonSerialized]
    public LinarexLine line;
    public float firstX;
    public float firstY;
    public float secondX;
    public float secondY;
    public float width;
    public bool textureFlag;
    public bool worldFlag;
    public float drawParameter;

    void Awake()
    {
        SetUp();
    }

    void Start()
    {
        Build();
    }

    void OnDestroy()
    {
        LinarexLine.Destroy(ref line);
    }

    // Converts the authored points in place (once).
    public void SetUp()
    {
        double w = Screen.width / ScreenOverlay.ReferenceWidth;
        double h = Screen.height / ScreenOverlay.ReferenceHeight;
        firstX = (float)(firstX * w);
        firstY = (float)(firstY * h);
        secondX = (float)(secondX * w);
        secondY = (float)(secondY * h);
        points = new Vector2[2];
    }

    public void Build()
    {
        points = new[] { new Vector2(firstX, firstY), new Vector2(secondX, secondY) };
        line = new LinarexLine(GameNames.SegmentLine, points, Color.White, material, width,
                               (int)LinarexLineKind.Pairs, (int)LinarexJoinMode.Unjoined);
        ScreenOverlay.Show(line, textureFlag, worldFlag, drawParameter);
    }
}
