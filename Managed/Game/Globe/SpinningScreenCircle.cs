using Linarex;
using VornaEngine;

// A screen circle round the screen centre whose points turn, a spin step by the fixed time step
// every frame; it follows the centre when the screen size changes.
public class SpinningScreenCircle : MonoBehaviour
{
    public const int Segments = 50;

    [System.NonSerialized]
    public LinarexLine line;
    public Material material;
    [System.NonSerialized]
    public Vector2[] points;
    public float radius = 4f;
    public float width = 5f;
    public float radiusPixels;
    public float widthPixels;
    public bool textureFlag;
    public bool worldFlag;
    public float drawParameter = 10f;
    public bool running;
    public float spinSpeed;
    public float spinAngle;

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

    static Vector3 ScreenCentre()
    {
        return new Vector3(Screen.width / 2f, Screen.height / 2f, 0f);
    }

    public void Build()
    {
        points = new Vector2[Segments + 1];
        float s = ScreenOverlay.HeightScale();
        radiusPixels = radius * s;
        widthPixels = width * s;
        line = new LinarexLine(GameNames.ScreenCircleLine, points, Color.White, material, widthPixels,
                               (int)LinarexLineKind.Strip, (int)LinarexJoinMode.Filled);
        line.MakeCircle(ScreenCentre(), radiusPixels, Segments);
        ScreenOverlay.Show(line, textureFlag, worldFlag, drawParameter);
    }

    public void Advance()
    {
        spinAngle = (float)(spinAngle + (double)spinSpeed * Time.fixedDeltaTime);
        if (line == null)
            return;
        line.MakeCircleRotated(ScreenCentre(), radiusPixels, Segments, spinAngle);
        line.Draw();
    }
}
