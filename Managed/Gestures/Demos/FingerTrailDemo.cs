using VornaEngine;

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

    public FingerTrail[] Trails { get { return trails; } }

    protected override void Start()
    {
        base.Start();
        if (ui != null)
            ui.StatusText = "Draw with one or more fingers.";
        trails = new FingerTrail[Touchwise.MaxFingers];
        for (int i = 0; i < trails.Length; ++i)
            trails[i] = new FingerTrail(i, lineRendererPrefab);
    }

    void SetStatus(string text)
    {
        if (ui != null)
            ui.StatusText = text;
    }

    void OnFingerDown(FingerDownEvent e)
    {
        FingerTrail trail = trails[e.Finger.Index];
        trail.Reset();
        trail.AddPoint(e.Finger.Position, fingerDownMarker);
    }

    void OnFingerMove(FingerMotionEvent e)
    {
        FingerTrail trail = trails[e.Finger.Index];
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
        trails[e.Finger.Index].AddPoint(e.Finger.Position, fingerUpMarker);
        SetStatus("Lifted " + e.Finger + " after " + e.TimeHeldDown.ToString("N2") + " seconds");
    }

    protected override string GetHelpText()
    {
        return "Every finger leaves a trail with markers: where it went down, started moving, stopped " +
               "and lifted.";
    }
}
