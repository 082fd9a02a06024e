using System;
using Linarex;
using VornaEngine;

// A screen line from one radius to another about the screen centre that turns like a radar
// sweep, a number of turns per second stepped by the fixed time step every frame.
public class RadarSweepLine : MonoBehaviour
{
    public Material material;
    [NonSerialized]
    public Vector2[] points;
    [NonSerialized]
    public LinarexLine line;
    public float firstRadius;
    public float secondRadius;
    public float width;
    public bool textureFlag;
    public bool worldFlag;
    public float drawParameter;
    public Vector2 centre;
    public float widthPixels;
    public float firstRadiusPixels;
    public float secondRadiusPixels;
    public bool running;
    public float speed;
    public float phase;
    public bool randomise;

    void Awake()
    {
        SetUp();
    }

    void Start()
    {
        Build();
    }

    void Update()
    {
        if (running)
            Advance();
    }

    void OnDestroy()
    {
        LinarexLine.Destroy(ref line);
    }

    public void SetUp()
    {
        float s = ScreenOverlay.HeightScale();
        widthPixels = width * s;
        firstRadiusPixels = firstRadius * s;
        secondRadiusPixels = secondRadius * s;
        points = new Vector2[2];
        if (randomise)
        {
            speed = (float)(speed / 2.0 + (double)speed * VornaEngine.Random.value);
            // A random length between the two radii, kept in the authored field that nothing
            // reads again.
            secondRadius = VornaEngine.Random.Range(firstRadiusPixels, secondRadiusPixels);
            phase = VornaEngine.Random.value;
        }
    }

    public void Build()
    {
        // Fixed from now on: a later change of the screen size does not move it.
        centre = new Vector2(Screen.width / 2f, Screen.height / 2f);
        PlacePoints();
        line = new LinarexLine(GameNames.SegmentLine, points, Color.White, material, widthPixels,
                               (int)LinarexLineKind.Pairs, (int)LinarexJoinMode.Unjoined);
        ScreenOverlay.Show(line, textureFlag, worldFlag, drawParameter);
    }

    public void Advance()
    {
        phase = (float)(phase + (double)speed * Time.fixedDeltaTime);
        PlacePoints();
        if (line != null)
            line.Draw();
    }

    void PlacePoints()
    {
        double a = 2.0 * Math.PI * phase;
        float cos = (float)Math.Cos(a);
        float sin = (float)Math.Sin(a);
        points[0] = new Vector2(centre.x + firstRadiusPixels * cos, centre.y + firstRadiusPixels * sin);
        points[1] = new Vector2(centre.x + secondRadiusPixels * cos, centre.y + secondRadiusPixels * sin);
    }
}
