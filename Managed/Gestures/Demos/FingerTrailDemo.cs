using VornaEngine;

namespace Gestures.Demos
{
// One line per finger tracing its path, with markers where it went down, started and stopped
// moving, and lifted.
public class FingerTrailDemo : DemoBase
{
    public LineRenderer lineRendererPrefab;
    public GameObject fingerDownMarker;
    public GameObject moveBeginMarker;
    public GameObject moveEndMarker;
    public GameObject fingerUpMarker;

    FingerTrail[] trails;

    public FingerTrail[] Trails
    {
        get {
            return trails;
        }
    }

    protected override void Start()
    {
        base.Start();
        if (ui != null)
            ui.StatusText = "Draw with one or more fingers.";
    }

    // Made at the first finger event: the driver may install its input source after this starts.
    FingerTrail TrailOf(Touchwise.Finger finger)
    {
        if (trails == null || trails.Length < Touchwise.MaxFingers)
        {
            FingerTrail[] made = new FingerTrail[Touchwise.MaxFingers];
            for (int i = 0; i < made.Length; ++i)
                made[i] =
                    trails != null && i < trails.Length ? trails[i] : new FingerTrail(i, lineRendererPrefab);
            trails = made;
        }
        return trails[finger.Index];
    }

    void SetStatus(string text)
    {
        if (ui != null)
            ui.StatusText = text;
    }

    void OnFingerDown(FingerDownEvent e)
    {
        FingerTrail trail = TrailOf(e.Finger);
        trail.Reset();
        trail.AddPoint(e.Finger.Position, fingerDownMarker);
    }

    void OnFingerMove(FingerMotionEvent e)
    {
        FingerTrail trail = TrailOf(e.Finger);
        switch (e.Phase)
        {
        case MotionPhase.Started:
            SetStatus("Started moving " + e.Finger);
            trail.AddPoint(e.Position, moveBeginMarker);
            break;
        case MotionPhase.Updated:
            trail.AddPoint(e.Position);
            break;
        case MotionPhase.Ended:
            SetStatus("Stopped moving " + e.Finger);
            trail.AddPoint(e.Position, moveEndMarker);
            break;
        }
    }

    void OnFingerUp(FingerUpEvent e)
    {
        TrailOf(e.Finger).AddPoint(e.Finger.Position, fingerUpMarker);
        SetStatus("Lifted " + e.Finger + " after " + e.TimeHeldDown.ToString("N2") + " seconds");
    }

    protected override string GetHelpText()
    {
        return "Every finger leaves a trail with markers: where it went down, started moving, stopped " +
               "and lifted.";
    }
}
}
