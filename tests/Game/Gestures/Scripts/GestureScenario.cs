using VornaEngine;
using VornaTest;

namespace GesturesTests
{
// A scene test of the gesture library: when its test starts it plays its tracks (or, without
// tracks, listens to whatever input comes), records every finger and gesture event, and after
// its frames prints the trace between "trace <name>" and "end trace" for the test to compare
// with its golden file, then passes.
public class GestureScenario : MonoBehaviour
{
    public string scenario = "";
    public int frames = 60;
    GestureTrace m_Trace;
    int m_Frame;

    public void Start()
    {
        FingerTimeline timeline = Tracks(scenario);
        timeline.Origin = Time.frameCount + 1;
        FingerTimeline.Current = timeline;
        m_Trace = new GestureTrace();
        m_Trace.Origin = timeline.Origin;
        m_Trace.Listen();
    }

    public void Update()
    {
        if (m_Trace == null || ++m_Frame < frames)
            return;
        m_Trace.Stop();
        string text = "trace " + name + "\n";
        for (int i = 0; i < m_Trace.Lines.Count; i++)
            text += m_Trace.Lines[i] + "\n";
        Debug.Log(text + "end trace");
        m_Trace = null;
        FingerTimeline.Current = new FingerTimeline();
        if (StaleListener.CallsAfterLoad > 0)
            IntegrationTestApi.Fail(gameObject, "a listener destroyed by the level load was called");
        else
            IntegrationTestApi.Pass(gameObject);
    }

    static Vector2 P(float x, float y)
    {
        return new Vector2(x, y);
    }

    // Screen points (600 x 400, a 60 degree camera at the origin looking along z): the cube's
    // centre, the slab beside it, the sphere above it, the far box, and empty space.
    public static readonly Vector2 Cube = P(300f, 200f);
    public static readonly Vector2 Slab = P(369f, 200f);
    public static readonly Vector2 Sphere = P(300f, 304f);
    public static readonly Vector2 Far = P(23f, 200f);
    public static readonly Vector2 Empty = P(520f, 60f);
    // The hover test's box that is destroyed under its finger.
    public static readonly Vector2 Doomed = P(100f, 320f);

