using Linarex;
using VornaEngine;

// A cyan outline on the globe through 64 fixed points (32 places, each listed twice), drawn in
// world space for the rest of the scene.
public class OutlinePointsLine : MonoBehaviour
{
    public Vector3[] points = Outline();
    [System.NonSerialized]
    public LinarexLine line;

    public static Vector3[] Outline()
    {
        return new[] {
            new Vector3(2.811f, -15.023f, -97.923f),  new Vector3(1.898f, -13.805f, -98.372f),
            new Vector3(5.538f, -14.136f, -97.842f),  new Vector3(2.811f, -15.023f, -97.923f),
            new Vector3(6.894f, -6.804f, -99.201f),   new Vector3(8.969f, -5.137f, -98.984f),
            new Vector3(10.519f, -4.936f, -98.631f),  new Vector3(11.959f, -6.413f, -98.062f),
            new Vector3(9.354f, -4.519f, -98.957f),   new Vector3(10.792f, -3.388f, -98.693f),
            new Vector3(10.792f, -3.388f, -98.693f),  new Vector3(10.519f, -4.936f, -98.631f),
            new Vector3(11.959f, -6.413f, -98.062f),  new Vector3(12.51f, -6.26f, -97.918f),
            new Vector3(12.51f, -6.26f, -97.918f),    new Vector3(15.393f, -5.507f, -97.04f),
            new Vector3(15.393f, -5.507f, -97.04f),   new Vector3(12.515f, -13.09f, -96.511f),
            new Vector3(0.486f, -14.284f, -98.325f),  new Vector3(-1.092f, -12.987f, -98.746f),
            new Vector3(0.78f, -14.034f, -98.383f),   new Vector3(0.486f, -14.284f, -98.325f),
            new Vector3(-1.092f, -12.987f, -98.746f), new Vector3(-0.63f, -11.24f, -99.169f),
            new Vector3(1.898f, -13.805f, -98.372f),  new Vector3(0.78f, -14.034f, -98.383f),
            new Vector3(-0.63f, -11.24f, -99.169f),   new Vector3(1.239f, -10.344f, -99.279f),
            new Vector3(1.239f, -10.344f, -99.279f),  new Vector3(2.409f, -10.275f, -99.203f),
            new Vector3(8.969f, -5.137f, -98.984f),   new Vector3(7.623f, -4.57f, -99.323f),
            new Vector3(7.623f, -4.57f, -99.323f),    new Vector3(7.628f, -4.032f, -99.369f),
            new Vector3(7.628f, -4.032f, -99.369f),   new Vector3(7.791f, -3.858f, -99.351f),
            new Vector3(7.791f, -3.858f, -99.351f),   new Vector3(9.354f, -4.519f, -98.957f),
            new Vector3(2.813f, -5.802f, -99.895f),   new Vector3(4.307f, -5.766f, -99.732f),
            new Vector3(2.614f, -7.022f, -99.756f),   new Vector3(2.813f, -5.802f, -99.895f),
            new Vector3(4.307f, -5.766f, -99.732f),   new Vector3(5.603f, -6.794f, -99.419f),
            new Vector3(3.456f, -7.817f, -99.551f),   new Vector3(2.614f, -7.022f, -99.756f),
            new Vector3(5.603f, -6.794f, -99.419f),   new Vector3(6.894f, -6.804f, -99.201f),
            new Vector3(2.409f, -10.275f, -99.203f),  new Vector3(3.456f, -7.817f, -99.551f),
            new Vector3(7.174f, -16.13f, -96.913f),   new Vector3(6.578f, -14.182f, -97.653f),
            new Vector3(9.067f, -16.607f, -96.333f),  new Vector3(7.174f, -16.13f, -96.913f),
            new Vector3(12.515f, -13.09f, -96.511f),  new Vector3(12.59f, -15.116f, -95.866f),
            new Vector3(12.59f, -15.116f, -95.866f),  new Vector3(11.654f, -15.397f, -96.06f),
            new Vector3(11.654f, -15.397f, -96.06f),  new Vector3(10.816f, -17.053f, -95.714f),
            new Vector3(10.816f, -17.053f, -95.714f), new Vector3(9.067f, -16.607f, -96.333f),
            new Vector3(6.578f, -14.182f, -97.653f),  new Vector3(5.538f, -14.136f, -97.842f),
        };
    }

    void Start()
    {
        Build();
    }

    public void Build()
    {
        line = new LinarexLine(GameNames.PointsLineName, points, Color.Cyan, null, 1f,
                               (int)LinarexLineKind.Strip, (int)LinarexJoinMode.Welded);
        line.Draw3DAuto();
    }
}
