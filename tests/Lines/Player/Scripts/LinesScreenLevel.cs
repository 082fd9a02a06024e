using Linarex;
using VornaEngine;

// The lines test level's first level: screen-space lines in front of the overlay camera, each in
// its own part of a 1024 x 768 screen, for the golden frames; then the world level.
public class LinesScreenLevel : MonoBehaviour
{
    const int kLoadWorldLevelAt = 15;

    // The texture repeated along a line, from the bundle.
    public Texture2D stripes;

    void Start()
    {
        Camera overlay = LinarexLine.MakeOverlayCamera();
        Camera main = Camera.main;
        Vector3 position = overlay.transform.position;
        LinesLog.Line(
            "screen {0}x{1} overlay ({2:F1},{3:F1},{4:F1}) near {5:F4} far {6:F4} cull 0x{7:X8} depth {8} " +
                "main-depth {9} main-mask-bit31={10} tracked-main={11}",
            Screen.width, Screen.height, position.x, position.y, position.z, overlay.nearClipPlane,
            overlay.farClipPlane, overlay.cullingMask, overlay.depth, main.depth,
            (main.cullingMask >> 31) & 1, LinarexLine.trackedCamera == main);
        LinesLog.Line("overlay layer {0}, main mask 0x{1:X8}", LinarexLine.overlayLayer, main.cullingMask);
        ReconfiguredOverlay(overlay);
        TrackedMoves(main);

        // A welded L.
        Vector2[] corner = { new Vector2(60, 700), new Vector2(60, 540), new Vector2(200, 540) };
        Draw(new LinarexLine("Welded L", corner, new Color(1f, 0.55f, 0.1f, 1f), null, 16f, 0, 1));

        // A filled pentagon, closed by its last point.
        Vector2[] pentagon = new Vector2[6];
        for (int i = 0; i < 5; ++i)
        {
            float angle = (90f + 72f * i) * (float)(System.Math.PI / 180.0);
            pentagon[i] = new Vector2(380f + 80f * Mathf.Cos(angle), 620f + 80f * Mathf.Sin(angle));
        }
        pentagon[5] = pentagon[0];
        Draw(new LinarexLine("Filled pentagon", pentagon, new Color(0.2f, 0.85f, 0.3f, 1f), null, 14f, 0, 0));

        // A zig-zag of ten points drawn from its fourth point on.
        Vector2[] zigzag = new Vector2[10];
        for (int i = 0; i < 10; ++i)
            zigzag[i] = new Vector2(560f + 20f * i, i % 2 == 0 ? 560f : 700f);
        LinarexLine limited =
            new LinarexLine("Limited zigzag", zigzag, new Color(0.2f, 0.8f, 1f, 1f), null, 8f, 0, 2);
        limited.lowDrawLimit = 3;
        Draw(limited);

        Vector2[] dots = new Vector2[8];
        for (int i = 0; i < 8; ++i)
            dots[i] = new Vector2(810f + 24f * i, 620f + 40f * Mathf.Sin(i * 0.9f));
        Draw(LinarexLine.MakeDots("Dots", dots, new Color(0.95f, 0.3f, 0.9f, 1f), null, 12f));

        // The bundle's stripes repeated every 20 pixels along an L.
        Material striped = new Material(LinarexLine.FallbackMaterial);
        striped.mainTexture = stripes;
        Vector2[] track = { new Vector2(60, 110), new Vector2(300, 110), new Vector2(300, 250) };
        LinarexLine repeated = new LinarexLine("Repeated texture", track, Color.White, striped, 20f, 0, 1);
        repeated.SetTextureScale(1f);
        Draw(repeated);

        // A circle of 50 segments round the screen's centre; a refused shape before it logs an
        // error but stops no drawing.
        LinarexLine circle = new LinarexLine("Circle", new Vector2[51], Color.White, null, 6f, 0, 1);
        circle.MakeCircle(new Vector3(512, 384, 0), 100f, 2);
        circle.MakeCircle(new Vector3(512, 384, 0), 100f, 50);
        LinesLog.Line("circle first {0:F2},{1:F2} last equals first {2} error raised {3}",
                      circle.pointsXY[0].x, circle.pointsXY[0].y, circle.pointsXY[50] == circle.pointsXY[0],
                      LinarexLine.errorRaised);
        Draw(circle);

        // The nearer line (depth order 100) covers the farther one, made after it.
        LinarexLine near = new LinarexLine("Near", new[] { new Vector2(800, 90), new Vector2(800, 310) },
                                           new Color(0.2f, 0.4f, 1f, 1f), null, 30f, 0, 2);
        near.depthOrder = 100;
        Draw(near);
        Draw(new LinarexLine("Far", new[] { new Vector2(690, 200), new Vector2(910, 200) },
                             new Color(1f, 0.2f, 0.2f, 1f), null, 30f, 0, 2));

        // Layers clamp to 0..31.
        LinarexLine layered = new LinarexLine("Layered", new[] { new Vector2(0, 0), new Vector2(1, 0) },
                                              Color.White, null, 1f, 0, 2);
        layered.objectLayer = 40;
        int high = layered.lineObject.layer;
        layered.objectLayer = -5;
        LinesLog.Line("object layer 40 gives {0}, -5 gives {1}", high, layered.lineObject.layer);
        LinarexLine.Destroy(ref layered);
    }

    // Made again, the same camera takes the new clear flags and projection; then it is put back.
    static void ReconfiguredOverlay(Camera overlay)
    {
        Camera again = LinarexLine.MakeOverlayCamera((int)CameraClearFlags.SolidColor, true);
        LinesLog.Line(
            "overlay made again: same {0}, orthographic {1} size {2} near {3:F1} far {4:F1} clear {5}",
            again == overlay, again.orthographic, again.orthographicSize, again.nearClipPlane,
            again.farClipPlane, (int)again.clearFlags);
        LinarexLine.MakeOverlayCamera();
    }

    // Tracking a camera counts as a move; a remembered pose does not, until the camera moves or
    // turns.
    static void TrackedMoves(Camera main)
    {
        Transform eye = main.transform;
        LinarexLine.TrackCamera(main);
        bool tracked = LinarexLine.TrackedCameraMoved();
        LinarexLine.RememberCameraPose();
        bool remembered = LinarexLine.TrackedCameraMoved();
        eye.position += new Vector3(0f, 0.5f, 0f);
        bool moved = LinarexLine.TrackedCameraMoved();
        eye.position -= new Vector3(0f, 0.5f, 0f);
        LinarexLine.RememberCameraPose();
        eye.eulerAngles = new Vector3(0f, 2f, 0f);
        bool turned = LinarexLine.TrackedCameraMoved();
        eye.eulerAngles = new Vector3(0f, 0f, 0f);
        LinesLog.Line("tracked camera moved: after tracking {0}, remembered {1}, moved {2}, turned {3}",
                      tracked, remembered, moved, turned);
    }

    static void Draw(LinarexLine line)
    {
        line.Draw();
        LinesLog.Line("drew {0}: {1} vertices, {2} indices", line.lineName, line.meshVertexCount,
                      line.indexCount);
    }

    void Update()
    {
        if (Time.frameCount == kLoadWorldLevelAt)
            Application.LoadLevel(1);
    }
}