    static FingerTimeline Tracks(string scenario)
    {
        FingerTimeline t = new FingerTimeline();
        switch (scenario)
        {
        case "Modes":
            // Fingers 0 and 1 land together and close; finger 2 later and far away.
            t.Drag(0, 2, 22, P(100f, 100f), P(2f, 0f));
            t.Drag(1, 2, 16, P(150f, 100f), P(0f, 2f));
            t.Hold(2, 8, 26, P(500f, 350f));
            break;
        case "Picker":
            // Pickers with a thin ray, a thick one, one ignoring every layer, and one trying a far
            // camera before the main one: the far camera's hit wins where the main camera's would
            // be nearer.
            t.Hold(0, 2, 4, Cube);
            t.Hold(1, 2, 4, Sphere + P(0f, 45f));
            t.Hold(2, 2, 4, Far);
            t.Hold(3, 2, 4, Empty);
            break;
        case "Hover":
            // Across the cube onto the slab beside it, then off into empty space; a second finger
            // on a box destroyed at frame 6 while hovered, which gets no Exit.
            t.Move(0, 2, 12, Cube, Slab);
            t.Move(0, 13, 16, P(450f, 200f), P(450f, 220f));
            t.Move(1, 2, 12, Doomed, Doomed + P(0f, 10f));
            break;
        case "DragAcross":
            // From the cube onto the slab beside it, then a pinch spreading about the cube.
            t.Move(0, 2, 14, Cube, Slab);
            t.Move(0, 20, 30, Cube - P(30f, 0f), Cube - P(50f, 0f));
            t.Move(1, 20, 30, Cube + P(30f, 0f), Cube + P(50f, 0f));
            break;
        case "Tap":
            t.Hold(0, 2, 4, P(100f, 100f));
            break;
        case "TapElsewhere":
            // Far from "Tap", so that the two make no double tap.
            t.Hold(0, 2, 4, P(300f, 250f));
            break;
        case "Circle":
        {
            // The circle template's own path (a unit circle, 32 chords), 200 px across, at about
            // 6 px a frame so that a frame lands on its end.
            Vector2[] circle = new Vector2[33];
            for (int i = 0; i < circle.Length; i++)
            {
                float a = 2f * 3.14159265f * i / 32f;
                circle[i] = P(Mathf.Cos(a), Mathf.Sin(a));
            }
            float length = TrackBuilder.Length(circle) * 100f;
            new TrackBuilder(t).Shape(0, 2, circle, 100f, 0f, P(300f, 200f),
                                      length / Mathf.Round(length / 6f), 7, 0.75f);
            break;
        }
        case "PinchTwist":
            // Two fingers 100 px apart about the cube, each moving 40 px across their gap in
            // opposite directions: the gap widens and turns, so a pinch and a twist run together;
            // then finger 1 lifts.
            t.Move(0, 2, 22, P(250f, 200f), P(250f, 240f));
            t.Move(1, 2, 22, P(350f, 200f), P(350f, 160f));
            t.Hold(0, 23, 30, P(250f, 240f));
            break;
        case "Trail":
            // Down, still for a moment, a drag up to the right, still again, then up.
            t.Hold(0, 2, 6, P(200f, 150f));
            t.Move(0, 7, 26, P(204f, 153f), P(400f, 300f));
            t.Hold(0, 27, 34, P(400f, 300f));
            break;
        case "Touch":
            // Finger 0 rests on Rest for 1.4 s while finger 1 rests there too for a while; then
            // finger 0 goes down on Down, slides across Hover and Rest and lifts on Up; then
            // finger 1 goes down on Hover and stays.
            t.Hold(0, 2, 92, P(343f, 200f));
            t.Hold(1, 30, 60, P(350f, 190f));
            t.Move(0, 100, 130, P(170f, 200f), P(430f, 200f));
            t.Hold(0, 131, 134, P(430f, 200f));
            t.Hold(1, 150, 220, P(257f, 200f));
            break;
        case "Basics":
            // A tap on Tap, a double tap on DoubleTap, a long press on LongPress, a swipe up from
            // Swipe, and Drag dragged down.
            t.Hold(0, 2, 4, P(162f, 200f));
            t.Hold(0, 20, 22, P(231f, 200f));
            t.Hold(0, 28, 30, P(231f, 200f));
            t.Hold(0, 50, 130, P(300f, 200f));
            t.Move(0, 140, 146, P(369f, 200f), P(369f, 330f));
            t.Move(0, 160, 185, P(438f, 200f), P(438f, 100f));
            t.Hold(0, 186, 188, P(438f, 100f));
            break;
        case "SwipeAim":
            // Quick swipes from the middle: right, up, up and to the left (a diagonal), left, down.
            t.Move(0, 2, 8, P(300f, 200f), P(440f, 200f));
            t.Move(0, 20, 26, P(300f, 200f), P(300f, 330f));
            t.Move(0, 38, 44, P(300f, 200f), P(200f, 300f));
            t.Move(0, 56, 62, P(300f, 200f), P(160f, 200f));
            t.Move(0, 74, 80, P(300f, 200f), P(300f, 70f));
            break;
        case "Crate":
            // The crate lifted up to the right and let fall, then slid back along the floor.
            t.Move(0, 10, 40, P(300f, 158f), P(420f, 262f));
            t.Hold(0, 41, 42, P(420f, 262f));
            t.Move(0, 150, 170, P(420f, 158f), P(360f, 158f));
            t.Hold(0, 171, 172, P(360f, 158f));
            break;
        case "Look":
            // A tap on the right box, then a drag to the left once the view has turned.
            t.Hold(0, 2, 4, P(438f, 200f));
            t.Drag(0, 70, 100, P(300f, 200f), P(-3f, 0f));
            break;
        case "Pan":
            // A drag to the left until the box stops the camera, then back to the right.
            t.Drag(0, 2, 42, P(300f, 200f), P(-2f, 0f));
            t.Drag(0, 60, 80, P(300f, 200f), P(2f, 0f));
            break;
        case "Orbit":
            // A drag to the right turns the view; a pinch spreading brings it closer; the finger
            // left after the pinch drags down at once (ignored for 0.25 s), then on until the
            // pitch's upper clamp.
            t.Drag(0, 2, 20, P(200f, 200f), P(2f, 0f));
            t.Move(0, 40, 60, P(250f, 200f), P(200f, 200f));
            t.Move(1, 40, 60, P(350f, 200f), P(400f, 200f));
            t.Drag(0, 61, 105, P(200f, 300f), P(0f, -2f));
            break;
        case "Motion":
            // Still, moving, held by the moving hold, still, released.
            t.Hold(0, 2, 4, P(50f, 50f));
            t.Drag(0, 5, 9, P(52f, 50f), P(2f, 0f));
            t.Hold(0, 10, 16, P(60f, 50f));
            t.Drag(1, 3, 6, P(200f, 50f), P(0f, 3f));
            break;
        }
        return t;
    }
}
}
