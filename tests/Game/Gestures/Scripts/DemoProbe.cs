using System.Collections.Generic;
using System.Globalization;
using Gestures;
using Gestures.Demos;
using VornaEngine;
using VornaTest;

namespace GesturesTests
{
// A scene test of a demo or toolbox behaviour: every frame it reads the state its kind names from
// the watched objects and, when it changed, records one line "f<frame> <state>"; after its frames
// it prints the lines between "trace <name>" and "end trace" and passes.
public class DemoProbe : MonoBehaviour
{
    public string kind = "";
    public int frames = 60;
    public GameObject watched;
    public GameObject other;

    readonly List<string> m_Lines = new List<string>();
    string m_Last;
    int m_Origin;
    int m_Frame;
    bool m_Done;

    public void Start()
    {
        m_Origin = Time.frameCount;
    }

    static string F(float value)
    {
        return value.ToString("0.###", CultureInfo.InvariantCulture);
    }

    static string V(Vector3 v)
    {
        return "(" + F(v.x) + "," + F(v.y) + "," + F(v.z) + ")";
    }

    string Status(MonoBehaviour demo)
    {
        DemoScreenUI ui = demo.GetComponent<DemoScreenUI>();
        return ui != null ? "status=\"" + ui.StatusText + "\" help=" + ui.showHelp : "no overlay";
    }

    string Menu()
    {
        DemoMenu menu = watched.GetComponent<DemoMenu>();
        return "menu at " + (menu.CurrentMenuNode != null ? menu.CurrentMenuNode.name : "-");
    }

    string PinchTwist()
    {
        PinchTwistDemo demo = watched.GetComponent<PinchTwistDemo>();
        Renderer shown = demo.target.GetComponent<Renderer>();
        return Status(demo) + " pinching=" + demo.Pinching + " rotating=" + demo.Rotating +
               " scale=" + F(demo.target.localScale.x) + " turn=" + F(demo.target.localEulerAngles.z) +
               " material=" + (shown.sharedMaterial != null ? shown.sharedMaterial.name : "-");
    }

    string Shapes()
    {
        TemplateShapesDemo demo = watched.GetComponent<TemplateShapesDemo>();
        string blinking = "";
        if (demo.Renderers != null)
            foreach (PointCloudGestureRenderer r in demo.Renderers)
            {
                Animation blink = r.GetComponent<Animation>();
                if (blink != null && blink.isPlaying)
                    blinking += " " + r.name;
            }
        return Status(demo) + " blinking:" + (blinking.Length > 0 ? blinking : " -");
    }

    string Trail()
    {
        FingerTrailDemo demo = watched.GetComponent<FingerTrailDemo>();
        FingerTrail trail = demo.Trails != null ? demo.Trails[0] : null;
        if (trail == null)
            return Status(demo);
        string markers = "";
        foreach (GameObject marker in trail.markers)
            markers += " [" + (marker != null ? marker.name : "gone") + "]";
        return Status(demo) + " points=" + trail.points.Count +
               " markers:" + (markers.Length > 0 ? markers : " -");
    }

    static string MaterialOf(GameObject obj)
    {
        Renderer shown = obj != null ? obj.GetComponent<Renderer>() : null;
        return shown != null && shown.sharedMaterial != null ? shown.sharedMaterial.name : "-";
    }

    string Touch()
    {
        FingerTouchDemo demo = watched.GetComponent<FingerTouchDemo>();
        return Status(demo) + " charging=" + demo.stationaryFingerIndex +
               " rest=" + MaterialOf(demo.stationaryObject) + " hover=" + MaterialOf(demo.hoverObject);
    }

    static string V1(Vector3 v)
    {
        return "(" + v.x.ToString("0.0", CultureInfo.InvariantCulture) + "," +
               v.y.ToString("0.0", CultureInfo.InvariantCulture) + "," +
               v.z.ToString("0.0", CultureInfo.InvariantCulture) + ")";
    }

