using Gestures;
using VornaEngine;

// The menu camera's orbit: it keeps pitch and yaw, sits on a sphere round the globe at the world
// origin looking at it, spins slowly, zooms in from afar to the normal radius, turns to one of
// eleven viewpoints when the alliance selection asks, and turns a swipe on that screen into the
// next or previous alliance. Turns and spins count real seconds on the engine's clock (they keep
// their speed while the game is slowed, also on the frame the speed changes, whose frame time
// still ran at the old scale); the zoom counts game time and stops with it.
public class MenuOrbit : MonoBehaviour
{
    public const float NormalDistance = 300f;
    public const float FarDistance = 400f;

    public GameController controller;
    [Configured]
    public Behaviour swipeRecognizer;
    public bool[] alliancePlaceholders = new bool[GameController.AllianceCount];
    public bool turning;
    public float turnDuration;
    public float turnElapsed;
    public Vector3 targetAngles;
    public Vector3 startAngles;
    public Vector3 angles;
    public float distance = NormalDistance;
    public float zoomSpeed = 2f;
    public float spinSpeed = 2f;
    public bool autoSpin = true;
    public bool holdFar;

    RealClock m_Clock;

    // The viewpoint of each alliance 1..11 (AllianceViewpoints).
    public static Vector3 Viewpoint(int alliance)
    {
        return new Vector3(AllianceViewpoints.Pitch(alliance), AllianceViewpoints.Yaw(alliance), 0f);
    }

    void OnEnable()
    {
        m_Clock = new RealClock();
        if (swipeRecognizer != null)
            swipeRecognizer.enabled = true;
        if (SceneBootstrap.Instance != null && SceneBootstrap.Instance.GameController != null)
            controller = SceneBootstrap.Instance.GameController;
    }

    void OnDisable()
    {
        if (swipeRecognizer != null)
            swipeRecognizer.enabled = false;
    }

    void Update()
    {
        if (m_Clock == null)
            m_Clock = new RealClock();
        float real = m_Clock.Step();
        if (turning)
        {
            angles = Vector3.Lerp(startAngles, targetAngles, (float)(1.0 / turnDuration * turnElapsed));
            turnElapsed += real;
            ApplyOrbit();
            // The angles of the last step were taken before its increment: the turn may stop a
            // little short of its target, and stays there.
            if (turnElapsed >= turnDuration)
            {
                turning = false;
                turnElapsed = 0f;
            }
        }
        else if (distance > NormalDistance && !autoSpin)
            ApplyOrbit();
        if (autoSpin)
        {
            angles.y = (float)(angles.y + (double)real * spinSpeed);
            ApplyOrbit();
        }
    }

    // Starts a turn to the alliance's viewpoint, the shorter way round; returns the alliance now
    // shown (1 for a value outside 1..11, which keeps the old target). The duration is above 0.
    public int TurnToAlliance(int alliance, float duration)
    {
        int shown = 1;
        if (alliance >= 1 && alliance <= GameController.AllianceCount)
        {
            targetAngles = Viewpoint(alliance);
            shown = alliance;
        }
        turnDuration = duration;
        turnElapsed = 0f;
        startAngles = transform.localEulerAngles;
        if (startAngles.x > 180f)
            startAngles.x -= 360f;
        if (startAngles.y - targetAngles.y > 180f)
            startAngles.y -= 360f;
        if (startAngles.y - targetAngles.y < -180f)
            startAngles.y += 360f;
        turning = true;
        return shown;
    }

    // Leftward swipes show the next alliance, rightward ones the previous; only on the alliance
    // selection screen.
    public void OnSwipe(SwipeGesture gesture)
    {
        // Enabled before the bootstrap kept a layout, the orbit takes the kept controller now.
        if (controller == null && SceneBootstrap.Instance != null)
            controller = SceneBootstrap.Instance.GameController;
        if (controller == null || gesture == null ||
            controller.currentScreen != GameController.AllianceScreen)
            return;
        CompassDirection direction = gesture.Direction;
        if (direction == CompassDirection.Left || direction == CompassDirection.UpLeft ||
            direction == CompassDirection.DownLeft)
            controller.SelectNextAlliance();
        else if (direction == CompassDirection.Right || direction == CompassDirection.UpRight ||
                 direction == CompassDirection.DownRight)
            controller.SelectPreviousAlliance();
    }

    // Places the camera from the angles and the radius, then steps the zoom: the new radius
    // counts from the next call on.
    public void ApplyOrbit()
    {
        Transform placed = transform;
        placed.rotation = Quaternion.Euler(angles.x, angles.y, 0f);
        placed.position = Vector3.Zero - placed.forward * distance;
        if (holdFar)
            distance = FarDistance;
        else if (distance > NormalDistance)
            distance = (float)(distance - (double)zoomSpeed * Time.deltaTime * 30.0);
        else if (distance < NormalDistance)
        {
            distance = NormalDistance;
            placed.position = Vector3.Zero - placed.forward * distance;
        }
    }
}