    string Basics()
    {
        GestureBasicsDemo demo = watched.GetComponent<GestureBasicsDemo>();
        return Status(demo) + " dragFinger=" + demo.dragFingerIndex + " drag at " +
               V1(demo.dragObject.transform.position);
    }

    // Positions to a tenth: the body rests on the floor within the physics kit's margins.
    string Crate()
    {
        TBDragObject drag = watched.GetComponent<TBDragObject>();
        Rigidbody body = watched.GetComponent<Rigidbody>();
        DragLineDemo line = watched.GetComponent<DragLineDemo>();
        bool still = body.velocity.magnitude < 0.01f;
        string
            where = drag.Dragging || still ? "at " + V1(watched.transform.position) : "moving";
        return "dragging=" + drag.Dragging + " " +
               where + " kinematic=" + body.isKinematic + " gravity=" + body.useGravity +
  " carrying=" + (drag.PendingMove != Vector3.Zero) + " line=" + (line.Line != null && line.Line.enabled);
    }

    string Orbit()
    {
        TBOrbitCamera orbit = watched.GetComponent<TBOrbitCamera>();
        return "idealYaw=" + F(orbit.IdealYaw) + " idealPitch=" + F(orbit.IdealPitch) +
               " idealDistance=" + F(orbit.IdealDistance);
    }

    string Drag()
    {
        TBDragObject drag = watched.GetComponent<TBDragObject>();
        Rigidbody body = watched.GetComponent<Rigidbody>();
        return "dragging=" + drag.Dragging + " at " + V(watched.transform.position) +
               " kinematic=" + body.isKinematic + " gravity=" + body.useGravity +
               " pending=" + V(drag.PendingMove);
    }

    string Look()
    {
        TBDragLook look = watched.GetComponent<TBDragLook>();
        Vector3 forward = look.IdealRotation * Vector3.Forward;
        Vector3 facing = watched.transform.forward;
        float yaw = (float)(System.Math.Atan2(facing.x, facing.z) * 180.0 / System.Math.PI);
        GameObject pointer = GameObject.Find("Pointer");
        return "user=" + look.UserControlled + " ideal forward=" + V(forward) +
               " yaw=" + yaw.ToString("0", CultureInfo.InvariantCulture) +
               (pointer != null ? " pointer=" + V(pointer.transform.forward) : "");
    }

    string Pan()
    {
        TBPan pan = watched.GetComponent<TBPan>();
        return "ideal=" + V(pan.IdealPosition);
    }

    // The swipes the aim demo heard and where its emitter points after the last one it fired.
    string SwipeAim()
    {
        SwipeAimDemo demo = watched.GetComponent<SwipeAimDemo>();
        SwipeRecorder heard = watched.GetComponent<SwipeRecorder>();
        ParticleEmitter emitter = demo.emitter.emitter;
        return "byDirection=" + demo.useSwipeDirection +
               " aim=" + (emitter != null ? V(emitter.transform.forward) : "-") + " swipes=" + heard.count +
               " last=" + heard.last;
    }

    string State()
    {
        switch (kind)
        {
        case "menu":
            return Menu();
        case "pinchtwist":
            return PinchTwist();
        case "shapes":
            return Shapes();
        case "trail":
            return Trail();
        case "blank":
            return Status(watched.GetComponent<BlankDemo>());
        case "touch":
            return Touch();
        case "basics":
            return Basics();
        case "crate":
            return Crate();
        case "orbit":
            return Orbit();
        case "drag":
            return Drag();
        case "look":
            return Look();
        case "pan":
            return Pan();
        case "swipeaim":
            return SwipeAim();
        default:
            return "unknown kind " + kind;
        }
    }

    public void LateUpdate()
    {
        if (m_Done)
            return;
        string state = State();
        if (state != m_Last)
        {
            m_Lines.Add("f" + (Time.frameCount - m_Origin) + " " + state);
            m_Last = state;
        }
        if (++m_Frame < frames)
            return;
        m_Done = true;
        string text = "trace " + name + "\n";
        foreach (string line in m_Lines)
            text += line + "\n";
        Debug.Log(text + "end trace");
        IntegrationTestApi.Pass(gameObject);
    }
}
}
